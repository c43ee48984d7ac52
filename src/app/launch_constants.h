#pragma once
// The launch constants of the game window and its first page.

#include <string_view>

#include "app/app_identity.h"
#include "platform/window.h"

namespace lumo::app {

// The one name of the scheme the game is served over; the start URL and the
// navigation policy take it from here.
inline constexpr std::string_view kScheme = "lumo";
inline constexpr std::string_view kStartUrl = "lumo://app/index.html";
static_assert(kStartUrl.starts_with(kScheme) && kStartUrl.substr(kScheme.size()).starts_with("://"));
inline constexpr std::string_view kFrameAutosaveName = "LumoWardsWindow";

inline platform::WindowLook mainWindowLook() {
  return {
      .title = std::string(kAppName),
      .contentWidth = 1180,
      .contentHeight = 860,
      .minWidth = 640,
      .minHeight = 560,
      .closable = true,
      .miniaturizable = true,
      .resizable = true,
      .fullSizeContent = true,
      .titlebarTransparent = true,
      .titleHidden = true,
      .darkAppearance = true,
      .background = {0.063, 0.039, 0.02, 1.0},
      .fullScreenPrimary = true,
  };
}

}  // namespace lumo::app
