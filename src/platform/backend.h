#pragma once
// What each backend provides to the entry.

#include <memory>
#include <string_view>

#include "platform/application.h"
#include "platform/bundle.h"

namespace lumo::platform {

// The desktop the page is told it runs on: "mac" or "linux".
extern const std::string_view kDesktopName;
// The resources folder as a path inside the installed app, as the About
// credits name it.
extern const std::string_view kResourcesInApp;

std::unique_ptr<Bundle> mainBundle();
// Creates the one application object; call once.
std::unique_ptr<Application> sharedApplication();

}  // namespace lumo::platform
