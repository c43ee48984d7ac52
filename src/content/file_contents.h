#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lumo::content {

// The whole of a regular file; empty when it is missing, a folder or unreadable.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace lumo::content
