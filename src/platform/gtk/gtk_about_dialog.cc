// Binds to: gtk4 (GtkAboutDialog)
#include "platform/gtk/gtk_about_dialog.h"

#include <string>

namespace lumo::platform::gtk {
namespace {

// Must match the class in installCreditsStyle's selector, or the small font no longer reaches the
// label.
constexpr const char* kCreditsStyleClass = "lumo-credits";

// The credits go in as the dialog's comments; find that label to make it small and dimmed.
GtkWidget* labelShowing(GtkWidget* root, const char* text) {
  // Compares the whole text and searches depth first, so the first label in tree order that shows
  // exactly this text wins.
  if (GTK_IS_LABEL(root) && g_strcmp0(gtk_label_get_text(GTK_LABEL(root)), text) == 0) return root;
  for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
    if (GtkWidget* found = labelShowing(child, text)) return found;
  }
  return nullptr;
}

void installCreditsStyle() {
  // The style applies to the whole display, so one provider serves each later showing of the
  // dialog.
  static bool installed = false;
  if (installed) return;
  installed = true;
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, "label.lumo-credits { font-size: 11px; }", -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The display keeps its own reference to the provider, so ours can go.
  g_object_unref(css);
}

void styleCredits(GtkWindow* dialog, const std::string& credits) {
  installCreditsStyle();
  // If no label shows the credits, the dialog still opens, just without the styling.
  if (GtkWidget* label = labelShowing(GTK_WIDGET(dialog), credits.c_str())) {
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    gtk_widget_add_css_class(label, kCreditsStyleClass);
    gtk_widget_add_css_class(label, "dim-label");
  }
}

}  // namespace

GtkWindow* presentAboutDialog(GtkWindow* dialog, GtkWindow* parent, const char* iconName, const AboutPanel& panel) {
  if (!dialog) {
    dialog = GTK_WINDOW(gtk_about_dialog_new());
    // Closing only hides the dialog, so the pointer the caller keeps stays good for the next call.
    gtk_window_set_hide_on_close(dialog, TRUE);
    gtk_about_dialog_set_logo_icon_name(GTK_ABOUT_DIALOG(dialog), iconName);
  }
  gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(dialog), panel.name.c_str());
  gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(dialog), panel.version.c_str());
  // Set again on each call, as another window may be the active one by now; null leaves the dialog
  // without a parent.
  gtk_window_set_transient_for(dialog, parent);
  gtk_about_dialog_set_comments(GTK_ABOUT_DIALOG(dialog), panel.credits.c_str());
  // Has to follow the line that sets the comments, since the label is found by the text it shows.
  styleCredits(dialog, panel.credits);
  gtk_window_present(dialog);
  return dialog;
}

}  // namespace lumo::platform::gtk
