/*
 * Runs the application's life around one web view: it sets up the page and window at launch,
 * stores what the page sends, and reloads the page when asked or when its process dies. The save
 * file is the link between these: its contents go into the bootstrap script when a page starts,
 * and messages from the page or the final question at quit write it back. Loading waits for the
 * content rule list, and quitting waits for the page's store or a time limit. Until the web view
 * exists, snippets are dropped and a quit is granted at once.
 */
#include "app/app_delegate.h"

#include <chrono>
#include <cstdio>

#include "app/content_rule_list.h"
#include "app/launch_constants.h"
#include "app/navigation_policy.h"
#include "bridge/page_bridge.h"
#include "bridge/save_file.h"
#include "content/bundle_scheme.h"
#include "menus/about_credits.h"
#include "menus/menu_bar.h"

namespace lumo::app {
namespace {

constexpr std::chrono::milliseconds kQuitFallback{1000};
// A web process that dies on every load would otherwise be reloaded for ever.
constexpr int kTerminationsToGiveUp = 3;
// The failure text below says "within a minute" in words, so the two must change together.
constexpr std::chrono::milliseconds kTerminationWindow{60'000};

}  // namespace

AppDelegate::AppDelegate(platform::Application& app, const platform::Bundle& bundle, AppIdentity identity,
                         LaunchOptions options)
    : app_(app), bundle_(bundle), identity_(std::move(identity)), options_(std::move(options)) {}

void AppDelegate::applicationDidFinishLaunching() {
  buildMenu();

  const auto resources = bundle_.resourceFolder();
  if (!resources) {
    app_.endWithFailure("Lumo Wards cannot start: the application's resources folder is missing.");
    return;
  }
  const std::filesystem::path webRoot = options_.webRoot.value_or(*resources / "web");

  auto configuration = app_.makeWebViewConfiguration();
  configuration->setSchemeHandler(std::string(kScheme), std::make_unique<content::BundleScheme>(webRoot));
  configuration->setMediaPlaysWithoutUserAction();
  configuration->addUserScript(composeBootstrapScript());
  configuration->addScriptMessageHandler(std::string(bridge::kMessageChannel), *this);
  const std::string rules = contentRuleList();
  // The page is loaded only from this callback, so nothing is fetched before the rules are in
  // place. showAndLoad uses the window and web view made further down, so the answer has to arrive
  // after they exist.
  configuration->addContentRuleList(contentRuleListIdentifier(rules), rules, [this](bool added) {
    if (added) {
      showAndLoad();
    } else {
      // Never a silent run without the block.
      app_.endWithFailure("Lumo Wards cannot start: the web engine did not take its offline rule list.");
    }
  });
  configuration->disableSelfStartedConnections();

  // The configuration is given away here; all of its settings have to be made above.
  web_ = app_.makeWebView(std::move(configuration));
  web_->setNavigationDelegate(*this);
  web_->disableOwnBackground();
  web_->disableMagnification();
  web_->disableBackForwardGestures();
  if (options_.developerTools) web_->enableDeveloperTools();

  window_ = app_.makeWindow(mainWindowLook());
  window_->setContent(*web_);
  window_->center();
  // After centring, so that a frame stored by an earlier run wins.
  window_->setFrameAutosaveName(std::string(kFrameAutosaveName));
}

void AppDelegate::showAndLoad() {
  window_->showAndMakeKey();
  web_->load(std::string(kStartUrl));
  app_.activateIgnoringOtherApps();
}

platform::TerminateReply AppDelegate::applicationShouldTerminate() {
  if (!web_) return platform::TerminateReply::now;
  // Another road to the end (a second Quit, a signal, the last window) while
  // the page is still asked: the one pending reply answers it too.
  if (quitPending_) return platform::TerminateReply::later;
  // Never cleared, because the reply that follows always agrees to end.
  quitPending_ = true;

  // Shared by the two callbacks below, so that whichever comes first answers and the other does
  // nothing. If the page answers after the fallback while the application still runs, its store is
  // still saved.
  auto replied = std::make_shared<bool>(false);
  auto reply = [this, replied] {
    if (*replied) return;
    *replied = true;
    app_.replyToApplicationShouldTerminate(true);
  };
  web_->evaluate(std::string(bridge::kStoreSnippet), [this, reply](std::optional<std::string> store) {
    if (store) saveStore(*store);
    reply();
  });
  // A hung page may never answer the snippet; this bounds the wait to one second.
  app_.runAfter(kQuitFallback, reply);
  return platform::TerminateReply::later;
}

void AppDelegate::applicationDidResignActive() { js(std::string(bridge::kPauseSnippet)); }

void AppDelegate::applicationDidBecomeActive() { js(std::string(bridge::kResumeSnippet)); }

void AppDelegate::didReceiveScriptMessage(const platform::PageMessage& message) {
  const auto request = bridge::decidePageMessage(message);
  switch (request.kind) {
    case bridge::PageRequest::Kind::save: saveStore(request.data); break;
    case bridge::PageRequest::Kind::quit: app_.terminate(); break;
    case bridge::PageRequest::Kind::ignore: break;
  }
}

bool AppDelegate::decidePolicy(const std::optional<std::string>& url) { return allowsNavigation(url); }

void AppDelegate::webContentProcessDidTerminate() {
  if (!web_ || gaveUpReloading_) return;
  // Counts the deaths of the last minute, as each one is taken off again 60 seconds later. Deaths
  // at 0, 20 and 40 seconds reach 3 and end the application; at 0, 30 and 70 seconds the first has
  // expired, the count is 2 and the page is reloaded.
  if (++recentTerminations_ == kTerminationsToGiveUp) {
    gaveUpReloading_ = true;
    app_.endWithFailure("Lumo Wards has stopped: the game crashed " + std::to_string(kTerminationsToGiveUp) +
                        " times within a minute. Your progress up to the last save is kept.");
    return;
  }
  app_.runAfter(kTerminationWindow, [this] { --recentTerminations_; });
  reloadWithCurrentSave();
}

void AppDelegate::showAbout() {
  app_.showAboutPanel({identity_.name, identity_.version, menus::aboutCredits(identity_.resourcesInApp)});
  app_.activateIgnoringOtherApps();
}

void AppDelegate::menuCmd(const std::optional<std::string>& commandWord) {
  // The word becomes part of a script run in the page, so only known menu commands get through.
  if (!commandWord || !menus::isMenuCommandWord(*commandWord)) return;
  js(bridge::commandSnippet(*commandWord));
}

void AppDelegate::reloadPage() { reloadWithCurrentSave(); }

void AppDelegate::js(const std::string& snippet) {
  if (web_) web_->evaluate(snippet);
}

void AppDelegate::buildMenu() { app_.installMainMenu(menus::mainMenuBar(identity_.name, options_.developerTools)); }

std::filesystem::path AppDelegate::saveFile() const { return bridge::SaveFile::url(app_.userDataFolder()); }

void AppDelegate::saveStore(const std::string& text) {
  const auto file = saveFile();
  // Every result is passed on, successes too, and the tracker decides whether there is anything to
  // tell on stderr, in the page, or both.
  const auto telling = saveFailures_.after(bridge::SaveFile::save(file, text), file);
  if (telling.line) std::fprintf(stderr, "%s\n", telling.line->c_str());
  if (telling.snippet) js(*telling.snippet);
}

void AppDelegate::reloadWithCurrentSave() {
  if (!web_) return;
  // The script carries the save as it was when composed. Without replacing it before the reload,
  // the page would start again from the older save and could then write that over newer progress.
  web_->replaceUserScript(composeBootstrapScript());
  web_->reload();
}

std::string AppDelegate::composeBootstrapScript() const {
  return bridge::bootstrapScript(identity_.desktop, identity_.version, bridge::SaveFile::loadJS(saveFile()));
}

}  // namespace lumo::app
