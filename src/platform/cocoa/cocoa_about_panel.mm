// Binds to: AppKit (NSApplication About panel, NSAttributedString, NSFont, NSColor, NSParagraphStyle)
#import <AppKit/AppKit.h>

#include "platform/cocoa/cocoa_about_panel.h"
#include "platform/cocoa/cocoa_support.h"

namespace lumo::platform::cocoa {

void showStandardAboutPanel(const std::string& credits) {
  NSMutableParagraphStyle* centred = [[NSMutableParagraphStyle alloc] init];
  [centred setAlignment:NSTextAlignmentCenter];
  NSDictionary* attributes = @{
    NSFontAttributeName : [NSFont systemFontOfSize:11.0],
    NSForegroundColorAttributeName : [NSColor secondaryLabelColor],
    NSParagraphStyleAttributeName : centred,
  };
  NSAttributedString* text = [[NSAttributedString alloc] initWithString:toNSString(credits) attributes:attributes];
  [NSApp orderFrontStandardAboutPanelWithOptions:@{NSAboutPanelOptionCredits : text}];
}

}  // namespace lumo::platform::cocoa
