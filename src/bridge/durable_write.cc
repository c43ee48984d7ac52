#include "bridge/durable_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace lumo::bridge {
namespace {

bool flushToDisk(int fd) {
#if defined(F_FULLFSYNC)
  // Plain fsync stops at the drive's cache where this flag exists.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
  return ::fsync(fd) == 0;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string temporaryPrefix(const std::filesystem::path& file) {
  std::string prefix = ".";
  prefix += file.filename().string();
  prefix += '.';
  return prefix;
}

// A kill between creating and renaming leaves a temporary file; clear those
// of earlier runs so that they never pile up.
void removeStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = temporaryPrefix(file);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
  }
}

void flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  flushToDisk(fd);
  ::close(fd);
}

}  // namespace

bool replaceFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  removeStaleTemporaries(file);
  // mkostemp fills in the X's of the name in place.
  std::string temporary = (file.parent_path() / (temporaryPrefix(file) + "XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;

  const bool written = writeAll(fd, bytes) && flushToDisk(fd);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  flushFolder(file.parent_path());
  return true;
}

bool renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  flushFolder(to.parent_path());
  return true;
}

}  // namespace lumo::bridge
