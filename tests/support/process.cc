/*
 * Starts a child with posix_spawn and tracks its end in one optional wait status. While that
 * status is empty the child has not been reaped, so its pid still belongs to it and may be
 * signalled; once set, it is kept and the pid is not signalled again. Descendants are found from a
 * snapshot of /proc.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

#include "fixture_tree.h"

namespace lumo::support {
namespace {

constexpr std::chrono::milliseconds kPollInterval{1};

// The pointers borrow from `strings`, which must outlive them; the closing null is what
// posix_spawn needs to find the end.
std::vector<char*> cStrings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const auto& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> shellCommand(const FixtureTree& tree, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{tree.executable().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order added, so stderr joins the log only after stdout has been opened
  // on it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const auto args = cStrings(argv);
  const auto env = cStrings(environment);
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
    pid_ = -1;
    // Recorded as an ended process, so that no later call signals or waits for pid -1.
    status_ = W_EXITCODE(127, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

Process::Process(const FixtureTree& tree, const std::vector<std::string>& arguments)
    : Process(shellCommand(tree, arguments), tree.environment(), tree.root() / "shell.log") {}

Process::~Process() {
  if (!status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void Process::signal(int number) const {
  if (!status_) ::kill(pid_, number);
}

std::optional<int> Process::waitForExit(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!status_) {
    int status = 0;
    // A child can be reaped only once, so its status is stored for later calls. The check precedes
    // the deadline, so a zero bound still polls once.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}

std::vector<pid_t> Process::descendantsNamed(const std::string& prefix) const {
  std::multimap<pid_t, std::pair<pid_t, std::string>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Skips entries of /proc that are not processes, and processes that ended during the scan.
    if (!std::getline(stat, line)) continue;
    const auto open = line.find('(');
    // A command name may itself hold parentheses, so the last one closes it: "12 (a) b) S 7" gives
    // the name "a) b", state S and parent 7.
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    children.emplace(parent, std::pair(std::stoi(line.substr(0, open)), line.substr(open + 1, close - open - 1)));
  }
  std::vector<pid_t> found;
  std::vector<pid_t> frontier{pid_};
  while (!frontier.empty()) {
    const pid_t parent = frontier.back();
    frontier.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      if (it->second.second.starts_with(prefix)) found.push_back(it->second.first);
      // Followed whether or not the name matches, so that a match below a differently named helper
      // is found too.
      frontier.push_back(it->second.first);
    }
  }
  return found;
}

}  // namespace lumo::support
