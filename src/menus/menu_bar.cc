#include "menus/menu_bar.h"

#include <string>

namespace lumo::menus {
namespace {

MenuItem separator() { return MenuItem{.separator = true}; }

MenuItem standard(std::string title, Action action, std::string key, std::uint32_t mask) {
  return MenuItem{.title = std::move(title), .action = action, .keyEquivalent = std::move(key), .modifierMask = mask};
}

MenuItem gameCommand(std::string title, std::string key, std::uint32_t mask, std::string word) {
  return MenuItem{.title = std::move(title),
                  .action = Action::menuCmd,
                  .keyEquivalent = std::move(key),
                  .modifierMask = mask,
                  .target = Target::appDelegate,
                  .commandWord = std::move(word)};
}

}  // namespace

MenuBar mainMenuBar(std::string_view appName, bool developMenu) {
  const std::string name(appName);
  Menu application{name,
                   {
                       MenuItem{.title = "About " + name,
                                .action = Action::showAbout,
                                .modifierMask = kCommand,
                                .target = Target::appDelegate},
                       separator(),
                       gameCommand("Settings\u2026", ",", kCommand, "settings"),
                       separator(),
                       standard("Hide " + name, Action::hide, "h", kCommand),
                       standard("Hide Others", Action::hideOtherApplications, "h", kCommand | kOption),
                       standard("Show All", Action::unhideAllApplications, "", kCommand),
                       separator(),
                       standard("Quit " + name, Action::terminate, "q", kCommand),
                   }};
  Menu game{"Game",
            {
                gameCommand("Pause / Resume", "p", kCommand, "pause"),
                gameCommand("Restart Level", "r", kCommand, "restart"),
                gameCommand("Hint", "i", kCommand, "hint"),
                separator(),
                gameCommand("Levels", "l", kCommand, "levels"),
                gameCommand("Home", "h", kCommand | kShift, "home"),
            }};
  Menu view{"View", {standard("Enter Full Screen", Action::toggleFullScreen, "f", kCommand | kControl)}};
  Menu window{"Window",
              {
                  standard("Minimize", Action::performMiniaturize, "m", kCommand),
                  standard("Zoom", Action::performZoom, "", kCommand),
                  separator(),
                  standard("Close", Action::performClose, "w", kCommand),
              }};
  MenuBar bar{{std::move(application), std::move(game), std::move(view), std::move(window)}, 3};
  // Last, so that the windows menu keeps its place. Neither key is one of the
  // game's: Command-R restarts the level.
  if (developMenu) {
    bar.menus.push_back({"Develop",
                         {
                             MenuItem{.title = "Reload Page",
                                      .action = Action::reloadPage,
                                      .keyEquivalent = "r",
                                      .modifierMask = kCommand | kShift,
                                      .target = Target::appDelegate},
                             standard("Web Inspector", Action::showWebInspector, "i", kCommand | kShift),
                         }});
  }
  return bar;
}

bool isMenuCommandWord(std::string_view word) {
  static const MenuBar bar = mainMenuBar("");
  for (const auto& menu : bar.menus) {
    for (const auto& item : menu.items) {
      if (item.commandWord == word) return true;
    }
  }
  return false;
}

}  // namespace lumo::menus
