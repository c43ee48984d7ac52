#include "app/content_rule_list.h"

#include "app/navigation_policy.h"

namespace lumo::app {

std::string contentRuleList() {
  std::string rules = R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}})";
  for (const auto scheme : kAllowedSchemes) {
    rules += R"(,{"trigger":{"url-filter":"^)";
    rules += scheme;
    rules += R"(:"},"action":{"type":"ignore-previous-rules"}})";
  }
  return rules + "]";
}

}  // namespace lumo::app
