#pragma once
// Binds to: gtk4 (GMenuModel, application actions and accelerators)

#include <gtk/gtk.h>

#include "menus/menu_model.h"
#include "platform/application.h"

namespace lumo::platform::gtk {

// Registers the actions and accelerators on `app` and returns the menu model
// (owned by the caller). Standard actions act on the application's active window.
GMenuModel* buildMenuBar(GtkApplication* app, const menus::MenuBar& bar, Application& application,
                         ApplicationDelegate& delegate);

}  // namespace lumo::platform::gtk
