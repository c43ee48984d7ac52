// Binds to: AppKit (NSWindow, NSView, NSEvent, NSUserDefaults, NSAppearance, NSColor)
#import "platform/cocoa/cocoa_window.h"

#include "platform/cocoa/cocoa_support.h"
#import "platform/cocoa/cocoa_web_view.h"
#include "platform/cocoa/title_bar_rules.h"

// Holds the web view. A key the page leaves unhandled comes back up the
// responder chain to here; a plain one ends silently instead of in the
// window's alert sound, a Command chord goes on as usual.
@interface LWGameContentView : NSView
@end

@implementation LWGameContentView

- (void)keyDown:(NSEvent*)event {
  if (([event modifierFlags] & NSEventModifierFlagCommand) != 0) [super keyDown:event];
}

@end

// Lies over the page where the transparent title bar is: the web view would
// take the mouse there, so this strip moves and zooms the window in its place.
@interface LWTitleStripView : NSView
@end

@implementation LWTitleStripView

- (BOOL)acceptsFirstMouse:(NSEvent*)event {
  return YES;
}

// The window is moved here, in mouseDown:, and nowhere else.
- (BOOL)mouseDownCanMoveWindow {
  return NO;
}

// Full screen has no title bar: the page gets the mouse there.
- (NSView*)hitTest:(NSPoint)point {
  return ([[self window] styleMask] & NSWindowStyleMaskFullScreen) != 0 ? nil : [super hitTest:point];
}

- (void)mouseDown:(NSEvent*)event {
  NSWindow* window = [self window];
  if ([event clickCount] < 2) {
    [window performWindowDragWithEvent:event];
    return;
  }
  NSUserDefaults* defaults = [NSUserDefaults standardUserDefaults];
  using lumo::platform::cocoa::DoubleClickAction;
  switch (lumo::platform::cocoa::titleBarDoubleClick(
      lumo::platform::cocoa::textOf([defaults objectForKey:@"AppleActionOnDoubleClick"]),
      [defaults boolForKey:@"AppleMiniaturizeOnDoubleClick"])) {
    case DoubleClickAction::zoom: [window performZoom:nil]; break;
    case DoubleClickAction::minimise: [window performMiniaturize:nil]; break;
    case DoubleClickAction::none: break;
  }
}

@end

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
  // Closing then only hides it: this object stays its one owner, whatever
  // closes it before it is shown.
  [window_ setReleasedWhenClosed:NO];
}

void CocoaWindow::setContent(WebView& web) {
  NSView* content = [[LWGameContentView alloc] initWithFrame:[[window_ contentView] frame]];
  const NSRect whole = [content bounds];
  page_ = static_cast<CocoaWebView&>(web).view();
  [page_ setFrame:whole];
  [page_ setAutoresizingMask:NSViewWidthSizable | NSViewHeightSizable];
  [content addSubview:page_];
  // With a full-size content view the title bar covers the top of the content.
  const CGFloat covered = NSMaxY(whole) - NSMaxY([window_ contentLayoutRect]);
  if (covered > 0) {
    NSView* strip =
        [[LWTitleStripView alloc] initWithFrame:NSMakeRect(0, NSMaxY(whole) - covered, NSWidth(whole), covered)];
    [strip setAutoresizingMask:NSViewWidthSizable | NSViewMinYMargin];
    [content addSubview:strip];
  }
  [window_ setContentView:content];
}

void CocoaWindow::center() { [window_ center]; }

void CocoaWindow::setFrameAutosaveName(const std::string& name) { [window_ setFrameAutosaveName:toNSString(name)]; }

void CocoaWindow::showAndMakeKey() {
  [window_ makeKeyAndOrderFront:nil];
  // Keys go to the page from the start, not only after a first click.
  [window_ makeFirstResponder:page_];
}

}  // namespace lumo::platform::cocoa
