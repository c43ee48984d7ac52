// Binds to: gtk4, glib-2.0 (GApplication, unix signals)
#include "platform/gtk/gtk_application.h"

#include <glib-unix.h>

#include <cstdio>
#include <utility>

#include "platform/backend.h"
#include "platform/gtk/gtk_about_dialog.h"
#include "platform/gtk/gtk_fatal_alert.h"
#include "platform/gtk/gtk_menu_bar.h"
#include "platform/gtk/gtk_webkit_view.h"
#include "platform/gtk/gtk_window.h"
#include "platform/gtk/install_tree.h"

namespace lumo::platform::gtk {
namespace {

// Shared with the desktop entry, so the launcher and the running window match.
constexpr const char* kApplicationId = "example.vornex.LumoWards";

gboolean onTerminateSignal(gpointer app) {
  static_cast<Application*>(app)->terminate();
  // Keeps the source installed, so a further signal asks again if the first did not end the
  // application.
  return G_SOURCE_CONTINUE;
}

void onSessionEnding(GtkApplication*, gpointer app) { static_cast<Application*>(app)->terminate(); }

// The icon lives in the install tree, which need not be one the desktop searches.
void onStartup(GApplication*, gpointer) {
  // Without a prefix the icon theme searches only its usual places.
  if (const auto prefix = installPrefix()) {
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    gtk_icon_theme_add_search_path(theme, (*prefix / "share" / "icons").c_str());
  }
  gtk_window_set_default_icon_name(kApplicationId);
}

}  // namespace

GtkShellApplication::GtkShellApplication() : app_(gtk_application_new(kApplicationId, G_APPLICATION_DEFAULT_FLAGS)) {
  // GTK emits "query-end" only with this property on, so onSessionEnding depends on it.
  g_object_set(app_, "register-session", TRUE, nullptr);
  g_signal_connect(app_, "startup", G_CALLBACK(onStartup), nullptr);
  g_signal_connect(app_, "activate", G_CALLBACK(onActivate), this);
  g_signal_connect(app_, "window-added", G_CALLBACK(onWindowAdded), this);
  g_signal_connect(app_, "query-end", G_CALLBACK(onSessionEnding), this);
  // GLib runs these callbacks from the main loop, not inside the signal handler, so terminate()
  // may do ordinary work such as calling the delegate.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, onTerminateSignal, this);
}

GtkShellApplication::~GtkShellApplication() {
  // A queued check holds a plain pointer to this object, so it must be removed before the object
  // goes.
  if (pendingActivationCheck_) g_source_remove(pendingActivationCheck_);
  // A closed dialog is only hidden and still exists, so it is destroyed explicitly.
  if (aboutDialog_) gtk_window_destroy(aboutDialog_);
  g_object_unref(app_);
}

// Every GtkApplication is an ordinary application with windows and a menu bar.
void GtkShellApplication::setRegularActivationPolicy() {}

int GtkShellApplication::run() {
  const int status = g_application_run(G_APPLICATION(app_), 0, nullptr);
  // endWithFailure's status goes first, so a failed run reports 1 whatever the loop returned.
  return exitStatus_ != 0 ? exitStatus_ : status;
}

void GtkShellApplication::onActivate(GApplication*, gpointer data) {
  auto* self = static_cast<GtkShellApplication*>(data);
  // GApplication emits "activate" here for later launches too; the flag lets only the first one
  // start the game.
  if (!self->launched_) {
    self->launched_ = true;
    // The event loop stays up while the launch waits for windows.
    g_application_hold(G_APPLICATION(self->app_));
    self->delegate_->applicationDidFinishLaunching();
    return;
  }
  // A second launch of the game shows the running one.
  if (GtkWindow* window = gtk_application_get_active_window(self->app_)) gtk_window_present(window);
}

void GtkShellApplication::installMainMenu(const menus::MenuBar& bar) {
  // Dereferences delegate_, so setDelegate must come first. Install the bar before makeWindow as
  // well: a window made earlier is given a null menu model.
  menuBar_ = std::make_unique<GtkMenuBar>(app_, bar, *this, *delegate_);
  gtk_application_set_menubar(app_, menuBar_->model());
}

std::unique_ptr<WebViewConfiguration> GtkShellApplication::makeWebViewConfiguration() {
  return std::make_unique<GtkWebViewConfiguration>();
}

std::unique_ptr<WebView> GtkShellApplication::makeWebView(std::unique_ptr<WebViewConfiguration> configuration) {
  // The cast is unchecked, so only a configuration from this class's makeWebViewConfiguration may
  // come in. release() passes its ownership on to the new pointer.
  return std::make_unique<GtkWebKitView>(
      std::unique_ptr<GtkWebViewConfiguration>(static_cast<GtkWebViewConfiguration*>(configuration.release())));
}

std::unique_ptr<Window> GtkShellApplication::makeWindow(const WindowLook& look) {
  auto window = std::make_unique<GtkMainWindow>(app_, look, menuBar_ ? menuBar_->model() : nullptr, [this] {
    if (delegate_->applicationShouldTerminateAfterLastWindowClosed()) terminate();
  });
  // Follows the window's state instead of a command, so the menu bar is told however full screen
  // was entered or left.
  g_signal_connect(window->window(), "notify::fullscreened", G_CALLBACK(onFullScreenChanged), this);
  return window;
}

void GtkShellApplication::onFullScreenChanged(GObject* window, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkShellApplication*>(data);
  if (self->menuBar_) self->menuBar_->showFullScreen(gtk_window_is_fullscreen(GTK_WINDOW(window)));
}

void GtkShellApplication::activateIgnoringOtherApps() {
  if (GtkWindow* window = gtk_application_get_active_window(app_)) gtk_window_present(window);
}

void GtkShellApplication::showAboutPanel(const AboutPanel& panel) {
  // Null on the first call; the dialog made then comes back and is reused by later calls.
  aboutDialog_ = presentAboutDialog(aboutDialog_, gtk_application_get_active_window(app_), kApplicationId, panel);
}

void GtkShellApplication::terminate() {
  // With another reply nothing ends yet: the loop runs on until
  // replyToApplicationShouldTerminate(true) is called.
  if (delegate_->applicationShouldTerminate() == TerminateReply::now) replyToApplicationShouldTerminate(true);
}

void GtkShellApplication::replyToApplicationShouldTerminate(bool shouldTerminate) {
  if (shouldTerminate) endLoop();
}

void GtkShellApplication::endWithFailure(const std::string& reason) {
  // Sets the flag and reads its old value in one step, so only the first failure is printed and
  // shown.
  if (std::exchange(failing_, true)) return;
  std::fprintf(stderr, "%s\n", reason.c_str());
  // Set before the loop can end, since run() reads it right afterwards.
  exitStatus_ = 1;
  // With no display there is no alert to dismiss, so the loop ends at once. Otherwise it runs on
  // for the alert, whose destruction calls endLoop().
  if (!showFatalAlert(app_, gtk_application_get_active_window(app_), reason, [this] { endLoop(); })) endLoop();
}

// The hold taken at activation is given back once, however many roads lead here.
void GtkShellApplication::endLoop() {
  if (loopEnded_) return;
  loopEnded_ = true;
  g_application_release(G_APPLICATION(app_));
  // Open windows keep a GtkApplication running even after the hold is released, so the loop is
  // told to quit as well.
  g_application_quit(G_APPLICATION(app_));
}

void GtkShellApplication::runAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  // The task moves to the heap because it outlives this call. GLib deletes it through the last
  // function once the source is gone, whether the task ran or not.
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()),
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// GLib gives $XDG_DATA_HOME, or ~/.local/share where that is unset.
std::filesystem::path GtkShellApplication::userDataFolder() { return g_get_user_data_dir(); }

void GtkShellApplication::onWindowAdded(GtkApplication*, GtkWindow* window, gpointer self) {
  // Connected for each window added to the application, so the fatal alert counts towards the
  // active state too.
  g_signal_connect(window, "notify::is-active", G_CALLBACK(onWindowActiveChanged), self);
}

void GtkShellApplication::onWindowActiveChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkShellApplication*>(data);
  // Focus moving between two of our windows passes through "none active":
  // decide once the moves have settled.
  if (self->pendingActivationCheck_) return;
  self->pendingActivationCheck_ = g_idle_add(
      [](gpointer data) {
        auto* self = static_cast<GtkShellApplication*>(data);
        // Cleared before settling, as this source ends on return: a focus change caused by the
        // delegate can then queue a new check, and the destructor will not remove a source that is
        // gone.
        self->pendingActivationCheck_ = 0;
        self->settleActivation();
        return G_SOURCE_REMOVE;
      },
      self);
}

void GtkShellApplication::settleActivation() {
  bool anyActive = false;
  for (GList* window = gtk_application_get_windows(app_); window; window = window->next) {
    anyActive = anyActive || gtk_window_is_active(GTK_WINDOW(window->data));
  }
  // Moving from one of our windows to another leaves anyActive true, so the delegate hears
  // nothing.
  if (anyActive == active_) return;
  active_ = anyActive;
  if (active_) {
    delegate_->applicationDidBecomeActive();
  } else {
    delegate_->applicationDidResignActive();
  }
}

}  // namespace lumo::platform::gtk

namespace lumo::platform {

// Makes a new application on each call, in spite of the name, and the caller owns it.
std::unique_ptr<Application> sharedApplication() { return std::make_unique<gtk::GtkShellApplication>(); }

}  // namespace lumo::platform
