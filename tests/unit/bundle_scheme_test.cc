/*
 * Drives BundleScheme with request URLs against a small folder tree and records what comes back. A
 * request ends either in one response, with status, headers and body, or in one failure and no
 * response at all. The later tests check two helpers on their own: contentTypeFor, which works
 * from a path's extension, and readWholeFile, which returns a file's bytes or nothing.
 */
#include "content/bundle_scheme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "content/file_contents.h"
#include "content/response_headers.h"
#include "temp_folder.h"

namespace lumo::content {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class RecordingTask final : public platform::SchemeTask {
 public:
  explicit RecordingTask(std::optional<std::string> url) : url_(std::move(url)) {}
  std::optional<std::string> requestUrl() const override {
    ++urlReads;
    return url_;
  }
  void respond(platform::SchemeResponse r) override { responses.push_back(std::move(r)); }
  void fail() override { ++failures; }

  // Mutable because requestUrl is const in the interface and still has to count its calls.
  mutable int urlReads = 0;
  std::vector<platform::SchemeResponse> responses;
  int failures = 0;

 private:
  std::optional<std::string> url_;
};

class BundleSchemeTest : public ::testing::Test {
 protected:
  // The root is the web folder, so secret.txt lies outside it. The web2 folder is there because
  // its path begins with the same text as the root: a bare prefix comparison would take it for a
  // part of web.
  void SetUp() override {
    folder.write("web/index.html", "<!doctype html><title>x</title>");
    folder.write("web/empty.json", "");
    // The length is given because the text holds NUL bytes; without it the string would end at the
    // first one, after 8 bytes instead of 10.
    folder.write("web/art/LOGO.PNG", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    folder.write("web/100%.txt", "percent");
    folder.write("web2/secret.txt", "secret");
    folder.write("secret.txt", "secret");
  }

  // The task is returned as soon as start comes back, so a test sees just what the scheme did
  // within that call.
  RecordingTask serve(std::optional<std::string> url) {
    RecordingTask task(std::move(url));
    scheme.start(task);
    return task;
  }

  // Declared before the scheme, whose initializer reads the folder's path.
  testing::TempFolder folder;
  BundleScheme scheme{folder.path() / "web"};
};

TEST_F(BundleSchemeTest, ServesTheWholeFileWithExactlyFourHeaders) {
  const auto task = serve("lumo://app/index.html?x#y");
  ASSERT_EQ(task.responses.size(), 1u);
  EXPECT_EQ(task.failures, 0);
  const auto& r = task.responses[0];
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body.view(), "<!doctype html><title>x</title>");
  // ElementsAre fixes the order and the number of headers as well as their text. The length is the
  // byte count of the page: 15 for the doctype, 7 and 8 for the title tags and 1 for the x. The
  // query and fragment of the URL play no part in finding the file.
  EXPECT_THAT(r.headers, ElementsAre(Pair("Content-Type", "text/html; charset=utf-8"), Pair("Content-Length", "31"),
                                     Pair("Access-Control-Allow-Origin", "*"), Pair("Cache-Control", "no-cache")));
}

TEST_F(BundleSchemeTest, AnEmptyFileIsServedWithLengthZero) {
  const auto task = serve("lumo://app/empty.json");
  ASSERT_EQ(task.responses.size(), 1u);
  EXPECT_EQ(task.responses[0].body.view(), "");
  EXPECT_THAT(task.responses[0].headers[1], Pair("Content-Length", "0"));
  EXPECT_THAT(task.responses[0].headers[0], Pair("Content-Type", "application/json"));
}

TEST_F(BundleSchemeTest, FailuresSendNoResponseRecord) {
  // A missing file, a folder with and without its slash, and three ways out of the root, the last
  // with its dots percent-encoded.
  for (const char* url : {"lumo://app/missing.js", "lumo://app/art", "lumo://app/art/", "lumo://app/../secret.txt",
                          "lumo://app/../web2/secret.txt", "lumo://app/%2e%2e/secret.txt"}) {
    const auto task = serve(url);
    EXPECT_EQ(task.failures, 1) << url;
    EXPECT_TRUE(task.responses.empty()) << url;
  }
}

TEST_F(BundleSchemeTest, ARequestWithoutUrlFailsWithoutAResponseRecord) {
  const auto task = serve(std::nullopt);
  EXPECT_EQ(task.urlReads, 1);
  EXPECT_EQ(task.failures, 1);
  EXPECT_TRUE(task.responses.empty());
}

TEST_F(BundleSchemeTest, UpperCaseExtensionsAndBadEscapesStillServe) {
  const auto png = serve("lumo://app/art/LOGO.PNG");
  ASSERT_EQ(png.responses.size(), 1u);
  EXPECT_EQ(png.responses[0].body.size, 10u);
  EXPECT_THAT(png.responses[0].headers[0], Pair("Content-Type", "image/png"));
  // The percent sign is followed by no hex digits, so it is kept as a plain character and the file
  // named 100%.txt is found.
  const auto percent = serve("lumo://app/100%.txt");
  ASSERT_EQ(percent.responses.size(), 1u);
  EXPECT_EQ(percent.responses[0].body.view(), "percent");
}

struct TypeCase {
  const char* name;
  const char* type;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

class ContentType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentType, FollowsTheLowerCasedExtension) {
  // Only the text of the path matters, so no such file has to exist. The last extension decides,
  // as a.tar.js shows, and it must match whole: a.jsx and a.htm get the general type.
  EXPECT_EQ(contentTypeFor(std::filesystem::path("/w") / GetParam().name), GetParam().type) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentType,
    ::testing::Values(TypeCase{"a.html", "text/html; charset=utf-8"}, TypeCase{"a.HTML", "text/html; charset=utf-8"},
                      TypeCase{"a.js", "text/javascript; charset=utf-8"}, TypeCase{"a.css", "text/css; charset=utf-8"},
                      TypeCase{"a.json", "application/json"}, TypeCase{"a.svg", "image/svg+xml"},
                      TypeCase{"a.Png", "image/png"}, TypeCase{"a.woff2", "font/woff2"},
                      TypeCase{"a.tar.js", "text/javascript; charset=utf-8"},
                      TypeCase{"a.htm", "application/octet-stream"}, TypeCase{"a.gif", "application/octet-stream"},
                      TypeCase{"a.mp3", "application/octet-stream"}, TypeCase{"a.wasm", "application/octet-stream"},
                      TypeCase{"README", "application/octet-stream"}, TypeCase{"a.", "application/octet-stream"},
                      TypeCase{"a.jsx", "application/octet-stream"}));

}  // namespace
}  // namespace lumo::content

namespace lumo::content {
namespace {

// Such files report a size of zero, as a file that grows while it is read
// reports too little: the read goes on to the real end.
TEST(ReadWholeFile, ReadsPastTheSizeTheFileReports) {
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc on this system";
  const auto status = readWholeFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_GT(status->size, 100u);
  EXPECT_TRUE(status->view().starts_with("Name:"));
}

TEST(ReadWholeFile, FoldersAndMissingFilesGiveNothing) {
  // A folder exists but has no contents to read, so it gives the same empty result as a missing
  // path.
  EXPECT_FALSE(readWholeFile("/").has_value());
  EXPECT_FALSE(readWholeFile("/nonexistent/lumo").has_value());
}

}  // namespace
}  // namespace lumo::content
