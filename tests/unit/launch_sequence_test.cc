/*
 * Runs AppDelegate against the fake platform and reads the call log to see what a launch does and
 * in which order. applicationDidFinishLaunching builds the menu, configuration, view and window
 * and then waits; finishRuleList plays the engine's answer, after which the launch either shows
 * the window and loads the page or ends with a failure. Tests that look only at what was built
 * leave that answer out. The others cover saves, menu words, activation, reloading after a crash,
 * the development options and the About panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/app_delegate.h"
#include "app/app_identity.h"
#include "app/content_rule_list.h"
#include "bridge/save_file.h"
#include "content/bundle_scheme.h"
#include "fake_platform.h"
#include "temp_folder.h"

namespace lumo::app {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class LaunchSequence : public ::testing::Test {
 protected:
  // This body runs after the delegate is built, so the tests that read a save count on the data
  // folder being asked for later than that.
  LaunchSequence() { app.dataFolder = folder.path(); }

  testing::TempFolder folder;
  testing::FakeApplication app;
  testing::FakeBundle bundle;
  // Declared after app and bundle, which it is built with, so it is also destroyed before them.
  AppDelegate delegate{app, bundle, {"Lumo Wards", "2.3.1", "linux", "share/lumo-wards"}};
  // Named after the very text it is handed, so a cached list always matches its rules.
  const std::string addRuleList = "addContentRuleList " + contentRuleListIdentifier(contentRuleList());
};

// The window shows and the first page loads only once the engine has the rule list.
TEST_F(LaunchSequence, TakesEveryStepOnceShowingTheWindowOnlyOnceTheEngineHasTheRuleList) {
  delegate.applicationDidFinishLaunching();
  for (const char* later : {"window.showAndMakeKey", "load lumo://app/index.html", "activateIgnoringOtherApps"}) {
    EXPECT_EQ(std::find(app.log.begin(), app.log.end(), later), app.log.end()) << later;
  }
  app.web->configuration->finishRuleList(true);
  // The matcher leaves the order open but not the number: a step that is missing, extra or taken
  // twice fails. The orderings that matter have their own test.
  EXPECT_THAT(app.log, UnorderedElementsAre(
                           "installMainMenu", "makeWebViewConfiguration", "setSchemeHandler lumo",
                           "setMediaPlaysWithoutUserAction", "addUserScript", "addScriptMessageHandler lumo",
                           addRuleList, "disableSelfStartedConnections", "makeWebView", "setNavigationDelegate",
                           "disableOwnBackground", "disableMagnification", "disableBackForwardGestures", "makeWindow",
                           "window.setContent", "window.center", "window.setFrameAutosaveName LumoWardsWindow",
                           "window.showAndMakeKey", "load lumo://app/index.html", "activateIgnoringOtherApps"));
  EXPECT_EQ(app.web->configuration->ruleList, contentRuleList());
}

TEST_F(LaunchSequence, ARuleListTheEngineRefusesStopsItWithNoWindowShownAndNothingLoaded) {
  delegate.applicationDidFinishLaunching();
  // Clears the steps taken so far, so that the single entry expected below covers everything that
  // follows the refusal: no showing, loading or activation beside the failure.
  app.log.clear();
  app.web->configuration->finishRuleList(false);
  ASSERT_EQ(app.log.size(), 1u);
  EXPECT_TRUE(app.log[0].starts_with("endWithFailure Lumo Wards cannot start")) << app.log[0];
}

// Only the orderings the launch relies on: the engine takes its configuration
// when the view is made, a frame stored by an earlier run must win over the
// centring, and the page loads into a window that is on screen.
TEST_F(LaunchSequence, TakesTheStepsThatDependOnEachOtherInOrder) {
  delegate.applicationDidFinishLaunching();
  app.web->configuration->finishRuleList(true);
  // Gives the end of the log for a step that was not taken.
  const auto at = [&](std::string_view step) { return std::find(app.log.begin(), app.log.end(), step); };
  for (const auto& [first, then] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"setSchemeHandler lumo", "makeWebView"},
           {"addUserScript", "makeWebView"},
           {"addScriptMessageHandler lumo", "makeWebView"},
           {addRuleList, "makeWebView"},
           {"disableSelfStartedConnections", "makeWebView"},
           {"window.center", "window.setFrameAutosaveName LumoWardsWindow"},
           {"window.showAndMakeKey", "load lumo://app/index.html"}}) {
    // Without this check a missing later step would sit at the end of the log, and the comparison
    // below would pass for nothing. A missing first step needs no check, as the end is never less
    // than a found position.
    ASSERT_NE(at(then), app.log.end()) << then;
    EXPECT_LT(at(first), at(then)) << first << " must come before " << then;
  }
}

TEST_F(LaunchSequence, ServesTheWebRootAndHandsThePageItsSave) {
  // The save has to be there before the launch, because its text becomes part of the user script
  // made then.
  folder.write(bridge::SaveFile::url(folder.path()), R"({"solved":[1,2]})");
  delegate.applicationDidFinishLaunching();
  const auto& configuration = *app.web->configuration;
  // The configuration holds the handler by its interface. The cast gives null for another kind of
  // handler, and the check below then stops the test before root is called.
  const auto* scheme = dynamic_cast<const content::BundleScheme*>(configuration.schemeHandler.get());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->root(), std::filesystem::path("/bundle/Resources/web"));
  EXPECT_THAT(
      configuration.userScripts,
      ElementsAre(
          R"(window.LW_PLATFORM = 'linux'; window.LW_VERSION = '2.3.1'; window.__LW_SAVE = {"solved":[1,2]};)"));
}

TEST_F(LaunchSequence, TheWindowIsTheGamesDarkResizableWindow) {
  delegate.applicationDidFinishLaunching();
  // The window is made before the rule list is answered, so its look can be read without finishing
  // the launch.
  const auto& look = app.window->look;
  EXPECT_EQ(look.title, kAppName);
  EXPECT_TRUE(look.minWidth > 0 && look.minWidth <= look.contentWidth) << look.minWidth << " " << look.contentWidth;
  EXPECT_TRUE(look.minHeight > 0 && look.minHeight <= look.contentHeight)
      << look.minHeight << " " << look.contentHeight;
  EXPECT_TRUE(look.closable && look.miniaturizable && look.resizable && look.fullScreenPrimary);
  // Dark and opaque behind the page, so that no light frame shows before it draws.
  EXPECT_TRUE(look.darkAppearance);
  // Taking the largest of the three channels means that none of them may be bright.
  EXPECT_LT(std::max({look.background.red, look.background.green, look.background.blue}), 0.2);
  EXPECT_DOUBLE_EQ(look.background.alpha, 1.0);
}

TEST_F(LaunchSequence, WithoutResourcesItStopsAfterTheMenuBar) {
  // An empty resource folder stands for a bundle with nothing to serve. The launch must notice
  // this before it makes a configuration, so web and window keep their initial null.
  bundle.resources.reset();
  delegate.applicationDidFinishLaunching();
  ASSERT_EQ(app.log.size(), 2u);
  EXPECT_EQ(app.log[0], "installMainMenu");
  EXPECT_TRUE(app.log[1].starts_with("endWithFailure ")) << app.log[1];
  EXPECT_EQ(app.web, nullptr);
  EXPECT_EQ(app.window, nullptr);
}

TEST_F(LaunchSequence, ActivationChangesSendPauseAndResume) {
  delegate.applicationDidResignActive();  // before launch: nothing to send to
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  // The view exists from here on even though the rule list is still unanswered, and that is enough
  // for a script to be sent. The scripts test each name first, so a page that has not defined them
  // yet does nothing.
  delegate.applicationDidResignActive();
  delegate.applicationDidBecomeActive();
  EXPECT_THAT(app.log, ElementsAre("evaluate window.LW && LW.appPaused && LW.appPaused()",
                                   "evaluate window.LW && LW.appResumed && LW.appResumed()"));
}

TEST_F(LaunchSequence, MenuCommandsSendTheirWordOnlyWithAWebView) {
  // There is no view before the launch, so the word is dropped and not kept for later.
  delegate.menuCmd("home");
  EXPECT_TRUE(app.log.empty());
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  delegate.menuCmd("pause");
  // The same word twice is sent twice, while a command without a word sends nothing.
  delegate.menuCmd("pause");
  delegate.menuCmd(std::nullopt);
  EXPECT_THAT(app.log, ElementsAre("evaluate window.LW && LW.cmd('pause')", "evaluate window.LW && LW.cmd('pause')"));
}

// The command action is exported on the session bus, where any program can
// hand it any text: only the menu's own words reach the page.
TEST_F(LaunchSequence, OnlyTheMenusOwnCommandWordsReachThePage) {
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  // The first six words are passed on. The rest show that the match is exact: a capital letter, a
  // trailing space or newline, and an empty text are all turned down, and so is quit, which is a
  // message from the page and not a menu word.
  for (const char* word : {"settings", "pause", "restart", "hint", "levels", "home", "x');alert(1);('", "Pause",
                           "pause ", "", "help", "quit", "home\n"}) {
    delegate.menuCmd(word);
  }
  EXPECT_THAT(app.log, ElementsAre("evaluate window.LW && LW.cmd('settings')", "evaluate window.LW && LW.cmd('pause')",
                                   "evaluate window.LW && LW.cmd('restart')", "evaluate window.LW && LW.cmd('hint')",
                                   "evaluate window.LW && LW.cmd('levels')", "evaluate window.LW && LW.cmd('home')"));
}

TEST_F(LaunchSequence, PageMessagesSaveOrQuit) {
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  delegate.didReceiveScriptMessage({true, "save", R"({"level":4})"});
  // The file is read straight after the call, so the save must be on disk by the time the message
  // has been handled.
  EXPECT_EQ(testing::readFile(bridge::SaveFile::url(folder.path())), R"({"level":4})");
  // The text 4 is valid JSON but not an object. It is ignored without a call to the platform, and
  // the earlier save stays whole.
  delegate.didReceiveScriptMessage({true, "save", "4"});
  EXPECT_EQ(testing::readFile(bridge::SaveFile::url(folder.path())), R"({"level":4})");
  EXPECT_TRUE(app.log.empty());
  delegate.didReceiveScriptMessage({true, "quit", std::nullopt});
  EXPECT_THAT(app.log, ElementsAre("terminate"));
}

// A crashed page and a maker's reload alike: an older save handed back would
// be written over by the page's next save.
TEST_F(LaunchSequence, APageLoadedAgainGetsTheSaveAsItIsNow) {
  struct Road {
    std::string name;
    // A pointer to the member function lets both ways of loading again go through the same steps.
    void (AppDelegate::*loadAgain)();
    std::vector<std::string> log;
  };
  const std::vector<std::string> reload{"replaceUserScript", "reload"};
  // A crash also starts the minute within which crashes are counted.
  const std::vector<std::string> crash{"runAfter 60000ms", "replaceUserScript", "reload"};
  for (const auto& [road, loadAgain, once] :
       std::vector<Road>{{"crash", &AppDelegate::webContentProcessDidTerminate, crash},
                         {"reload", &AppDelegate::reloadPage, reload}}) {
    // A new application and delegate for each road, so neither the log nor the count of crashes
    // carries over. The data folder is shared.
    testing::FakeApplication fresh;
    fresh.dataFolder = folder.path();
    AppDelegate loaded(fresh, bundle, {"Lumo Wards", "2.3.1", "linux", "share/lumo-wards"});
    (loaded.*loadAgain)();  // before launch: nothing to load
    EXPECT_TRUE(fresh.log.empty()) << road;
    // Puts an older save in place before the launch, also replacing the level 7 left by the road
    // before. The first user script is built from level 1, so level 7 can reach the page only if
    // the script is made anew.
    folder.write(bridge::SaveFile::url(folder.path()), R"({"level":1})");
    loaded.applicationDidFinishLaunching();
    loaded.didReceiveScriptMessage({true, "save", R"({"level":7})"});
    fresh.log.clear();
    (loaded.*loadAgain)();
    (loaded.*loadAgain)();
    // Two calls have to log exactly the same steps twice. Two is also as far as the crash road can
    // go, since a third crash within the minute ends the application instead.
    auto twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(fresh.log, twice) << road;
    // One script with the new save: the script from the launch must be replaced, not joined by a
    // second one.
    EXPECT_THAT(
        fresh.web->configuration->userScripts,
        ElementsAre(R"(window.LW_PLATFORM = 'linux'; window.LW_VERSION = '2.3.1'; window.__LW_SAVE = {"level":7};)"))
        << road;
  }
}

TEST_F(LaunchSequence, APlayersLaunchHasNoDevelopMenuAndServesTheBundle) {
  delegate.applicationDidFinishLaunching();
  ASSERT_TRUE(app.menuBar);
  EXPECT_EQ(app.menuBar->menus.size(), 4u);
  EXPECT_EQ(std::find(app.log.begin(), app.log.end(), "enableDeveloperTools"), app.log.end());
}

TEST_F(LaunchSequence, ADevelopmentLaunchHasTheToolsAndServesTheFolderItIsGiven) {
  // A second delegate on the same fakes; the fixture's own one is never launched here. The live
  // folder is not created, as the test only compares the root's path and requests no file.
  AppDelegate developer(app, bundle, {"Lumo Wards", "2.3.1", "linux", "share/lumo-wards"},
                        {.developerTools = true, .webRoot = folder.path() / "live"});
  developer.applicationDidFinishLaunching();
  app.web->configuration->finishRuleList(true);
  const auto at = [&](std::string_view step) { return std::find(app.log.begin(), app.log.end(), step); };
  ASSERT_NE(at("enableDeveloperTools"), app.log.end());
  // The tools are switched on through the view, so it must exist first, and they have to be on
  // before the page loads.
  EXPECT_LT(at("makeWebView"), at("enableDeveloperTools"));
  EXPECT_LT(at("enableDeveloperTools"), at("load lumo://app/index.html"));
  ASSERT_TRUE(app.menuBar);
  // Stops the test here if the count is wrong, before the last menu is read.
  ASSERT_EQ(app.menuBar->menus.size(), 5u);
  EXPECT_EQ(app.menuBar->menus.back().title, "Develop");
  const auto* scheme = dynamic_cast<const content::BundleScheme*>(app.web->configuration->schemeHandler.get());
  ASSERT_NE(scheme, nullptr);
  // The given folder is the root itself, whereas the bundle's resource folder has web added to it.
  EXPECT_EQ(scheme->root(), folder.path() / "live");
}

// Seconds after launch at which the content process dies, and whether the
// shell then reloads or gives up: the third death within a minute ends it.
struct CrashRun {
  const char* name;
  // In rising order, as the clock is moved by the difference to the time before. Equal seconds are
  // allowed and move it by nothing.
  std::vector<int> deaths;
  int reloads;
  bool gaveUp;
};

void PrintTo(const CrashRun& run, std::ostream* out) { *out << run.name; }

// LaunchSequence is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CrashLoop : public LaunchSequence, public ::testing::WithParamInterface<CrashRun> {};

TEST_P(CrashLoop, StopsReloadingAfterThreeDeathsWithinAMinute) {
  using namespace std::chrono_literals;
  delegate.applicationDidFinishLaunching();
  app.web->configuration->finishRuleList(true);
  app.log.clear();
  for (const int second : GetParam().deaths) {
    // Runs the timers due up to and including this second before the death is reported. With
    // deaths at 0, 30 and 60 the first one's minute is over at 60, so the third still reloads; at
    // 59 it is not, and the run ends after two reloads.
    app.advance(std::chrono::seconds(second) - app.now);
    delegate.webContentProcessDidTerminate();
  }
  // Longer than the minute started by a crash, so the timers left over run as well and anything
  // they caused would be in the counts below.
  app.advance(120s);
  EXPECT_EQ(std::count(app.log.begin(), app.log.end(), "reload"), GetParam().reloads);
  const auto ended = std::count_if(app.log.begin(), app.log.end(),
                                   [](const std::string& call) { return call.starts_with("endWithFailure "); });
  EXPECT_EQ(ended, GetParam().gaveUp ? 1 : 0);
  if (GetParam().gaveUp) {
    // Being last in the log shows that nothing follows the end. In the run with five deaths, the
    // fourth and fifth add no timer, reload or second failure.
    EXPECT_EQ(app.log.back(),
              "endWithFailure Lumo Wards has stopped: the game crashed 3 times within a minute. Your progress up to "
              "the last save is kept.");
  }
}

INSTANTIATE_TEST_SUITE_P(Deaths, CrashLoop,
                         ::testing::Values(CrashRun{"OneNowAndThen", {10, 100, 200, 300}, 4, false},
                                           CrashRun{"TwoQuickOnes", {10, 11}, 2, false},
                                           CrashRun{"ThreeInTheSameSecond", {10, 10, 10}, 2, true},
                                           CrashRun{"ThreeWithinAMinute", {0, 30, 59}, 2, true},
                                           CrashRun{"ThreeJustOverAMinute", {0, 30, 60}, 3, false},
                                           CrashRun{"MoreAfterGivingUp", {1, 2, 3, 4, 5}, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchSequence, AboutShowsTheCreditsThenActivates) {
  // No launch comes first, so the panel needs neither a view nor a window. Calling twice shows
  // that each request brings up a panel and activates again.
  delegate.showAbout();
  delegate.showAbout();
  EXPECT_THAT(app.log, ElementsAre("showAboutPanel", "activateIgnoringOtherApps", "showAboutPanel",
                                   "activateIgnoringOtherApps"));
  EXPECT_EQ(app.aboutPanels.at(1).name, "Lumo Wards");
  EXPECT_EQ(app.aboutPanels.at(1).version, "2.3.1");
  EXPECT_TRUE(app.aboutPanels.at(1).credits.starts_with("VORNEX\u2122 ULTIMATE"));
}

TEST_F(LaunchSequence, ClosingTheLastWindowEndsTheApplication) {
  // Asked without a launch, as the answer does not depend on one.
  EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
}

}  // namespace
}  // namespace lumo::app
