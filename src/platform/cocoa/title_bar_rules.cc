/*
 * Turns two settings into one action. An unset optional equals none of the three names, so it
 * falls through to the older flag just as an unknown name does.
 */
#include "platform/cocoa/title_bar_rules.h"

namespace lumo::platform::cocoa {

DoubleClickAction titleBarDoubleClick(const std::optional<std::string>& action, bool miniaturizeOnDoubleClick) {
  if (action == "Maximize") return DoubleClickAction::zoom;
  if (action == "Minimize") return DoubleClickAction::minimise;
  if (action == "None") return DoubleClickAction::none;
  return miniaturizeOnDoubleClick ? DoubleClickAction::minimise : DoubleClickAction::zoom;
}

}  // namespace lumo::platform::cocoa
