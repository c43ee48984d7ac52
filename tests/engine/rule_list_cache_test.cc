/*
 * Checks that the rule list one launch stores in the cache is reused by the next, and that damage
 * to the stored file does not leave the page without its rules. Each launch runs the shell against
 * a new LoopbackCounter and then asks it to end, after which storedList() takes a snapshot of the
 * cached file. The tests compare snapshots from two launches of one bundle: the same inode means
 * the file was reused, and the same bytes after damage mean it was written again.
 */
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/content_rule_list.h"
#include "loopback_counter.h"
#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

namespace fs = std::filesystem;

// A snapshot of the cached file. The bytes are a copy, so they can still be compared after a later
// launch or a breakage has changed the file on disk.
struct Stored {
  fs::path file;
  ino_t inode = 0;
  std::string bytes;
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one file of the cache folder that is named after this build's rules.
std::optional<Stored> storedList(const FixtureBundle& bundle) {
  const std::string identifier = app::contentRuleListIdentifier(app::contentRuleList());
  std::optional<Stored> found;
  // With an error_code, a cache folder that does not exist gives an empty range instead of an
  // exception, and the result is then nullopt.
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(bundle.root() / "cache/lumo-wards", missing)) {
    if (entry.path().filename().string().find(identifier) == std::string::npos) continue;
    // A second match makes the answer ambiguous, so it counts as none, and the caller's assertion
    // fails instead of comparing the wrong file.
    if (found) return std::nullopt;
    struct stat status {};
    ::stat(entry.path().c_str(), &status);
    found = Stored{entry.path(), status.st_ino, bytesOf(entry.path())};
  }
  return found;
}

// Launches the shell until its page has reported, and checks that the rule
// list held: the loopback load refused, the bundle's own served.
void launchAndExpectTheListInForce(const FixtureBundle& bundle, int launch) {
  LoopbackCounter counter;
  // Written anew for each launch, since each has its own counter and port. The launch number is
  // what the page's report is recognised by below.
  std::ofstream(bundle.webRoot() / "port.js", std::ios::trunc)
      << "window.loopbackPort = " << counter.port() << "; window.launchNumber = " << launch << ";\n";
  // Otherwise the second launch would start with the save of the first still on disk.
  std::filesystem::remove(bundle.saveFile());
  ShellProcess shell(bundle);
  const auto posted = waitForSave(bundle, [&](const std::string& text) {
    return text.find("\"launch\":" + std::to_string(launch)) != std::string::npos;
  });
  ASSERT_TRUE(posted) << "launch " << launch << " never reported";
  const PageReport report(*posted);
  EXPECT_EQ(report.text("/own"), "served") << *posted;
  EXPECT_TRUE(report.text("/loopback").starts_with("refused")) << *posted;
  EXPECT_TRUE(counter.arrivals().empty()) << "launch " << launch << " reached the loopback server";
  // Gives the shell up to 30 seconds to end before storedList() reads the cache or the next launch
  // begins on the same bundle.
  shell.signal(SIGTERM);
  shell.waitForExit(30s);
}

TEST(RuleListCache, ASecondLaunchFindsTheListTheFirstOneStored) {
  FixtureBundle bundle("rule-list-cache");
  launchAndExpectTheListInForce(bundle, 1);
  const auto first = storedList(bundle);
  ASSERT_TRUE(first) << "the first launch left no list named after its rules in the cache";

  launchAndExpectTheListInForce(bundle, 2);
  const auto second = storedList(bundle);
  ASSERT_TRUE(second);
  // Compiling again would have written a new file in its place.
  EXPECT_EQ(second->inode, first->inode) << "the second launch compiled the list again";
  EXPECT_EQ(second->bytes, first->bytes);
}

// One way to damage the stored file. The name becomes the last part of the test's name, and
// storedAgain is false where no mended file can be expected.
struct Breakage {
  const char* name;
  std::function<void(const fs::path& stored)> breakIt;
  bool storedAgain = true;
};

class BrokenRuleListCache : public ::testing::TestWithParam<Breakage> {};

// Whatever the cache holds, the launch compiles the list afresh and, where it can, stores it again.
TEST_P(BrokenRuleListCache, StillLaunchesWithTheListInForceAndStoresItAgain) {
  FixtureBundle bundle("rule-list-cache");
  launchAndExpectTheListInForce(bundle, 1);
  const auto first = storedList(bundle);
  ASSERT_TRUE(first);

  GetParam().breakIt(first->file);
  // The second launch has to pass the same checks as the first, whatever the damage; storedAgain
  // only decides whether the cache is looked at afterwards.
  launchAndExpectTheListInForce(bundle, 2);
  if (!GetParam().storedAgain) return;
  const auto mended = storedList(bundle);
  ASSERT_TRUE(mended) << "the broken list was not stored again";
  EXPECT_EQ(mended->bytes, first->bytes);
}

INSTANTIATE_TEST_SUITE_P(
    RuleListCache, BrokenRuleListCache,
    ::testing::Values(Breakage{"Garbage",
                               [](const fs::path& stored) {
                                 std::ofstream(stored, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
                               }},
                      Breakage{"Truncated",
                               [](const fs::path& stored) { fs::resize_file(stored, fs::file_size(stored) / 2); }},
                      Breakage{"Empty", [](const fs::path& stored) { fs::resize_file(stored, 0); }},
                      // A folder where the list should be: it can be neither read nor replaced.
                      Breakage{"AFolderInItsPlace",
                               [](const fs::path& stored) {
                                 // The file has to go first, as create_directory does not replace
                                 // a file that has the same name.
                                 fs::remove(stored);
                                 fs::create_directory(stored);
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::engine
