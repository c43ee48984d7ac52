#pragma once
// For the syntax check on Linux only, read before each backend file: the
// AppKit and Foundation names of current macOS that GNUstep's headers lack,
// declared from the public documentation. A Mac build has them all.

#import <AppKit/AppKit.h>

typedef NSString* NSAboutPanelOptionKey;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionCredits;

typedef NS_ENUM(NSInteger, NSWindowTitleVisibility) {
  NSWindowTitleVisible = 0,
  NSWindowTitleHidden = 1,
};

static const NSEventModifierFlags NSEventModifierFlagCommand = 1 << 20;
static const NSAlertStyle NSAlertStyleCritical = 2;

@interface NSWindow (LumoCheckCurrentAppKit)
+ (void)setAllowsAutomaticWindowTabbing:(BOOL)allowsAutomaticWindowTabbing;
@property(readonly) NSRect contentLayoutRect;
- (void)performWindowDragWithEvent:(NSEvent*)event;
@property BOOL titlebarAppearsTransparent;
@property NSWindowTitleVisibility titleVisibility;
@property(strong) NSAppearance* appearance;
- (void)toggleFullScreen:(id)sender;
@end

@interface NSView (LumoCheckCurrentAppKit)
- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event;
@end

@interface NSMenu (LumoCheckCurrentAppKit)
- (void)removeAllItems;
@end

@interface NSApplication (LumoCheckCurrentAppKit)
- (BOOL)setActivationPolicy:(NSApplicationActivationPolicy)activationPolicy;
@end

@interface NSFileManager (LumoCheckCurrentFoundation)
- (NSArray*)URLsForDirectory:(NSSearchPathDirectory)directory inDomains:(NSSearchPathDomainMask)domainMask;
@property(readonly, copy) NSURL* homeDirectoryForCurrentUser;
@end
