#include "content/request_path.h"

#include <gtest/gtest.h>

namespace lumo::content {
namespace {

const std::filesystem::path kRoot = "/bundle/Resources/web";

struct Case {
  const char* url;
  std::optional<const char*> file;  // below kRoot; empty when the request fails
};

void PrintTo(const Case& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.url)); }

class ResolveRequest : public ::testing::TestWithParam<Case> {};

TEST_P(ResolveRequest, NamesTheFileBelowTheRootOrNothing) {
  const auto& c = GetParam();
  const auto resolved = resolveRequest(kRoot, c.url);
  if (c.file) {
    ASSERT_TRUE(resolved.has_value()) << c.url;
    EXPECT_EQ(resolved->string(), kRoot.string() + "/" + *c.file) << c.url;
  } else {
    EXPECT_FALSE(resolved.has_value()) << c.url << " gave " << resolved->string();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResolveRequest,
    ::testing::Values(
        // The default document, only at the top.
        Case{"lumo://app/index.html", "index.html"}, Case{"lumo://app/", "index.html"},
        Case{"lumo://app", "index.html"}, Case{"lumo://app//", "index.html"},
        // Host, query and fragment choose nothing.
        Case{"lumo://elsewhere/index.html", "index.html"}, Case{"lumo://app/a.js?v=2#top", "a.js"},
        Case{"lumo://app/?x", "index.html"}, Case{"lumo://app/#frag", "index.html"},
        // Folders stay folders; a trailing slash is dropped.
        Case{"lumo://app/lib/", "lib"}, Case{"lumo://app/lib", "lib"}, Case{"lumo://app/lib/three.js", "lib/three.js"},
        // Dot segments inside the root resolve; empty segments vanish.
        Case{"lumo://app/lib/../index.html", "index.html"}, Case{"lumo://app/./a//b.js", "a/b.js"},
        Case{"lumo://app/lib/%2e%2e/index.html", "index.html"},
        // Climbing out fails, however written.
        Case{"lumo://app/../secret.txt", std::nullopt}, Case{"lumo://app/%2e%2e/secret.txt", std::nullopt},
        Case{"lumo://app/%252e%252e/secret.txt", std::nullopt}, Case{"lumo://app/..%2fsecret.txt", std::nullopt},
        Case{"lumo://app/..%252fsecret.txt", std::nullopt}, Case{"lumo://app/a/../../../etc/passwd", std::nullopt},
        // The root itself and a sibling that shares its name's start.
        Case{"lumo://app/..", std::nullopt}, Case{"lumo://app/.", std::nullopt}, Case{"lumo://app/%2e", std::nullopt},
        Case{"lumo://app/../web2/secret.txt", std::nullopt}, Case{"lumo://app/../web", std::nullopt},
        // Percent names: decoded twice where that is valid, else once.
        Case{"lumo://app/a%20b.txt", "a b.txt"}, Case{"lumo://app/%2541.txt", "A.txt"},
        Case{"lumo://app/%252541.txt", "%41.txt"}, Case{"lumo://app/100%25.txt", "100%.txt"},
        Case{"lumo://app/100%.txt", "100%.txt"}, Case{"lumo://app/%25ff.txt", "%ff.txt"},
        Case{"lumo://app/caf%C3%A9.png", "caf\xc3\xa9.png"},
        // A name character after the slash, and "?" or "#" decoded into a name, are literal.
        Case{"lumo://app/%3F.txt", "?.txt"}, Case{"lumo://app/%23x", "#x"},
        // A combining mark behind the leading slash goes with it.
        Case{"lumo://app/%CC%81index.html", "index.html"},
        // A NUL would cut the name short below us: never served.
        Case{"lumo://app/index.html%00.png", std::nullopt}, Case{"lumo://app/index.html%2500.png", std::nullopt}));

TEST(UrlPath, DecodesOnceAndDropsOneTrailingSlash) {
  EXPECT_EQ(urlPath("lumo://app/a%2520b/"), "/a%20b");
  EXPECT_EQ(urlPath("lumo://app"), "");
  EXPECT_EQ(urlPath("lumo://app/"), "/");
  EXPECT_EQ(urlPath("lumo:/x/y?q"), "/x/y");
}

TEST(StrictPercentDecode, FailsOnBadEscapesAndBadUtf8) {
  EXPECT_EQ(strictPercentDecode("a%41"), "aA");
  EXPECT_EQ(strictPercentDecode("a%4"), std::nullopt);
  EXPECT_EQ(strictPercentDecode("a%zz"), std::nullopt);
  EXPECT_EQ(strictPercentDecode("%ff"), std::nullopt);
  EXPECT_EQ(strictPercentDecode("%C3%A9"), "\xc3\xa9");
  EXPECT_EQ(strictPercentDecode("%ED%A0%80"), std::nullopt);  // a lone surrogate
}

TEST(ResolveRequestRoot, AnUnstandardisedRootIsStandardisedTheSameWay) {
  EXPECT_EQ(resolveRequest("/bundle/./Resources//web/", "lumo://app/a.js")->string(), "/bundle/Resources/web/a.js");
  EXPECT_FALSE(resolveRequest("/bundle/Resources/web/../web", "lumo://app/../web2/x").has_value());
}

}  // namespace
}  // namespace lumo::content
