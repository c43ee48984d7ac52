#include "menus/about_credits.h"

namespace lumo::menus {

std::string aboutCredits(std::string_view resourcesInApp) {
  std::string credits =
      "VORNEX\u2122 ULTIMATE \u00B7 vornex.example\n"
      "\n"
      "No ads, no tracking, plays offline.\n"
      "\n"
      "Made with three.js (MIT) and the Fredoka typeface (SIL Open Font License); their licences are in the app: ";
  credits += resourcesInApp;
  credits += "/web/lib and web/fonts.";
  return credits;
}

}  // namespace lumo::menus
