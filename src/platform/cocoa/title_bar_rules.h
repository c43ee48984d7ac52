#pragma once
// What a double click on the window's top strip does on a Mac (no AppKit
// here, so it is tested on every system).

#include <optional>
#include <string>

namespace lumo::platform::cocoa {

enum class DoubleClickAction { zoom, minimise, none };

// From the user's "AppleActionOnDoubleClick" setting ("Maximize", "Minimize"
// or "None"); where it is unset or unknown, from the older
// "AppleMiniaturizeOnDoubleClick", then the system's default, zoom.
DoubleClickAction titleBarDoubleClick(const std::optional<std::string>& action, bool miniaturizeOnDoubleClick);

}  // namespace lumo::platform::cocoa
