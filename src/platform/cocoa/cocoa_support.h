#pragma once
// Binds to: Foundation (NSString, NSData)
// Text between the core's UTF-8 strings and Foundation's, for the .mm files only.

#import <Foundation/Foundation.h>

#include <optional>
#include <string>

// Written for ARC: without it every object made here would leak. The syntax
// check on Linux reads the backend under ARC too.
#if !__has_feature(objc_arc)
#error "The Cocoa backend is written for ARC: compile it with -fobjc-arc."
#endif

namespace lumo::platform::cocoa {

inline NSString* toNSString(const std::string& text) {
  return [[NSString alloc] initWithBytes:text.data() length:text.size() encoding:NSUTF8StringEncoding];
}

// Keeps NUL characters that a C string would cut at.
inline std::string toUtf8(NSString* text) {
  NSData* bytes = [text dataUsingEncoding:NSUTF8StringEncoding allowLossyConversion:YES];
  return std::string(static_cast<const char*>([bytes bytes]), [bytes length]);
}

// The value as a text when it is a string object; nothing for nil or any other kind.
inline std::optional<std::string> textOf(id value) {
  if (![value isKindOfClass:[NSString class]]) return std::nullopt;
  return toUtf8(value);
}

}  // namespace lumo::platform::cocoa
