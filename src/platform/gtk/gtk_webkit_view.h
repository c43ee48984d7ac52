/*
 * Implements the engine-neutral web view interfaces on WebKitGTK. A configuration collects scheme
 * handlers, user scripts, message handlers and settings first; the view then takes it over and
 * builds its widget from the configuration's objects. Both go on sharing those objects, so later
 * changes to settings or scripts still go through the configuration.
 */
#pragma once
// Binds to: webkitgtk-6.0, gtk4

#include <webkit/webkit.h>

#include <memory>
#include <vector>

#include "platform/web_view.h"

namespace lumo::platform::gtk {

class GtkWebViewConfiguration final : public WebViewConfiguration {
 public:
  GtkWebViewConfiguration();
  ~GtkWebViewConfiguration() override;

  void setSchemeHandler(const std::string& scheme, std::unique_ptr<SchemeHandler> handler) override;
  void setMediaPlaysWithoutUserAction() override;
  void addUserScript(const std::string& source) override;
  void addScriptMessageHandler(const std::string& name, ScriptMessageHandler& handler) override;
  void addContentRuleList(const std::string& name, const std::string& source,
                          std::function<void(bool added)> done) override;
  void disableSelfStartedConnections() override;

 private:
  friend class GtkWebKitView;
  // These four are owned references, released by the destructor.
  WebKitWebContext* context_;
  WebKitNetworkSession* session_;
  WebKitUserContentManager* userContent_;
  WebKitSettings* settings_;
  // Keeps the handlers alive for the context, which knows them by bare pointer only.
  std::vector<std::unique_ptr<SchemeHandler>> schemeHandlers_;
};

class GtkWebKitView final : public WebView {
 public:
  explicit GtkWebKitView(std::unique_ptr<GtkWebViewConfiguration> configuration);
  ~GtkWebKitView() override;

  GtkWidget* widget() const { return GTK_WIDGET(view_); }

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
  // Must stay declared before view_: members are initialised in this order, and view_ is built
  // from the configuration's objects.
  std::unique_ptr<GtkWebViewConfiguration> configuration_;
  WebKitWebView* view_;
  // Not owned; null until setNavigationDelegate() is called.
  NavigationDelegate* navigation_ = nullptr;
};

// Opens the engine's inspector on the web view that `window` shows, if any.
void showWebInspectorIn(GtkWindow* window);

}  // namespace lumo::platform::gtk
