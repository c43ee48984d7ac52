/*
 * Runs the real shell on an X display and judges it from outside: by xdotool and xprop, by the
 * menu bar on the session bus, by a screen pixel and by the files left in its fixture tree. A test
 * starts a process on its own bundle, then waits for a window, an alert or a save before it acts,
 * since the shell runs on independently. Where remembered state is checked, the first process must
 * end before a second starts on the same bundle. Locals are destroyed in reverse order, so the
 * shell goes before its tree, and the tree before any window manager.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "shell_harness.h"

// Last: its macros (Status, None, True...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lumo::engine {
namespace {

// xdotool's --shell form prints one NAME=value line per field; "WIDTH=1180" loses its first six
// characters and gives 1180. A missing field stays 0, so empty output fails the caller's
// comparison instead of throwing.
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
    // The inner scope ends the first shell's lifetime before the stored file is read and the
    // second shell starts.
    ShellProcess shell(bundle);
    const std::string window = shellWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(windowSize(window), std::pair(1180, 860));
    // With --sync, xdotool returns only after the size has changed, so the shell is not told to
    // end while the resize is still pending.
    xdotool({"windowsize", "--sync", window, "900", "700"});
    ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"ready":true})"; }));
    // SIGTERM can be handled by the shell, whereas the SIGKILL of the destructor would give it no
    // chance to store the frame.
    shell.signal(SIGTERM);
    ASSERT_TRUE(shell.waitForExit(20s));
  }
  // This lies below stateHome(), which the tree's environment passes to the shell as
  // XDG_STATE_HOME.
  std::ifstream frames(bundle.root() / "state/lumo-wards/window-frames.ini");
  const std::string stored((std::istreambuf_iterator<char>(frames)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("[LumoWardsWindow]"), std::string::npos) << stored;

  // The same bundle is used again, so this shell finds the frame that the first one stored.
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
  // Stops at a minimum size of any value, or after 100 tries; the exact numbers are checked below,
  // so a wrong size fails at once and prints the hints.
  for (int attempt = 0; attempt < 100 && hints.find("minimum size") == std::string::npos; ++attempt) {
    std::this_thread::sleep_for(100ms);
    hints = commandOutput("xprop -id " + window + " WM_NORMAL_HINTS");
  }
  EXPECT_NE(hints.find("program specified minimum size: 640 by 560"), std::string::npos) << hints;
}

// Full screen needs a window manager to grant it.
class WindowManager {
 public:
  // Returns once the window manager has announced itself, so that a shell started afterwards finds
  // it in place. If exec fails, the child leaves through _exit and does not run on as a second
  // copy of the tests. After 100 tries the constructor returns anyway, and the test's own checks
  // have to fail.
  WindowManager() {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      // A window manager that follows the EWMH convention sets this root property to the id of a
      // window of its own; until then xprop prints no "window id".
      if (commandOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return;
      std::this_thread::sleep_for(100ms);
    }
  }
  ~WindowManager() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and reap the same child a second time.
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  pid_t pid_ = -1;
};

// Whether what `read` returns comes to hold `part` within `bound`.
bool showsWithin(const std::function<std::string()>& read, const std::string& part, std::chrono::milliseconds bound) {
  // Only the sleeps count towards the bound: 20s allows 200 reads, and the time spent in them
  // comes on top. A bound of zero reads nothing and returns false.
  for (auto waited = 0ms; waited < bound; waited += 100ms) {
    if (read().find(part) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

bool menuBarShowsWithin(const std::string& title, std::chrono::milliseconds bound) {
  return showsWithin(exportedMenuBar, title, bound);
}

TEST(Window, TheViewMenuOffersToLeaveFullScreenWhileTheWindowIsFullScreen) {
  // Declared first so that it outlives the shell, which needs it for both changes of state.
  WindowManager openbox;
  FixtureBundle bundle("quit");
  ShellProcess shell(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  // The single quotes are part of the text sought, so a longer title that merely contains these
  // words does not match.
  ASSERT_TRUE(menuBarShowsWithin("'Enter Full Screen'", 20s)) << exportedMenuBar();

  // xdotool sends keys to whichever window has the focus, so the shell's window must be active
  // before F11 is pressed.
  xdotool({"windowactivate", "--sync", window});
  xdotool({"key", "F11"});
  EXPECT_TRUE(menuBarShowsWithin("'Leave Full Screen'", 20s)) << exportedMenuBar();
  // The item must change its title; a menu that offered both at once would fail here.
  EXPECT_EQ(exportedMenuBar().find("'Enter Full Screen'"), std::string::npos);

  xdotool({"key", "F11"});
  EXPECT_TRUE(menuBarShowsWithin("'Enter Full Screen'", 20s)) << exportedMenuBar();
}

std::string windowState(const std::string& window) { return commandOutput("xprop -id " + window + " _NET_WM_STATE"); }

// The state is read afresh on each try, because the window manager applies a request some time
// after it is made.
bool stateShowsWithin(const std::string& window, const std::string& state, std::chrono::milliseconds bound) {
  return showsWithin([&] { return windowState(window); }, state, bound);
}

// The colour of one pixel of the screen: red, green and blue from 0 to 255.
std::array<int, 3> screenPixel(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  // No channel can be -1, so a failed read cannot pass for a colour: even against the dark blue
  // value of 5 it is 6 away, beyond the tolerance of 2.
  if (!display) return {-1, -1, -1};
  // The root window's image includes what the windows on it show, so the pixel is the one a player
  // would see.
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  std::array<int, 3> rgb{-1, -1, -1};
  if (image) {
    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0x100a05 gives 16,
    // 10, 5. The display's visual must have this layout.
    const unsigned long pixel = XGetPixel(image, 0, 0);
    rgb = {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
           static_cast<int>(pixel & 0xff)};
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return rgb;
}

// Keeps each NAME=value line under its name, so "X=10" becomes values["X"] == 10. Each value must
// be a number, or std::stoi throws.
std::map<std::string, int> windowGeometry(const std::string& window) {
  std::istringstream geometry(xdotool({"getwindowgeometry", "--shell", window}));
  std::map<std::string, int> values;
  for (std::string line; std::getline(geometry, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  }
  return values;
}

// Most of Europe and South America write decimals with a comma; the window's
// colour is CSS, whose parser takes only a point.
class WindowUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowUnderLocale, KeepsItsDarkColourWithNoThemeParserError) {
  FixtureBundle bundle("quit");
  const auto locales = bundle.root() / "locales";
  std::filesystem::create_directories(locales);
  const std::string locale = GetParam();
  // The machine need not have the locale: build it for this run.
  if (locale != "C.UTF-8") {
    // For de_DE.UTF-8 the source is "de_DE" and the output a folder of the full name inside the
    // bundle. An output name with a slash makes localedef write there and not to the system's own
    // locales.
    commandOutput("localedef -i " + locale.substr(0, locale.find('.')) + " -f UTF-8 " + (locales / locale).string() +
                  " 2>&1");
  }
  const std::string env = "LOCPATH=" + locales.string() + " LC_ALL=" + locale;
  // A fresh process started through env takes up the locale as the shell will. Without this check
  // a locale that failed to build would leave the decimal point in use, and the test would pass
  // without testing anything.
  const std::string decimal = commandOutput("env " + env + " /usr/bin/printf %.1f 1.5");
  ASSERT_EQ(decimal, locale == "C.UTF-8" ? "1.5" : "1,5") << "the locale is not in force";

  auto environment = bundle.environment();
  environment.push_back("LOCPATH=" + locales.string());
  environment.push_back("LC_ALL=" + locale);
  // The constructor that takes only the tree would use its plain environment, without the locale.
  ShellProcess shell({bundle.executable().string()}, environment, bundle.root() / "shell.log");
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"ready":true})"; }));
  // The middle of the title bar, which draws nothing of its own over the colour.
  auto geometry = windowGeometry(window);
  // Half the width across and 6 pixels below the window's top edge.
  const auto pixel = screenPixel(geometry["X"] + geometry["WIDTH"] / 2, geometry["Y"] + 6);
  const std::array<int, 3> dark{16, 10, 5};
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_NEAR(pixel[channel], dark[channel], 2) << "channel " << channel;
  }
  shell.signal(SIGTERM);
  ASSERT_TRUE(shell.waitForExit(20s));
  // Read after the exit, so that messages printed while closing are included.
  std::ifstream log(bundle.root() / "shell.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(logged.find("parser error"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowUnderLocale, ::testing::Values("C.UTF-8", "de_DE.UTF-8", "pt_BR.UTF-8"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "de_DE.UTF-8" is cut at the dot to "de_DE".
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

struct LeftState {
  const char* name;
  const char* action;  // the application's own action that puts the window in it
  const char* state;   // as the window manager reports it
  // The text that must stand in window-frames.ini after the exit.
  const char* stored;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const LeftState& left, std::ostream* out) { *out << left.name; }

class ClosedWindow : public ::testing::TestWithParam<LeftState> {};

// The window manager drops the state of a window once it is hidden; closing
// hides the window before the game ends, Ctrl+Q does not.
TEST_P(ClosedWindow, ComesBackInTheStateItWasClosedIn) {
  WindowManager openbox;
  FixtureBundle bundle("quit");
  {
    ShellProcess shell(bundle);
    const std::string window = shellWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"ready":true})"; }));
    // Activates the action over the session bus; the empty list and map say that it gets no
    // parameter and no platform data.
    commandOutput(std::string("gdbus call --session --dest example.vornex.LumoWards --object-path "
                              "/example/vornex/LumoWards --method org.gtk.Actions.Activate ") +
                  GetParam().action + " '[]' '{}'");
    // The state must be in force before the window is closed, or there would be nothing to
    // remember.
    ASSERT_TRUE(stateShowsWithin(window, GetParam().state, 20s)) << windowState(window);
    xdotool({"windowactivate", "--sync", window});
    xdotool({"key", "alt+F4"});
    const auto status = shell.waitForExit(20s);
    ASSERT_TRUE(status) << "closing the window did not end the game";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  }
  std::ifstream frames(bundle.root() / "state/lumo-wards/window-frames.ini");
  const std::string stored((std::istreambuf_iterator<char>(frames)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(GetParam().stored), std::string::npos) << stored;

  ShellProcess again(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  // Polled, because the window can be on screen before the window manager has marked its state.
  EXPECT_TRUE(stateShowsWithin(window, GetParam().state, 20s)) << windowState(window);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ClosedWindow,
    ::testing::Values(LeftState{"Maximized", "zoom", "_NET_WM_STATE_MAXIMIZED_VERT", "maximized=true"},
                      LeftState{"FullScreen", "toggle-fullscreen", "_NET_WM_STATE_FULLSCREEN", "fullscreen=true"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::engine

namespace lumo::engine {
namespace {

TEST(Launch, ASecondLaunchLeavesTheRunningGameAsTheOneWindow) {
  FixtureBundle bundle("quit");
  ShellProcess first(bundle);
  // The first launch must have its window up before the second starts, or the two could race to be
  // the running game.
  ASSERT_FALSE(shellWindow().empty());
  ShellProcess second(bundle);
  const auto status = second.waitForExit(30s);
  ASSERT_TRUE(status) << "the second launch should hand over to the first and end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  // A bound of zero checks once without waiting; no status means that the first process still
  // runs.
  EXPECT_FALSE(first.waitForExit(0ms).has_value());
  const std::string windows = xdotool({"search", "--onlyvisible", "--name", "^Lumo Wards$"});
  // xdotool prints one window id per line, so the count of newlines is the count of windows.
  EXPECT_EQ(std::count(windows.begin(), windows.end(), '\n'), 1) << windows;
}

// The one text in `line` is checked twice: as the name of the alert's window and as the shell's
// line in the log.
struct FatalCase {
  const char* name;
  std::function<void(const FixtureBundle&)> breakIt;
  const char* line;
};

class FatalAtLaunch : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalAtLaunch, TheShellShowsTheReasonThenStopsWithAFailureAndOneLineAndNoGameWindow) {
  FixtureBundle bundle("quit");
  // Must come before the ShellProcess, whose constructor copies the environment and starts the
  // shell at once.
  GetParam().breakIt(bundle);
  ShellProcess shell(bundle);
  // The alert bears its text as its window's name; the shell waits for it.
  const std::string alert = fatalAlert(GetParam().line);
  ASSERT_FALSE(alert.empty()) << "no alert with the reason";
  EXPECT_FALSE(shell.waitForExit(500ms).has_value()) << "the shell must wait for the alert";
  dismissAlert(alert);
  const auto status = shell.waitForExit(60s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0);
  std::ifstream log(bundle.root() / "shell.log");
  std::vector<std::string> ours;
  for (std::string line; std::getline(log, line);) {
    if (line.find("Lumo Wards") != std::string::npos) ours.push_back(line);
  }
  // Other lines in the log are ignored, but a missing, repeated or additional line with the game's
  // name makes the lists differ.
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
                                  // The tree's environment names this very path as XDG_CACHE_HOME.
                                  std::ofstream(bundle.root() / "cache") << "not a folder";
                                },
                                "Lumo Wards cannot start: the web engine did not take its offline rule list."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::engine
