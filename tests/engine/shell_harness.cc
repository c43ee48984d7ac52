#include "shell_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace lumo::engine {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

std::string infoPlist(const std::string& version) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleName</key><string>Lumo Wards</string>
<key>CFBundleShortVersionString</key><string>)" +
         version + "</string></dict></plist>\n";
}

void linkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_hard_link(from, to, ec);
  if (ec) std::filesystem::copy_file(from, to);
}

}  // namespace

FixtureBundle::FixtureBundle(const std::string& fixture, const std::string& version) {
  std::filesystem::create_directories(LUMO_ENGINE_SCRATCH);
  std::string pattern = std::string(LUMO_ENGINE_SCRATCH) + "/bundle-XXXXXX";
  root_ = ::mkdtemp(pattern.data());
  std::filesystem::create_directories(root_ / "bin");
  linkOrCopy(LUMO_SHELL_EXECUTABLE, executable());
  std::filesystem::create_directories(webRoot());
  std::ofstream(root_ / "share/lumo-wards/Info.plist") << infoPlist(version);
  const std::filesystem::path fixtures = LUMO_ENGINE_FIXTURES;
  std::filesystem::copy(fixtures / "common", webRoot(), std::filesystem::copy_options::recursive);
  std::filesystem::copy(fixtures / fixture, webRoot(), std::filesystem::copy_options::recursive |
                                                          std::filesystem::copy_options::overwrite_existing);
}

FixtureBundle::~FixtureBundle() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::optional<std::string> FixtureBundle::readSave() const {
  std::ifstream in(saveFile(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FixtureBundle::writeSave(const std::string& text) const {
  std::filesystem::create_directories(saveFile().parent_path());
  std::ofstream(saveFile(), std::ios::binary) << text;
}

std::vector<std::string> FixtureBundle::saveFolderNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(saveFile().parent_path(), ec)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

ShellProcess::ShellProcess(const FixtureBundle& bundle) {
  const auto root = bundle.root();
  const std::string log = (root / "shell.log").string();
  const std::string executable = bundle.executable().string();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", bundle.dataHome().c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    // Toolkit caches kept until exit are not ours to report.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
}

ShellProcess::~ShellProcess() {
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void ShellProcess::signal(int number) const { ::kill(pid_, number); }

std::optional<int> ShellProcess::waitForExit(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

std::vector<pid_t> ShellProcess::descendantsNamed(const std::string& prefix) const {
  std::multimap<pid_t, std::pair<pid_t, std::string>> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto open = line.find('(');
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
      frontier.push_back(it->second.first);
    }
  }
  return found;
}

std::optional<std::string> waitForSave(const FixtureBundle& bundle, const std::function<bool(const std::string&)>& accept,
                                       std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (auto text = bundle.readSave(); text && accept(*text)) return text;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string xdotool(const std::vector<std::string>& arguments) {
  std::string command = "xdotool";
  for (const auto& argument : arguments) command += " '" + argument + "'";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    ::pclose(pipe);
  }
  return output;
}

OtherWindow::OtherWindow() {
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execlp("xmessage", "xmessage", "-name", "lumo-test-elsewhere", "elsewhere", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string ids = xdotool({"search", "--sync", "--onlyvisible", "--classname", "lumo-test-elsewhere"});
  id_ = ids.substr(0, ids.find('\n'));
}

OtherWindow::~OtherWindow() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::string shellWindow() {
  std::string ids = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Lumo Wards$"});
  return ids.substr(0, ids.find('\n'));
}

}  // namespace lumo::engine
