#pragma once
// Reads the information dictionary that the bundle ships as an XML property list.

#include <filesystem>
#include <string>

#include "platform/bundle.h"

namespace lumo::platform::gtk {

InfoValue readInfoValue(const std::filesystem::path& plistFile, const std::string& key);

}  // namespace lumo::platform::gtk
