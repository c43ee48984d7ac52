/*
 * Passes argument lists to launchOptionsFrom with its second argument false for a player's build
 * and true for a development build, and checks the choice returned: either options or a refusal
 * text. A player's build refuses --web-root in either spelling and ignores other arguments. A
 * development build takes an existing folder as an absolute path and refuses everything it does
 * not know. The fixture makes a real web folder, since the folder has to exist to be accepted.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace lumo::app {
namespace {

class LaunchOptionsFrom : public ::testing::Test {
 protected:
  LaunchOptionsFrom() { std::filesystem::create_directories(folder.path() / "web"); }

  std::string web() const { return (folder.path() / "web").string(); }

  testing::TempFolder folder;
};

TEST_F(LaunchOptionsFrom, APlayersBuildRefusesTheWebRootAndIgnoresAnythingElse) {
  struct Case {
    std::vector<std::string> arguments;
    bool refused;
  };
  for (const auto& [arguments, refused] : std::vector<Case>{
           {{}, false},
           {{"--anything", "else"}, false},
           {{"--web-root", web()}, true},
           {{"--web-root=" + web()}, true},
           {{"--web-root"}, true},
           {{"-x", "--web-root", "/nonexistent"}, true},
       }) {
    const auto choice = launchOptionsFrom(arguments, false);
    const std::string shown = ::testing::PrintToString(arguments);
    ASSERT_EQ(choice.options.has_value(), !refused) << shown;
    if (refused) {
      EXPECT_EQ(choice.refusal,
                "Lumo Wards: --web-root is for development builds only; this build serves the game it was installed "
                "with.")
          << shown;
    } else {
      // The options are read only in this branch, because a refusal leaves the optional empty.
      EXPECT_FALSE(choice.options->developerTools) << shown;
      EXPECT_FALSE(choice.options->webRoot) << shown;
    }
  }
}

TEST_F(LaunchOptionsFrom, ADevelopmentBuildHasItsToolsAndTakesAFolderToServe) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::filesystem::path> webRoot;
  };
  // Paths compare element by element as text, so the case ending in /./ passes only if the dot and
  // the last slash are removed.
  const std::filesystem::path root = folder.path() / "web";
  for (const auto& [arguments, webRoot] : std::vector<Case>{
           {{}, std::nullopt},
           {{"--web-root", web()}, root},
           {{"--web-root=" + web()}, root},
           {{"--web-root", web() + "/./"}, root},
           {{"--web-root", "/"}, "/"},
           // The last one given wins, as on most command lines.
           {{"--web-root", "/", "--web-root", web()}, root},
       }) {
    const auto choice = launchOptionsFrom(arguments, true);
    const std::string shown = ::testing::PrintToString(arguments);
    ASSERT_TRUE(choice.options) << shown << ": " << choice.refusal;
    EXPECT_TRUE(choice.options->developerTools) << shown;
    EXPECT_EQ(choice.options->webRoot, webRoot) << shown;
  }
}

// The resolver judges a request by the root's text, so a relative root is
// made whole against the folder the shell was started in.
TEST_F(LaunchOptionsFrom, ARelativeWebRootIsMadeWhole) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // The working folder belongs to the whole process. It is put back before the first assertion,
  // since a failing ASSERT leaves the test at once and later tests would start in the wrong
  // folder.
  const auto choice = launchOptionsFrom({"--web-root", "web"}, true);
  std::filesystem::current_path(before);
  ASSERT_TRUE(choice.options) << choice.refusal;
  EXPECT_EQ(choice.options->webRoot, folder.path() / "web");
}

TEST_F(LaunchOptionsFrom, ADevelopmentBuildRefusesWhatItCannotServeWithTheReason) {
  // This path exists but is no folder, so a check for existence alone would let it through.
  folder.write("file.txt", "not a folder");
  struct Case {
    std::vector<std::string> arguments;
    std::string refusal;
  };
  for (const auto& [arguments, refusal] : std::vector<Case>{
           {{"--web-root"}, "Lumo Wards: --web-root needs a folder; usage: lumo-wards [--web-root DIR]"},
           {{"--web-root="}, "Lumo Wards: --web-root needs a folder; usage: lumo-wards [--web-root DIR]"},
           {{"--web-root", "/nonexistent-lumo"}, "Lumo Wards: --web-root /nonexistent-lumo is not a folder."},
           {{"--web-root", (folder.path() / "file.txt").string()},
            "Lumo Wards: --web-root " + (folder.path() / "file.txt").string() + " is not a folder."},
           {{"--webroot", web()}, "Lumo Wards: unknown option --webroot; usage: lumo-wards [--web-root DIR]"},
           {{web()}, "Lumo Wards: unknown option " + web() + "; usage: lumo-wards [--web-root DIR]"},
       }) {
    const auto choice = launchOptionsFrom(arguments, true);
    EXPECT_FALSE(choice.options) << ::testing::PrintToString(arguments);
    // The whole message is compared, so the offending folder or option has to appear in it as
    // typed. For --web-root= the empty value counts as a missing one.
    EXPECT_EQ(choice.refusal, refusal);
  }
}

}  // namespace
}  // namespace lumo::app
