/*
 * Runs the shell on the game's staged web root and judges it from outside: by the save file, the
 * exit status and keys sent with xdotool. Each test stages the game into its bundle, adds a script
 * or a seed save if it needs one, and only then starts the shell, so that the launch finds
 * everything in place. The page's reports arrive as saves, which the tests parse as JSON.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

// The bundle's real web root, as the build staged it.
void stageGame(const FixtureBundle& bundle) {
  // Overwriting lets staged files replace fixture files of the same name; without it the copy
  // throws at the first clash.
  std::filesystem::copy(LUMO_STAGED_WEB_ROOT, bundle.webRoot(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Puts the script tag straight after "<head>", whose length is the 6 below, so it runs ahead of
// the scripts that follow in the page. Call it after stageGame(), which would overwrite the edited
// index.html.
void addScript(const FixtureBundle& bundle, const std::string& script) {
  const auto index = bundle.webRoot() / "index.html";
  std::ifstream in(index);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto head = page.find("<head>");
  ASSERT_NE(head, std::string::npos);
  page.insert(head + 6, "<script src=\"" + script + "\"></script>");
  std::ofstream(index) << page;
}

TEST(Game, LoadsWholeFromTheBundleAndShowsTheSavedProgress) {
  FixtureBundle bundle("game");
  stageGame(bundle);
  addScript(bundle, "probe.js");
  bundle.writeSave(R"({"version":1,"solved":[1,2,3],"best":{}})");
  ShellProcess shell(bundle);
  // Waiting for the exit, not for a first save, means the report read next is the final one.
  ASSERT_TRUE(shell.waitForExit(60s)) << "the probe never quit";
  const auto json = bundle.readSave();
  ASSERT_TRUE(json);
  const PageReport report(*json);
  ASSERT_TRUE(report.has("/failures")) << *json;
  EXPECT_EQ(simdjson::dom::array(report.at("/failures")).size(), 0u) << *json;
  std::size_t loadedFonts = 0;
  for (const auto font : simdjson::dom::array(report.at("/fonts"))) {
    EXPECT_NE(std::string_view(font), "error") << *json;
    // Adds 1 for a loaded font and 0 otherwise. A font in another state passes as long as it is
    // not "error", but at least one must have loaded.
    loadedFonts += std::string_view(font) == "loaded";
  }
  EXPECT_GT(loadedFonts, 0u) << *json;
  EXPECT_EQ(report.text("/homeFootnote"), "3 of 40 levels lit");
  EXPECT_EQ(int64_t(report.at("/solvedTiles")), 3);
}

// What the Mac smoke run waits for before it pictures the real game. A loaded
// machine can take most of a minute to draw the home screen under the sanitizers.
TEST(Game, WithNoSaveYetTheHomeScreenWritesTheFreshStoreWhichQuitKeeps) {
  FixtureBundle bundle("game");
  stageGame(bundle);
  ShellProcess shell(bundle);
  const auto freshStore = [](const std::string& text) {
    const PageReport report(text);
    // Each has() guards the at() after it, so a save lacking a field just fails the predicate and
    // the wait goes on.
    return report.valid() && report.has("/version") && int64_t(report.at("/version")) == 1 && report.has("/solved") &&
           simdjson::dom::array(report.at("/solved")).size() == 0 && report.has("/settings/volume");
  };
  ASSERT_TRUE(waitForSave(bundle, freshStore, 120s)) << bundle.readSave().value_or("(no save)");
  ASSERT_FALSE(shellWindow().empty());
  xdotool({"key", "ctrl+q"});
  const auto status = shell.waitForExit(20s);
  // An empty status means the shell outlived the 20 seconds, so it is tested before being
  // dereferenced.
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(freshStore(bundle.readSave().value_or(""))) << bundle.readSave().value_or("(no save)");
}

TEST(Game, SolvingTheFirstLevelFromTheKeyboardLandsInTheSaveFile) {
  FixtureBundle bundle("game");
  stageGame(bundle);
  addScript(bundle, "ready.js");
  ShellProcess shell(bundle);
  ASSERT_FALSE(shellWindow().empty());
  ASSERT_TRUE(waitForSave(
      bundle, [](const std::string& text) { return text == R"({"probeReady":true})"; }, 60s));
  // A mouse resting over the board would steer the cursor as the page lays itself out.
  xdotool({"mousemove", "--sync", "1590", "1190"});
  simdjson::dom::parser parser;
  auto keys = parser.load(std::string(LUMO_SOURCE_DIR) + "/tests/web/level1-keys.json");
  for (const auto key : simdjson::dom::array(keys.value())) {
    xdotool({"key", std::string(std::string_view(key))});
    // Spaces the keys out so that the page can act on one before the next arrives.
    std::this_thread::sleep_for(300ms);
  }
  const auto saved = waitForSave(bundle, [](const std::string& text) {
    const PageReport report(text);
    // The save is still {"probeReady":true} at first; having no "solved", it is passed over until
    // the game writes its own store.
    if (!report.valid() || !report.has("/solved")) return false;
    for (const auto level : simdjson::dom::array(report.at("/solved"))) {
      if (int64_t(level) == 1) return true;
    }
    return false;
  });
  EXPECT_TRUE(saved) << bundle.readSave().value_or("(no save)");
}

}  // namespace
}  // namespace lumo::engine
