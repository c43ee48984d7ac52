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
    while (!data_ && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    return data_;
  }

 private:
  std::optional<std::string> data_;
};

}  // namespace lumo::bench
