#pragma once
// The one central object: runs the launch sequence and answers every callback
// of the application, the page and the menu.

#include <filesystem>
#include <memory>
#include <string>

#include "app/launch_options.h"
#include "bridge/save_outcome.h"
#include "platform/application.h"
#include "platform/bundle.h"
#include "platform/web_view.h"
#include "platform/window.h"

namespace lumo::app {

struct AppIdentity {
  std::string name;
  std::string version;
  std::string desktop;         // "mac" or "linux", handed to the page
  std::string resourcesInApp;  // named by the About credits
};

class AppDelegate final : public platform::ApplicationDelegate,
                          public platform::ScriptMessageHandler,
                          public platform::NavigationDelegate {
 public:
  AppDelegate(platform::Application& app, const platform::Bundle& bundle, AppIdentity identity,
              LaunchOptions options = {});

  void applicationDidFinishLaunching() override;
  bool applicationShouldTerminateAfterLastWindowClosed() override { return true; }
  platform::TerminateReply applicationShouldTerminate() override;
  void applicationDidResignActive() override;
  void applicationDidBecomeActive() override;
  void didReceiveScriptMessage(const platform::PageMessage& message) override;
  bool decidePolicy(const std::optional<std::string>& url) override;
  void webContentProcessDidTerminate() override;
  void showAbout() override;
  void menuCmd(const std::optional<std::string>& commandWord) override;
  void reloadPage() override;

  // Runs a snippet in the page and drops its result; nothing without a web view.
  void js(const std::string& snippet);

 private:
  void buildMenu();
  // The launch's last steps, once the content rule list is in force.
  void showAndLoad();
  std::filesystem::path saveFile() const;
  // Saves the page's store and tells of a save lost or of saving working again.
  void saveStore(const std::string& text);
  // Reads the save file as it is now.
  std::string composeBootstrapScript() const;
  // The page starts again with the save as it is on disk now: the text of an
  // earlier load would hand back an older game, which the page's next save
  // would then write over.
  void reloadWithCurrentSave();

  platform::Application& app_;
  const platform::Bundle& bundle_;
  const AppIdentity identity_;
  const LaunchOptions options_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::WebView> web_;
  // Set once the page is asked for its last save; the answer is always to end.
  bool quitPending_ = false;
  bridge::SaveFailureReport saveFailures_;
  // Terminations of the web content process within the last minute.
  int recentTerminations_ = 0;
  bool gaveUpReloading_ = false;
};

}  // namespace lumo::app
