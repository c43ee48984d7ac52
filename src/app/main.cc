#include <cstdio>
#include <cstdlib>

#include "app/app_delegate.h"
#include "app/app_identity.h"
#include "app/launch_options.h"
#include "platform/backend.h"

// Set by the build type: development builds (Debug) have the developer tools,
// a player's build (Release) has none of them.
inline constexpr bool kDevelopmentBuild = LUMO_DEVELOPER_TOOLS;

int main(int argc, char** argv) {
  using namespace lumo;
  const auto choice = app::launchOptionsFrom({argv + (argc > 0 ? 1 : 0), argv + argc}, kDevelopmentBuild);
  if (!choice.options) {
    std::fprintf(stderr, "%s\n", choice.refusal.c_str());
    return 2;
  }
  const auto bundle = platform::mainBundle();
  const app::AppIdentity identity{std::string(app::kAppName),
                                  app::appVersionFrom(bundle->infoValue(std::string(app::kVersionKey))),
                                  std::string(platform::kDesktopName), std::string(platform::kResourcesInApp)};
  const auto application = platform::sharedApplication();
  // Lives until the process ends; the application only refers to it.
  app::AppDelegate delegate(*application, *bundle, identity, *choice.options);
  application->setDelegate(delegate);
  application->setRegularActivationPolicy();
  // Once the loop is over the last save is on disk: end here rather than
  // take the window and the web engine apart piece by piece first.
  std::exit(application->run());
}
