#pragma once
// How the menu table reads on a Mac (no AppKit here, so it is tested on every system).

#include "menus/menu_model.h"

namespace lumo::platform::cocoa {

// The web inspector opens from Safari's own Develop menu on a Mac: the web
// view offers no public call that an item of ours could make.
bool hasMacMeaning(menus::Action action);

// The bar without the items that have no Mac meaning, and without menus left
// with no item but separators; the windows menu stays the same menu.
menus::MenuBar macMenuBar(const menus::MenuBar& bar);

}  // namespace lumo::platform::cocoa
