#pragma once
// Which file of the web root a "lumo" URL names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::content {

// The URL's path, percent-decoded once, without a trailing "/" (the path "/"
// itself stays); empty when the URL has no path.
std::string urlPath(std::string_view url);

// Decodes every "%" with two hex digits; empty when a "%" has no such digits
// or the bytes are not UTF-8.
std::optional<std::string> strictPercentDecode(std::string_view text);

// Resolves `empty`, "." and ".." segments without asking the file system.
std::string standardizePath(std::string_view path);

// The file that `url` names below `root`, or empty when it names nothing that
// may be served (outside the root, the root itself, or a NUL in the name).
std::optional<std::filesystem::path> resolveRequest(const std::filesystem::path& root, std::string_view url);

}  // namespace lumo::content
