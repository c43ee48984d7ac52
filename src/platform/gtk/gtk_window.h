/*
 * Wraps a GTK application window that shows one web view, with the menus in its title bar. Closing
 * it stores the frame, hides it and calls back to the owner; the GTK window itself is destroyed
 * only with this object.
 */
#pragma once
// Binds to: gtk4

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "platform/gtk/menu_keys_return.h"
#include "platform/gtk/window_frame_store.h"
#include "platform/window.h"

namespace lumo::platform::gtk {

class GtkMainWindow final : public Window {
 public:
  // `onClose` runs when the user closes the window, which is then hidden, not destroyed.
  GtkMainWindow(GtkApplication* app, const WindowLook& look, GMenuModel* menuBar, std::function<void()> onClose);
  ~GtkMainWindow() override;

  GtkWindow* window() const { return window_; }

  void setContent(WebView& web) override;
  void center() override;
  void setFrameAutosaveName(const std::string& name) override;
  void showAndMakeKey() override;

 private:
  static gboolean onCloseRequest(GtkWindow* window, gpointer self);
  static void onShutdown(GApplication*, gpointer self);

  GtkApplication* app_;
  GtkWindow* window_;
  GtkWidget* menuBar_ = nullptr;
  std::function<void()> onClose_;
  // Both helpers work on the window's widgets, so the destructor resets them before it destroys
  // the window.
  std::unique_ptr<MenuKeysReturn> menuKeysReturn_;
  std::unique_ptr<WindowFrameStore> frameStore_;
};

}  // namespace lumo::platform::gtk
