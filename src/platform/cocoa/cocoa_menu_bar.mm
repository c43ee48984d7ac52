// Binds to: AppKit (NSMenu, NSMenuItem, NSApplication)
#import "platform/cocoa/cocoa_menu_bar.h"

#include "platform/cocoa/cocoa_support.h"
#include "platform/cocoa/mac_menu_rules.h"

namespace lumo::platform::cocoa {
namespace {

SEL selectorFor(menus::Action action) {
  using menus::Action;
  switch (action) {
    case Action::showAbout: return @selector(showAbout:);
    case Action::menuCmd: return @selector(menuCmd:);
    case Action::hide: return @selector(hide:);
    case Action::hideOtherApplications: return @selector(hideOtherApplications:);
    case Action::unhideAllApplications: return @selector(unhideAllApplications:);
    case Action::terminate: return @selector(terminate:);
    case Action::toggleFullScreen: return @selector(toggleFullScreen:);
    case Action::performMiniaturize: return @selector(performMiniaturize:);
    case Action::performZoom: return @selector(performZoom:);
    case Action::performClose: return @selector(performClose:);
    case Action::reloadPage: return @selector(reloadPage:);
    case Action::showWebInspector: break;
  }
  return nullptr;
}

NSMenuItem* actionItem(const menus::MenuItem& item, id<LWMenuActions> delegateTarget) {
  NSMenuItem* entry = [[NSMenuItem alloc] initWithTitle:toNSString(item.title)
                                                 action:selectorFor(item.action)
                                          keyEquivalent:toNSString(item.keyEquivalent)];
  [entry setKeyEquivalentModifierMask:static_cast<NSEventModifierFlags>(item.modifierMask)];
  if (item.commandWord) [entry setRepresentedObject:toNSString(*item.commandWord)];
  // Without a target the action travels the responder chain: key window, then application.
  if (item.target == menus::Target::appDelegate) [entry setTarget:delegateTarget];
  return entry;
}

NSMenuItem* submenuItem(const menus::Menu& menu, id<LWMenuActions> delegateTarget) {
  NSString* title = toNSString(menu.title);
  NSMenu* submenu = [[NSMenu alloc] initWithTitle:title];
  for (const auto& item : menu.items) {
    [submenu addItem:item.separator ? [NSMenuItem separatorItem] : actionItem(item, delegateTarget)];
  }
  NSMenuItem* holder = [[NSMenuItem alloc] initWithTitle:title action:nullptr keyEquivalent:@""];
  [holder setSubmenu:submenu];
  return holder;
}

}  // namespace

void installMenuBar(const menus::MenuBar& table, id<LWMenuActions> delegateTarget) {
  const menus::MenuBar bar = macMenuBar(table);
  NSMenu* mainMenu = [[NSMenu alloc] init];
  for (const auto& menu : bar.menus) [mainMenu addItem:submenuItem(menu, delegateTarget)];
  if (bar.windowsMenu < bar.menus.size()) {
    [NSApp setWindowsMenu:[[mainMenu itemAtIndex:static_cast<NSInteger>(bar.windowsMenu)] submenu]];
  }
  [NSApp setMainMenu:mainMenu];
}

}  // namespace lumo::platform::cocoa
