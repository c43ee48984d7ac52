/*
 * Filters the core's menu table for the Mac's bar in one pass, moving the windows menu's index
 * along as menus drop out.
 */
#include "platform/cocoa/mac_menu_rules.h"

#include <algorithm>

namespace lumo::platform::cocoa {

bool hasMacMeaning(menus::Action action) { return action != menus::Action::showWebInspector; }

menus::MenuBar macMenuBar(const menus::MenuBar& bar) {
  menus::MenuBar kept{{}, bar.windowsMenu};
  for (std::size_t index = 0; index < bar.menus.size(); ++index) {
    menus::Menu menu{bar.menus[index].title, {}};
    for (const auto& item : bar.menus[index].items) {
      if (item.separator || hasMacMeaning(item.action)) menu.items.push_back(item);
    }
    // all_of is true for an empty list too, so a menu left with no items counts as empty.
    const bool empty =
        std::all_of(menu.items.begin(), menu.items.end(), [](const auto& item) { return item.separator; });
    if (empty) {
      // Compares with the index in the full bar, as kept's own shifts on the way: with windowsMenu
      // 2 and menu 0 dropped, it becomes 1.
      if (index < bar.windowsMenu) --kept.windowsMenu;
      continue;
    }
    kept.menus.push_back(std::move(menu));
  }
  return kept;
}

}  // namespace lumo::platform::cocoa
