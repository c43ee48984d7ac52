#pragma once
// Binds to: gtk4 (GtkAboutDialog)

#include <gtk/gtk.h>

#include "platform/application.h"

namespace lumo::platform::gtk {

// Shows the about dialog with fresh credits, making it the first time; returns it.
GtkWindow* presentAboutDialog(GtkWindow* dialog, GtkWindow* parent, const char* iconName, const AboutPanel& panel);

}  // namespace lumo::platform::gtk
