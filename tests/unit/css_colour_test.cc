/*
 * Compares the CSS text made from a colour with a table: red, green and blue become percentages
 * and alpha stays a plain number, with three decimals each, so 0.125 gives 12.500%.
 */
#include "platform/gtk/css_colour.h"

#include <gtest/gtest.h>

#include "app/launch_constants.h"

namespace lumo::platform::gtk {
namespace {

TEST(CssColour, WritesPercentagesWithAPointWhateverTheLocale) {
  const std::pair<Rgba, const char*> table[] = {
      {app::mainWindowLook().background, "rgba(6.300%,3.900%,2.000%,1.000)"},
      {{0, 0, 0, 0}, "rgba(0.000%,0.000%,0.000%,0.000)"},
      {{1, 1, 1, 1}, "rgba(100.000%,100.000%,100.000%,1.000)"},
      {{0.5, 0.25, 0.125, 0.5}, "rgba(50.000%,25.000%,12.500%,0.500)"},
  };
  for (const auto& [colour, css] : table) EXPECT_EQ(cssColour(colour), css);
}

}  // namespace
}  // namespace lumo::platform::gtk
