// Binds to: Foundation (NSBundle)
#import <Foundation/Foundation.h>

#include "platform/backend.h"
#include "platform/cocoa/cocoa_support.h"

namespace lumo::platform {
namespace {

class MainBundle final : public Bundle {
 public:
  std::optional<std::filesystem::path> resourceFolder() const override {
    NSURL* resources = [[NSBundle mainBundle] resourceURL];
    if (!resources) return std::nullopt;
    return std::filesystem::path([[resources path] fileSystemRepresentation]);
  }

  InfoValue infoValue(const std::string& key) const override {
    id value = [[NSBundle mainBundle] objectForInfoDictionaryKey:cocoa::toNSString(key)];
    if (!value) return {};
    if (auto text = cocoa::textOf(value)) return {InfoValue::Kind::text, std::move(*text)};
    return {InfoValue::Kind::other, {}};
  }
};

}  // namespace

const std::string_view kDesktopName = "mac";
const std::string_view kResourcesInApp = "Contents/Resources";

std::unique_ptr<Bundle> mainBundle() { return std::make_unique<MainBundle>(); }

}  // namespace lumo::platform
