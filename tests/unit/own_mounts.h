#pragma once
// Runs a piece of a test in a child process with mounts of its own, so that a
// full disk or a read-only folder can be made for real without touching the
// machine: as root, or as anyone through a user namespace.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace lumo::testing {

// The text `body` returns, or nothing when the child could not get mounts of
// its own or did not finish.
inline std::optional<std::string> inOwnMounts(const std::function<std::string()>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (::unshare(flags) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(2);
    const std::string result = body();
    const bool whole = ::write(pipe[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(whole ? 0 : 3);
  }
  ::close(pipe[1]);
  std::string result;
  std::array<char, 512> buffer{};
  for (ssize_t got; (got = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) result.append(buffer.data(), got);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

}  // namespace lumo::testing
