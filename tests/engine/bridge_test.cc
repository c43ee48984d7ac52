#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

TEST(Bridge, TheTopFrameSeesTheGlobalsBeforeItsFirstScriptAndSubframesDoNot) {
  FixtureBundle bundle("bridge", "4.5.6-beta");
  bundle.writeSave(R"({"solved": [1, 2], "name": "Zo\u00eb"})");
  ShellProcess shell(bundle);
  const auto json =
      waitForSave(bundle, [](const std::string& text) { return text.find("\"top\"") != std::string::npos; });
  ASSERT_TRUE(json);
  const PageReport report(*json);
  EXPECT_EQ(report.text("/top/platform"), "linux");
  EXPECT_EQ(report.text("/top/version"), "4.5.6-beta");
  EXPECT_EQ(report.text("/top/saveType"), "object");
  EXPECT_EQ(int64_t(report.at("/top/save/solved/1")), 2);
  EXPECT_EQ(report.text("/top/save/name"), "Zo\u00eb");
  for (const char* global : {"/frame/platform", "/frame/version", "/frame/save"}) {
    EXPECT_EQ(report.text(global), "undefined") << global;
  }
}

// The page's report is its first save: the broken seed must be beside it, byte for byte.
TEST(Bridge, AnUnreadableSaveReadsAsNullAndOutlivesTheFirstSave) {
  FixtureBundle bundle("bridge");
  const std::string seed = R"({"levels": [1, 2, 3], "best": {"1": 4} oops})";
  bundle.writeSave(seed);
  ShellProcess shell(bundle);
  const auto json =
      waitForSave(bundle, [](const std::string& text) { return text.find("\"top\"") != std::string::npos; });
  ASSERT_TRUE(json);
  const PageReport report(*json);
  EXPECT_TRUE(report.at("/top/save").is_null());
  EXPECT_EQ(report.text("/top/version"), "9.8.7-test");
  const auto names = bundle.saveFolderNames();
  ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
  EXPECT_EQ(names[0], "save.json");
  EXPECT_TRUE(names[1].starts_with("save.unreadable-") && names[1].ends_with("Z.json")) << names[1];
  std::ifstream kept(bundle.saveFile().parent_path() / names[1], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), seed);
}

TEST(Bridge, ASaveMessageLandsExactlyAsTheText) {
  FixtureBundle bundle("saving");
  ShellProcess shell(bundle);
  const std::string expected =
      "{\"player\": \"Zo\xc3\xab \xe2\x9c\xa8\", \"levels\": [1, 2, 3],\n \"nested\": {\"a\": null}}";
  const auto saved = waitForSave(bundle, [](const std::string&) { return true; });
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, expected);
  EXPECT_EQ(bundle.saveFolderNames(), std::vector<std::string>{"save.json"});
}

TEST(Bridge, MessagesOfTheWrongShapeChangeNothing) {
  FixtureBundle bundle("bad-messages");
  bundle.writeSave(R"({"kept":true})");
  ShellProcess shell(bundle);
  // The page ends with a quit message, so an exit means every message was handled.
  const auto status = shell.waitForExit(30s);
  ASSERT_TRUE(status) << "the page's quit message did not end the shell";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(bundle.readSave(), R"({"kept":true})");
}

TEST(Bridge, AFocusChangePausesThenResumesOnceEach) {
  FixtureBundle bundle("focus");
  ShellProcess shell(bundle);
  const std::string window = shellWindow();
  ASSERT_FALSE(window.empty());
  // The activation that ends the launch may reach the page before or after it is up.
  ASSERT_TRUE(waitForSave(bundle, [](const std::string& text) { return text.starts_with("[\"ready\""); }));
  std::this_thread::sleep_for(500ms);
  const std::string before = bundle.readSave().value_or("");

  const OtherWindow elsewhere;
  xdotool({"windowfocus", "--sync", elsewhere.id()});
  ASSERT_TRUE(waitForSave(
      bundle, [&](const std::string& text) { return text != before; }, 10s));
  xdotool({"windowfocus", "--sync", window});
  const auto after = waitForSave(
      bundle, [&](const std::string& text) { return text.size() > before.size() + 10; }, 10s);
  ASSERT_TRUE(after) << bundle.readSave().value_or("");
  // Exactly one of each, in that order, added to what the page had logged.
  EXPECT_EQ(*after, before.substr(0, before.size() - 1) + ",\"paused\",\"resumed\"]");
}

std::vector<std::string> linesWith(const std::filesystem::path& log, const std::string& part) {
  std::ifstream in(log);
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

// A file where the save folder belongs: every save fails until it goes.
TEST(Bridge, ALostSaveIsToldOnceOnStderrAndToThePageUntilASaveLandsAgain) {
  FixtureBundle bundle("save-failure");
  const auto folder = bundle.saveFile().parent_path();
  std::filesystem::create_directories(folder.parent_path());
  std::ofstream(folder) << "in the way";
  ShellProcess shell(bundle);
  const auto log = bundle.root() / "shell.log";
  const std::string line = "Lumo Wards cannot save progress to " + bundle.saveFile().string() +
                           ": something else stands where the save folder or file should be.";
  for (int waited = 0; waited < 300 && linesWith(log, "cannot save").empty(); ++waited) {
    std::this_thread::sleep_for(100ms);
  }
  // Several more saves fail while the test looks.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(linesWith(log, "cannot save"), std::vector<std::string>{line});

  std::filesystem::remove(folder);
  const auto saved = waitForSave(
      bundle, [](const std::string& text) { return text.find("recovered") != std::string::npos; }, 30s);
  ASSERT_TRUE(saved) << bundle.readSave().value_or("(no save)");
  const PageReport report(*saved);
  ASSERT_TRUE(report.valid()) << *saved;
  simdjson::dom::array told = report.at("/told");
  std::vector<std::string> calls;
  for (auto call : told) calls.emplace_back(std::string_view(call));
  ASSERT_GE(calls.size(), 3u) << *saved;
  EXPECT_EQ(calls.back(), "recovered");
  calls.pop_back();
  for (const auto& call : calls) EXPECT_EQ(call, "failed:blocked");
  shell.signal(SIGTERM);
  const auto status = shell.waitForExit(20s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(linesWith(log, "cannot save").size(), 1u);
}

// Kills the shell at random moments while its page saves growing stores as
// fast as it can; every time, the file is one of those stores, whole.
TEST(Bridge, AKillNeverLeavesAPartOrForeignSave) {
  FixtureBundle bundle("crash");
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> delayMs(50, 700);
  for (int round = 0; round < 12; ++round) {
    ShellProcess shell(bundle);
    // Kill only once this launch's page is saving.
    const std::string before = bundle.readSave().value_or("");
    ASSERT_TRUE(waitForSave(
        bundle, [&](const std::string& text) { return text != before; }, 30s))
        << "round " << round;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    shell.signal(SIGKILL);
    ASSERT_TRUE(shell.waitForExit(10s));

    const auto saved = bundle.readSave();
    ASSERT_TRUE(saved) << "round " << round;
    const PageReport report(*saved);
    ASSERT_TRUE(report.valid()) << "round " << round << ": not whole JSON (" << saved->size() << " bytes)";
    const auto i = int64_t(report.at("/i"));
    EXPECT_EQ(report.text("/pad"), std::string((i * 7919) % 300000, 'x')) << "round " << round;
    // A kill mid-write may leave a temporary, under a name no reader looks at.
    for (const auto& name : bundle.saveFolderNames()) {
      EXPECT_TRUE(name == "save.json" || name.starts_with(".save.json.")) << name;
    }
  }
  // The next run clears what the killed ones left.
  ShellProcess shell(bundle);
  const std::string before = bundle.readSave().value_or("");
  ASSERT_TRUE(waitForSave(
      bundle, [&](const std::string& text) { return text != before; }, 30s));
  shell.signal(SIGTERM);
  ASSERT_TRUE(shell.waitForExit(10s));
  EXPECT_EQ(bundle.saveFolderNames(), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace lumo::engine
