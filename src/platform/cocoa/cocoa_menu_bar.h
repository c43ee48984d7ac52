#pragma once
// Binds to: AppKit (NSMenu, NSMenuItem)

#import <AppKit/AppKit.h>

#include "menus/menu_model.h"

// What the menu bar's items send to their one explicit target.
@protocol LWMenuActions <NSObject>
- (void)showAbout:(id)sender;
- (void)menuCmd:(id)sender;
- (void)reloadPage:(id)sender;
@end

namespace lumo::platform::cocoa {

// Builds the bar's menus as a Mac reads them, registers its windows menu and
// makes it the main menu.
void installMenuBar(const menus::MenuBar& bar, id<LWMenuActions> delegateTarget);

}  // namespace lumo::platform::cocoa
