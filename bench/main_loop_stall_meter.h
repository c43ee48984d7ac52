#pragma once
// The longest gap between ticks of a 1 ms GLib timeout: how long the main loop
// was kept from running anything else.

#include <glib.h>

namespace lumo::bench {

class MainLoopStallMeter {
 public:
  MainLoopStallMeter() : last_(g_get_monotonic_time()), source_(g_timeout_add(1, tick, this)) {}
  ~MainLoopStallMeter() { g_source_remove(source_); }
  MainLoopStallMeter(const MainLoopStallMeter&) = delete;
  MainLoopStallMeter& operator=(const MainLoopStallMeter&) = delete;

  double longestGapMs() const { return static_cast<double>(longest_) / 1000.0; }

 private:
  static gboolean tick(gpointer data) {
    auto* self = static_cast<MainLoopStallMeter*>(data);
    const gint64 now = g_get_monotonic_time();
    if (now - self->last_ > self->longest_) self->longest_ = now - self->last_;
    self->last_ = now;
    return G_SOURCE_CONTINUE;
  }

  gint64 last_;
  gint64 longest_ = 0;
  guint source_;
};

}  // namespace lumo::bench
