/*
 * Checks both directions between the native side and the page. bootstrapScript builds the script
 * that hands the page its platform, version and saved game, and decidePageMessage turns a message
 * from the page into a save, a quit or nothing.
 */
#include "bridge/page_bridge.h"

#include <gtest/gtest.h>

namespace lumo::bridge {
namespace {

// Platform and version go in as quoted strings, but the save goes in bare, as a JavaScript value.
// That is why the text "null" becomes a real null in the page.
TEST(BootstrapScript, IsTheFivePiecesJoinedExactly) {
  EXPECT_EQ(bootstrapScript("mac", "2.3.1", R"({"level":3})"),
            R"(window.LW_PLATFORM = 'mac'; window.LW_VERSION = '2.3.1'; window.__LW_SAVE = {"level":3};)");
  EXPECT_EQ(bootstrapScript("linux", "1.0", "null"),
            "window.LW_PLATFORM = 'linux'; window.LW_VERSION = '1.0'; window.__LW_SAVE = null;");
  EXPECT_EQ(bootstrapScript("linux", "", "[]"),
            "window.LW_PLATFORM = 'linux'; window.LW_VERSION = ''; window.__LW_SAVE = [];");
}

// The message lists whether the body was a dictionary, then its op, then its text data; either of
// the last two may be absent.
struct Case {
  const char* name;
  platform::PageMessage message;
  PageRequest::Kind kind;
  std::string data;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PageMessageDecision : public ::testing::TestWithParam<Case> {};

TEST_P(PageMessageDecision, FollowsTheShapeOfTheBody) {
  const auto request = decidePageMessage(GetParam().message);
  EXPECT_EQ(request.kind, GetParam().kind);
  EXPECT_EQ(request.data, GetParam().data);
}

using Kind = PageRequest::Kind;
// An empty text is still a save, while absent data makes the request ignored. Data sent along with
// quit is dropped. Op names must match exactly, without other capitals or padding. The lambda uses
// the case name as the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PageMessageDecision,
                         ::testing::Values(Case{"save", {true, "save", R"({"a":1})"}, Kind::save, R"({"a":1})"},
                                           Case{"saveEmptyText", {true, "save", ""}, Kind::save, ""},
                                           Case{"quit", {true, "quit", std::nullopt}, Kind::quit, ""},
                                           Case{"quitWithData", {true, "quit", "{}"}, Kind::quit, ""},
                                           Case{"notADictionary", {false, "save", "{}"}, Kind::ignore, ""},
                                           Case{"saveWithoutTextData", {true, "save", std::nullopt}, Kind::ignore, ""},
                                           Case{"noOp", {true, std::nullopt, "{}"}, Kind::ignore, ""},
                                           Case{"capitalSave", {true, "Save", "{}"}, Kind::ignore, ""},
                                           Case{"upperQuit", {true, "QUIT", std::nullopt}, Kind::ignore, ""},
                                           Case{"paddedOp", {true, " save", "{}"}, Kind::ignore, ""},
                                           Case{"otherOp", {true, "load", "{}"}, Kind::ignore, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::bridge
