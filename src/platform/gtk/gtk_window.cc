// Binds to: gtk4
#include "platform/gtk/gtk_window.h"

#include <string>

#include "platform/gtk/css_colour.h"
#include "platform/gtk/gtk_webkit_view.h"

namespace lumo::platform::gtk {
namespace {

constexpr const char* kWindowStyleClass = "lumo-main-window";

void addStyle(GtkWindow* window, const std::string& css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), static_cast<gssize>(css.size()));
  gtk_style_context_add_provider_for_display(gtk_widget_get_display(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(provider),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// The window colour under the page and behind the bar, so that no light theme
// colour shows anywhere.
void applyLook(GtkWindow* window, const WindowLook& look) {
  gtk_widget_add_css_class(GTK_WIDGET(window), kWindowStyleClass);
  const std::string css = std::string("window.") + kWindowStyleClass + ", window." + kWindowStyleClass +
                          " headerbar { background: " + cssColour(look.background) +
                          "; box-shadow: none; border: none; }";
  addStyle(window, css);
  if (look.darkAppearance) {
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  }
}

// A menu's popover keeps room for its scroll bar's slider even while the bar
// is hidden, which left an empty row under the View menu's one item.
void fitMenusToTheirItems(GtkWindow* window) {
  addStyle(window, "popover.menu scrollbar.vertical > range > trough > slider { min-height: 0; }");
}

// GTK's own inspector opens on Ctrl+Shift+I or Ctrl+Shift+D in any GTK
// window unless the user's settings turn that off: a player's key must not
// open a debugger over the game (GTK_DEBUG=interactive still opens it).
gboolean refuseToolkitInspector(GtkWindow* window, gboolean, gpointer) {
  g_signal_stop_emission_by_name(window, "enable-debugging");
  return TRUE;
}

// A bar with the menus (if any) and the window's buttons, and no drawn title.
GtkWidget* titleBar(GtkWidget* menus) {
  GtkWidget* bar = gtk_header_bar_new();
  gtk_header_bar_set_title_widget(GTK_HEADER_BAR(bar), gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
  if (menus) gtk_header_bar_pack_start(GTK_HEADER_BAR(bar), menus);
  return bar;
}

}  // namespace

GtkMainWindow::GtkMainWindow(GtkApplication* app, const WindowLook& look, GMenuModel* menuBar,
                             std::function<void()> onClose)
    : app_(app),
      window_(GTK_WINDOW(gtk_application_window_new(app))),
      menuBar_(menuBar ? gtk_popover_menu_bar_new_from_model(menuBar) : nullptr),
      onClose_(std::move(onClose)) {
  g_object_ref_sink(window_);
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), FALSE);
  gtk_window_set_title(window_, look.title.c_str());
  gtk_window_set_titlebar(window_, titleBar(menuBar_));
  gtk_window_set_default_size(window_, look.contentWidth, look.contentHeight);
  gtk_widget_set_size_request(GTK_WIDGET(window_), look.minWidth, look.minHeight);
  gtk_window_set_resizable(window_, look.resizable);
  gtk_window_set_deletable(window_, look.closable);
  applyLook(window_, look);
  fitMenusToTheirItems(window_);
  g_signal_connect(window_, "close-request", G_CALLBACK(onCloseRequest), this);
  g_signal_connect(window_, "enable-debugging", G_CALLBACK(refuseToolkitInspector), nullptr);
  // The process ends without taking the window apart: store its frame first.
  g_signal_connect(app_, "shutdown", G_CALLBACK(onShutdown), this);
}

GtkMainWindow::~GtkMainWindow() {
  g_signal_handlers_disconnect_by_data(app_, this);
  menuKeysReturn_.reset();
  frameStore_.reset();
  gtk_window_destroy(window_);
  g_object_unref(window_);
}

void GtkMainWindow::setContent(WebView& web) {
  GtkWidget* view = static_cast<GtkWebKitView&>(web).widget();
  gtk_window_set_child(window_, view);
  // Keys go to the game from the start, not after a first click, and after every menu.
  gtk_window_set_focus(window_, view);
  if (menuBar_) menuKeysReturn_ = std::make_unique<MenuKeysReturn>(menuBar_, view);
}

// GTK 4 leaves placement to the window manager, which centres new windows.
void GtkMainWindow::center() {}

void GtkMainWindow::setFrameAutosaveName(const std::string& name) {
  frameStore_ = std::make_unique<WindowFrameStore>(window_, name);
}

void GtkMainWindow::showAndMakeKey() { gtk_window_present(window_); }

void GtkMainWindow::onShutdown(GApplication*, gpointer data) {
  auto* self = static_cast<GtkMainWindow*>(data);
  if (self->frameStore_) self->frameStore_->storePending();
}

gboolean GtkMainWindow::onCloseRequest(GtkWindow* window, gpointer data) {
  auto* self = static_cast<GtkMainWindow*>(data);
  // Closing ends the game, so the frame as the player left it is the one to keep.
  if (self->frameStore_) self->frameStore_->storeAndStop();
  gtk_widget_set_visible(GTK_WIDGET(window), FALSE);
  self->onClose_();
  return TRUE;
}

}  // namespace lumo::platform::gtk
