#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/about_credits.h"

namespace lumo::menus {
namespace {

// The folders the Linux credits name hold the licences, in the tree the build
// lays out exactly as an install does.
TEST(AboutCredits, OnLinuxNameFoldersThatHoldTheLicences) {
  const std::string resources = "share/lumo-wards";
  const std::string credits = aboutCredits(resources);
  const std::string named = credits.substr(credits.rfind(": ") + 2);  // "<lib> and <fonts>."
  const auto split = named.find(" and ");
  ASSERT_NE(split, std::string::npos) << credits;
  const std::filesystem::path tree = LUMO_BUILD_TREE;
  const std::filesystem::path lib = tree / named.substr(0, split);
  const std::filesystem::path fonts = tree / resources / named.substr(split + 5, named.size() - split - 6);
  EXPECT_TRUE(std::filesystem::is_regular_file(lib / "LICENSE-three.txt")) << lib;
  EXPECT_TRUE(std::filesystem::is_regular_file(fonts / "OFL-fredoka.txt")) << fonts;
}

}  // namespace
}  // namespace lumo::menus
