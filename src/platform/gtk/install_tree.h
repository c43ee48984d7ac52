#pragma once
// Where the running executable's install tree is: PREFIX for PREFIX/bin/lumo-wards.

#include <filesystem>
#include <optional>

namespace lumo::platform::gtk {

std::optional<std::filesystem::path> installPrefix();

}  // namespace lumo::platform::gtk
