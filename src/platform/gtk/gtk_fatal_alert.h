#pragma once
// Binds to: gtk4

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace lumo::platform::gtk {

// Shows `reason` in a modal alert over `parent` (none: on its own) with one
// button that ends the game; `dismissed` runs once when the alert goes, by the
// button or by closing it. False, and nothing shown, without a display.
bool showFatalAlert(GtkApplication* app, GtkWindow* parent, const std::string& reason, std::function<void()> dismissed);

}  // namespace lumo::platform::gtk
