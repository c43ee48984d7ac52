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
  LaunchSequence() { app.dataFolder = folder.path(); }

  testing::TempFolder folder;
  testing::FakeApplication app;
  testing::FakeBundle bundle;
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
  app.log.clear();
  app.web->configuration->finishRuleList(false);
  ASSERT_EQ(app.log.size(), 1u);
  EXPECT_TRUE(app.log[0].starts_with("abandonLaunch Lumo Wards cannot start")) << app.log[0];
}

// Only the orderings the launch relies on: the engine takes its configuration
// when the view is made, a frame stored by an earlier run must win over the
// centring, and the page loads into a window that is on screen.
TEST_F(LaunchSequence, TakesTheStepsThatDependOnEachOtherInOrder) {
  delegate.applicationDidFinishLaunching();
  app.web->configuration->finishRuleList(true);
  const auto at = [&](std::string_view step) { return std::find(app.log.begin(), app.log.end(), step); };
  for (const auto& [first, then] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"setSchemeHandler lumo", "makeWebView"},
           {"addUserScript", "makeWebView"},
           {"addScriptMessageHandler lumo", "makeWebView"},
           {addRuleList, "makeWebView"},
           {"disableSelfStartedConnections", "makeWebView"},
           {"window.center", "window.setFrameAutosaveName LumoWardsWindow"},
           {"window.showAndMakeKey", "load lumo://app/index.html"}}) {
    ASSERT_NE(at(then), app.log.end()) << then;
    EXPECT_LT(at(first), at(then)) << first << " must come before " << then;
  }
}

TEST_F(LaunchSequence, ServesTheWebRootAndHandsThePageItsSave) {
  folder.write(bridge::SaveFile::url(folder.path()), R"({"solved":[1,2]})");
  delegate.applicationDidFinishLaunching();
  const auto& configuration = *app.web->configuration;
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
  const auto& look = app.window->look;
  EXPECT_EQ(look.title, kAppName);
  EXPECT_TRUE(look.minWidth > 0 && look.minWidth <= look.contentWidth) << look.minWidth << " " << look.contentWidth;
  EXPECT_TRUE(look.minHeight > 0 && look.minHeight <= look.contentHeight)
      << look.minHeight << " " << look.contentHeight;
  EXPECT_TRUE(look.closable && look.miniaturizable && look.resizable && look.fullScreenPrimary);
  // Dark and opaque behind the page, so that no light frame shows before it draws.
  EXPECT_TRUE(look.darkAppearance);
  EXPECT_LT(std::max({look.background.red, look.background.green, look.background.blue}), 0.2);
  EXPECT_DOUBLE_EQ(look.background.alpha, 1.0);
}

TEST_F(LaunchSequence, WithoutResourcesItStopsAfterTheMenuBar) {
  bundle.resources.reset();
  delegate.applicationDidFinishLaunching();
  ASSERT_EQ(app.log.size(), 2u);
  EXPECT_EQ(app.log[0], "installMainMenu");
  EXPECT_TRUE(app.log[1].starts_with("abandonLaunch ")) << app.log[1];
  EXPECT_EQ(app.web, nullptr);
  EXPECT_EQ(app.window, nullptr);
}

TEST_F(LaunchSequence, ActivationChangesSendPauseAndResume) {
  delegate.applicationDidResignActive();  // before launch: nothing to send to
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  delegate.applicationDidResignActive();
  delegate.applicationDidBecomeActive();
  EXPECT_THAT(app.log, ElementsAre("evaluate window.LW && LW.appPaused && LW.appPaused()",
                                   "evaluate window.LW && LW.appResumed && LW.appResumed()"));
}

TEST_F(LaunchSequence, MenuCommandsSendTheirWordOnlyWithAWebView) {
  delegate.menuCmd("home");
  EXPECT_TRUE(app.log.empty());
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  delegate.menuCmd("pause");
  delegate.menuCmd("pause");
  delegate.menuCmd(std::nullopt);
  EXPECT_THAT(app.log, ElementsAre("evaluate window.LW && LW.cmd('pause')", "evaluate window.LW && LW.cmd('pause')"));
}

TEST_F(LaunchSequence, PageMessagesSaveOrQuit) {
  delegate.applicationDidFinishLaunching();
  app.log.clear();
  delegate.didReceiveScriptMessage({true, "save", R"({"level":4})"});
  EXPECT_EQ(testing::readFile(bridge::SaveFile::url(folder.path())), R"({"level":4})");
  delegate.didReceiveScriptMessage({true, "save", "4"});
  EXPECT_EQ(testing::readFile(bridge::SaveFile::url(folder.path())), R"({"level":4})");
  EXPECT_TRUE(app.log.empty());
  delegate.didReceiveScriptMessage({true, "quit", std::nullopt});
  EXPECT_THAT(app.log, ElementsAre("terminate"));
}

// A crashed page and a maker's reload alike: an older save handed back would
// be written over by the page's next save.
TEST_F(LaunchSequence, APageLoadedAgainGetsTheSaveAsItIsNow) {
  for (const auto& [road, loadAgain] : std::vector<std::pair<std::string, void (AppDelegate::*)()>>{
           {"crash", &AppDelegate::webContentProcessDidTerminate}, {"reload", &AppDelegate::reloadPage}}) {
    testing::FakeApplication fresh;
    fresh.dataFolder = folder.path();
    AppDelegate loaded(fresh, bundle, {"Lumo Wards", "2.3.1", "linux", "share/lumo-wards"});
    (loaded.*loadAgain)();  // before launch: nothing to load
    EXPECT_TRUE(fresh.log.empty()) << road;
    folder.write(bridge::SaveFile::url(folder.path()), R"({"level":1})");
    loaded.applicationDidFinishLaunching();
    loaded.didReceiveScriptMessage({true, "save", R"({"level":7})"});
    fresh.log.clear();
    (loaded.*loadAgain)();
    (loaded.*loadAgain)();
    EXPECT_THAT(fresh.log, ElementsAre("replaceUserScript", "reload", "replaceUserScript", "reload")) << road;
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
  AppDelegate developer(app, bundle, {"Lumo Wards", "2.3.1", "linux", "share/lumo-wards"},
                        {.developerTools = true, .webRoot = folder.path() / "live"});
  developer.applicationDidFinishLaunching();
  app.web->configuration->finishRuleList(true);
  const auto at = [&](std::string_view step) { return std::find(app.log.begin(), app.log.end(), step); };
  ASSERT_NE(at("enableDeveloperTools"), app.log.end());
  EXPECT_LT(at("makeWebView"), at("enableDeveloperTools"));
  EXPECT_LT(at("enableDeveloperTools"), at("load lumo://app/index.html"));
  ASSERT_TRUE(app.menuBar);
  ASSERT_EQ(app.menuBar->menus.size(), 5u);
  EXPECT_EQ(app.menuBar->menus.back().title, "Develop");
  const auto* scheme = dynamic_cast<const content::BundleScheme*>(app.web->configuration->schemeHandler.get());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->root(), folder.path() / "live");
}

TEST_F(LaunchSequence, AboutShowsTheCreditsThenActivates) {
  delegate.showAbout();
  delegate.showAbout();
  EXPECT_THAT(app.log, ElementsAre("showAboutPanel", "activateIgnoringOtherApps", "showAboutPanel",
                                   "activateIgnoringOtherApps"));
  EXPECT_EQ(app.aboutPanels.at(1).name, "Lumo Wards");
  EXPECT_EQ(app.aboutPanels.at(1).version, "2.3.1");
  EXPECT_TRUE(app.aboutPanels.at(1).credits.starts_with("VORNEX\u2122 ULTIMATE"));
}

TEST_F(LaunchSequence, ClosingTheLastWindowEndsTheApplication) {
  EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
}

}  // namespace
}  // namespace lumo::app
