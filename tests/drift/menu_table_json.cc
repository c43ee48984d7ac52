// Prints the shell's menu items as JSON, for the check that the page's
// shortcut table says the same: [{title, key, modifiers, command}], where
// `modifiers` are named as the page's table names them.
#include <cstdio>
#include <string>

#include "app/app_identity.h"
#include "menus/menu_bar.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string modifierNames(std::uint32_t mask) {
  using namespace lumo::menus;
  std::string names;
  for (const auto& [flag, name] :
       {std::pair{kCommand, "command"}, {kShift, "shift"}, {kOption, "option"}, {kControl, "control"}}) {
    if (mask & flag) names += std::string(names.empty() ? "" : ",") + quoted(name);
  }
  return "[" + names + "]";
}

}  // namespace

int main() {
  std::string out = "[";
  for (const auto& menu : lumo::menus::mainMenuBar(lumo::app::kAppName).menus) {
    for (const auto& item : menu.items) {
      if (item.separator) continue;
      if (out.size() > 1) out += ",\n";
      out += "{\"title\":" + quoted(item.title) + ",\"key\":" + quoted(item.keyEquivalent) +
             ",\"modifiers\":" + modifierNames(item.modifierMask) +
             ",\"command\":" + (item.commandWord ? quoted(*item.commandWord) : "null") + "}";
    }
  }
  std::puts((out + "]").c_str());
  return 0;
}
