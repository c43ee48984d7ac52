#include "bridge/save_file.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "bridge/durable_write.h"
#include "bridge/unreadable_save.h"
#include "content/file_contents.h"

namespace lumo::bridge::SaveFile {

std::filesystem::path url(const std::filesystem::path& userDataFolder) {
  return userDataFolder / "Lumo Wards/save.json";
}

namespace {

// Settles what the fast parser refuses as a number it cannot hold: integers
// beyond 64 bits and exponents beyond a double are valid JSON, and the page's
// JSON.stringify writes the former. Slower, so only for those texts.
bool passesWithoutNumberLimits(std::string_view bytes) {
  // That parser would take a NUL for the end of the text; JSON never holds one.
  if (bytes.find('\0') != std::string_view::npos) return false;
  if (!simdjson::validate_utf8(bytes.data(), bytes.size())) return false;
  const auto first = bytes.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || (bytes[first] != '{' && bytes[first] != '[')) return false;
  return nlohmann::json::accept(bytes.begin(), bytes.end());
}

// A save linked into a synced folder stays a link: the write goes beside the
// link's target, resolved once per save. A link that leads to no regular file
// is written over as an unreadable save is, after being moved aside.
std::filesystem::path writeTarget(const std::filesystem::path& saveFile) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(saveFile, ec))) return saveFile;
  auto target = std::filesystem::canonical(saveFile, ec);
  if (ec || !std::filesystem::is_regular_file(std::filesystem::status(target, ec))) return saveFile;
  return target;
}

}  // namespace

bool passesJsonCheck(std::string_view bytes) {
  // Kept across calls for its buffers only; saves arrive on the main thread.
  static simdjson::dom::parser parser;
  simdjson::dom::element root;
  const auto error = parser.parse(bytes.data(), bytes.size()).get(root);
  if (error == simdjson::NUMBER_ERROR) return passesWithoutNumberLimits(bytes);
  if (error != simdjson::SUCCESS) return false;
  const auto type = root.type();
  return type == simdjson::dom::element_type::OBJECT || type == simdjson::dom::element_type::ARRAY;
}

std::string loadJS(const std::filesystem::path& saveFile) {
  const auto contents = content::readWholeFile(saveFile);
  // The parser also rejects bytes that are not UTF-8.
  if (!contents || !passesJsonCheck(contents->view())) return "null";
  return std::string(contents->view());
}

SaveOutcome save(const std::filesystem::path& saveFile, std::string_view text) {
  if (!passesJsonCheck(text)) return SaveOutcome::refused;
  std::error_code folderError;
  std::filesystem::create_directories(saveFile.parent_path(), folderError);
  const auto target = writeTarget(saveFile);
  std::error_code error = UnreadableSave::keepIfUnreadable(target, std::chrono::system_clock::now());
  if (!error) error = replaceFileDurably(target, text);
  if (!error) return SaveOutcome::written;
  // The write then only finds no folder; why there is none says more.
  return failureFrom(folderError ? folderError : error);
}

}  // namespace lumo::bridge::SaveFile
