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
