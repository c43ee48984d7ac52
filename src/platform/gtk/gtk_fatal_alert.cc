// Binds to: gtk4
#include "platform/gtk/gtk_fatal_alert.h"

namespace lumo::platform::gtk {
namespace {

constexpr int kMargin = 24;
constexpr int kReasonWidthInCharacters = 44;

}  // namespace

// The alert is built by hand: the toolkit's own alert dialog is newer than
// the oldest GTK the game runs on, and its message dialog is deprecated.
bool showFatalAlert(GtkApplication* app, GtkWindow* parent, const std::string& reason,
                    std::function<void()> dismissed) {
  if (!gdk_display_get_default()) return false;
  GtkWindow* alert = GTK_WINDOW(gtk_window_new());
  gtk_window_set_application(alert, app);
  // The reason names the window for window lists and tests, as the bar draws no title.
  gtk_window_set_title(alert, reason.c_str());
  GtkWidget* bar = gtk_header_bar_new();
  gtk_header_bar_set_title_widget(GTK_HEADER_BAR(bar), gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
  gtk_window_set_titlebar(alert, bar);
  gtk_window_set_modal(alert, TRUE);
  gtk_window_set_resizable(alert, FALSE);
  if (parent) gtk_window_set_transient_for(alert, parent);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
  gtk_widget_set_margin_top(box, kMargin);
  gtk_widget_set_margin_bottom(box, kMargin);
  gtk_widget_set_margin_start(box, kMargin);
  gtk_widget_set_margin_end(box, kMargin);
  GtkWidget* text = gtk_label_new(reason.c_str());
  gtk_label_set_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), kReasonWidthInCharacters);
  gtk_label_set_selectable(GTK_LABEL(text), TRUE);
  gtk_box_append(GTK_BOX(box), text);
  GtkWidget* quit = gtk_button_new_with_mnemonic("_Quit");
  gtk_widget_set_halign(quit, GTK_ALIGN_END);
  gtk_widget_add_css_class(quit, "suggested-action");
  gtk_box_append(GTK_BOX(box), quit);
  gtk_window_set_child(alert, box);
  gtk_window_set_default_widget(alert, quit);
  // Enter dismisses it at once, with no click needed.
  gtk_window_set_focus(alert, quit);

  g_signal_connect_swapped(quit, "clicked", G_CALLBACK(gtk_window_destroy), alert);
  g_signal_connect_data(
      alert, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer done) { (*static_cast<std::function<void()>*>(done))(); }),
      new std::function<void()>(std::move(dismissed)),
      [](gpointer done, GClosure*) { delete static_cast<std::function<void()>*>(done); }, GConnectFlags{});
  gtk_window_present(alert);
  return true;
}

}  // namespace lumo::platform::gtk
