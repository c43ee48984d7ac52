// Binds to: WebKit (WKURLSchemeHandler, WKURLSchemeTask), Foundation (NSHTTPURLResponse, NSError)
#import "platform/cocoa/cocoa_scheme_handler.h"

#include <utility>

#include "platform/cocoa/cocoa_support.h"

namespace lumo::platform::cocoa {
namespace {

// The engine reads the body from the buffer the file was read into: no copy.
NSData* bodyData(FileBytes body) {
  char* owned = body.data.release();
  return [[NSData alloc] initWithBytesNoCopy:owned
                                      length:body.size
                                 deallocator:^(void*, NSUInteger) {
                                   delete[] owned;
                                 }];
}

class CocoaSchemeTask final : public SchemeTask {
 public:
  explicit CocoaSchemeTask(id<WKURLSchemeTask> task) : task_(task) {}

  std::optional<std::string> requestUrl() const override {
    NSURL* url = [[task_ request] URL];
    if (!url) return std::nullopt;
    return toUtf8([url absoluteString]);
  }

  void respond(SchemeResponse response) override {
    NSMutableDictionary* fields = [NSMutableDictionary dictionaryWithCapacity:response.headers.size()];
    for (const auto& [name, value] : response.headers) [fields setObject:toNSString(value) forKey:toNSString(name)];
    NSHTTPURLResponse* record = [[NSHTTPURLResponse alloc] initWithURL:[[task_ request] URL]
                                                            statusCode:response.status
                                                           HTTPVersion:@"HTTP/1.1"
                                                          headerFields:fields];
    [task_ didReceiveResponse:record];
    [task_ didReceiveData:bodyData(std::move(response.body))];
    [task_ didFinish];
  }

  void fail() override {
    [task_ didFailWithError:[[NSError alloc] initWithDomain:NSURLErrorDomain
                                                       code:NSURLErrorFileDoesNotExist
                                                   userInfo:nil]];
  }

 private:
  id<WKURLSchemeTask> task_;
};

}  // namespace
}  // namespace lumo::platform::cocoa

@implementation LWSchemeHandler

- (instancetype)initWithHandler:(std::unique_ptr<lumo::platform::SchemeHandler>)handler {
  if ((self = [super init])) _handler = std::move(handler);
  return self;
}

- (void)webView:(WKWebView*)webView startURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask {
  lumo::platform::cocoa::CocoaSchemeTask task(urlSchemeTask);
  _handler->start(task);
}

// Every task is answered before start returns: there is nothing left to stop.
- (void)webView:(WKWebView*)webView stopURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask {
}

@end
