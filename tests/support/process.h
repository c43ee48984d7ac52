#pragma once
// A child process that is never left behind: started with an environment of
// its own, its output appended to a log, killed at destruction if still running.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::support {

class FixtureTree;

class Process {
 public:
  // A status of exit code 127 when `argv` cannot be started at all.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::filesystem::path& log);
  // The tree's shell with the tree's environment, logging to ROOT/shell.log.
  explicit Process(const FixtureTree& tree, const std::vector<std::string>& arguments = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // The wait status once the process has ended within `bound`; empty while it runs.
  std::optional<int> waitForExit(std::chrono::milliseconds bound);
  // Processes started below this one whose command name starts with `prefix`.
  std::vector<pid_t> descendantsNamed(const std::string& prefix) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace lumo::support
