/*
 * FakeApplication owns the one call log and hands it by reference to the configuration, view and
 * window it makes, so calls on different objects end up in a single order. The core owns those
 * objects, while the fake keeps plain pointers to the view and window for the test to look into.
 * Nothing happens by itself: a rule list finishes when the test calls finishRuleList, and timers
 * run when it calls advance.
 */
#pragma once
// A backend that records what the core asks of it, in order, and lets a test
// play the platform's part: answer scripts, move the clock, end the launch.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/bundle.h"

namespace lumo::testing {

using CallLog = std::vector<std::string>;

class FakeConfiguration final : public platform::WebViewConfiguration {
 public:
  explicit FakeConfiguration(CallLog& log) : log_(log) {}
  void setSchemeHandler(const std::string& scheme, std::unique_ptr<platform::SchemeHandler> handler) override {
    log_.push_back("setSchemeHandler " + scheme);
    // Kept alive here, so that a test can ask which handler the core installed and how it was set
    // up.
    schemeHandler = std::move(handler);
  }
  void setMediaPlaysWithoutUserAction() override { log_.push_back("setMediaPlaysWithoutUserAction"); }
  void addUserScript(const std::string& source) override {
    log_.push_back("addUserScript");
    userScripts.push_back(source);
  }
  void addScriptMessageHandler(const std::string& name, platform::ScriptMessageHandler&) override {
    log_.push_back("addScriptMessageHandler " + name);
  }
  void addContentRuleList(const std::string& name, const std::string& source, std::function<void(bool)> done) override {
    log_.push_back("addContentRuleList " + name);
    ruleList = source;
    // Held back rather than called, so a test can look at the state between asking for the list
    // and getting it. finishRuleList empties this before it calls, so it works once for each list
    // added; with none waiting, the empty function would throw.
    ruleListDone = std::move(done);
  }
  void disableSelfStartedConnections() override { log_.push_back("disableSelfStartedConnections"); }

  // Plays the engine's part: the list compiled (or not), later.
  void finishRuleList(bool added) { std::exchange(ruleListDone, nullptr)(added); }

  std::unique_ptr<platform::SchemeHandler> schemeHandler;
  std::vector<std::string> userScripts;
  std::string ruleList;
  std::function<void(bool)> ruleListDone;

 private:
  CallLog& log_;
};

class FakeWebView final : public platform::WebView {
 public:
  // The parameter has the same name as the member. The initializer moves from the parameter, and
  // the member owns the configuration from then on.
  FakeWebView(CallLog& log, std::unique_ptr<FakeConfiguration> configuration)
      : configuration(std::move(configuration)), log_(log) {}
  void setNavigationDelegate(platform::NavigationDelegate&) override { log_.push_back("setNavigationDelegate"); }
  void disableOwnBackground() override { log_.push_back("disableOwnBackground"); }
  void disableMagnification() override { log_.push_back("disableMagnification"); }
  void disableBackForwardGestures() override { log_.push_back("disableBackForwardGestures"); }
  void enableDeveloperTools() override { log_.push_back("enableDeveloperTools"); }
  void load(const std::string& url) override { log_.push_back("load " + url); }
  void reload() override { log_.push_back("reload"); }
  void evaluate(const std::string& script) override { log_.push_back("evaluate " + script); }
  void evaluate(const std::string& script, platform::ScriptTextResult done) override {
    log_.push_back("evaluate with result " + script);
    // The log tells the two forms of evaluate apart, and the callback waits here until a test
    // answers it.
    pendingScripts.push_back(std::move(done));
  }
  void replaceUserScript(const std::string& source) override {
    log_.push_back("replaceUserScript");
    // Leaves exactly one script, whatever the number before, so a test can see that no older one
    // stays beside it.
    configuration->userScripts.assign(1, source);
  }

  std::unique_ptr<FakeConfiguration> configuration;
  std::vector<platform::ScriptTextResult> pendingScripts;

 private:
  CallLog& log_;
};

class FakeWindow final : public platform::Window {
 public:
  FakeWindow(CallLog& log, platform::WindowLook look) : look(std::move(look)), log_(log) {}
  void setContent(platform::WebView&) override { log_.push_back("window.setContent"); }
  void center() override { log_.push_back("window.center"); }
  void setFrameAutosaveName(const std::string& name) override { log_.push_back("window.setFrameAutosaveName " + name); }
  void showAndMakeKey() override { log_.push_back("window.showAndMakeKey"); }

  platform::WindowLook look;

 private:
  CallLog& log_;
};

class FakeBundle final : public platform::Bundle {
 public:
  std::optional<std::filesystem::path> resourceFolder() const override { return resources; }
  platform::InfoValue infoValue(const std::string&) const override { return {}; }

  // A default that a test can change, or reset to play a bundle without resources. The path is
  // only handed out here, not opened.
  std::optional<std::filesystem::path> resources = "/bundle/Resources";
};

class FakeApplication final : public platform::Application {
 public:
  void setDelegate(platform::ApplicationDelegate& d) override { delegate = &d; }
  void setRegularActivationPolicy() override {}
  int run() override { return 0; }
  void installMainMenu(const menus::MenuBar& bar) override {
    log.push_back("installMainMenu");
    menuBar = bar;
  }
  std::unique_ptr<platform::WebViewConfiguration> makeWebViewConfiguration() override {
    log.push_back("makeWebViewConfiguration");
    return std::make_unique<FakeConfiguration>(log);
  }
  std::unique_ptr<platform::WebView> makeWebView(std::unique_ptr<platform::WebViewConfiguration> c) override {
    log.push_back("makeWebView");
    auto view = std::make_unique<FakeWebView>(
        log, std::unique_ptr<FakeConfiguration>(static_cast<FakeConfiguration*>(c.release())));
    // Taken before the view is returned, because the caller owns it afterwards. The pointer is
    // good only as long as that owner keeps the view.
    web = view.get();
    return view;
  }
  std::unique_ptr<platform::Window> makeWindow(const platform::WindowLook& look) override {
    log.push_back("makeWindow");
    auto made = std::make_unique<FakeWindow>(log, look);
    window = made.get();
    return made;
  }
  void activateIgnoringOtherApps() override { log.push_back("activateIgnoringOtherApps"); }
  void showAboutPanel(const platform::AboutPanel& panel) override {
    log.push_back("showAboutPanel");
    aboutPanels.push_back(panel);
  }
  void terminate() override { log.push_back("terminate"); }
  void replyToApplicationShouldTerminate(bool yes) override { log.push_back(yes ? "reply YES" : "reply NO"); }
  void endWithFailure(const std::string& reason) override { log.push_back("endWithFailure " + reason); }
  void runAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    log.push_back("runAfter " + std::to_string(delay.count()) + "ms");
    // The key is the time at which the task falls due, not the delay. A multimap keeps tasks with
    // equal times in the order they were added.
    timers.emplace(now + delay, std::move(task));
  }
  std::filesystem::path userDataFolder() override { return dataFolder; }

  // Moves the clock on, running every task that falls due, in time order.
  void advance(std::chrono::milliseconds by) {
    const auto until = now + by;
    while (!timers.empty() && timers.begin()->first <= until) {
      // The entry is taken out before its task runs, so the task may add timers without upsetting
      // the loop. The clock first moves to the due time, so that a delay asked for inside counts
      // from there: on an advance from 0 to 120 ms, a task due at 60 that asks for 30 more gets 90
      // and still runs in this call.
      auto node = timers.extract(timers.begin());
      now = node.key();
      node.mapped()();
    }
    // Needed after the loop, as the last task may have been due earlier than the target, or there
    // may have been none.
    now = until;
  }

  CallLog log;
  platform::ApplicationDelegate* delegate = nullptr;
  std::optional<menus::MenuBar> menuBar;
  FakeWebView* web = nullptr;
  FakeWindow* window = nullptr;
  std::vector<platform::AboutPanel> aboutPanels;
  std::filesystem::path dataFolder = "/nonexistent-data-folder";
  std::chrono::milliseconds now{0};
  std::multimap<std::chrono::milliseconds, std::function<void()>> timers;
};

}  // namespace lumo::testing
