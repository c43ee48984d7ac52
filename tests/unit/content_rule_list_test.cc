#include "app/content_rule_list.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <regex>

namespace lumo::app {
namespace {

struct Rule {
  std::string urlFilter;
  std::string action;
};

std::vector<Rule> parsedRules() {
  simdjson::dom::parser parser;
  const auto list = contentRuleList();
  std::vector<Rule> rules;
  for (simdjson::dom::element rule : parser.parse(list).get_array()) {
    rules.push_back({std::string(std::string_view(rule["trigger"]["url-filter"])),
                     std::string(std::string_view(rule["action"]["type"]))});
    // Anything else in a trigger narrows it: to some resource kinds, some loads.
    EXPECT_EQ(rule["trigger"].get_object().size(), 1u);
  }
  return rules;
}

// How the engine reads the list: every rule in order, each later match of an
// "ignore-previous-rules" lifting the blocks before it; filters match anywhere
// in the URL unless anchored, and ignore case.
bool blocked(const std::vector<Rule>& rules, const std::string& url) {
  bool block = false;
  for (const auto& rule : rules) {
    if (!std::regex_search(url, std::regex(rule.urlFilter, std::regex::ECMAScript | std::regex::icase))) continue;
    block = rule.action == "block";
  }
  return block;
}

TEST(ContentRuleList, IsWhatTheEngineCompiles) {
  const auto rules = parsedRules();
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules.front().action, "block");
  for (const auto& rule : rules) {
    // The engine refuses alternation, and with it groups.
    EXPECT_EQ(rule.urlFilter.find_first_of("|()"), std::string::npos) << rule.urlFilter;
    EXPECT_TRUE(rule.action == "block" || rule.action == "ignore-previous-rules") << rule.action;
  }
}

// Published FNV-1a (64-bit) vectors, so that the name a launch looks for is
// the one an earlier launch of another build stored for the same rules.
TEST(ContentRuleListIdentifier, IsTheListsNameAndTheFnv1aHashOfTheRules) {
  EXPECT_EQ(contentRuleListIdentifier(""), "LumoWardsOffline-cbf29ce484222325");
  EXPECT_EQ(contentRuleListIdentifier("a"), "LumoWardsOffline-af63dc4c8601ec8c");
  EXPECT_EQ(contentRuleListIdentifier("foobar"), "LumoWardsOffline-85944171f73967e8");
}

TEST(ContentRuleListIdentifier, ChangesWithAnyChangeOfTheRulesAndNamesAFileSafely) {
  const std::string rules = contentRuleList();
  std::string oneByteOff = rules;
  oneByteOff.back() = ' ';
  std::string reordered = rules;
  std::swap(reordered[1], reordered[2]);
  const std::vector<std::string> texts{rules, oneByteOff, reordered, rules + " ", rules.substr(1)};
  std::vector<std::string> identifiers;
  for (const auto& text : texts) identifiers.push_back(contentRuleListIdentifier(text));
  for (size_t i = 0; i < identifiers.size(); ++i) {
    EXPECT_EQ(identifiers[i].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"),
              std::string::npos)
        << identifiers[i];
    for (size_t j = i + 1; j < identifiers.size(); ++j) EXPECT_NE(identifiers[i], identifiers[j]) << texts[j];
  }
  EXPECT_EQ(contentRuleListIdentifier(rules), identifiers.front());
}

struct UrlCase {
  const char* url;
  bool blocked;
};

class ContentRuleListUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ContentRuleListUrls, BlockEverythingButTheGamesOwnSchemes) {
  EXPECT_EQ(blocked(parsedRules(), GetParam().url), GetParam().blocked) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentRuleListUrls,
    ::testing::Values(UrlCase{"lumo://app/index.html", false}, UrlCase{"lumo://other/x.png?y=1", false},
                      UrlCase{"about:blank", false}, UrlCase{"data:text/plain,hello", false},
                      UrlCase{"blob:lumo://app/7f0c2c8e-0b1e-4c1a-9d7e-0a1b2c3d4e5f", false},
                      UrlCase{"http://127.0.0.1:8080/", true}, UrlCase{"https://example.com/lumo:", true},
                      UrlCase{"ws://127.0.0.1:8080/socket", true}, UrlCase{"wss://example.com/", true},
                      UrlCase{"file:///etc/hostname", true}, UrlCase{"ftp://example.com/", true},
                      UrlCase{"blumo://app/index.html", true}, UrlCase{"lumos://app/index.html", true},
                      UrlCase{"http://example.com/?u=data:x", true}, UrlCase{"javascript:alert(1)", true},
                      UrlCase{"", true}));

}  // namespace
}  // namespace lumo::app
