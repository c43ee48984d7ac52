#include <sys/wait.h>

#include <gtest/gtest.h>

#include <thread>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

bool solvedFirstLevel(const std::string& text) {
  const PageReport report(text);
  if (!report.valid() || !report.has("/solved")) return false;
  for (const auto level : simdjson::dom::array(report.at("/solved"))) {
    if (int64_t(level) == 1) return true;
  }
  return false;
}

// The unpacked package's usr/ tree, run in place as it would run from /usr,
// by a player with a home of their own.
TEST(InstalledPackage, OpensServesTheGameSavesItsProgressAndQuits) {
  const std::filesystem::path usr = std::filesystem::path(LUMO_PACKAGE_ROOT) / "usr";
  ASSERT_TRUE(std::filesystem::is_regular_file(usr / "bin/lumo-wards"));
  // A fixture bundle lends the player a scratch home; the shell that runs is the package's.
  const FixtureBundle player("common");
  ShellProcess shell({(usr / "bin/lumo-wards").string()}, player.environment(), player.root() / "shell.log");
  ASSERT_FALSE(shellWindow().empty());

  // Keys sent before the page takes them are lost, and so are keys sent while
  // a screen changes: give each its own moment. Home starts every try afresh.
  simdjson::dom::parser parser;
  auto keys = parser.load(std::string(LUMO_SOURCE_DIR) + "/tests/web/level1-keys.json");
  std::optional<std::string> saved;
  for (int attempt = 0; attempt < 30 && !saved; ++attempt) {
    xdotool({"key", "ctrl+shift+h"});
    for (const auto key : simdjson::dom::array(keys.value())) {
      std::this_thread::sleep_for(1s);
      xdotool({"key", std::string(std::string_view(key))});
    }
    saved = waitForSave(player, solvedFirstLevel, 3s);
  }
  ASSERT_TRUE(saved) << "the packaged game never saved a lit first level";

  xdotool({"key", "ctrl+q"});
  const auto status = shell.waitForExit(20s);
  ASSERT_TRUE(status) << "Ctrl+Q did not end the process";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(solvedFirstLevel(player.readSave().value_or(""))) << "the last save lost the progress";
}

}  // namespace
}  // namespace lumo::engine
