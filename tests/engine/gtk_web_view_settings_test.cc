// The GTK backend's web view, made in this process as the launch makes it,
// read back from the engine's own settings object.
#include <gtest/gtest.h>

#include "platform/gtk/gtk_webkit_view.h"

namespace lumo::platform::gtk {
namespace {

bool developerExtras(const GtkWebKitView& view) {
  return webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view.widget())));
}

std::unique_ptr<GtkWebKitView> playersView() {
  auto configuration = std::make_unique<GtkWebViewConfiguration>();
  configuration->setMediaPlaysWithoutUserAction();
  configuration->disableSelfStartedConnections();
  auto view = std::make_unique<GtkWebKitView>(std::move(configuration));
  view->disableOwnBackground();
  view->disableMagnification();
  view->disableBackForwardGestures();
  return view;
}

TEST(GtkWebViewSettings, OnlyTheDeveloperToolsTurnOnTheEnginesDeveloperExtras) {
  gtk_init();
  const auto players = playersView();
  EXPECT_FALSE(developerExtras(*players));
  const auto makers = playersView();
  makers->enableDeveloperTools();
  EXPECT_TRUE(developerExtras(*makers));
  EXPECT_FALSE(developerExtras(*players)) << "the two views share a settings object";
}

}  // namespace
}  // namespace lumo::platform::gtk
