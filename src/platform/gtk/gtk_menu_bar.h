#pragma once
// Binds to: gtk4 (GMenuModel, application actions and accelerators)

#include <gtk/gtk.h>

#include <vector>

#include "menus/menu_model.h"
#include "platform/application.h"

namespace lumo::platform::gtk {

// The menu bar's model. Registers its actions and accelerators on `app`;
// standard actions act on the application's active window.
class GtkMenuBar {
 public:
  GtkMenuBar(GtkApplication* app, const menus::MenuBar& bar, Application& application, ApplicationDelegate& delegate);
  ~GtkMenuBar();
  GtkMenuBar(const GtkMenuBar&) = delete;
  GtkMenuBar& operator=(const GtkMenuBar&) = delete;

  GMenuModel* model() const { return model_; }
  // Retitles the items whose title follows the window's full-screen state.
  void showFullScreen(bool windowIsFullScreen);

 private:
  struct PlacedItem {
    GMenu* section;  // owned by the model
    int position;
    menus::MenuItem item;
  };

  GMenuModel* model_;
  std::vector<PlacedItem> fullScreenItems_;
};

}  // namespace lumo::platform::gtk
