/*
 * Supplies the fixed names, start address and look that a main window is created with. The look is
 * built anew on each call, so a caller may change its own copy.
 */
#pragma once
// The launch constants of the game window and its first page.

#include <string_view>

#include "app/app_identity.h"
#include "platform/window.h"

namespace lumo::app {

inline constexpr std::string_view kScheme = "lumo";
// Spells the scheme out again, so it has to change together with kScheme.
inline constexpr std::string_view kStartUrl = "lumo://app/index.html";
inline constexpr std::string_view kFrameAutosaveName = "LumoWardsWindow";

inline platform::WindowLook mainWindowLook() {
  // Designated initialisers must keep the order in which WindowLook declares its fields.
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
