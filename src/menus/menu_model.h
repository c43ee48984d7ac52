#pragma once
// The shape of a native menu bar, free of any toolkit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumo::menus {

// Modifier flags, with the values of the desktop whose keyboard has a Command key.
enum Modifier : std::uint32_t {
  kShift = 0x20000,
  kControl = 0x40000,
  kOption = 0x80000,
  kCommand = 0x100000,
};

enum class Action {
  showAbout,
  menuCmd,
  hide,
  hideOtherApplications,
  unhideAllApplications,
  terminate,
  toggleFullScreen,
  performMiniaturize,
  performZoom,
  performClose,
  reloadPage,
  showWebInspector,
};

enum class Target { none, appDelegate };

struct MenuItem {
  bool separator = false;
  std::string title{};
  Action action = Action::menuCmd;
  std::string keyEquivalent{};  // one character, or empty
  std::uint32_t modifierMask = 0;
  Target target = Target::none;
  std::optional<std::string> commandWord{};
};

struct Menu {
  std::string title{};
  std::vector<MenuItem> items;
};

struct MenuBar {
  std::vector<Menu> menus;
  std::size_t windowsMenu = 0;  // index of the menu that lists the windows
};

}  // namespace lumo::menus
