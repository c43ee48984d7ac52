#pragma once
// Binds to: WebKit (WKURLSchemeHandler)

#import <WebKit/WebKit.h>

#include <memory>

#include "platform/scheme_task.h"

// Hands each request of one scheme to the core's handler; owns that handler.
@interface LWSchemeHandler : NSObject <WKURLSchemeHandler> {
  std::unique_ptr<lumo::platform::SchemeHandler> _handler;
}
- (instancetype)initWithHandler:(std::unique_ptr<lumo::platform::SchemeHandler>)handler;
@end
