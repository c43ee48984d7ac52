/*
 * Builds CSS rgba() text with std::to_chars, which ignores the locale.
 */
#include "platform/gtk/css_colour.h"

#include <array>
#include <charconv>

namespace lumo::platform::gtk {
namespace {

constexpr int kDecimals = 3;

std::string decimal(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, kDecimals);
  // to_chars writes no closing NUL, so its end pointer gives the length.
  return {text.data(), end.ptr};
}

}  // namespace

// Only the colour channels become percentages: 0.5 gives "50.000%" for red but "0.500" for alpha.
std::string cssColour(const Rgba& colour) {
  return "rgba(" + decimal(colour.red * 100) + "%," + decimal(colour.green * 100) + "%," + decimal(colour.blue * 100) +
         "%," + decimal(colour.alpha) + ")";
}

}  // namespace lumo::platform::gtk
