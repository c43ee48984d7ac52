#pragma once
// The application's menu bar: application menu, Game, View and Window.

#include <string_view>

#include "menus/menu_model.h"

namespace lumo::menus {

// With `developMenu`, a fifth menu, "Develop", for the game's makers.
MenuBar mainMenuBar(std::string_view appName, bool developMenu = false);

// Whether an item of the menu bar sends `word`. The menu's command action can
// be reached from outside the menu (a desktop exports it on the session bus),
// so only these words may reach the page.
bool isMenuCommandWord(std::string_view word);

}  // namespace lumo::menus
