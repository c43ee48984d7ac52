// Binds to: AppKit (NSApplication, NSApplicationDelegate, NSWindow), Foundation
// (NSFileManager, NSRunLoop, NSTimer), libdispatch (signal sources)
#import <AppKit/AppKit.h>
#include <dispatch/dispatch.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/cocoa/cocoa_about_panel.h"
#import "platform/cocoa/cocoa_menu_bar.h"
#include "platform/cocoa/cocoa_support.h"
#import "platform/cocoa/cocoa_web_view.h"
#import "platform/cocoa/cocoa_window.h"

// The application's delegate and the target of the menu items that name one:
// every callback goes on to the core's delegate unchanged.
@interface LWApplicationDelegate : NSObject <NSApplicationDelegate, LWMenuActions> {
  lumo::platform::ApplicationDelegate* _delegate;
}
- (instancetype)initWithDelegate:(lumo::platform::ApplicationDelegate*)delegate;
@end

@implementation LWApplicationDelegate

- (instancetype)initWithDelegate:(lumo::platform::ApplicationDelegate*)delegate {
  if ((self = [super init])) _delegate = delegate;
  return self;
}

- (void)applicationDidFinishLaunching:(NSNotification*)notification {
  _delegate->applicationDidFinishLaunching();
}

- (BOOL)applicationShouldTerminateAfterLastWindowClosed:(NSApplication*)sender {
  return _delegate->applicationShouldTerminateAfterLastWindowClosed() ? YES : NO;
}

- (NSApplicationTerminateReply)applicationShouldTerminate:(NSApplication*)sender {
  return _delegate->applicationShouldTerminate() == lumo::platform::TerminateReply::now ? NSTerminateNow
                                                                                        : NSTerminateLater;
}

// Restorable state is decoded securely; macOS 14 and later warn until this is said.
- (BOOL)applicationSupportsSecureRestorableState:(NSApplication*)app {
  return YES;
}

- (void)applicationDidResignActive:(NSNotification*)notification {
  _delegate->applicationDidResignActive();
}

- (void)applicationDidBecomeActive:(NSNotification*)notification {
  _delegate->applicationDidBecomeActive();
}

- (void)showAbout:(id)sender {
  _delegate->showAbout();
}

- (void)menuCmd:(id)sender {
  id word = [sender isKindOfClass:[NSMenuItem class]] ? [sender representedObject] : nil;
  _delegate->menuCmd(lumo::platform::cocoa::textOf(word));
}

- (void)reloadPage:(id)sender {
  _delegate->reloadPage();
}

@end

namespace lumo::platform::cocoa {
namespace {

class CocoaApplication final : public Application {
 public:
  CocoaApplication() : app_([NSApplication sharedApplication]) {
    // One window: no "Show Tab Bar" or tab items in the menus.
    [NSWindow setAllowsAutomaticWindowTabbing:NO];
    watchTerminationSignals();
  }

  void setDelegate(ApplicationDelegate& delegate) override {
    delegateObject_ = [[LWApplicationDelegate alloc] initWithDelegate:&delegate];
    [app_ setDelegate:delegateObject_];
  }

  void setRegularActivationPolicy() override { [app_ setActivationPolicy:NSApplicationActivationPolicyRegular]; }

  // AppKit ends the process itself once termination is granted, so this
  // returns only if the loop is stopped some other way.
  int run() override {
    @autoreleasepool {
      [app_ run];
    }
    return 0;
  }

  void installMainMenu(const menus::MenuBar& bar) override { installMenuBar(bar, delegateObject_); }

  std::unique_ptr<WebViewConfiguration> makeWebViewConfiguration() override {
    return std::make_unique<CocoaWebViewConfiguration>();
  }

  std::unique_ptr<WebView> makeWebView(std::unique_ptr<WebViewConfiguration> configuration) override {
    return std::make_unique<CocoaWebView>(static_cast<const CocoaWebViewConfiguration&>(*configuration));
  }

  std::unique_ptr<Window> makeWindow(const WindowLook& look) override { return std::make_unique<CocoaWindow>(look); }

  void activateIgnoringOtherApps() override { [app_ activateIgnoringOtherApps:YES]; }

  void showAboutPanel(const AboutPanel& panel) override { showStandardAboutPanel(panel.credits); }

  // Called from a main-queue block (a signal) or from inside WebKit's message
  // callback, terminate: would run AppKit's wait for our later reply nested
  // in that call, where the serial main queue runs nothing more: a page that
  // never answers would keep the process for ever. It starts from the run
  // loop instead.
  void terminate() override {
    runAfter(std::chrono::milliseconds(0), [app = app_] { [app terminate:nil]; });
  }

  void replyToApplicationShouldTerminate(bool shouldTerminate) override {
    [app_ replyToApplicationShouldTerminate:shouldTerminate ? YES : NO];
  }

  void endWithFailure(const std::string& reason) override {
    std::fprintf(stderr, "%s\n", reason.c_str());
    // Started from Finder or the Dock, the player would otherwise see the icon bounce and nothing else.
    NSAlert* alert = [[NSAlert alloc] init];
    [alert setAlertStyle:NSAlertStyleCritical];
    [alert setMessageText:[NSString stringWithUTF8String:reason.c_str()]];
    [alert addButtonWithTitle:@"Quit"];
    [app_ activateIgnoringOtherApps:YES];
    [alert runModal];
    std::exit(EXIT_FAILURE);
  }

  // A run-loop timer in the common modes fires inside AppKit's own loop that
  // waits for the reply to a later termination, where a block due on the
  // main queue would wait behind the block that started the termination.
  void runAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    NSTimer* timer = [NSTimer timerWithTimeInterval:std::chrono::duration<double>(delay).count()
                                            repeats:NO
                                              block:^(NSTimer*) {
                                                task();
                                              }];
    [[NSRunLoop mainRunLoop] addTimer:timer forMode:NSRunLoopCommonModes];
  }

  std::filesystem::path userDataFolder() override {
    NSFileManager* files = [NSFileManager defaultManager];
    NSURL* folder = [[files URLsForDirectory:NSApplicationSupportDirectory inDomains:NSUserDomainMask] firstObject];
    if (folder) return [[folder path] fileSystemRepresentation];
    return std::filesystem::path([[[files homeDirectoryForCurrentUser] path] fileSystemRepresentation]) / "Library" /
           "Application Support";
  }

 private:
  // A signal to end takes the quit road, with the quit-time save, as on Linux.
  void watchTerminationSignals() {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
      // The default action would end the process before the source saw the signal.
      std::signal(number, SIG_IGN);
      dispatch_source_t source = dispatch_source_create(DISPATCH_SOURCE_TYPE_SIGNAL, static_cast<uintptr_t>(number), 0,
                                                        dispatch_get_main_queue());
      dispatch_source_set_event_handler(source, ^{
        terminate();
      });
      dispatch_resume(source);
      signalSources_.push_back(source);
    }
  }

  NSApplication* app_;
  std::vector<dispatch_source_t> signalSources_;
  // The application holds its delegate weakly.
  LWApplicationDelegate* delegateObject_ = nil;
};

}  // namespace
}  // namespace lumo::platform::cocoa

namespace lumo::platform {

std::unique_ptr<Application> sharedApplication() { return std::make_unique<cocoa::CocoaApplication>(); }

}  // namespace lumo::platform
