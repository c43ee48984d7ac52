/*
 * Writes the engine's blocking rules as JSON text and derives a storage name from that text. The
 * schemes come from the array that navigation also checks, so both follow one list.
 */
#include "app/content_rule_list.h"

#include <cstdint>
#include <cstdio>

#include "app/navigation_policy.h"

namespace lumo::app {

std::string contentRuleList() {
  // The block has to stand first, because ignore-previous-rules lifts only the rules before it.
  std::string rules = R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}})";
  for (const auto scheme : kAllowedSchemes) {
    rules += R"(,{"trigger":{"url-filter":"^)";
    rules += scheme;
    rules += R"(:"},"action":{"type":"ignore-previous-rules"}})";
  }
  return rules + "]";
}

std::string contentRuleListIdentifier(std::string_view rules) {
  // FNV-1a: it tells texts apart; nothing here needs it to resist forgery.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char byte : rules) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  // Sixteen hex digits hold the 64 bits, and one byte is for the terminating NUL.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kContentRuleListName) + "-" + hex;
}

}  // namespace lumo::app
