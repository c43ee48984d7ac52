#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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

std::filesystem::path packagedShell() { return std::filesystem::path(LUMO_PACKAGE_ROOT) / "usr/bin/lumo-wards"; }

// A player's build has none of the makers' tools, whatever it is asked.
TEST(InstalledPackage, RefusesAWebRootOfItsOwnWithTheReasonAndStartsNothing) {
  const FixtureBundle player("common");
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--web-root", player.webRoot().string()},
                                                    {"--web-root=" + player.webRoot().string()}}) {
    std::vector<std::string> argv{packagedShell().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto log = player.root() / "refused.log";
    std::filesystem::remove(log);
    ShellProcess shell(argv, player.environment(), log);
    const auto status = shell.waitForExit(20s);
    ASSERT_TRUE(status) << arguments.back() << ": the shell started";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << arguments.back();
    std::stringstream said;
    said << std::ifstream(log).rdbuf();
    EXPECT_NE(said.str().find("Lumo Wards: --web-root is for development builds only; this build serves the game it "
                              "was installed with.\n"),
              std::string::npos)
        << said.str();
  }
  EXPECT_FALSE(player.readSave());
}

// Neither the engine's inspector nor the toolkit's, whose keys GTK binds in
// every window by default.
TEST(InstalledPackage, HasNoDevelopMenuAndNoKeyOpensAnInspector) {
  const FixtureBundle player("common");
  ShellProcess shell({packagedShell().string()}, player.environment(), player.root() / "shell.log");
  ASSERT_FALSE(shellWindow().empty());
  std::string menuBar;
  for (int attempt = 0; attempt < 200 && menuBar.find("'Game'") == std::string::npos; ++attempt) {
    std::this_thread::sleep_for(100ms);
    menuBar = exportedMenuBar();
  }
  ASSERT_NE(menuBar.find("'Game'"), std::string::npos) << menuBar;
  EXPECT_EQ(menuBar.find("'Develop'"), std::string::npos) << menuBar;
  EXPECT_EQ(menuBar.find("'Web Inspector'"), std::string::npos) << menuBar;

  const std::string window = shellWindow();
  for (const char* key : {"ctrl+shift+i", "ctrl+shift+d"}) xdotool({"key", key});
  // A development build's inspector has its own web process within this time.
  std::this_thread::sleep_for(20s);
  EXPECT_EQ(shell.descendantsNamed("WebKitWebProces").size(), 1u);
  EXPECT_EQ(xdotool({"getwindowfocus"}).substr(0, window.size()), window) << "another window took the keys";
  // The keys still reach the game: the next one ends it.
  xdotool({"key", "ctrl+q"});
  const auto status = shell.waitForExit(20s);
  ASSERT_TRUE(status) << "Ctrl+Q did not end the process";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace lumo::engine
