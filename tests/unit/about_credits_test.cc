#include "menus/about_credits.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo::menus {
namespace {

TEST(AboutCredits, AreThreeParagraphsWithOneEmptyLineBetween) {
  const std::string credits(kAboutCredits);
  EXPECT_EQ(credits,
            "VORNEX\xE2\x84\xA2 ULTIMATE \xC2\xB7 vornex.example\n\nNo ads, no tracking, plays offline.\n\nMade with "
            "three.js (MIT) and the Fredoka typeface (SIL Open Font License); their licences are in the app: "
            "Contents/Resources/web/lib and web/fonts.");
  EXPECT_NE(credits.back(), '\n');
  EXPECT_EQ(credits.find("\n\n\n"), std::string::npos);
}

TEST(AboutCredits, TrademarkAndMiddleDotAreTheirCodePoints) {
  const std::u8string trademark = u8"\u2122";
  const std::u8string middleDot = u8"\u00B7";
  const std::string credits(kAboutCredits);
  EXPECT_EQ(credits.substr(6, 3), std::string(trademark.begin(), trademark.end()));
  EXPECT_EQ(credits.substr(19, 2), std::string(middleDot.begin(), middleDot.end()));
  EXPECT_EQ(credits.substr(0, 22), "VORNEX\u2122 ULTIMATE \u00B7 ");
}

}  // namespace
}  // namespace lumo::menus
