/*
 * Pins the whole menu bar that mainMenuBar builds, for players and for a development build.
 * Expected menus are written as rows, and both rows and real items pass through describe, so one
 * line of text compares all their fields and reads well when a test fails. expectMenus walks the
 * two lists side by side. Further tests look for clashing shortcuts and fix the bit values of the
 * modifiers.
 */
#include "menus/menu_bar.h"

#include <gtest/gtest.h>

#include <map>

namespace lumo::menus {
namespace {

// One row per entry, as a person reads the bar: "-" for a separator, else
// title | action | key | mask | target | word.
struct Row {
  std::string title;
  Action action;
  std::string key;
  std::uint32_t mask;
  Target target;
  std::optional<std::string> word;
};

// Action and target appear as their enumerator numbers. A missing command word prints as "(none)",
// which keeps it apart from a word that is present but empty.
std::string describe(const MenuItem& item) {
  if (item.separator) return "-";
  return item.title + " | " + std::to_string(static_cast<int>(item.action)) + " | " + item.keyEquivalent + " | " +
         std::to_string(item.modifierMask) + " | " + std::to_string(static_cast<int>(item.target)) + " | " +
         item.commandWord.value_or("(none)");
}

// Goes through a MenuItem so that expected and real entries are formatted by the same code; an
// empty row stands for a separator.
std::string describe(const std::optional<Row>& row) {
  if (!row) return "-";
  return describe(MenuItem{.title = row->title,
                           .action = row->action,
                           .keyEquivalent = row->key,
                           .modifierMask = row->mask,
                           .target = row->target,
                           .commandWord = row->word});
}

constexpr auto None = Target::none;
constexpr auto Delegate = Target::appDelegate;
// Converts to an empty optional Row, which is how a separator is written in the lists below.
const std::nullopt_t Separator = std::nullopt;

using Menus = std::vector<std::pair<std::string, std::vector<std::optional<Row>>>>;

// The masks are sums of the flags tested at the end: 0x100000 is Command alone, 0x120000 adds
// Shift, 0x140000 adds Control and 0x180000 adds Option. A trailing {} means no command word.
Menus playersMenus() {
  return {
      {"Lumo Wards",
       {Row{"About Lumo Wards", Action::showAbout, "", 0x100000, Delegate, {}}, Separator,
        Row{"Settings\xE2\x80\xA6", Action::menuCmd, ",", 0x100000, Delegate, "settings"}, Separator,
        Row{"Hide Lumo Wards", Action::hide, "h", 0x100000, None, {}},
        Row{"Hide Others", Action::hideOtherApplications, "h", 0x180000, None, {}},
        Row{"Show All", Action::unhideAllApplications, "", 0x100000, None, {}}, Separator,
        Row{"Quit Lumo Wards", Action::terminate, "q", 0x100000, None, {}}}},
      {"Game",
       {Row{"Pause / Resume", Action::menuCmd, "p", 0x100000, Delegate, "pause"},
        Row{"Restart Level", Action::menuCmd, "r", 0x100000, Delegate, "restart"},
        Row{"Hint", Action::menuCmd, "i", 0x100000, Delegate, "hint"}, Separator,
        Row{"Levels", Action::menuCmd, "l", 0x100000, Delegate, "levels"},
        Row{"Home", Action::menuCmd, "h", 0x120000, Delegate, "home"}}},
      {"View", {Row{"Enter Full Screen", Action::toggleFullScreen, "f", 0x140000, None, {}}}},
      {"Window",
       {Row{"Minimize", Action::performMiniaturize, "m", 0x100000, None, {}},
        Row{"Zoom", Action::performZoom, "", 0x100000, None, {}}, Separator,
        Row{"Close", Action::performClose, "w", 0x100000, None, {}}}},
  };
}

// The sizes are asserted before anything is indexed. A failed assertion leaves only this helper,
// not the test that called it.
void expectMenus(const MenuBar& bar, const Menus& expected) {
  ASSERT_EQ(bar.menus.size(), expected.size());
  for (std::size_t m = 0; m < expected.size(); ++m) {
    EXPECT_EQ(bar.menus[m].title, expected[m].first);
    ASSERT_EQ(bar.menus[m].items.size(), expected[m].second.size()) << expected[m].first;
    for (std::size_t i = 0; i < expected[m].second.size(); ++i) {
      EXPECT_EQ(describe(bar.menus[m].items[i]), describe(expected[m].second[i]))
          << expected[m].first << " position " << i + 1;
    }
  }
  EXPECT_EQ(bar.menus[bar.windowsMenu].title, "Window");
}

TEST(MenuBar, HasTheFourMenusWithTheirItemsInOrder) { expectMenus(mainMenuBar("Lumo Wards"), playersMenus()); }

TEST(MenuBar, ADevelopmentBuildAddsTheDevelopMenuLastAndChangesNothingElse) {
  // Starting from the players' menus and appending one proves both halves of the test's name:
  // Develop is last and the rest is unchanged.
  Menus expected = playersMenus();
  expected.push_back({"Develop",
                      {Row{"Reload Page", Action::reloadPage, "r", 0x120000, Delegate, {}},
                       Row{"Web Inspector", Action::showWebInspector, "i", 0x120000, None, {}}}});
  expectMenus(mainMenuBar("Lumo Wards", true), expected);
}

// A shortcut taken twice would leave one of the two items out of reach.
TEST(MenuBar, NoTwoItemsOfADevelopmentBuildShareAShortcut) {
  std::map<std::pair<std::string, std::uint32_t>, std::string> taken;
  for (const auto& menu : mainMenuBar("Lumo Wards", true).menus) {
    for (const auto& item : menu.items) {
      // Items without a key would otherwise collide with one another: Zoom and Show All both have
      // an empty key and the mask 0x100000.
      if (item.keyEquivalent.empty()) continue;
      // emplace does not overwrite, so on a clash `at` still points to the item that took the
      // shortcut first. The mask is part of the key: "h" with 0x100000 and "h" with 0x120000 are
      // two shortcuts.
      const auto [at, fresh] = taken.emplace(std::pair{item.keyEquivalent, item.modifierMask}, item.title);
      EXPECT_TRUE(fresh) << item.title << " takes the shortcut of " << at->second;
    }
  }
}

TEST(MenuBar, ModifierFlagsHaveThePlatformValues) {
  EXPECT_EQ(kCommand, 0x100000u);
  EXPECT_EQ(kCommand | kOption, 0x180000u);
  EXPECT_EQ(kCommand | kShift, 0x120000u);
  EXPECT_EQ(kCommand | kControl, 0x140000u);
}

}  // namespace
}  // namespace lumo::menus
