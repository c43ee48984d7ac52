#pragma once

#include <string>
#include <string_view>

namespace lumo::menus {

// Three paragraphs, an empty line between each, no line feed at the end. The
// last names where the bundled libraries' licences are, which differs by
// desktop: `resourcesInApp` is the resources folder's path inside the app.
std::string aboutCredits(std::string_view resourcesInApp);

}  // namespace lumo::menus
