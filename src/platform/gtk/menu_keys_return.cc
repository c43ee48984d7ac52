// Binds to: gtk4
#include "platform/gtk/menu_keys_return.h"

#include <functional>

namespace lumo::platform::gtk {
namespace {

void forEachMenu(GtkWidget* widget, const std::function<void(GtkPopover*)>& visit) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_POPOVER(child)) visit(GTK_POPOVER(child));
    forEachMenu(child, visit);
  }
}

}  // namespace

MenuKeysReturn::MenuKeysReturn(GtkWidget* menuBar, GtkWidget* target)
    : menuBar_(menuBar), target_(target), window_(GTK_WINDOW(gtk_widget_get_root(target))) {
  forEachMenu(menuBar_, [this](GtkPopover* menu) { g_signal_connect(menu, "closed", G_CALLBACK(onMenuClosed), this); });
  g_signal_connect(window_, "notify::focus-widget", G_CALLBACK(onFocusMoved), this);
}

MenuKeysReturn::~MenuKeysReturn() {
  if (pending_ != 0) g_source_remove(pending_);
  g_signal_handlers_disconnect_by_data(window_, this);
  forEachMenu(menuBar_, [this](GtkPopover* menu) { g_signal_handlers_disconnect_by_data(menu, this); });
}

bool MenuKeysReturn::aMenuIsOpen() const {
  bool open = false;
  forEachMenu(menuBar_, [&open](GtkPopover* menu) { open = open || gtk_widget_get_visible(GTK_WIDGET(menu)); });
  return open;
}

// Moving from one menu to the next closes one before it opens the other: wait
// until the bar has settled before taking the keys, but not behind key presses
// already queued, which would still go to the bar.
void MenuKeysReturn::returnSoon() {
  if (pending_ == 0) pending_ = g_idle_add_full(G_PRIORITY_HIGH, returnKeys, this, nullptr);
}

void MenuKeysReturn::onMenuClosed(GtkPopover*, gpointer self) {
  auto* keys = static_cast<MenuKeysReturn*>(self);
  if (!keys->aMenuIsOpen()) gtk_widget_grab_focus(keys->target_);
  keys->returnSoon();
}

// A closing menu hands the focus to its title in the bar, which then keeps it.
void MenuKeysReturn::onFocusMoved(GObject*, GParamSpec*, gpointer self) {
  auto* keys = static_cast<MenuKeysReturn*>(self);
  GtkWidget* focus = gtk_window_get_focus(keys->window_);
  if (focus && (focus == keys->menuBar_ || gtk_widget_is_ancestor(focus, keys->menuBar_))) keys->returnSoon();
}

gboolean MenuKeysReturn::returnKeys(gpointer self) {
  auto* keys = static_cast<MenuKeysReturn*>(self);
  keys->pending_ = 0;
  if (!keys->aMenuIsOpen()) gtk_widget_grab_focus(keys->target_);
  return G_SOURCE_REMOVE;
}

}  // namespace lumo::platform::gtk
