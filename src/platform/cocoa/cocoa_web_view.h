/*
 * Puts the core's web view interfaces on top of WebKit. CocoaWebViewConfiguration gathers scheme
 * handlers, user scripts, message handlers and rule lists in one WKWebViewConfiguration, and a
 * CocoaWebView is then constructed from it. After that the view takes a navigation delegate, loads
 * addresses and evaluates scripts, with or without a callback for the result.
 */
#pragma once
// Binds to: WebKit (WKWebView, WKWebViewConfiguration, WKUserContentController, WKContentRuleListStore)

#import <WebKit/WebKit.h>

#include "platform/web_view.h"

@class GameView;
@class LWNavigationReceiver;

namespace lumo::platform::cocoa {

class CocoaWebViewConfiguration final : public WebViewConfiguration {
 public:
  CocoaWebViewConfiguration();

  void setSchemeHandler(const std::string& scheme, std::unique_ptr<SchemeHandler> handler) override;
  void setMediaPlaysWithoutUserAction() override;
  void addUserScript(const std::string& source) override;
  // The handler comes by reference, so it stays the caller's, while setSchemeHandler takes
  // ownership of its own.
  void addScriptMessageHandler(const std::string& name, ScriptMessageHandler& handler) override;
  void addContentRuleList(const std::string& name, const std::string& source,
                          std::function<void(bool added)> done) override;
  void disableSelfStartedConnections() override;

  // Hands out the object itself, not a copy: changes made through it show up here.
  WKWebViewConfiguration* configuration() const { return configuration_; }

 private:
  WKWebViewConfiguration* configuration_;
};

class CocoaWebView final : public WebView {
 public:
  // The view shares the configuration's user content controller and scheme handlers.
  explicit CocoaWebView(const CocoaWebViewConfiguration& configuration);

  NSView* view() const;

  void setNavigationDelegate(NavigationDelegate& delegate) override;
  void disableOwnBackground() override;
  void disableMagnification() override;
  void disableBackForwardGestures() override;
  void enableDeveloperTools() override;
  void load(const std::string& url) override;
  void reload() override;
  void evaluate(const std::string& script) override;
  void evaluate(const std::string& script, ScriptTextResult done) override;
  void replaceUserScript(const std::string& source) override;

 private:
  // Strong under ARC, so the view lives at least as long as this object.
  GameView* view_;
  // The view holds its navigation delegate weakly.
  LWNavigationReceiver* navigation_ = nil;
};

}  // namespace lumo::platform::cocoa
