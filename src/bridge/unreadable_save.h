#pragma once
// A save file that cannot be read back is moved aside before a new save takes
// its place: it may be one typo away from the player's progress.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace lumo::bridge::UnreadableSave {

// How many moved-aside files stay beside the save file; older ones go.
inline constexpr std::size_t kKept = 3;

// Whether an existing save file must be kept: its bytes fail the JSON check
// and are not empty, or it could not be read at all (`bytes` empty).
bool isWorthKeeping(const std::optional<std::string_view>& bytes);

// "save.unreadable-20261216T101500Z.json" for the save file "save.json";
// a later `attempt` in the same second adds "-1", "-2"...
std::string keptName(const std::filesystem::path& saveFile, std::chrono::system_clock::time_point when, int attempt);

// Of the names in the save folder, the moved-aside files beyond the newest
// kKept, oldest first; every other name is left out.
std::vector<std::string> namesToRemove(const std::filesystem::path& saveFile, const std::vector<std::string>& names);

// Moves an unreadable save file (or a link that leads to no regular file)
// aside durably and removes the oldest ones. No error when the save file may
// now be replaced: it was missing, empty or readable, or it has been moved aside.
[[nodiscard]] std::error_code keepIfUnreadable(const std::filesystem::path& saveFile,
                                               std::chrono::system_clock::time_point now);

}  // namespace lumo::bridge::UnreadableSave
