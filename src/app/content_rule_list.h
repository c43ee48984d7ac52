#pragma once
// Offline by construction: the engine itself refuses every load whose scheme
// is not one of the game's own, from the page, its frames and its workers.

#include <string>
#include <string_view>

namespace lumo::app {

inline constexpr std::string_view kContentRuleListName = "LumoWardsOffline";

// The rule list in the engine's JSON form: block everything, then lift the
// block for each allowed scheme. The engine's url-filter takes no
// alternation, hence one rule per scheme.
std::string contentRuleList();

// The name the compiled list is kept under between launches: the list's name
// and a hash of its text, so that a list compiled from other rules is never
// taken for this one.
std::string contentRuleListIdentifier(std::string_view rules);

}  // namespace lumo::app
