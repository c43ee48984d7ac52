// Binds to: gtk4 (GMenuModel, application actions and accelerators)
#include "platform/gtk/gtk_menu_bar.h"

#include <string>

#include "platform/gtk/gtk_webkit_view.h"
#include "platform/gtk/linux_menu_rules.h"

namespace lumo::platform::gtk {
namespace {

// Both pointers are borrowed and copied into every action's binding, so the application and the
// delegate must stay alive as long as the actions on `app` can fire.
struct Receivers {
  GtkApplication* app;
  Application* application;
  ApplicationDelegate* delegate;
};

// Null marks the actions without a Linux meaning. linuxSections() drops those items before the
// constructor binds any, so addAction() and detailedActionName() can use the name unchecked; a new
// action needs a name here or must be dropped there too.
const char* actionName(menus::Action action) {
  using menus::Action;
  switch (action) {
    case Action::showAbout: return "about";
    case Action::menuCmd: return "menu-cmd";
    case Action::terminate: return "quit";
    case Action::toggleFullScreen: return "toggle-fullscreen";
    case Action::performMiniaturize: return "minimize";
    case Action::performZoom: return "zoom";
    case Action::performClose: return "close";
    case Action::reloadPage: return "reload-page";
    case Action::showWebInspector: return "web-inspector";
    case Action::hide:
    case Action::hideOtherApplications:
    case Action::unhideAllApplications: break;
  }
  return nullptr;
}

GtkWindow* activeWindow(const Receivers& to) { return gtk_application_get_active_window(to.app); }

// The window is looked up when the action fires, not when it is registered, so a choice lands on
// whichever window is active then. With none active, the window actions do nothing.
void perform(menus::Action action, GVariant* parameter, const Receivers& to) {
  using menus::Action;
  GtkWindow* window = activeWindow(to);
  switch (action) {
    case Action::showAbout: return to.delegate->showAbout();
    // addAction() declares a string parameter for this action alone, which is why the variant can
    // be read here without a check.
    case Action::menuCmd: return to.delegate->menuCmd(std::string(g_variant_get_string(parameter, nullptr)));
    case Action::terminate: return to.application->terminate();
    case Action::toggleFullScreen:
      if (window) gtk_window_is_fullscreen(window) ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
      return;
    case Action::performMiniaturize:
      if (window) gtk_window_minimize(window);
      return;
    case Action::performZoom:
      if (window) gtk_window_is_maximized(window) ? gtk_window_unmaximize(window) : gtk_window_maximize(window);
      return;
    case Action::performClose:
      if (window) gtk_window_close(window);
      return;
    case Action::reloadPage: return to.delegate->reloadPage();
    case Action::showWebInspector:
      if (window) showWebInspectorIn(window);
      return;
    case Action::hide:
    case Action::hideOtherApplications:
    case Action::unhideAllApplications: return;
  }
}

// What one "activate" handler needs. It lives on the heap because the signal outlasts addAction(),
// and the closure's destroy callback deletes it.
struct ActionBinding {
  menus::Action action;
  Receivers to;
};

void addAction(const menus::MenuItem& item, const Receivers& to) {
  const char* name = actionName(item.action);
  // All menuCmd items share the one "menu-cmd" action and differ only in their parameter, so just
  // the first of them registers it.
  if (g_action_map_lookup_action(G_ACTION_MAP(to.app), name)) return;
  const GVariantType* parameter = item.action == menus::Action::menuCmd ? G_VARIANT_TYPE_STRING : nullptr;
  GSimpleAction* action = g_simple_action_new(name, parameter);
  g_signal_connect_data(
      action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* value, gpointer data) {
        const auto* binding = static_cast<ActionBinding*>(data);
        perform(binding->action, value, binding->to);
      }),
      new ActionBinding{item.action, to}, [](gpointer data, GClosure*) { delete static_cast<ActionBinding*>(data); },
      GConnectFlags{});
  g_action_map_add_action(G_ACTION_MAP(to.app), G_ACTION(action));
  // The action map holds its own reference by now.
  g_object_unref(action);
}

// A menuCmd item carries its command word as the action's target: the word save gives
// app.menu-cmd('save'). Printing it as a variant adds the quotes and escapes that GTK's action
// parser expects.
std::string detailedActionName(const menus::MenuItem& item) {
  std::string name = "app.";
  name += actionName(item.action);
  if (item.action == menus::Action::menuCmd) {
    gchar* word = g_variant_print(g_variant_new_string(item.commandWord.value_or("").c_str()), FALSE);
    name.append("(").append(word).append(")");
    g_free(word);
  }
  return name;
}

GMenuItem* menuItem(const menus::MenuItem& item, bool windowIsFullScreen) {
  return g_menu_item_new(linuxTitle(item, windowIsFullScreen).c_str(), detailedActionName(item).c_str());
}

void bindAction(const menus::MenuItem& item, const Receivers& to) {
  addAction(item, to);
  // The keys are bound to the detailed name, target included, so two menuCmd items can have
  // different accelerators. GTK reads the array up to its null end.
  if (const auto accelerator = linuxAccelerator(item)) {
    const char* accelerators[] = {accelerator->c_str(), nullptr};
    gtk_application_set_accels_for_action(to.app, detailedActionName(item).c_str(), accelerators);
  }
}

}  // namespace

GtkMenuBar::GtkMenuBar(GtkApplication* app, const menus::MenuBar& bar, Application& application,
                       ApplicationDelegate& delegate) {
  const Receivers to{app, &application, &delegate};
  GMenu* main = g_menu_new();
  for (const auto& menu : bar.menus) {
    GMenu* submenu = g_menu_new();
    for (const auto& items : linuxSections(menu)) {
      GMenu* section = g_menu_new();
      for (const auto& item : items) {
        bindAction(item, to);
        if (item.action == menus::Action::toggleFullScreen) {
          // The count before the append is the index the item is about to get: with two entries
          // already in the section it is 2.
          fullScreenItems_.push_back({section, g_menu_model_get_n_items(G_MENU_MODEL(section)), item});
        }
        GMenuItem* entry = menuItem(item, false);
        g_menu_append_item(section, entry);
        g_object_unref(entry);
      }
      g_menu_append_section(submenu, nullptr, G_MENU_MODEL(section));
      // The parent menu now keeps the section alive, so the pointer stored in fullScreenItems_
      // stays good for as long as model_ does.
      g_object_unref(section);
    }
    g_menu_append_submenu(main, menu.title.c_str(), G_MENU_MODEL(submenu));
    g_object_unref(submenu);
  }
  // Takes over the reference from g_menu_new(), which the destructor gives back.
  model_ = G_MENU_MODEL(main);
}

GtkMenuBar::~GtkMenuBar() { g_object_unref(model_); }

void GtkMenuBar::showFullScreen(bool windowIsFullScreen) {
  // A menu model's items cannot change in place: swap in a retitled one.
  for (const auto& placed : fullScreenItems_) {
    GMenuItem* entry = menuItem(placed.item, windowIsFullScreen);
    // Removing and inserting at the same index leaves the other entries where they were, so the
    // stored positions hold for the next change.
    g_menu_remove(placed.section, placed.position);
    g_menu_insert_item(placed.section, placed.position, entry);
    g_object_unref(entry);
  }
}

}  // namespace lumo::platform::gtk
