// Whatever the URL, a served path stays strictly inside the root.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/request_path.h"

namespace {

// Roots as the bundle may hand them over: plain, unstandardised, with a
// sibling that shares the name's start, and the file system's own root.
constexpr std::array<std::string_view, 4> kRoots = {
    "/bundle/share/lumo-wards/web",
    "/bundle/./share//lumo-wards/web/",
    "/srv/web/../web",
    "/",
};

// Standardised the way the resolver must read its root.
constexpr std::array<std::string_view, 4> kStandardRoots = {
    "/bundle/share/lumo-wards/web",
    "/bundle/share/lumo-wards/web",
    "/srv/web",
    "/",
};

bool hasBadSegment(std::string_view path) {
  // Skips the leading "/", which every served path has.
  std::size_t start = 1;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const auto segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i < kRoots.size(); ++i) {
    const auto served = lumo::content::resolveRequest(std::string(kRoots[i]), url);
    if (!served) continue;
    const std::string path = served->string();
    const std::string root(kStandardRoots[i]);
    const std::string prefix = root == "/" ? root : root + "/";
    check(path.size() > prefix.size() && path.starts_with(prefix));
    check(path.find('\0') == std::string::npos);
    check(!hasBadSegment(path));
  }
  return 0;
}
