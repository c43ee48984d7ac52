/*
 * Checks the last save made while the application quits. On a request to end, AppDelegate answers
 * "later", asks the page for its store and starts a one-second fallback; whichever finishes first
 * sends the single reply. The fake application records calls in a log, keeps script callbacks
 * until a test answers them and moves its clock only through advance, so each order of events can
 * be played out without waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "bridge/save_file.h"
#include "fake_platform.h"
#include "temp_folder.h"

namespace lumo::app {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

constexpr const char* kOldSave = R"({"level":1})";

class QuitTimeSave : public ::testing::Test {
 protected:
  // The old save is in place before a test launches the delegate, so a test can tell "nothing
  // saved" from "something saved".
  QuitTimeSave() {
    app.dataFolder = folder.path();
    folder.write(bridge::SaveFile::url(folder.path()), kOldSave);
  }

  void launch() {
    delegate.applicationDidFinishLaunching();
    // Drops what launching logged, leaving the entries that quitting makes.
    app.log.clear();
  }
  std::string saved() const { return testing::readFile(bridge::SaveFile::url(folder.path())); }
  long replies() const { return std::count(app.log.begin(), app.log.end(), "reply YES"); }
  // Plays the page's answer to the oldest waiting script. The callback leaves the list before it
  // runs, so the list is already up to date if the callback looks at it.
  void answer(std::optional<std::string> result) {
    auto done = std::move(app.web->pendingScripts.at(0));
    app.web->pendingScripts.erase(app.web->pendingScripts.begin());
    done(std::move(result));
  }

  testing::TempFolder folder;
  testing::FakeApplication app;
  testing::FakeBundle bundle;
  // Declared last because it is built from app and bundle; members are destroyed in reverse order,
  // so it also goes before them.
  AppDelegate delegate{app, bundle, {"Lumo Wards", "1.0", "linux", "share/lumo-wards"}};
};

TEST_F(QuitTimeSave, ThePageAnswersAndItsStoreIsSavedBeforeTheReply) {
  launch();
  EXPECT_EQ(delegate.applicationShouldTerminate(), platform::TerminateReply::later);
  EXPECT_THAT(app.log, ElementsAre("evaluate with result "
                                   "window.LWStore && LWStore.data ? JSON.stringify(LWStore.data) : null",
                                   "runAfter 1000ms"));
  EXPECT_EQ(replies(), 0);
  answer(R"({"level":9})");
  EXPECT_EQ(saved(), R"({"level":9})");
  EXPECT_EQ(replies(), 1);
  // The fallback comes due after the page has answered and must not send a second reply.
  app.advance(1000ms);
  EXPECT_EQ(replies(), 1);
}

TEST_F(QuitTimeSave, ANullOrNonJsonAnswerSavesNothingAndRepliesAtOnce) {
  // The three answers are no result, valid JSON that is a bare number, and broken JSON.
  for (const std::optional<std::string>& result :
       {std::optional<std::string>{}, std::optional<std::string>{"7"}, std::optional<std::string>{"{broken"}}) {
    app.log.clear();
    // A delegate that has replied starts nothing new, so every round needs its own. Clearing the
    // log lets replies() count from zero again.
    AppDelegate fresh{app, bundle, {"Lumo Wards", "1.0", "linux", "share/lumo-wards"}};
    fresh.applicationDidFinishLaunching();
    fresh.applicationShouldTerminate();
    answer(result);
    EXPECT_EQ(replies(), 1);
    EXPECT_EQ(saved(), kOldSave);
  }
}

TEST_F(QuitTimeSave, APageThatNeverAnswersEndsAfterOneSecond) {
  launch();
  delegate.applicationShouldTerminate();
  app.advance(999ms);
  EXPECT_EQ(replies(), 0);
  app.advance(1ms);
  EXPECT_EQ(replies(), 1);
  EXPECT_EQ(saved(), kOldSave);
}

TEST_F(QuitTimeSave, AnAnswerAfterTheFallbackIsSavedButNotRepliedAgain) {
  launch();
  delegate.applicationShouldTerminate();
  app.advance(1500ms);
  answer(R"({"late":true})");
  EXPECT_EQ(replies(), 1);
  // The platform has ended by now on a real desktop; the save does no harm.
  EXPECT_EQ(saved(), R"({"late":true})");
}

TEST_F(QuitTimeSave, FurtherRequestsWhileThePageIsAskedWaitForTheOneReply) {
  launch();
  EXPECT_EQ(delegate.applicationShouldTerminate(), platform::TerminateReply::later);
  app.log.clear();
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(delegate.applicationShouldTerminate(), platform::TerminateReply::later);
  }
  // The repeated requests add neither a script nor another timer, so one answer settles them all.
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.web->pendingScripts.size(), 1u);
  answer(R"({"level":4})");
  EXPECT_EQ(saved(), R"({"level":4})");
  app.advance(1000ms);
  EXPECT_EQ(replies(), 1);
}

TEST_F(QuitTimeSave, ARequestAfterTheReplyStartsNothingNew) {
  launch();
  delegate.applicationShouldTerminate();
  app.advance(1000ms);
  app.log.clear();
  EXPECT_EQ(delegate.applicationShouldTerminate(), platform::TerminateReply::later);
  EXPECT_TRUE(app.log.empty());
}

// launch() is left out on purpose here: with no page to ask, there is nothing to wait for.
TEST_F(QuitTimeSave, WithoutAWebViewTheAnswerIsNowAndNothingIsEvaluated) {
  EXPECT_EQ(delegate.applicationShouldTerminate(), platform::TerminateReply::now);
  EXPECT_TRUE(app.log.empty());
}

}  // namespace
}  // namespace lumo::app
