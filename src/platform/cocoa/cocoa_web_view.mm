// Binds to: WebKit (WKWebView, WKWebViewConfiguration, WKUserScript, WKScriptMessageHandler, WKNavigationDelegate,
// WKContentRuleListStore)
#import "platform/cocoa/cocoa_web_view.h"

#include <utility>

#import "platform/cocoa/cocoa_scheme_handler.h"
#include "platform/cocoa/cocoa_support.h"

// The game's web view: a right click in the page offers nothing.
@interface GameView : WKWebView
@end

@implementation GameView

- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event {
  [menu removeAllItems];
}

@end

@interface LWScriptMessageReceiver : NSObject <WKScriptMessageHandler> {
  lumo::platform::ScriptMessageHandler* _handler;
}
- (instancetype)initWithHandler:(lumo::platform::ScriptMessageHandler*)handler;
@end

@implementation LWScriptMessageReceiver

- (instancetype)initWithHandler:(lumo::platform::ScriptMessageHandler*)handler {
  if ((self = [super init])) _handler = handler;
  return self;
}

- (void)userContentController:(WKUserContentController*)userContentController
      didReceiveScriptMessage:(WKScriptMessage*)message {
  using lumo::platform::cocoa::textOf;
  id body = [message body];
  if (![body isKindOfClass:[NSDictionary class]]) return _handler->didReceiveScriptMessage({});
  NSDictionary* entries = body;
  _handler->didReceiveScriptMessage(
      {true, textOf([entries objectForKey:@"op"]), textOf([entries objectForKey:@"data"])});
}

@end

@interface LWNavigationReceiver : NSObject <WKNavigationDelegate> {
  lumo::platform::NavigationDelegate* _delegate;
}
- (instancetype)initWithDelegate:(lumo::platform::NavigationDelegate*)delegate;
@end

@implementation LWNavigationReceiver

- (instancetype)initWithDelegate:(lumo::platform::NavigationDelegate*)delegate {
  if ((self = [super init])) _delegate = delegate;
  return self;
}

- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationAction:(WKNavigationAction*)navigationAction
                    decisionHandler:(void (^)(WKNavigationActionPolicy))decisionHandler {
  NSURL* url = [[navigationAction request] URL];
  const bool allowed =
      _delegate->decidePolicy(url ? std::optional(lumo::platform::cocoa::toUtf8([url absoluteString])) : std::nullopt);
  decisionHandler(allowed ? WKNavigationActionPolicyAllow : WKNavigationActionPolicyCancel);
}

- (void)webViewWebContentProcessDidTerminate:(WKWebView*)webView {
  _delegate->webContentProcessDidTerminate();
}

@end

namespace lumo::platform::cocoa {
namespace {

WKUserScript* documentStartScript(const std::string& source) {
  return [[WKUserScript alloc] initWithSource:toNSString(source)
                                injectionTime:WKUserScriptInjectionTimeAtDocumentStart
                             forMainFrameOnly:YES];
}

}  // namespace

CocoaWebViewConfiguration::CocoaWebViewConfiguration() : configuration_([[WKWebViewConfiguration alloc] init]) {}

void CocoaWebViewConfiguration::setSchemeHandler(const std::string& scheme, std::unique_ptr<SchemeHandler> handler) {
  [configuration_ setURLSchemeHandler:[[LWSchemeHandler alloc] initWithHandler:std::move(handler)]
                         forURLScheme:toNSString(scheme)];
}

void CocoaWebViewConfiguration::setMediaPlaysWithoutUserAction() {
  [configuration_ setMediaTypesRequiringUserActionForPlayback:WKAudiovisualMediaTypeNone];
}

void CocoaWebViewConfiguration::addUserScript(const std::string& source) {
  [[configuration_ userContentController] addUserScript:documentStartScript(source)];
}

void CocoaWebViewConfiguration::addScriptMessageHandler(const std::string& name, ScriptMessageHandler& handler) {
  [[configuration_ userContentController]
      addScriptMessageHandler:[[LWScriptMessageReceiver alloc] initWithHandler:&handler]
                         name:toNSString(name)];
}

namespace {

using FoundRuleList = void (^)(WKContentRuleList* ruleList);

// Into a folder of this launch's own, removed once the list is in memory.
void compileInPrivateFolder(NSString* identifier, NSString* encoded, FoundRuleList found) {
  NSFileManager* files = [NSFileManager defaultManager];
  NSURL* folder =
      [NSURL fileURLWithPath:[NSTemporaryDirectory()
                                 stringByAppendingPathComponent:[@"lumo-wards-rules-"
                                                                    stringByAppendingString:[[NSUUID UUID] UUIDString]]]
                 isDirectory:YES];
  [files createDirectoryAtURL:folder withIntermediateDirectories:YES attributes:nil error:nullptr];
  [[WKContentRuleListStore storeWithURL:folder]
      compileContentRuleListForIdentifier:identifier
                   encodedContentRuleList:encoded
                        completionHandler:^(WKContentRuleList* ruleList, NSError*) {
                          [files removeItemAtURL:folder error:nullptr];
                          found(ruleList);
                        }];
}

}  // namespace

// The compiled list is kept in WebKit's default store (the app's own caches)
// under a name that changes with its rules, so a launch looks it up rather
// than compiling. Missing or unreadable there, it is compiled into that store
// again; a store that cannot take it leaves a compile of this launch's own.
void CocoaWebViewConfiguration::addContentRuleList(const std::string& name, const std::string& source,
                                                   std::function<void(bool added)> done) {
  WKUserContentController* userContent = [configuration_ userContentController];
  NSString* identifier = toNSString(name);
  NSString* encoded = toNSString(source);
  FoundRuleList found = ^(WKContentRuleList* ruleList) {
    if (ruleList) [userContent addContentRuleList:ruleList];
    done(ruleList != nil);
  };
  WKContentRuleListStore* cache = [WKContentRuleListStore defaultStore];
  [cache lookUpContentRuleListForIdentifier:identifier
                          completionHandler:^(WKContentRuleList* cached, NSError*) {
                            if (cached) return found(cached);
                            [cache compileContentRuleListForIdentifier:identifier
                                                encodedContentRuleList:encoded
                                                     completionHandler:^(WKContentRuleList* compiled, NSError*) {
                                                       if (compiled) return found(compiled);
                                                       compileInPrivateFolder(identifier, encoded, found);
                                                     }];
                          }];
}

// WebKit on macOS has no public switch for name prefetching, link auditing,
// WebRTC or capture; its one connection of its own with a switch is the
// fraudulent-site lookup.
void CocoaWebViewConfiguration::disableSelfStartedConnections() {
  [[configuration_ preferences] setFraudulentWebsiteWarningEnabled:NO];
}

CocoaWebView::CocoaWebView(const CocoaWebViewConfiguration& configuration)
    : view_([[GameView alloc] initWithFrame:NSZeroRect configuration:configuration.configuration()]) {}

NSView* CocoaWebView::view() const { return view_; }

void CocoaWebView::setNavigationDelegate(NavigationDelegate& delegate) {
  navigation_ = [[LWNavigationReceiver alloc] initWithDelegate:&delegate];
  [view_ setNavigationDelegate:navigation_];
}

// Not public API, but the one switch the view has for it: where the page
// draws nothing, the window's colour shows. A WebKit without the key keeps
// its own background instead of ending the launch half-way.
void CocoaWebView::disableOwnBackground() {
  @try {
    [view_ setValue:[NSNumber numberWithBool:NO] forKey:@"drawsBackground"];
  } @catch (NSException* exception) {
    if (![[exception name] isEqualToString:NSUndefinedKeyException]) @throw;
  }
}

void CocoaWebView::disableMagnification() { [view_ setAllowsMagnification:NO]; }

void CocoaWebView::disableBackForwardGestures() { [view_ setAllowsBackForwardNavigationGestures:NO]; }

// Safari's Develop menu then lists the game's page and opens its inspector.
void CocoaWebView::enableDeveloperTools() { [view_ setInspectable:YES]; }

void CocoaWebView::load(const std::string& url) {
  [view_ loadRequest:[NSURLRequest requestWithURL:[NSURL URLWithString:toNSString(url)]
                                      cachePolicy:NSURLRequestUseProtocolCachePolicy
                                  timeoutInterval:60.0]];
}

void CocoaWebView::reload() { [view_ reload]; }

void CocoaWebView::evaluate(const std::string& script) {
  [view_ evaluateJavaScript:toNSString(script) completionHandler:nil];
}

void CocoaWebView::evaluate(const std::string& script, ScriptTextResult done) {
  [view_ evaluateJavaScript:toNSString(script)
          completionHandler:^(id result, NSError*) {
            done(textOf(result));
          }];
}

void CocoaWebView::replaceUserScript(const std::string& source) {
  WKUserContentController* scripts = [[view_ configuration] userContentController];
  [scripts removeAllUserScripts];
  [scripts addUserScript:documentStartScript(source)];
}

}  // namespace lumo::platform::cocoa
