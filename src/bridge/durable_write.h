#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace lumo::bridge {

// Writes `bytes` to a temporary file beside `file`, flushes it to the disk,
// renames it over `file` and flushes the folder. Returns the first step's
// error, with `file` untouched and no temporary file left, when one fails.
[[nodiscard]] std::error_code replaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Renames `from` to `to` in the same folder and flushes the folder, so that
// the new name survives a power cut. Returns the rename's error.
[[nodiscard]] std::error_code renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace lumo::bridge
