#include <cstdlib>

#include "app/app_delegate.h"
#include "app/app_identity.h"
#include "platform/backend.h"

int main() {
  using namespace lumo;
  const auto bundle = platform::mainBundle();
  const app::AppIdentity identity{std::string(app::kAppName),
                                  app::appVersionFrom(bundle->infoValue(std::string(app::kVersionKey))),
                                  std::string(platform::kDesktopName), std::string(platform::kResourcesInApp)};
  const auto application = platform::sharedApplication();
  // Lives until the process ends; the application only refers to it.
  app::AppDelegate delegate(*application, *bundle, identity);
  application->setDelegate(delegate);
  application->setRegularActivationPolicy();
  // Once the loop is over the last save is on disk: end here rather than
  // take the window and the web engine apart piece by piece first.
  std::exit(application->run());
}
