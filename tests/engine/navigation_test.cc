#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

TEST(Navigation, ThePageStaysOnItsOwnContentAndOpensNothing) {
  FixtureBundle bundle("navigation");
  ShellProcess shell(bundle);
  const auto json = waitForSave(
      bundle, [](const std::string& text) { return text.find("stillHere") != std::string::npos; }, 30s);
  ASSERT_TRUE(json) << bundle.readSave().value_or("(no report)");
  const PageReport report(*json);
  EXPECT_EQ(report.text("/stillHere"), "lumo://app/index.html");
  EXPECT_EQ(report.text("/frameHref"), "lumo://app/frame.html");
  EXPECT_EQ(report.text("/openResult"), "null");
  // Had anything opened the page meant for a new window, it would report too.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(bundle.readSave(), json);
  const std::string windows = xdotool({"search", "--onlyvisible", "--name", "^Lumo Wards$"});
  EXPECT_EQ(std::count(windows.begin(), windows.end(), '\n'), 1) << windows;
}

// The recovery fixture saves its generation on each load: waits for the page of
// that generation to save, then kills its web process.
::testing::AssertionResult killThePageOnceItSaved(FixtureBundle& bundle, ShellProcess& shell, int generation) {
  const std::string expected = "{\"generation\":" + std::to_string(generation) + "}";
  if (!waitForSave(
          bundle, [&](const std::string& text) { return text == expected; }, 30s)) {
    return ::testing::AssertionFailure() << "generation " << generation << " never saved; the save is "
                                         << bundle.readSave().value_or("(none)");
  }
  const auto webProcesses = shell.descendantsNamed("WebKitWebProces");
  if (webProcesses.size() != 1u) return ::testing::AssertionFailure() << webProcesses.size() << " web processes";
  ::kill(webProcesses[0], SIGKILL);
  return ::testing::AssertionSuccess();
}

TEST(Recovery, AnEndedContentProcessReloadsWithTheSaveAsItIsNow) {
  FixtureBundle bundle("recovery");
  ShellProcess shell(bundle);
  ASSERT_TRUE(killThePageOnceItSaved(bundle, shell, 1));
  ASSERT_TRUE(killThePageOnceItSaved(bundle, shell, 2));
  ASSERT_TRUE(waitForSave(
      bundle, [](const std::string& text) { return text == R"({"generation":3})"; }, 30s))
      << "after 2 kills the save is " << bundle.readSave().value_or("(none)");
  EXPECT_EQ(shell.waitForExit(0ms), std::nullopt) << "the window must stay open";
}

// A web process that dies on every load would be reloaded for ever.
TEST(Recovery, AContentProcessThatKeepsDyingIsGivenUpWithTheReasonAndTheSaveKept) {
  FixtureBundle bundle("recovery");
  ShellProcess shell(bundle);
  // Each page is killed once it has loaded and saved: all three within a minute.
  for (int generation = 1; generation <= 3; ++generation) {
    ASSERT_TRUE(killThePageOnceItSaved(bundle, shell, generation));
  }
  const std::string alert = fatalAlert(
      "Lumo Wards has stopped: the game crashed 3 times within a minute. Your progress up to the last save is kept.");
  ASSERT_FALSE(alert.empty());
  dismissAlert(alert);
  const auto status = shell.waitForExit(30s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0);
  EXPECT_EQ(bundle.readSave(), R"({"generation":3})");
}

}  // namespace
}  // namespace lumo::engine
