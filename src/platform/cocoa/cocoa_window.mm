// Binds to: AppKit (NSWindow, NSAppearance, NSColor)
#import "platform/cocoa/cocoa_window.h"

#import "platform/cocoa/cocoa_web_view.h"
#include "platform/cocoa/cocoa_support.h"

namespace lumo::platform::cocoa {
namespace {

NSWindowStyleMask styleMaskFor(const WindowLook& look) {
  NSWindowStyleMask mask = NSWindowStyleMaskTitled;
  if (look.closable) mask |= NSWindowStyleMaskClosable;
  if (look.miniaturizable) mask |= NSWindowStyleMaskMiniaturizable;
  if (look.resizable) mask |= NSWindowStyleMaskResizable;
  if (look.fullSizeContent) mask |= NSWindowStyleMaskFullSizeContentView;
  return mask;
}

}  // namespace

CocoaWindow::CocoaWindow(const WindowLook& look)
    : window_([[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, look.contentWidth, look.contentHeight)
                                          styleMask:styleMaskFor(look)
                                            backing:NSBackingStoreBuffered
                                              defer:NO]) {
  [window_ setTitle:toNSString(look.title)];
  [window_ setTitlebarAppearsTransparent:look.titlebarTransparent ? YES : NO];
  [window_ setTitleVisibility:look.titleHidden ? NSWindowTitleHidden : NSWindowTitleVisible];
  if (look.darkAppearance) [window_ setAppearance:[NSAppearance appearanceNamed:NSAppearanceNameDarkAqua]];
  [window_ setBackgroundColor:[NSColor colorWithRed:look.background.red
                                              green:look.background.green
                                               blue:look.background.blue
                                              alpha:look.background.alpha]];
  [window_ setMinSize:NSMakeSize(look.minWidth, look.minHeight)];
  NSWindowCollectionBehavior behavior = NSWindowCollectionBehaviorDefault;
  if (look.fullScreenPrimary) behavior = NSWindowCollectionBehaviorFullScreenPrimary;
  [window_ setCollectionBehavior:behavior];
}

void CocoaWindow::setContent(WebView& web) { [window_ setContentView:static_cast<CocoaWebView&>(web).view()]; }

void CocoaWindow::center() { [window_ center]; }

void CocoaWindow::setFrameAutosaveName(const std::string& name) { [window_ setFrameAutosaveName:toNSString(name)]; }

void CocoaWindow::showAndMakeKey() {
  // Closing then only hides it: this object stays its one owner.
  [window_ setReleasedWhenClosed:NO];
  [window_ makeKeyAndOrderFront:nil];
}

}  // namespace lumo::platform::cocoa
