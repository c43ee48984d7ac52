#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

constexpr const char* kStore = "{\"progress\":[1,2,3],\"name\":\"Zo\xc3\xab\"}";

bool exitedCleanly(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// Where the window's close button is: the title bar's right end.
void clickCloseButton(const std::string& window) {
  std::istringstream geometry(xdotool({"getwindowgeometry", "--shell", window}));
  std::map<std::string, int> values;
  for (std::string line; std::getline(geometry, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  }
  const int x = values["X"] + values["WIDTH"] - 26;
  const int y = values["Y"] + 24;
  xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  xdotool({"click", "1"});
}

struct Road {
  const char* name;
  std::function<void(ShellProcess&, const std::string& window)> take;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class RoadToTheEnd : public ::testing::TestWithParam<Road> {};

TEST_P(RoadToTheEnd, SavesThePagesStoreThenEnds) {
  FixtureBundle bundle("quit");
  bundle.writeSave(R"({"old":true})");
  ShellProcess shell(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"ready":true})"; }));
  GetParam().take(shell, window);
  EXPECT_TRUE(exitedCleanly(shell.waitForExit(20s)));
  EXPECT_EQ(bundle.readSave(), kStore);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RoadToTheEnd,
    ::testing::Values(Road{"QuitShortcut",
                           [](ShellProcess&, const std::string&) {
                             xdotool({"key", "ctrl+q"});
                           }},
                      Road{"CloseShortcut",
                           [](ShellProcess&, const std::string&) {
                             xdotool({"key", "ctrl+w"});
                           }},
                      Road{"CloseButton", [](ShellProcess&, const std::string& window) { clickCloseButton(window); }},
                      Road{"SIGTERM", [](ShellProcess& shell, const std::string&) { shell.signal(SIGTERM); }},
                      Road{"SIGINT", [](ShellProcess& shell, const std::string&) { shell.signal(SIGINT); }},
                      Road{"SIGHUP", [](ShellProcess& shell, const std::string&) { shell.signal(SIGHUP); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Quit, ThePagesQuitMessageTakesTheSameRoad) {
  FixtureBundle bundle("quit-message");
  ShellProcess shell(bundle);
  EXPECT_TRUE(exitedCleanly(shell.waitForExit(30s)));
  EXPECT_EQ(bundle.readSave(), kStore);
}

TEST(Quit, APageThatNeverAnswersStillEndsAndKeepsItsLastSave) {
  FixtureBundle bundle("stuck");
  ShellProcess shell(bundle);
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == R"({"savedBeforeQuit":true})"; }));
  const auto asked = std::chrono::steady_clock::now();
  shell.signal(SIGTERM);
  // About a second of waiting for the page, with room for a slow machine.
  EXPECT_TRUE(exitedCleanly(shell.waitForExit(10s)));
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_GE(waited, 900ms) << "ended before the page had its second";
  EXPECT_EQ(bundle.readSave(), R"({"savedBeforeQuit":true})");
}

TEST(Commands, EachGameShortcutReachesThePageWithItsWord) {
  FixtureBundle bundle("commands");
  ShellProcess shell(bundle);
  ASSERT_FALSE(shellWindow().empty());
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == "[]"; }));
  std::string expected = "[";
  for (const auto& [keys, word] : std::vector<std::pair<std::string, std::string>>{{"ctrl+comma", "settings"},
                                                                                   {"ctrl+p", "pause"},
                                                                                   {"ctrl+r", "restart"},
                                                                                   {"ctrl+i", "hint"},
                                                                                   {"ctrl+l", "levels"},
                                                                                   {"ctrl+shift+h", "home"},
                                                                                   {"ctrl+p", "pause"}}) {
    xdotool({"key", keys});
    expected += (expected.size() > 1 ? ",\"" : "\"") + word + "\"";
    EXPECT_TRUE(waitForSave(
        bundle, [&](const std::string& text) { return text == expected + "]"; }, 10s))
        << keys << " gave " << bundle.readSave().value_or("");
  }
}

// Key presses, as xdotool names them, sent one at a time with room for a menu to open or close.
void press(const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    xdotool({"key", key});
    std::this_thread::sleep_for(400ms);
  }
}

// Waits until a menu of the shell is on screen, or none is. A menu holds the keyboard while it
// is open, so on a slow machine a key sent before it has opened or gone would miss its mark.
void waitForMenus(bool open) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (xdotool({"search", "--onlyvisible", "--name", "^lumo-wards$"}).empty() == open &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
  }
}

// Keys sent in the menus: each key that opens a menu waits for it, and the last waits until all are gone.
void pressInMenus(const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    press({key});
    if (key == "F10" || key == "Right") waitForMenus(true);
  }
  waitForMenus(false);
}

struct MenuVisit {
  const char* what;
  std::vector<std::string> keys;
  const char* pageSees;  // what the page records of the visit itself, before the key sent after it
};

TEST(Menus, AfterAMenuClosesTheNextKeyReachesThePage) {
  FixtureBundle bundle("keys");
  ShellProcess shell(bundle);
  ASSERT_FALSE(shellWindow().empty());
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text == "[]"; }));
  press({"0"});
  ASSERT_TRUE(waitForSave(
      bundle, [](const std::string& text) { return text == R"(["0"])"; }, 10s))
      << "a key before any menu reaches the page";
  std::string seen = R"(["0")";
  const std::vector<MenuVisit> visits{
      {"F10, then Esc", {"F10", "Escape"}, ""},
      {"F10, then Game > Restart Level with the keys", {"F10", "Right", "Down", "Return"}, R"(,"cmd:restart")"},
      {"the View menu opened from the first with the keys, then Esc", {"F10", "Right", "Right", "Escape"}, ""},
  };
  char next = '1';
  for (const auto& visit : visits) {
    pressInMenus(visit.keys);
    press({std::string(1, next)});
    seen += visit.pageSees + std::string(R"(,")") + next + '"';
    EXPECT_TRUE(waitForSave(
        bundle, [&](const std::string& text) { return text == seen + "]"; }, 10s))
        << visit.what << ": the page saw " << bundle.readSave().value_or("nothing");
    // Each visit is judged on its own, from what the page has seen so far.
    seen = bundle.readSave().value_or(seen + "]");
    seen.pop_back();
    ++next;
  }
}

}  // namespace
}  // namespace lumo::engine
