/*
 * Checks the rule that decides by scheme whether a URL may be navigated to. A table of URLs runs
 * through allowsNavigation, and urlScheme, which cuts the scheme out of the text, is tested by
 * itself.
 */
#include "app/navigation_policy.h"

#include <gtest/gtest.h>

namespace lumo::app {
namespace {

struct Case {
  std::optional<std::string> url;
  bool allowed;
};

// GoogleTest calls this to show the parameter in its output, so a failing row is named by its URL.
void PrintTo(const Case& c, std::ostream* out) { *out << ::testing::PrintToString(c.url); }

class NavigationPolicy : public ::testing::TestWithParam<Case> {};

TEST_P(NavigationPolicy, AllowsOnlyTheFourSchemesExactly) {
  EXPECT_EQ(allowsNavigation(GetParam().url), GetParam().allowed) << GetParam().url.value_or("(no URL)");
}

// The match is exact: capitals, a leading space or one more character, as in "lumo2", are refused,
// and so are an empty and an absent URL.
INSTANTIATE_TEST_SUITE_P(Table, NavigationPolicy,
                         ::testing::Values(Case{"lumo://app/index.html", true}, Case{"lumo://other/x/y.png?q#f", true},
                                           Case{"about:blank", true}, Case{"about:srcdoc", true},
                                           Case{"data:text/html,<p>hi", true}, Case{"blob:lumo://app/1234-5678", true},
                                           Case{"http://example.com/", false}, Case{"https://example.com/", false},
                                           Case{"file:///etc/passwd", false}, Case{"mailto:someone@example.com", false},
                                           Case{"LUMO://app/index.html", false}, Case{"Lumo://app/", false},
                                           Case{" lumo://app/", false}, Case{"lumo2://app/", false},
                                           Case{"javascript:alert(1)", false}, Case{"index.html", false},
                                           Case{"", false}, Case{":lumo", false}, Case{std::nullopt, false}));

// A colon alone is not enough: in "/path:with/colon" the text before it holds a slash, which no
// scheme may contain, so the result is empty.
TEST(UrlScheme, IsTheTextBeforeTheFirstColonWhenThatIsAScheme) {
  EXPECT_EQ(urlScheme("blob:lumo://app/x"), "blob");
  EXPECT_EQ(urlScheme("a+b.c-d:x"), "a+b.c-d");
  EXPECT_EQ(urlScheme("/path:with/colon"), "");
  EXPECT_EQ(urlScheme("no-colon"), "");
}

}  // namespace
}  // namespace lumo::app
