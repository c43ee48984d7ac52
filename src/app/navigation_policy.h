#pragma once
// Keeps the game's web view on its own content.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/launch_constants.h"

namespace lumo::app {

// The only schemes the game's web view may show, and the only ones it may load.
inline constexpr std::array<std::string_view, 4> kAllowedSchemes{kScheme, "about", "data", "blob"};

// The URL's scheme, or the empty text when it has none.
std::string_view urlScheme(std::string_view url);

// Allowed only for the schemes "lumo", "about", "data" and "blob", compared exactly.
bool allowsNavigation(const std::optional<std::string>& url);

}  // namespace lumo::app
