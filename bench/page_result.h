#pragma once
// Turns the main loop until a page has posted its result, or gives up.

#include <glib.h>

#include <optional>
#include <string>

namespace lumo::bench {

class PageResult {
 public:
  void deliver(std::string data) { data_ = std::move(data); }

  std::optional<std::string> await(double timeoutSeconds) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeoutSeconds * 1e6);
    // Wakes the loop at the deadline even when nothing else would.
    GSource* wake = g_timeout_source_new(static_cast<guint>(timeoutSeconds * 1000));
    g_source_set_callback(
        wake, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(wake, nullptr);
    while (!data_ && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(wake);
    g_source_unref(wake);
    return data_;
  }

 private:
  std::optional<std::string> data_;
};

}  // namespace lumo::bench
