/*
 * Checks how the shell serves a bundle's files to its page: status, headers, bytes and failed
 * requests. SetUp() launches the shell anew for each test and keeps the page's report in json. The
 * shell object is gone once SetUp() returns, so the tests work from that text and from the
 * bundle's files on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

// Two lower-case digits for each byte, high half first, so the byte 0x0A gives "0a". The page's
// own hex has to take the same form, as the two are compared as text.
std::string hexOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string hex;
  for (char c; in.get(c);) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
    hex += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return hex;
}

class Serving : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellProcess shell(bundle);
    // The predicate accepts any save, so the first one the page makes must already be its full
    // report.
    auto text = waitForSave(bundle, [](const std::string&) { return true; });
    ASSERT_TRUE(text) << "the page never reported";
    json = *text;
  }

  // A member and not a local of SetUp(), so that the files are still there when a test compares
  // them with the report.
  FixtureBundle bundle{"serving"};
  std::string json;
};

TEST_F(Serving, ThePageLoadsFromTheStartUrl) {
  const PageReport report(json);
  ASSERT_TRUE(report.valid()) << json;
  EXPECT_EQ(report.text("/href"), "lumo://app/index.html");
  EXPECT_EQ(report.text("/title"), "Serving fixture");
}

TEST_F(Serving, FilesComeWholeWithStatus200AndTheFourHeaders) {
  const PageReport report(json);
  const std::vector<std::pair<std::string, std::string>> files{
      {"bytes.bin", "application/octet-stream"},
      {"empty.txt", "application/octet-stream"},
      {"style.css", "text/css; charset=utf-8"},
      {"data.json", "application/json"},
      {"pic.PNG", "image/png"},
      {"sub/deeper/note.js", "text/javascript; charset=utf-8"}};
  for (const auto& [name, type] : files) {
    std::string key = name;
    // A JSON pointer writes a slash inside a key as ~1, so sub/deeper/note.js becomes
    // sub~1deeper~1note.js. The search goes on two places further, just past the pair put in.
    for (auto slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 2))
      key.replace(slash, 1, "~1");
    const std::string at = "/files/" + key;
    ASSERT_TRUE(report.has(at + "/status")) << name << " failed: " << json;
    const auto bytes = std::filesystem::file_size(bundle.webRoot() / name);
    EXPECT_EQ(int64_t(report.at(at + "/status")), 200) << name;
    EXPECT_EQ(report.text(at + "/type"), type) << name;
    EXPECT_EQ(report.text(at + "/length"), std::to_string(bytes)) << name;
    EXPECT_EQ(report.text(at + "/origin"), "*") << name;
    EXPECT_EQ(report.text(at + "/cache"), "no-cache") << name;
    EXPECT_EQ(report.text(at + "/hex"), hexOf(bundle.webRoot() / name)) << name;
  }
}

TEST_F(Serving, MissingFilesFoldersAndTraversalFailTheFetch) {
  const PageReport report(json);
  for (const char* label : {"missing", "folder", "folderWithSlash", "encodedTraversal", "slashTraversal"}) {
    EXPECT_TRUE(report.has(std::string("/files/") + label + "/failed")) << label << " in " << json;
  }
}

TEST_F(Serving, AByteRangeRequestGetsTheWholeFile) {
  const PageReport report(json);
  // The status is 200 and not 206: the range is not applied, and the complete file comes back.
  EXPECT_EQ(int64_t(report.at("/files/range/status")), 200);
  EXPECT_EQ(report.text("/files/range/hex"), hexOf(bundle.webRoot() / "bytes.bin"));
}

}  // namespace
}  // namespace lumo::engine
