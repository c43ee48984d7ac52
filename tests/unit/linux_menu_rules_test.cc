/*
 * Checks how the shared menu table becomes Linux menus: linuxSections cuts a menu into runs of
 * items, linuxAccelerator writes a shortcut as a GTK accelerator string, and linuxTitle picks the
 * text for the current full-screen state. The input is mostly the real bar from mainMenuBar, so a
 * title or key changed in that table has to be changed in the expectations here as well.
 */
#include "platform/gtk/linux_menu_rules.h"

#include <gtest/gtest.h>

#include "menus/menu_bar.h"

namespace lumo::platform::gtk {
namespace {

// Keeps one inner list per section, so a comparison sees where the sections break as well as which
// titles survive.
std::vector<std::vector<std::string>> titles(const menus::Menu& menu) {
  std::vector<std::vector<std::string>> out;
  for (const auto& section : linuxSections(menu)) {
    out.emplace_back();
    for (const auto& item : section) out.back().push_back(item.title);
  }
  return out;
}

TEST(LinuxMenu, LeavesOutHidingAndKeepsOneSectionPerRun) {
  const auto bar = menus::mainMenuBar("Lumo Wards");
  using Sections = std::vector<std::vector<std::string>>;
  // In the table three hiding items stand between two separators. With them gone, no empty section
  // may be left between Settings and Quit.
  EXPECT_EQ(titles(bar.menus[0]), (Sections{{"About Lumo Wards"}, {"Settings\u2026"}, {"Quit Lumo Wards"}}));
  EXPECT_EQ(titles(bar.menus[1]), (Sections{{"Pause / Resume", "Restart Level", "Hint"}, {"Levels", "Home"}}));
  EXPECT_EQ(titles(bar.menus[2]), (Sections{{"Enter Full Screen"}}));
  EXPECT_EQ(titles(bar.menus[3]), (Sections{{"Minimize", "Zoom"}, {"Close"}}));
}

TEST(LinuxMenu, AcceleratorsMapCommandToCtrlAndFullScreenToF11) {
  std::map<std::string, std::string> accelerators;
  for (const auto& menu : menus::mainMenuBar("Lumo Wards", true).menus) {
    for (const auto& section : linuxSections(menu)) {
      // An item without an accelerator is recorded as an empty string, so the map also pins down
      // which items have none, such as Zoom.
      for (const auto& item : section) accelerators[item.title] = linuxAccelerator(item).value_or("");
    }
  }
  EXPECT_EQ(accelerators, (std::map<std::string, std::string>{
                              {"About Lumo Wards", ""},
                              {"Settings\u2026", "<Primary>comma"},
                              {"Quit Lumo Wards", "<Primary>q"},
                              {"Pause / Resume", "<Primary>p"},
                              {"Restart Level", "<Primary>r"},
                              {"Hint", "<Primary>i"},
                              {"Levels", "<Primary>l"},
                              {"Home", "<Primary><Shift>h"},
                              {"Enter Full Screen", "F11"},
                              {"Minimize", "<Primary>m"},
                              {"Zoom", ""},
                              {"Close", "<Primary>w"},
                              {"Reload Page", "<Primary><Shift>r"},
                              {"Web Inspector", "<Primary><Shift>i"},
                          }));
}

TEST(LinuxMenu, TheFullScreenItemSaysWhatItWillDo) {
  const auto bar = menus::mainMenuBar("Lumo Wards");
  const auto view = linuxSections(bar.menus[2]);
  EXPECT_EQ(linuxTitle(view.at(0).at(0), false), "Enter Full Screen");
  EXPECT_EQ(linuxTitle(view.at(0).at(0), true), "Leave Full Screen");
  const auto game = linuxSections(bar.menus[1]);
  // The full-screen flag must not touch other items: Hint keeps its title although the flag is
  // true.
  EXPECT_EQ(linuxTitle(game.at(0).at(2), true), "Hint");
}

TEST(LinuxMenu, OptionIsAlt) {
  const menus::MenuItem item{.title = "x", .keyEquivalent = "h", .modifierMask = menus::kCommand | menus::kOption};
  EXPECT_EQ(linuxAccelerator(item), "<Primary><Alt>h");
}

}  // namespace
}  // namespace lumo::platform::gtk
