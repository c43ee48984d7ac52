#pragma once
// Binds to: webkitgtk-6.0 (WebKitUserContentFilterStore)

#include <webkit/webkit.h>

#include <functional>
#include <string>

namespace lumo::platform::gtk {

// Receives the compiled filter, or null when the list could not be compiled.
using CompiledFilter = std::function<void(WebKitUserContentFilter* filter)>;

// Compiles a content rule list. The engine's store writes what it compiles
// to a folder: one of this launch's own under the user's runtime folder,
// removed as soon as the filter is in memory, so nothing of it persists.
// `done` runs once, on the main loop, after this call has returned.
void compileContentFilter(const std::string& name, const std::string& source, CompiledFilter done);

}  // namespace lumo::platform::gtk
