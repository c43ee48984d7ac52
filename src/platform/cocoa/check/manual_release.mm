// Binds to: Foundation
// Must not compile: the check expects this file to be rejected, proving that it
// reads the backend under ARC, where both lines below are errors.
#import <Foundation/Foundation.h>

namespace {

void *handOver(NSObject *object) {
  void *raw = (void *)object;
  [object release];
  return raw;
}

}  // namespace
