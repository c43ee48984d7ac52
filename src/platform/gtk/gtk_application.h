/*
 * Puts the core's Application on top of one GtkApplication, whose signals reach the static
 * callbacks with this object as their data. The first activation starts the launch through the
 * delegate, and a quit, whether asked for, replied to or forced by a failure, goes through
 * endLoop(). Focus changes of single windows are gathered into one active state before the
 * delegate hears of them.
 */
#pragma once
// Binds to: gtk4, glib-2.0 (GApplication, unix signals)

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/gtk/gtk_menu_bar.h"

namespace lumo::platform::gtk {

class GtkShellApplication final : public Application {
 public:
  GtkShellApplication();
  ~GtkShellApplication() override;

  void setDelegate(ApplicationDelegate& delegate) override { delegate_ = &delegate; }
  void setRegularActivationPolicy() override;
  int run() override;

  void installMainMenu(const menus::MenuBar& bar) override;
  std::unique_ptr<WebViewConfiguration> makeWebViewConfiguration() override;
  std::unique_ptr<WebView> makeWebView(std::unique_ptr<WebViewConfiguration> configuration) override;
  std::unique_ptr<Window> makeWindow(const WindowLook& look) override;
  void activateIgnoringOtherApps() override;
  void showAboutPanel(const AboutPanel& panel) override;

  void terminate() override;
  void replyToApplicationShouldTerminate(bool shouldTerminate) override;
  void endWithFailure(const std::string& reason) override;
  void runAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
  std::filesystem::path userDataFolder() override;

 private:
  static void onActivate(GApplication*, gpointer self);
  static void onWindowAdded(GtkApplication*, GtkWindow* window, gpointer self);
  static void onWindowActiveChanged(GObject*, GParamSpec*, gpointer self);
  static void onFullScreenChanged(GObject* window, GParamSpec*, gpointer self);
  void settleActivation();
  void endLoop();

  GtkApplication* app_;
  // Not owned. Activation, quitting and the menu bar use it without a null check, so set it before
  // installMainMenu() and run().
  ApplicationDelegate* delegate_ = nullptr;
  std::unique_ptr<GtkMenuBar> menuBar_;
  GtkWindow* aboutDialog_ = nullptr;
  bool launched_ = false;
  bool loopEnded_ = false;
  bool failing_ = false;
  bool active_ = false;
  // Zero while no check is queued, as GLib's source ids start above zero.
  guint pendingActivationCheck_ = 0;
  int exitStatus_ = 0;
};

}  // namespace lumo::platform::gtk
