#pragma once
// The game's web view and the configuration it is made from.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scheme_task.h"

namespace lumo::platform {

// A page message reduced to what the shell may read of it: whether the body is
// a dictionary, and its "op" and "data" entries where they are texts.
struct PageMessage {
  bool isDictionary = false;
  std::optional<std::string> op;
  std::optional<std::string> data;
};

class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  virtual void didReceiveScriptMessage(const PageMessage& message) = 0;
};

class NavigationDelegate {
 public:
  virtual ~NavigationDelegate() = default;
  // Asked before every navigation and new-window request; true allows it.
  // The URL is empty when the request carries none.
  virtual bool decidePolicy(const std::optional<std::string>& url) = 0;
  virtual void webContentProcessDidTerminate() = 0;
};

class WebViewConfiguration {
 public:
  virtual ~WebViewConfiguration() = default;
  virtual void setSchemeHandler(const std::string& scheme, std::unique_ptr<SchemeHandler> handler) = 0;
  virtual void setMediaPlaysWithoutUserAction() = 0;
  // Runs at the start of every top-frame document, before the page's scripts.
  virtual void addUserScript(const std::string& source) = 0;
  // The handler must outlive the web view made from this configuration.
  virtual void addScriptMessageHandler(const std::string& name, ScriptMessageHandler& handler) = 0;
  // Puts a content rule list (the engine's JSON form) in force for the web
  // view made from this configuration. The compiled list may be kept in the
  // user's cache and found again by `name`, so `name` must change whenever
  // `source` does. `done` runs once, on the main thread, after this call has
  // returned: true once the list is in force, false when it could not be
  // compiled or added.
  virtual void addContentRuleList(const std::string& name, const std::string& source,
                                  std::function<void(bool added)> done) = 0;
  // Switches off what would let the engine connect on its own, beside the
  // page's loads: name prefetching, link auditing, real-time media, capture.
  virtual void disableSelfStartedConnections() = 0;
};

// Receives the text result of a script, or nothing when it is not a text or failed.
using ScriptTextResult = std::function<void(std::optional<std::string>)>;

class WebView {
 public:
  virtual ~WebView() = default;
  // The delegate must outlive the web view.
  virtual void setNavigationDelegate(NavigationDelegate& delegate) = 0;
  virtual void disableOwnBackground() = 0;
  virtual void disableMagnification() = 0;
  virtual void disableBackForwardGestures() = 0;
  // Lets the engine's web inspector reach the page (development builds only).
  virtual void enableDeveloperTools() = 0;
  virtual void load(const std::string& url) = 0;
  virtual void reload() = 0;
  // Returns at once; the result and any script error are dropped.
  virtual void evaluate(const std::string& script) = 0;
  // Returns at once; `done` runs once, later, on the main thread.
  virtual void evaluate(const std::string& script, ScriptTextResult done) = 0;
  // Swaps every user script for this one; documents loaded from now on get it.
  virtual void replaceUserScript(const std::string& source) = 0;
};

}  // namespace lumo::platform
