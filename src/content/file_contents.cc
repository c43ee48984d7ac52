#include "content/file_contents.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo::content {
namespace {

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<platform::FileBytes> readWholeFile(const std::filesystem::path& file) {
  // Opening a FIFO for reading waits for a writer: never block, then look.
  const FileDescriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return std::nullopt;
  struct stat info {};
  // Only regular files: a folder fails, and a pipe would block the main thread.
  if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

  // One byte beyond the size seen, so that reaching the end needs no regrowth.
  std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), buffer.get(), filled);
      buffer = std::move(larger);
      capacity *= 2;
    }
    const ssize_t got = ::read(in.fd, buffer.get() + filled, capacity - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return platform::FileBytes{std::move(buffer), filled};
}

}  // namespace lumo::content
