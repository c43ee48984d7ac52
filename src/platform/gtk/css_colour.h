#pragma once
// A colour as CSS text, the same under every locale: printf-style formatting
// writes "6,3" under a decimal-comma locale, which the theme parser refuses.

#include <string>

#include "platform/window.h"

namespace lumo::platform::gtk {

// "rgba(6.300%,3.900%,2.000%,1.000)" for red 0.063, green 0.039, blue 0.02.
std::string cssColour(const Rgba& colour);

}  // namespace lumo::platform::gtk
