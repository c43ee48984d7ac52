// Prints the number of the first on-screen window of a process, for
// `screencapture -l`: swift window-id.swift PID. Ends with status 1 when the
// process has no window on screen.
import CoreGraphics
import Foundation

let owner = Int(CommandLine.arguments[1]) ?? -1
let windows = CGWindowListCopyWindowInfo([.optionOnScreenOnly, .excludeDesktopElements], kCGNullWindowID)
  as? [[String: Any]] ?? []
for window in windows
where (window[kCGWindowOwnerPID as String] as? Int) == owner && (window[kCGWindowLayer as String] as? Int) == 0 {
  if let number = window[kCGWindowNumber as String] as? Int {
    print(number)
    exit(0)
  }
}
exit(1)
