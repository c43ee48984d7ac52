// What a development build gives the game's makers: the engine's inspector,
// the Develop menu and a web root of their own, served live. The package's
// test holds a player's build to having none of it.
#include <gtest/gtest.h>

#include <fstream>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

std::optional<int64_t> reportedHeight(const std::string& text) {
  const PageReport report(text);
  if (!report.valid() || !report.has("/height")) return std::nullopt;
  return int64_t(report.at("/height"));
}

TEST(DevelopmentBuild, CtrlShiftIOpensTheWebInspectorDockedUnderThePage) {
  FixtureBundle bundle("live");
  ShellProcess shell(bundle);
  ASSERT_FALSE(shellWindow().empty());
  const auto first = waitForSave(bundle, [](const std::string& text) { return reportedHeight(text).has_value(); });
  ASSERT_TRUE(first);
  const int64_t fullHeight = *reportedHeight(*first);
  EXPECT_NE(exportedMenuBar().find("'Develop'"), std::string::npos) << exportedMenuBar();
  EXPECT_NE(exportedMenuBar().find("'Web Inspector'"), std::string::npos) << exportedMenuBar();
  ASSERT_EQ(shell.descendantsNamed("WebKitWebProces").size(), 1u);

  xdotool({"key", "ctrl+shift+i"});
  const auto docked = waitForSave(
      bundle, [&](const std::string& text) { return reportedHeight(text).value_or(fullHeight) < fullHeight; }, 120s);
  EXPECT_TRUE(docked) << "the page kept its whole height: no inspector under it";
  // The inspector's own page runs in a web process of its own.
  EXPECT_EQ(shell.descendantsNamed("WebKitWebProces").size(), 2u);
}

TEST(DevelopmentBuild, TheLiveWebRootServesAnEditedFileAfterCtrlShiftR) {
  // The bundle's own web root holds no page: everything shown comes from the live one.
  FixtureBundle bundle("common");
  const std::filesystem::path live = bundle.root() / "live";
  const std::filesystem::path fixtures = std::string(LUMO_SOURCE_DIR) + "/tests/engine/fixtures";
  std::filesystem::copy(fixtures / "common", live, std::filesystem::copy_options::recursive);
  std::filesystem::copy(fixtures / "live", live, std::filesystem::copy_options::recursive);
  ShellProcess shell(bundle, {"--web-root", live.string()});
  ASSERT_FALSE(shellWindow().empty());
  const auto edition = [](const std::string& wanted) {
    return [wanted](const std::string& text) {
      const PageReport report(text);
      return report.valid() && report.text("/edition") == wanted;
    };
  };
  const auto first = waitForSave(bundle, edition("first"));
  ASSERT_TRUE(first);

  std::ofstream(live / "edition.js", std::ios::trunc) << "export const edition = \"second\";\n";
  xdotool({"key", "ctrl+shift+r"});
  const auto second = waitForSave(bundle, edition("second"));
  ASSERT_TRUE(second) << "the reload did not serve the edited module";
  // Handed the save as it was when the reload came, not the one of the launch.
  const PageReport report(*second);
  EXPECT_EQ(report.text("/handed/edition"), "first");
}

}  // namespace
}  // namespace lumo::engine
