// Binds to: gtk4, glib-2.0 (GKeyFile)
#include "platform/gtk/window_frame_store.h"

#include <filesystem>
#include <utility>

namespace lumo::platform::gtk {
namespace {

std::filesystem::path frameFile() {
  return std::filesystem::path(g_get_user_state_dir()) / "lumo-wards" / "window-frames.ini";
}

// Counted from the last change, since each one restarts the timer: changes at 0, 100 and 200 ms
// give a single store at 500 ms.
constexpr guint kStoreDelayMs = 300;

}  // namespace

WindowFrameStore::WindowFrameStore(GtkWindow* window, std::string name) : window_(window), name_(std::move(name)) {
  // Runs before the handlers are connected, so setting the restored size does not itself schedule
  // a store.
  restore();
  for (const char* property :
       {"notify::default-width", "notify::default-height", "notify::maximized", "notify::fullscreened"}) {
    g_signal_connect(window_, property, G_CALLBACK(onFrameChanged), this);
  }
}

WindowFrameStore::~WindowFrameStore() {
  // The handlers carry a bare `this`, so they go first; after that no change can start a new
  // timer. The window must still be alive here, as the store below reads its size and state.
  g_signal_handlers_disconnect_by_data(window_, this);
  storePending();
}

void WindowFrameStore::storePending() {
  if (!pendingStore_) return;
  g_source_remove(pendingStore_);
  pendingStore_ = 0;
  store();
}

// Unlike storePending(), writes even when no timer is waiting. The timer is dropped so that it
// cannot later write over this frame with the state of a hidden window.
void WindowFrameStore::storeAndStop() {
  g_signal_handlers_disconnect_by_data(window_, this);
  if (pendingStore_) g_source_remove(std::exchange(pendingStore_, 0));
  store();
}

void WindowFrameStore::onFrameChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<WindowFrameStore*>(data);
  // A resize drag changes the size many times a second: store once it settles.
  if (self->pendingStore_) g_source_remove(self->pendingStore_);
  self->pendingStore_ = g_timeout_add(
      kStoreDelayMs,
      [](gpointer data) {
        auto* self = static_cast<WindowFrameStore*>(data);
        // Returning G_SOURCE_REMOVE destroys the source, so its id is cleared first; otherwise a
        // later g_source_remove would be given a stale one.
        self->pendingStore_ = 0;
        self->store();
        return G_SOURCE_REMOVE;
      },
      self);
}

void WindowFrameStore::restore() {
  GKeyFile* file = g_key_file_new();
  if (g_key_file_load_from_file(file, frameFile().c_str(), G_KEY_FILE_NONE, nullptr)) {
    const char* group = name_.c_str();
    GError* error = nullptr;
    const int width = g_key_file_get_integer(file, group, "width", &error);
    // GLib wants an unset error on entry, so the height is read only if the width was. A missing
    // or malformed number leaves the window's size alone.
    const int height = error ? 0 : g_key_file_get_integer(file, group, "height", &error);
    if (!error && width > 0 && height > 0) gtk_window_set_default_size(window_, width, height);
    g_clear_error(&error);
    // With no error asked for, a missing key reads as FALSE and the window stays as it is.
    if (g_key_file_get_boolean(file, group, "maximized", nullptr)) gtk_window_maximize(window_);
    if (g_key_file_get_boolean(file, group, "fullscreen", nullptr)) gtk_window_fullscreen(window_);
  }
  g_key_file_free(file);
}

void WindowFrameStore::store() {
  const auto path = frameFile();
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  GKeyFile* file = g_key_file_new();
  // Loads what is there first, so that the groups of other names survive the rewrite. With no file
  // yet, the load fails and the key file starts empty.
  g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  const char* group = name_.c_str();
  int width = 0;
  int height = 0;
  // The default size is the unmaximized one, which is what the next run restores under the flags.
  gtk_window_get_default_size(window_, &width, &height);
  // An unset default size reads as -1; the width and height stored earlier are then kept.
  if (width > 0 && height > 0) {
    g_key_file_set_integer(file, group, "width", width);
    g_key_file_set_integer(file, group, "height", height);
  }
  g_key_file_set_boolean(file, group, "maximized", gtk_window_is_maximized(window_));
  g_key_file_set_boolean(file, group, "fullscreen", gtk_window_is_fullscreen(window_));
  g_key_file_save_to_file(file, path.c_str(), nullptr);
  g_key_file_free(file);
}

}  // namespace lumo::platform::gtk
