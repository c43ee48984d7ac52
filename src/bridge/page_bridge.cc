/*
 * Builds the script texts sent to the page and sorts the messages that come back into requests.
 * The texts are put together without escaping, so callers must pass words that fit inside single
 * quotes.
 */
#include "bridge/page_bridge.h"

namespace lumo::bridge {

std::string bootstrapScript(std::string_view desktop, std::string_view version, std::string_view saveJS) {
  std::string text;
  text.reserve(64 + desktop.size() + version.size() + saveJS.size());
  text.append("window.LW_PLATFORM = '").append(desktop).append("'; window.LW_VERSION = '");
  text.append(version).append("'; window.__LW_SAVE = ").append(saveJS).append(";");
  return text;
}

std::string commandSnippet(std::string_view word) {
  // The guard makes the snippet do nothing while the page has not defined LW.
  return std::string("window.LW && LW.cmd('").append(word).append("')");
}

std::string saveFailedSnippet(std::string_view reason) {
  return std::string("window.LW && LW.saveFailed && LW.saveFailed('").append(reason).append("')");
}

PageRequest decidePageMessage(const platform::PageMessage& message) {
  if (!message.isDictionary || !message.op) return {};
  if (*message.op == "save") {
    // A save without its text is ignored, so it cannot reach the save file as an empty one.
    if (!message.data) return {};
    return {PageRequest::Kind::save, *message.data};
  }
  if (*message.op == "quit") return {PageRequest::Kind::quit, {}};
  return {};
}

}  // namespace lumo::bridge
