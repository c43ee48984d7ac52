// Binds to: the relocatable install tree (bin/ beside share/lumo-wards/)
#include <system_error>

#include "platform/backend.h"
#include "platform/gtk/install_tree.h"
#include "platform/gtk/plist_info.h"

namespace lumo::platform {

const std::string_view kDesktopName = "linux";
// Must stay relative: joining a path that starts with a slash would discard the prefix.
const std::string_view kResourcesInApp = "share/lumo-wards";

namespace {

class InstallTreeBundle final : public Bundle {
 public:
  InstallTreeBundle() {
    const auto prefix = gtk::installPrefix();
    if (!prefix) return;
    auto resources = *prefix / kResourcesInApp;
    std::error_code ec;
    // With an error_code a folder that cannot be examined counts as absent instead of throwing,
    // and resources_ stays empty.
    if (std::filesystem::is_directory(resources, ec)) resources_ = std::move(resources);
  }

  std::optional<std::filesystem::path> resourceFolder() const override { return resources_; }

  InfoValue infoValue(const std::string& key) const override {
    // Without a resource folder each key gets a default InfoValue, and no file is looked for.
    if (!resources_) return {};
    return gtk::readInfoValue(*resources_ / "Info.plist", key);
  }

 private:
  std::optional<std::filesystem::path> resources_;
};

}  // namespace

std::unique_ptr<Bundle> mainBundle() { return std::make_unique<InstallTreeBundle>(); }

}  // namespace lumo::platform
