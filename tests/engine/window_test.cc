#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "shell_harness.h"

namespace lumo::engine {
namespace {

std::pair<int, int> windowSize(const std::string& window) {
  std::istringstream geometry(xdotool({"getwindowgeometry", "--shell", window}));
  int width = 0;
  int height = 0;
  for (std::string line; std::getline(geometry, line);) {
    if (line.starts_with("WIDTH=")) width = std::stoi(line.substr(6));
    if (line.starts_with("HEIGHT=")) height = std::stoi(line.substr(7));
  }
  return {width, height};
}

TEST(Window, OpensAt1180By860AndComesBackAtTheSizeItWasLeftAt) {
  FixtureBundle bundle("quit");
  {
    ShellProcess shell(bundle);
    const std::string window = shellWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(windowSize(window), std::pair(1180, 860));
    xdotool({"windowsize", "--sync", window, "900", "700"});
    ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"ready":true})"; }));
    shell.signal(SIGTERM);
    ASSERT_TRUE(shell.waitForExit(20s));
  }
  std::ifstream frames(bundle.root() / "state/lumo-wards/window-frames.ini");
  const std::string stored((std::istreambuf_iterator<char>(frames)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("[LumoWardsWindow]"), std::string::npos) << stored;

  ShellProcess again(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(windowSize(window), std::pair(900, 700));
}

// The window manager holds the window to the size hints the shell gives.
TEST(Window, AsksTheWindowManagerForAMinimumOf640By560) {
  FixtureBundle bundle("quit");
  ShellProcess shell(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  // The toolkit may set the hints just after the window is mapped.
  std::string hints;
  for (int attempt = 0; attempt < 100 && hints.find("minimum size") == std::string::npos; ++attempt) {
    std::this_thread::sleep_for(100ms);
    hints = commandOutput("xprop -id " + window + " WM_NORMAL_HINTS");
  }
  EXPECT_NE(hints.find("program specified minimum size: 640 by 560"), std::string::npos) << hints;
}

// Full screen needs a window manager to grant it.
class WindowManager {
 public:
  WindowManager() {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (commandOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return;
      std::this_thread::sleep_for(100ms);
    }
  }
  ~WindowManager() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  pid_t pid_ = -1;
};

bool menuBarShowsWithin(const std::string& title, std::chrono::milliseconds bound) {
  for (auto waited = 0ms; waited < bound; waited += 100ms) {
    if (exportedMenuBar().find(title) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(Window, TheViewMenuOffersToLeaveFullScreenWhileTheWindowIsFullScreen) {
  WindowManager openbox;
  FixtureBundle bundle("quit");
  ShellProcess shell(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(menuBarShowsWithin("'Enter Full Screen'", 20s)) << exportedMenuBar();

  xdotool({"windowactivate", "--sync", window});
  xdotool({"key", "F11"});
  EXPECT_TRUE(menuBarShowsWithin("'Leave Full Screen'", 20s)) << exportedMenuBar();
  EXPECT_EQ(exportedMenuBar().find("'Enter Full Screen'"), std::string::npos);

  xdotool({"key", "F11"});
  EXPECT_TRUE(menuBarShowsWithin("'Enter Full Screen'", 20s)) << exportedMenuBar();
}

}  // namespace
}  // namespace lumo::engine

namespace lumo::engine {
namespace {

TEST(Launch, ASecondLaunchLeavesTheRunningGameAsTheOneWindow) {
  FixtureBundle bundle("quit");
  ShellProcess first(bundle);
  ASSERT_FALSE(shellWindow().empty());
  ShellProcess second(bundle);
  const auto status = second.waitForExit(30s);
  ASSERT_TRUE(status) << "the second launch should hand over to the first and end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_FALSE(first.waitForExit(0ms).has_value());
  const std::string windows = xdotool({"search", "--onlyvisible", "--name", "^Lumo Wards$"});
  EXPECT_EQ(std::count(windows.begin(), windows.end(), '\n'), 1) << windows;
}

struct FatalCase {
  const char* name;
  std::function<void(const FixtureBundle&)> breakIt;
  const char* line;
};

class FatalAtLaunch : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalAtLaunch, TheShellStopsWithAFailureAndOneLineAndNoWindow) {
  FixtureBundle bundle("quit");
  GetParam().breakIt(bundle);
  ShellProcess shell(bundle);
  const auto status = shell.waitForExit(60s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0);
  std::ifstream log(bundle.root() / "shell.log");
  std::vector<std::string> ours;
  for (std::string line; std::getline(log, line);) {
    if (line.find("Lumo Wards") != std::string::npos) ours.push_back(line);
  }
  EXPECT_EQ(ours, std::vector<std::string>{GetParam().line});
  EXPECT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^Lumo Wards$"}).empty()) << "no window is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Launch, FatalAtLaunch,
    ::testing::Values(FatalCase{"WithoutItsResourcesFolder",
                                [](const FixtureBundle& bundle) {
                                  std::filesystem::remove_all(bundle.root() / "share/lumo-wards");
                                },
                                "Lumo Wards cannot start: the application's resources folder is missing."},
                      // Without a runtime folder GLib falls back to the cache folder; a file
                      // in its place leaves the rule list nowhere to be kept or compiled.
                      FatalCase{"WhenItsRuleListCannotBeCompiled",
                                [](const FixtureBundle& bundle) {
                                  ::unsetenv("XDG_RUNTIME_DIR");
                                  std::ofstream(bundle.root() / "cache") << "not a folder";
                                },
                                "Lumo Wards cannot start: the web engine did not take its offline rule list."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::engine
