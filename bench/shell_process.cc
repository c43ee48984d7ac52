/*
 * Lays out an install tree with its own home, starts a program in it and waits for its exit or for
 * a file it writes. The fixture supplies the paths and the environment; the free functions take
 * them as plain arguments and can run any command. Both waits poll against a steady clock, so a
 * change of the wall clock cannot stretch or cut a timeout.
 */
#include "shell_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "bridge/save_file.h"

extern char** environ;

namespace lumo::bench {
namespace {

using namespace std::chrono_literals;

// The pointers borrow from the strings, which must outlive the result unchanged. The closing null
// marks the end of the list for posix_spawn.
std::vector<char*> cStrings(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// The "=" belongs to each name, so HOME= does not also drop a variable such as HOMEBREW_PREFIX.
bool isOverridden(const std::string& entry) {
  for (const char* name : {"HOME=", "XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="}) {
    if (entry.starts_with(name)) return true;
  }
  return false;
}

}  // namespace

ShellFixture::ShellFixture(const std::filesystem::path& folder, const std::filesystem::path& builtShell,
                           const std::filesystem::path& page)
    : prefix(folder / "prefix"), home(folder / "home") {
  namespace fs = std::filesystem;
  fs::create_directories(prefix / "bin");
  fs::create_directories(webRoot());
  fs::create_directories(home);
  std::error_code linkFailed;
  // A hard link spares copying the binary but cannot cross file systems; the error code keeps that
  // from throwing, and the copy takes over.
  fs::create_hard_link(builtShell, executable(), linkFailed);
  if (linkFailed) fs::copy_file(builtShell, executable(), fs::copy_options::overwrite_existing);
  // Two levels up from the binary: for build/bin/shell this reads
  // build/share/lumo-wards/Info.plist.
  fs::copy_file(builtShell.parent_path().parent_path() / "share/lumo-wards/Info.plist",
                prefix / "share/lumo-wards/Info.plist", fs::copy_options::overwrite_existing);
  fs::copy_file(page, webRoot() / "index.html", fs::copy_options::overwrite_existing);
}

std::filesystem::path ShellFixture::saveFile() const { return bridge::SaveFile::url(home / "data"); }

std::vector<std::string> ShellFixture::environment() const {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    if (!isOverridden(*entry)) entries.emplace_back(*entry);
  }
  for (const auto& [name, sub] : {std::pair{"HOME", ""}, {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},
                                  {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}}) {
    entries.push_back(std::string(name) + "=" + (home / sub).string());
  }
  return entries;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  pid_t pid = -1;
  const auto args = cStrings(argv);
  const auto env = cStrings(environment);
  // The first argument is used as a path as it stands, with no search of PATH. Failure comes back
  // as a nonzero error number, turned into -1 here.
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
  return pid;
}

int waitForExit(pid_t pid, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The blocking wait after the kill reaps the child, so no zombie is left behind.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(200us);
  }
  // A death by signal is reported as shells do: SIGTERM, 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads as soon as the name exists, so the writer has to put the file there complete, as a rename
// does. An empty file and a timeout look the same to the caller.
std::string awaitFile(const std::filesystem::path& file, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > deadline) return {};
    std::this_thread::sleep_for(1ms);
  }
  std::ostringstream contents;
  contents << std::ifstream(file, std::ios::binary).rdbuf();
  return contents.str();
}

double wallClockMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace lumo::bench
