/*
 * Turns the shared menu table into titles, accelerators and sections for GTK, by plain functions
 * that keep no state.
 */
#include "platform/gtk/linux_menu_rules.h"

namespace lumo::platform::gtk {
namespace {

std::string keyName(const std::string& key) {
  // GTK names keys by keysym, so Command with a comma becomes "<Primary>comma".
  if (key == ",") return "comma";
  return key;
}

}  // namespace

bool hasLinuxMeaning(menus::Action action) {
  using menus::Action;
  return action != Action::hide && action != Action::hideOtherApplications && action != Action::unhideAllApplications;
}

std::optional<std::string> linuxAccelerator(const menus::MenuItem& item) {
  using namespace menus;
  if (item.separator || item.keyEquivalent.empty()) return std::nullopt;
  // Matches these two modifiers exactly; with Shift added, the item gets an ordinary accelerator.
  if (item.modifierMask == (kCommand | kControl) && item.keyEquivalent == "f") return "F11";
  std::string accelerator;
  if (item.modifierMask & kControl) accelerator += "<Control>";
  if (item.modifierMask & kCommand) accelerator += "<Primary>";
  if (item.modifierMask & kOption) accelerator += "<Alt>";
  if (item.modifierMask & kShift) accelerator += "<Shift>";
  return accelerator + keyName(item.keyEquivalent);
}

std::string linuxTitle(const menus::MenuItem& item, bool windowIsFullScreen) {
  if (item.action == menus::Action::toggleFullScreen && windowIsFullScreen) return "Leave Full Screen";
  return item.title;
}

std::vector<std::vector<menus::MenuItem>> linuxSections(const menus::Menu& menu) {
  std::vector<std::vector<menus::MenuItem>> sections(1);
  for (const auto& item : menu.items) {
    if (item.separator) {
      // A new run starts only after a filled one, so leading, doubled or orphaned separators add
      // nothing: A, separator, hide, separator, B gives {A}, {B}.
      if (!sections.back().empty()) sections.emplace_back();
    } else if (hasLinuxMeaning(item.action)) {
      sections.back().push_back(item);
    }
  }
  // Only the last run can be empty; a menu without usable items gives no sections.
  if (sections.back().empty()) sections.pop_back();
  return sections;
}

}  // namespace lumo::platform::gtk
