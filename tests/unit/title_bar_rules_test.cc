/*
 * Runs titleBarDoubleClick over a table that pairs an optional action text with a miniaturize
 * flag. A recognised text wins over the flag; an unset, empty or unknown one leaves the choice to
 * it.
 */
#include "platform/cocoa/title_bar_rules.h"

#include <gtest/gtest.h>

namespace lumo::platform::cocoa {
namespace {

TEST(TitleBarDoubleClick, FollowsTheUsersSettingThenTheOlderOneThenZooms) {
  struct Case {
    std::optional<std::string> action;
    bool miniaturize;
    DoubleClickAction expected;
  };
  // Case matters: with the flag set, "Maximize" still zooms, but "maximize" is unknown and falls
  // through to minimise.
  const Case cases[] = {
      {"Maximize", false, DoubleClickAction::zoom},
      {"Maximize", true, DoubleClickAction::zoom},
      {"Minimize", false, DoubleClickAction::minimise},
      {"None", true, DoubleClickAction::none},
      {std::nullopt, false, DoubleClickAction::zoom},
      {std::nullopt, true, DoubleClickAction::minimise},
      {"", false, DoubleClickAction::zoom},
      {"maximize", true, DoubleClickAction::minimise},
      {"Shade", false, DoubleClickAction::zoom},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(titleBarDoubleClick(c.action, c.miniaturize), c.expected)
        << (c.action ? *c.action : "(unset)") << " / " << c.miniaturize;
  }
}

}  // namespace
}  // namespace lumo::platform::cocoa
