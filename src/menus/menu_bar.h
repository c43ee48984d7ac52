#pragma once
// The application's menu bar: application menu, Game, View and Window.

#include <string_view>

#include "menus/menu_model.h"

namespace lumo::menus {

MenuBar mainMenuBar(std::string_view appName);

}  // namespace lumo::menus
