#pragma once
// The content-type and header tables of served files.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/scheme_task.h"

namespace lumo::content {

// Typed by the lower-cased extension of the file's last segment.
std::string_view contentTypeFor(const std::filesystem::path& file);

// Exactly the four fields every served response carries.
platform::HeaderFields responseHeaders(std::string_view contentType, std::size_t contentLength);

}  // namespace lumo::content
