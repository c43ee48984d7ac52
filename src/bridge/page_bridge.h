#pragma once
// Every text that passes between the shell and the game page.

#include <string>
#include <string_view>

#include "platform/web_view.h"

namespace lumo::bridge {

inline constexpr std::string_view kMessageChannel = "lumo";

inline constexpr std::string_view kPauseSnippet = "window.LW && LW.appPaused && LW.appPaused()";
inline constexpr std::string_view kResumeSnippet = "window.LW && LW.appResumed && LW.appResumed()";
inline constexpr std::string_view kStoreSnippet =
    "window.LWStore && LWStore.data ? JSON.stringify(LWStore.data) : null";

// Optional page functions: a save that failed, and the first one written since.
// The page shows a lasting notice in between; a page without them is unaffected.
inline constexpr std::string_view kSaveRecoveredSnippet = "window.LW && LW.saveRecovered && LW.saveRecovered()";
// `reason` is one of the shell's own words ("disk-full", "read-only"...), put in verbatim.
std::string saveFailedSnippet(std::string_view reason);

// Sets the page's globals before its first script. `saveJS` is a JSON text or
// "null", inserted unquoted so that the page receives a value.
std::string bootstrapScript(std::string_view desktop, std::string_view version, std::string_view saveJS);

// The word goes in verbatim: command words are plain lower-case letters.
std::string commandSnippet(std::string_view word);

struct PageRequest {
  enum class Kind { ignore, save, quit };
  Kind kind = Kind::ignore;
  std::string data;  // the store text, for `save`
};

PageRequest decidePageMessage(const platform::PageMessage& message);

}  // namespace lumo::bridge
