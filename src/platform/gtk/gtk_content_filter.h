#pragma once
// Binds to: webkitgtk-6.0 (WebKitUserContentFilterStore)

#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace lumo::platform::gtk {

// Receives the compiled filter, or null when the list could not be compiled.
using CompiledFilter = std::function<void(WebKitUserContentFilter* filter)>;

// Finds the list compiled under `identifier` in the user's cache folder
// ($XDG_CACHE_HOME/lumo-wards), or compiles it there when it is missing or
// unreadable. When the cache folder cannot take it, compiles into a folder of
// this launch's own under the user's runtime folder, removed once the filter
// is in memory. `done` runs once, on the main loop, after this call has
// returned.
void loadOrCompileContentFilter(const std::string& identifier, const std::string& source, CompiledFilter done);

}  // namespace lumo::platform::gtk
