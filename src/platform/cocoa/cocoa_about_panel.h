#pragma once
// Binds to: AppKit (standard About panel)

#include <string>

namespace lumo::platform::cocoa {

// The platform's own panel with its own name, version and icon; only the credits are ours.
void showStandardAboutPanel(const std::string& credits);

}  // namespace lumo::platform::cocoa
