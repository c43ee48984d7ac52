#pragma once
// Binds to: gtk4

#include <gtk/gtk.h>

namespace lumo::platform::gtk {

// Gives the keyboard back to `target` whenever a menu of `menuBar` closes,
// whether an item was chosen or not. GTK 4's menu bar keeps the keyboard focus
// once it has had it: after F10 and Esc, or an item chosen with the keys, key
// presses stopped reaching the game until a click.
class MenuKeysReturn {
 public:
  MenuKeysReturn(GtkWidget* menuBar, GtkWidget* target);
  ~MenuKeysReturn();
  MenuKeysReturn(const MenuKeysReturn&) = delete;
  MenuKeysReturn& operator=(const MenuKeysReturn&) = delete;

 private:
  static void onMenuClosed(GtkPopover*, gpointer self);
  static void onFocusMoved(GObject*, GParamSpec*, gpointer self);
  void returnSoon();
  static gboolean returnKeys(gpointer self);
  bool aMenuIsOpen() const;

  GtkWidget* menuBar_;
  GtkWidget* target_;
  GtkWindow* window_;
  guint pending_ = 0;
};

}  // namespace lumo::platform::gtk
