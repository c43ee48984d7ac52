#include "content/request_path.h"

#include <vector>

namespace lumo::content {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool hasEscapeAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
}

std::string lenientPercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && hasEscapeAt(text, i)) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

char32_t codePointAt(std::string_view s, std::size_t i, std::size_t length) {
  const auto lead = static_cast<unsigned char>(s[i]);
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length && i + k < s.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  return cp;
}

// Marks that stay with the character before them in a user-perceived character.
bool extendsCharacter(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         cp == 0x200D || (cp >= 0xE0100 && cp <= 0xE01EF);
}

// One character as a reader sees it: a combining mark right behind the "/"
// belongs to the "/" and goes with it, so that a name is never read from the
// middle of a character (the mark is not the first letter of any file name).
// The rule opens no way out: what is left may begin with ".." ("/\u0301../x"
// leaves "../x"), and the containment check after the join turns that away
// like any other climb.
std::string_view dropFirstCharacter(std::string_view path) {
  if (path.empty()) return path;
  std::size_t i = sequenceLength(static_cast<unsigned char>(path[0]));
  while (i < path.size()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(path[i]));
    if (!extendsCharacter(codePointAt(path, i, length))) break;
    i += length;
  }
  return path.substr(std::min(i, path.size()));
}

}  // namespace

std::string urlPath(std::string_view url) {
  const auto colon = url.find(':');
  std::string_view rest = colon == std::string_view::npos ? url : url.substr(colon + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    const auto pathStart = rest.find('/', 2);
    rest = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
  }
  std::string path = lenientPercentDecode(rest);
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::string> strictPercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (!hasEscapeAt(text, i)) return std::nullopt;
    out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
    i += 2;
  }
  if (!isValidUtf8(out)) return std::nullopt;
  return out;
}

std::string standardizePath(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const auto segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto segment : segments) {
    out += '/';
    out += segment;
  }
  return out.empty() ? "/" : out;
}

std::optional<std::filesystem::path> resolveRequest(const std::filesystem::path& root, std::string_view url) {
  std::string path = urlPath(url);
  // Decoded a second time, and before the containment check, so that the check
  // judges the final name and no step after it decodes: a ".." encoded twice
  // ("%252e%252e") is judged as the climb it spells and turned away, never left
  // as text for a later layer to decode into "..". The price is that a name
  // holding "%41" is reached only as "%2541". A second decoding that fails (a
  // lone "%", bytes that are not UTF-8) keeps the name decoded once, so that
  // "100%.txt" is still served.
  if (auto twice = strictPercentDecode(path)) path = std::move(*twice);
  if (path.empty() || path == "/") path = "/index.html";
  if (path.find('\0') != std::string::npos) return std::nullopt;

  const std::string rootPath = standardizePath(root.string());
  const std::string filePath = standardizePath(root.string() + "/" + std::string(dropFirstCharacter(path)));
  const std::string prefix = rootPath == "/" ? rootPath : rootPath + "/";
  if (filePath.size() <= prefix.size() || !filePath.starts_with(prefix)) return std::nullopt;
  return std::filesystem::path(filePath);
}

}  // namespace lumo::content
