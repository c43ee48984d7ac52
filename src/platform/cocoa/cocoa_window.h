/*
 * Puts the core's Window on top of an NSWindow: the look comes in at construction, and strong
 * members keep window and page alive.
 */
#pragma once
// Binds to: AppKit (NSWindow)

#import <AppKit/AppKit.h>

#include "platform/window.h"

namespace lumo::platform::cocoa {

class CocoaWindow final : public Window {
 public:
  explicit CocoaWindow(const WindowLook& look);

  void setContent(WebView& web) override;
  void center() override;
  void setFrameAutosaveName(const std::string& name) override;
  void showAndMakeKey() override;

 private:
  NSWindow* window_;
  NSView* page_ = nil;
};

}  // namespace lumo::platform::cocoa
