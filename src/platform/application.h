#pragma once
// The desktop application object and what it asks of the shell.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "menus/menu_model.h"
#include "platform/web_view.h"
#include "platform/window.h"

namespace lumo::platform {

enum class TerminateReply { now, later };

// The standard About panel. Where the desktop shows a name and version of its
// own, these two are not used.
struct AboutPanel {
  std::string name;
  std::string version;
  std::string credits;  // centred, small and dimmed
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() = 0;
  virtual bool applicationShouldTerminateAfterLastWindowClosed() = 0;
  // Asked on every road to the end; after `later`, the application waits for
  // replyToApplicationShouldTerminate.
  virtual TerminateReply applicationShouldTerminate() = 0;
  virtual void applicationDidResignActive() = 0;
  virtual void applicationDidBecomeActive() = 0;
  // Menu actions whose target is the delegate.
  virtual void showAbout() = 0;
  virtual void menuCmd(const std::optional<std::string>& commandWord) = 0;
  // Loads the page again from the web root (development builds' menu only).
  virtual void reloadPage() = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  // The delegate must outlive the application.
  virtual void setDelegate(ApplicationDelegate& delegate) = 0;
  virtual void setRegularActivationPolicy() = 0;
  // Runs the event loop; returns the process's exit status.
  virtual int run() = 0;

  virtual void installMainMenu(const menus::MenuBar& bar) = 0;
  virtual std::unique_ptr<WebViewConfiguration> makeWebViewConfiguration() = 0;
  virtual std::unique_ptr<WebView> makeWebView(std::unique_ptr<WebViewConfiguration> configuration) = 0;
  virtual std::unique_ptr<Window> makeWindow(const WindowLook& look) = 0;
  virtual void activateIgnoringOtherApps() = 0;
  virtual void showAboutPanel(const AboutPanel& panel) = 0;

  // Starts the one termination path, which asks the delegate first.
  virtual void terminate() = 0;
  virtual void replyToApplicationShouldTerminate(bool shouldTerminate) = 0;
  // Ends a run that cannot go on: `reason` as one line on stderr and in a
  // native alert that is waited for (unless no display can be had), then a
  // failure status. The save file is left as it is.
  virtual void endWithFailure(const std::string& reason) = 0;

  // A one-shot task on the main loop after `delay`.
  virtual void runAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;

  // The folder of the user's application data (the save file lives below it).
  virtual std::filesystem::path userDataFolder() = 0;
};

}  // namespace lumo::platform
