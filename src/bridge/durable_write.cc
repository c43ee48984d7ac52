#include "bridge/durable_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace lumo::bridge {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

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

bool lockFolder(int fd, int how) {
  while (::flock(fd, how) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Another process may be writing in the same folder (two sessions sharing a
// home, or no bus to keep the game to one instance). Every writer holds the
// folder shared while its temporary exists, so the one that gets it alone
// knows that every temporary there was left by a killed run.
class FolderWriters {
 public:
  explicit FolderWriters(const std::filesystem::path& file)
      : fd_(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    if (lockFolder(fd_, LOCK_EX | LOCK_NB)) removeStaleTemporaries(file);
    lockFolder(fd_, LOCK_SH);
  }
  ~FolderWriters() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderWriters(const FolderWriters&) = delete;
  FolderWriters& operator=(const FolderWriters&) = delete;

  void flush() const {
    if (fd_ >= 0) flushToDisk(fd_);
  }

 private:
  int fd_;
};

void flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  flushToDisk(fd);
  ::close(fd);
}

}  // namespace

std::error_code replaceFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  const FolderWriters writers(file);
  // mkostemp fills in the X's of the name in place.
  std::string temporary = (file.parent_path() / (temporaryPrefix(file) + "XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return lastError();

  std::error_code error;
  if (!writeAll(fd, bytes) || !flushToDisk(fd)) error = lastError();
  // A network file system may report a failed write only at close.
  if (::close(fd) != 0 && !error) error = lastError();
  if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  writers.flush();
  return {};
}

std::error_code renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return lastError();
  flushFolder(to.parent_path());
  return {};
}

}  // namespace lumo::bridge
