#pragma once

#include <string_view>

namespace lumo::menus {

// Three paragraphs, an empty line between each, no line feed at the end.
inline constexpr std::string_view kAboutCredits =
    "VORNEX\u2122 ULTIMATE \u00B7 vornex.example\n"
    "\n"
    "No ads, no tracking, plays offline.\n"
    "\n"
    "Made with three.js (MIT) and the Fredoka typeface (SIL Open Font License); their licences are in the "
    "app: Contents/Resources/web/lib and web/fonts.";

}  // namespace lumo::menus
