/*
 * Builds the credits for two install layouts, splits the text at its empty lines and checks the
 * shape: three paragraphs of one line each, the last ending with the licence folders under the
 * place given.
 */
#include "menus/about_credits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo::menus {
namespace {

TEST(AboutCredits, NameTheLicenceFoldersOfTheDesktopTheyShowOn) {
  for (const std::string place : {"Contents/Resources", "share/lumo-wards"}) {
    const std::string credits = aboutCredits(place);
    EXPECT_TRUE(credits.ends_with("in the app: " + place + "/web/lib and web/fonts.")) << credits;
    // Three paragraphs, one empty line between each, none at the end.
    std::vector<std::string> paragraphs;
    // A search that finds no separator sets end to npos, which stops the loop after the last piece
    // is stored. Three newlines in a row would leave a piece that starts with a newline.
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 2) {
      end = credits.find("\n\n", start);
      paragraphs.push_back(credits.substr(start, end == std::string::npos ? end : end - start));
    }
    ASSERT_EQ(paragraphs.size(), 3u) << credits;
    for (const auto& paragraph : paragraphs) {
      EXPECT_FALSE(paragraph.empty() || paragraph.find('\n') != std::string::npos) << credits;
    }
    EXPECT_EQ(credits.find("Contents/Resources") == std::string::npos, place != "Contents/Resources");
  }
}

}  // namespace
}  // namespace lumo::menus
