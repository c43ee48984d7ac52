/*
 * Checks macMenuBar, which takes the shared menu table and drops the items a Mac bar should not
 * carry. Dropping can empty a whole menu, which then goes too, so windowsMenu, an index into the
 * list of menus, has to be worked out again.
 */
#include "platform/cocoa/mac_menu_rules.h"

#include <gtest/gtest.h>

#include "menus/menu_bar.h"

namespace lumo::platform::cocoa {
namespace {

// Separators show up as "-", so a separator lost or added fails the comparison too.
std::vector<std::string> titles(const menus::Menu& menu) {
  std::vector<std::string> out;
  for (const auto& item : menu.items) out.push_back(item.separator ? "-" : item.title);
  return out;
}

std::vector<std::string> menuTitles(const menus::MenuBar& bar) {
  std::vector<std::string> out;
  for (const auto& menu : bar.menus) out.push_back(menu.title);
  return out;
}

TEST(MacMenu, APlayersBarIsTakenWhole) {
  const auto table = menus::mainMenuBar("Lumo Wards");
  const auto bar = macMenuBar(table);
  // This has to stop the test on failure, because the loop below indexes bar.menus by the size of
  // the table.
  ASSERT_EQ(menuTitles(bar), menuTitles(table));
  for (std::size_t m = 0; m < table.menus.size(); ++m) EXPECT_EQ(titles(bar.menus[m]), titles(table.menus[m]));
  EXPECT_EQ(bar.windowsMenu, table.windowsMenu);
}

TEST(MacMenu, TheDevelopMenuKeepsReloadAndLeavesTheInspectorToSafari) {
  const auto bar = macMenuBar(menus::mainMenuBar("Lumo Wards", true));
  ASSERT_EQ(menuTitles(bar), (std::vector<std::string>{"Lumo Wards", "Game", "View", "Window", "Develop"}));
  EXPECT_EQ(titles(bar.menus[4]), std::vector<std::string>{"Reload Page"});
  EXPECT_EQ(bar.menus[bar.windowsMenu].title, "Window");
}

// A menu whose every item is left out goes too, and the windows menu is still
// found by its index however many menus before it went.
TEST(MacMenu, AMenuLeftEmptyGoesAndTheWindowsMenuIsStillFound) {
  using menus::Action;
  const menus::MenuItem inspector{.title = "Web Inspector", .action = Action::showWebInspector};
  const menus::MenuItem close{.title = "Close", .action = Action::performClose};
  // The windows menu starts at index 1. Inspect holds nothing but inspectors and a separator, so
  // it goes and Window moves to index 0; the emptied menu after it does not shift the index.
  const menus::MenuBar table{{{"Inspect", {inspector, menus::MenuItem{.separator = true}, inspector}},
                              {"Window", {close}},
                              {"Only inspector", {inspector}}},
                             1};
  const auto bar = macMenuBar(table);
  EXPECT_EQ(menuTitles(bar), std::vector<std::string>{"Window"});
  EXPECT_EQ(bar.windowsMenu, 0u);
}

}  // namespace
}  // namespace lumo::platform::cocoa
