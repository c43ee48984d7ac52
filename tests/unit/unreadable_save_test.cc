/*
 * Checks, mostly on real files, what happens to a save that cannot be read back when a new one is
 * about to replace it. SaveFile::save is run over many earlier contents, and the UnreadableSave
 * functions are then called directly with fixed times, which makes the kept names predictable.
 * Those names carry the rest of the behaviour: the stamp and attempt number in them decide which
 * copies are the oldest and get removed, and a name of another shape is left alone.
 */
#include "bridge/unreadable_save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "bridge/save_file.h"
#include "temp_folder.h"

namespace lumo::bridge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Directory iteration has no fixed order, and ElementsAre compares by position, hence the sort.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// sys_days counts from midnight UTC, so the result does not depend on the machine's time zone.
std::chrono::system_clock::time_point utc(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
  using namespace std::chrono;
  return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))) +
         std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

struct SeedCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and no duplicates.
  const char* name;
  std::optional<std::string> seed;  // empty: no file
  bool kept;
};

class FirstSave : public ::testing::TestWithParam<SeedCase> {};

// The page's first save lands as always; an unreadable seed survives it byte for byte.
TEST_P(FirstSave, KeepsASeedThatCannotBeReadAndNothingElse) {
  testing::TempFolder folder;
  const auto file = folder.path() / "Lumo Wards/save.json";
  // Without a seed the "Lumo Wards" folder does not exist either, so save has to create it.
  if (GetParam().seed) folder.write("Lumo Wards/save.json", *GetParam().seed);
  SaveFile::save(file, R"({"level":5})");
  EXPECT_EQ(testing::readFile(file), R"({"level":5})");
  const auto names = namesIn(file.parent_path());
  if (!GetParam().kept) {
    EXPECT_THAT(names, ElementsAre("save.json"));
    return;
  }
  // An ASSERT, because names[1] is read below and must exist.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "save.json");
  // save takes no time argument, so only the shape of the stamp can be checked here.
  EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(save\.unreadable-\d{8}T\d{6}Z\.json)"))) << names[1];
  EXPECT_EQ(testing::readFile(file.parent_path() / names[1]), *GetParam().seed);
}

// Unreadable is wider than broken JSON: a lone 42 is kept too, and so is white space, while a file
// of zero bytes is not. The "nul" seed passes its length, 8, because a string built from the bare
// literal would stop before the NUL after the seven visible characters.
INSTANTIATE_TEST_SUITE_P(Table, FirstSave,
                         ::testing::Values(SeedCase{"notJson", R"({"levels": [1, 2, 3], "best": {"1": 4} oops})", true},
                                           SeedCase{"notUtf8", "{\"name\":\"\xff\xfe\"}", true},
                                           SeedCase{"scalar", "42", true},
                                           SeedCase{"nul", std::string("{\"a\":1}\0", 8), true},
                                           SeedCase{"byteOrderMark", "\xef\xbb\xbf{\"a\":1}", true},
                                           SeedCase{"whiteSpaceOnly", " \n", true},
                                           SeedCase{"missing", std::nullopt, false}, SeedCase{"empty", "", false},
                                           SeedCase{"readable", R"({"level":4})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstSave, ARejectedTextMovesNothing) {
  testing::TempFolder folder;
  const auto file = folder.write("save.json", "{oops");
  // The old text is itself unreadable and would be set aside by a good save, so the new text has
  // to be turned down before the old file is touched.
  SaveFile::save(file, "{");
  EXPECT_THAT(namesIn(folder.path()), ElementsAre("save.json"));
  EXPECT_EQ(testing::readFile(file), "{oops");
}

TEST(KeptName, SaysWhatItIsAndWhenInUtc) {
  // The 999 milliseconds show that the stamp is cut to whole seconds, not rounded: 10:15:00.999
  // stays 101500.
  const auto when = utc(2026, 12, 16, 10, 15, 0) + std::chrono::milliseconds(999);
  // Attempt 0 adds no suffix; later attempts add their number.
  EXPECT_EQ(UnreadableSave::keptName("/d/save.json", when, 0), "save.unreadable-20261216T101500Z.json");
  EXPECT_EQ(UnreadableSave::keptName("/d/save.json", when, 2), "save.unreadable-20261216T101500Z-2.json");
}

TEST(KeepIfUnreadable, TwoInTheSameSecondAreBothKept) {
  testing::TempFolder folder;
  const auto file = folder.path() / "save.json";
  const auto when = utc(2026, 12, 16, 10, 15, 0);
  for (const char* seed : {"first", "second"}) {
    folder.write("save.json", seed);
    // Each call moves save.json away, so the next round writes it anew. The second call finds the
    // plain name taken and goes on to "-1".
    ASSERT_EQ(UnreadableSave::keepIfUnreadable(file, when), std::error_code());
  }
  // The "-1" name comes first only because a hyphen sorts before a dot; it is the later copy.
  EXPECT_THAT(namesIn(folder.path()),
              ElementsAre("save.unreadable-20261216T101500Z-1.json", "save.unreadable-20261216T101500Z.json"));
  EXPECT_EQ(testing::readFile(folder.path() / "save.unreadable-20261216T101500Z.json"), "first");
  EXPECT_EQ(testing::readFile(folder.path() / "save.unreadable-20261216T101500Z-1.json"), "second");
}

TEST(KeepIfUnreadable, KeepsTheNewestThreeAndLeavesOtherFilesAlone) {
  testing::TempFolder folder;
  const auto file = folder.path() / "save.json";
  folder.write("notes.txt", "mine");
  folder.write("save.unreadable-backup.json", "mine too");
  // Five copies are stamped 10:00 to 10:04, and the first two must be gone at the end.
  // "save.unreadable-backup.json" shares the prefix but has no stamp, so it neither counts nor
  // gets removed.
  for (int minute = 0; minute < 5; ++minute) {
    folder.write("save.json", "broken " + std::to_string(minute));
    ASSERT_EQ(UnreadableSave::keepIfUnreadable(file, utc(2026, 12, 16, 10, minute, 0)), std::error_code());
  }
  EXPECT_THAT(namesIn(folder.path()),
              ElementsAre("notes.txt", "save.unreadable-20261216T100200Z.json", "save.unreadable-20261216T100300Z.json",
                          "save.unreadable-20261216T100400Z.json", "save.unreadable-backup.json"));
}

struct PruneCase {
  const char* name;
  std::vector<std::string> names;
  std::vector<std::string> removed;
};

class NamesToRemove : public ::testing::TestWithParam<PruneCase> {};

TEST_P(NamesToRemove, AreTheOldestBeyondThree) {
  // The comparison includes order: removed names are expected oldest first, such as 101500 before
  // 101501.
  EXPECT_EQ(UnreadableSave::namesToRemove("/d/save.json", GetParam().names), GetParam().removed);
}

// In "attemptsInOneSecond" the order by age is plain, 1, 9, 10, so the plain name goes; sorting as
// text would pick "-1" instead. "othersNeverCount" holds eight near misses, such as a stamp
// without seconds or a capital S, and would report some of them if more than three counted.
INSTANTIATE_TEST_SUITE_P(
    Table, NamesToRemove,
    ::testing::Values(PruneCase{"three",
                                {"save.unreadable-20261216T101500Z.json", "save.unreadable-20251216T101500Z.json",
                                 "save.unreadable-20271216T101500Z.json", "save.json"},
                                {}},
                      PruneCase{"fiveOutOfOrder",
                                {"save.unreadable-20261216T101502Z.json", "save.unreadable-20261216T101500Z.json",
                                 "save.unreadable-20261216T101504Z.json", "save.unreadable-20261216T101501Z.json",
                                 "save.unreadable-20261216T101503Z.json"},
                                {"save.unreadable-20261216T101500Z.json", "save.unreadable-20261216T101501Z.json"}},
                      // "-10" after "-9" and both after the plain name, though they sort before it as texts.
                      PruneCase{"attemptsInOneSecond",
                                {"save.unreadable-20261216T101500Z-10.json", "save.unreadable-20261216T101500Z.json",
                                 "save.unreadable-20261216T101500Z-9.json", "save.unreadable-20261216T101500Z-1.json"},
                                {"save.unreadable-20261216T101500Z.json"}},
                      PruneCase{"othersNeverCount",
                                {"save.unreadable-x.json", "save.unreadable-20261216T101500Z.json.bak", "save.json",
                                 "save.unreadable-20261216T1015Z.json", "Save.unreadable-20261216T101500Z.json",
                                 "save.unreadable-20261216T101500Z-.json", "save.unreadable-20261216T101500Z-1a.json",
                                 "save.unreadable-20261216X101500Z.json"},
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsWorthKeeping, WhatCannotBeReadBackUnlessEmpty) {
  // No text at all is worth keeping but an empty text is not, so the two must stay distinct.
  EXPECT_TRUE(UnreadableSave::isWorthKeeping(std::nullopt));
  EXPECT_TRUE(UnreadableSave::isWorthKeeping("{"));
  EXPECT_FALSE(UnreadableSave::isWorthKeeping(""));
  // An array at the top level reads back fine, unlike the lone number in the "scalar" seed.
  EXPECT_FALSE(UnreadableSave::isWorthKeeping("[]"));
}

}  // namespace
}  // namespace lumo::bridge
