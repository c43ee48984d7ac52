#pragma once
// How the menu table reads on a Linux desktop (no GTK here, so it is tested directly).

#include <optional>
#include <string>
#include <vector>

#include "menus/menu_model.h"

namespace lumo::platform::gtk {

// Hide, hide others and show all have no Linux meaning.
bool hasLinuxMeaning(menus::Action action);

// Command is Ctrl, Option is Alt; Command+Control+F is F11. Empty without a key.
std::optional<std::string> linuxAccelerator(const menus::MenuItem& item);

// The item's title; the full-screen item says what choosing it will do, as
// the Mac's own menu does by itself.
std::string linuxTitle(const menus::MenuItem& item, bool windowIsFullScreen);

// The menu's items that exist on Linux, grouped into the runs between
// separators, with empty runs dropped.
std::vector<std::vector<menus::MenuItem>> linuxSections(const menus::Menu& menu);

}  // namespace lumo::platform::gtk
