#pragma once
// Keeps a window's size and maximized / full-screen state across runs, under
// a name, in a key file of the user's state folder.

#include <gtk/gtk.h>

#include <string>

namespace lumo::platform::gtk {

class WindowFrameStore {
 public:
  WindowFrameStore(GtkWindow* window, std::string name);
  ~WindowFrameStore();
  WindowFrameStore(const WindowFrameStore&) = delete;
  WindowFrameStore& operator=(const WindowFrameStore&) = delete;

  // Stores a change still waiting for the resize to settle.
  void storePending();
  // Stores the frame as it is now and records no later change: hiding a
  // window makes the window manager drop its maximized and full-screen state.
  void storeAndStop();

 private:
  static void onFrameChanged(GObject*, GParamSpec*, gpointer self);
  void restore();
  void store();

  GtkWindow* window_;
  std::string name_;
  guint pendingStore_ = 0;
};

}  // namespace lumo::platform::gtk
