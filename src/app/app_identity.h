#pragma once

#include <string>
#include <string_view>

#include "platform/bundle.h"

namespace lumo::app {

inline constexpr std::string_view kAppName = "Lumo Wards";
inline constexpr std::string_view kVersionKey = "CFBundleShortVersionString";

// The bundle's short version when it is a text (the empty text included), else "1.0".
std::string appVersionFrom(const platform::InfoValue& value);

}  // namespace lumo::app
