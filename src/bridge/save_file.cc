#include "bridge/save_file.h"

#include <simdjson.h>

#include "bridge/durable_write.h"
#include "content/file_contents.h"

namespace lumo::bridge::SaveFile {

std::filesystem::path url(const std::filesystem::path& userDataFolder) {
  return userDataFolder / "Lumo Wards/save.json";
}

bool passesJsonCheck(std::string_view bytes) {
  // Kept across calls for its buffers only; saves arrive on the main thread.
  static simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(bytes.data(), bytes.size()).get(root) != simdjson::SUCCESS) return false;
  const auto type = root.type();
  return type == simdjson::dom::element_type::OBJECT || type == simdjson::dom::element_type::ARRAY;
}

std::string loadJS(const std::filesystem::path& saveFile) {
  auto contents = content::readWholeFile(saveFile);
  // The parser also rejects bytes that are not UTF-8.
  if (!contents || !passesJsonCheck(*contents)) return "null";
  return std::move(*contents);
}

void save(const std::filesystem::path& saveFile, std::string_view text) {
  if (!passesJsonCheck(text)) return;
  std::error_code ignored;
  std::filesystem::create_directories(saveFile.parent_path(), ignored);
  replaceFileDurably(saveFile, text);
}

}  // namespace lumo::bridge::SaveFile
