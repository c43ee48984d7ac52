// Prints, as JSON, what the shell hands the page, for the Node checks that the
// page reads it as meant: the menu's items ({title, key, modifiers, command},
// modifiers named as the page's shortcut table names them) and the scripts the
// shell runs in the page.
#include <cstdio>
#include <string>

#include "app/app_identity.h"
#include "bridge/page_bridge.h"
#include "menus/menu_bar.h"

namespace {

std::string jsonString(std::string_view text) {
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
    if (mask & flag) names += std::string(names.empty() ? "" : ",") + jsonString(name);
  }
  return "[" + names + "]";
}

std::string menuItems() {
  std::string out;
  for (const auto& menu : lumo::menus::mainMenuBar(lumo::app::kAppName).menus) {
    for (const auto& item : menu.items) {
      if (item.separator) continue;
      out += std::string(out.empty() ? "" : ",\n") + "{\"title\":" + jsonString(item.title) +
             ",\"key\":" + jsonString(item.keyEquivalent) + ",\"modifiers\":" + modifierNames(item.modifierMask) +
             ",\"command\":" + (item.commandWord ? jsonString(*item.commandWord) : "null") + "}";
    }
  }
  return "[" + out + "]";
}

std::string scripts() {
  using namespace lumo::bridge;
  return "{\"pause\":" + jsonString(kPauseSnippet) + ",\"resume\":" + jsonString(kResumeSnippet) +
         ",\"store\":" + jsonString(kStoreSnippet) + ",\"command\":" + jsonString(commandSnippet("hint")) +
         ",\"bootstrap\":" + jsonString(bootstrapScript("linux", "2.3.1", R"({"solved":[1,2],"best":{"1":9}})")) +
         ",\"bootstrapWithoutSave\":" + jsonString(bootstrapScript("mac", "1.0", "null")) + "}";
}

}  // namespace

int main() {
  std::puts(("{\"menu\":" + menuItems() + ",\n\"scripts\":" + scripts() + "}").c_str());
  return 0;
}
