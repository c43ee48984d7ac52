#include "menus/about_credits.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo::menus {
namespace {

// The text the Mac's About panel has always shown; players and reviewers know it.
TEST(AboutCredits, OnTheMacKeepTheirOwnText) {
  EXPECT_EQ(aboutCredits("Contents/Resources"),
            "VORNEX\xE2\x84\xA2 ULTIMATE \xC2\xB7 vornex.example\n\nNo ads, no tracking, plays offline.\n\nMade with "
            "three.js (MIT) and the Fredoka typeface (SIL Open Font License); their licences are in the app: "
            "Contents/Resources/web/lib and web/fonts.");
}

TEST(AboutCredits, NameTheLicenceFoldersOfTheDesktopTheyShowOn) {
  for (const std::string place : {"Contents/Resources", "share/lumo-wards"}) {
    const std::string credits = aboutCredits(place);
    EXPECT_TRUE(credits.ends_with("in the app: " + place + "/web/lib and web/fonts.")) << credits;
    EXPECT_EQ(credits.find("\n\n\n"), std::string::npos);
    EXPECT_EQ(credits.find("Contents/Resources") == std::string::npos, place != "Contents/Resources");
  }
}

}  // namespace
}  // namespace lumo::menus
