// Binds to: AppKit
// Must not compile: the check expects this file to be rejected, proving that a
// backend override out of step with the seam is an error, not a warning.
#import <AppKit/AppKit.h>

#include "platform/window.h"

namespace {

class DriftedWindow final : public lumo::platform::Window {
 public:
  void setContent(lumo::platform::WebView&) override {}
  void center() override {}
  void setFrameAutosaveName(NSString* name) override { (void)name; }
  void showAndMakeKey() override {}
};

}  // namespace
