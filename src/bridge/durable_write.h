#pragma once

#include <filesystem>
#include <string_view>

namespace lumo::bridge {

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk,
// renames it over `file` and flushes the folder. Returns false, with `file`
// untouched and no temporary file left, when any step fails.
bool replaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

}  // namespace lumo::bridge
