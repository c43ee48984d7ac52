#pragma once

#include <filesystem>
#include <optional>

#include "platform/file_bytes.h"

namespace lumo::content {

// The whole of a regular file; empty when it is missing, a folder or unreadable.
std::optional<platform::FileBytes> readWholeFile(const std::filesystem::path& file);

}  // namespace lumo::content
