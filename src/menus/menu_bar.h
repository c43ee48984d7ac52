#pragma once
// The application's menu bar: application menu, Game, View and Window.

#include <string_view>

#include "menus/menu_model.h"

namespace lumo::menus {

// With `developMenu`, a fifth menu, "Develop", for the game's makers.
MenuBar mainMenuBar(std::string_view appName, bool developMenu = false);

}  // namespace lumo::menus
