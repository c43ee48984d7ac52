#pragma once
// The player's saved game: one JSON file, read once at launch, replaced whole.

#include <filesystem>
#include <string>
#include <string_view>

#include "bridge/save_outcome.h"

namespace lumo::bridge::SaveFile {

// `userDataFolder`/Lumo Wards/save.json
std::filesystem::path url(const std::filesystem::path& userDataFolder);

// True for well-formed UTF-8 JSON whose top level is an object or an array.
bool passesJsonCheck(std::string_view bytes);

// The file's text when it passes the JSON check, else "null".
std::string loadJS(const std::filesystem::path& saveFile);

// Replaces the file with `text` durably when it passes the JSON check; on any
// failure the earlier file stays as it was and no temporary file is left. An
// earlier file that cannot be read back is moved aside first, not replaced.
SaveOutcome save(const std::filesystem::path& saveFile, std::string_view text);

}  // namespace lumo::bridge::SaveFile
