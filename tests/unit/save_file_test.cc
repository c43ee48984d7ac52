/*
 * Puts SaveFile through real files in temporary folders: it reads back only JSON objects and
 * arrays, replaces the old text as a whole, and names the kind of failure when it cannot write.
 * Depending on the case, a save is judged by its outcome, by the text left in the file and by the
 * names left in the folder, which gives away a stray temporary. Failures are produced for real, by
 * a file-size limit or by mounts in a child process. Other children take the part of a reader that
 * might hang and of a second game saving at the same time.
 */
#include "bridge/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <thread>

#include "own_mounts.h"
#include "temp_folder.h"

namespace lumo::bridge {
namespace {

// Directory order is unspecified, hence the sort. Hidden names are listed too, so a temporary that
// starts with a dot cannot go unnoticed.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFileUrl, IsBelowTheUserDataFolder) {
  EXPECT_EQ(SaveFile::url("/home/p/.local/share"), std::filesystem::path("/home/p/.local/share/Lumo Wards/save.json"));
}

struct LoadCase {
  const char* name;
  std::optional<std::string> contents;  // empty: no file
  // A refused file gives the text "null", not an empty string, so the result is always a JSON
  // value.
  std::string expected;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadJS : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadJS, ReturnsTheTextOnlyWhenItIsAJsonObjectOrArray) {
  testing::TempFolder folder;
  const auto file = folder.path() / "save.json";
  if (GetParam().contents) folder.write("save.json", *GetParam().contents);
  EXPECT_EQ(SaveFile::loadJS(file), GetParam().expected);
}

// Accepted text comes back byte for byte, white space included. Cases with a NUL give their
// length, since a plain literal would end there: in bigIntegerNulTail two brackets and 20 digits
// make 22 characters, and the NUL and "x" make 24. 2e19 lies just above the largest unsigned
// 64-bit integer, about 1.8e19, so those cases also check that such numbers get the same
// strictness about syntax, UTF-8 and trailing bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadJS,
    ::testing::Values(
        LoadCase{"missing", std::nullopt, "null"}, LoadCase{"empty", "", "null"}, LoadCase{"notJson", "hello", "null"},
        LoadCase{"truncated", R"({"a":)", "null"}, LoadCase{"number", "42", "null"}, LoadCase{"text", R"("x")", "null"},
        LoadCase{"true", "true", "null"}, LoadCase{"false", "false", "null"}, LoadCase{"nullLiteral", "null", "null"},
        LoadCase{"object", "{}", "{}"}, LoadCase{"array", "[1,2,3]", "[1,2,3]"},
        LoadCase{"whiteSpaceKept", " \n{\"a\": [1, 2]}\t\n", " \n{\"a\": [1, 2]}\t\n"},
        LoadCase{"invalidUtf8", "{\"a\":\"\xff\xfe\"}", "null"},
        LoadCase{"overlongUtf8", "{\"a\":\"\xc0\xaf\"}", "null"},
        LoadCase{"nonAscii", "{\"name\":\"L\xc3\xbcmo \xe2\x9c\xa8\"}", "{\"name\":\"L\xc3\xbcmo \xe2\x9c\xa8\"}"},
        LoadCase{"nulByte", std::string("{}\0", 3), "null"}, LoadCase{"twoValues", "{}{}", "null"},
        LoadCase{"trailingComma", "[1,]", "null"}, LoadCase{"scriptInjection", "{};alert(1)", "null"},
        // What JSON.stringify writes for 2e19 and -1e20, beyond 64-bit integers.
        LoadCase{"bigInteger", "[20000000000000000000]", "[20000000000000000000]"},
        LoadCase{"bigNegative", "{\"n\": -100000000000000000000}", "{\"n\": -100000000000000000000}"},
        // No double holds it, and the page never writes it (Infinity becomes null).
        LoadCase{"hugeExponent", "[1e400]", "null"}, LoadCase{"leadingZero", "[01]", "null"},
        LoadCase{"bareMinus", "[-]", "null"}, LoadCase{"bigIntegerThenBroken", "[20000000000000000000,]", "null"},
        LoadCase{"bigIntegerBadUtf8", "[20000000000000000000,\"\xff\"]", "null"},
        LoadCase{"bigIntegerNulTail", std::string("[20000000000000000000]\0x", 24), "null"},
        LoadCase{"bigIntegerScalar", "20000000000000000000", "null"},
        LoadCase{"bigIntegerAfterBom", "\xef\xbb\xbf[20000000000000000000]", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadJS, AFolderInPlaceOfTheFileReadsAsNull) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "save.json");
  EXPECT_EQ(SaveFile::loadJS(folder.path() / "save.json"), "null");
}

// Opening a FIFO for reading waits for a writer that never comes; the read
// runs in a child so that a hang fails the test instead of stopping it.
TEST(LoadJS, AFifoInPlaceOfTheFileReadsAsNullWithoutWaitingForAWriter) {
  testing::TempFolder folder;
  const auto file = folder.path() / "save.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  const pid_t child = ::fork();
  // _exit ends the child at once, without running destructors or exit handlers that belong to the
  // parent's test run.
  if (child == 0) ::_exit(SaveFile::loadJS(file) == "null" ? 0 : 1);
  // -1 means "not reaped yet": waitpid writes the status only once the child has ended. The loop
  // gives it 300 waits of 100 ms, about 30 seconds.
  int status = -1;
  for (int waited = 0; waited < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The child is still running, so it is killed and then reaped, which leaves no zombie behind.
  if (status == -1) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_NE(status, -1) << "the read still waits for a writer";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class Save : public ::testing::Test {
 protected:
  // Neither of the two folders in this path exists at first; save has to create them.
  std::filesystem::path file() const { return folder.path() / "Library/Lumo Wards/save.json"; }
  testing::TempFolder folder;
};

TEST_F(Save, CreatesMissingFoldersAndWritesExactlyTheText) {
  const std::string text = "{\"level\": 3,\n \"name\": \"\xc3\xa9t\xc3\xa9\"}";
  SaveFile::save(file(), text);
  EXPECT_EQ(testing::readFile(file()), text);
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

// The rejected texts are broken JSON, bare values, an empty text and invalid UTF-8. The old file
// is compared after each, so the message names the text that got through.
TEST_F(Save, RejectedTextsWriteNothingAndKeepTheOldFile) {
  SaveFile::save(file(), "[1]");
  for (const char* text : {"{", "null", "42", "\"text\"", "true", "", "{\"a\":\"\xff\"}"}) {
    SaveFile::save(file(), text);
    EXPECT_EQ(testing::readFile(file()), "[1]") << text;
  }
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

TEST_F(Save, ThenLoadRoundTrips) {
  for (const char* text : {"{}", "[]", " {\"k\":[true,null,1.5e3]} ", "{\"emoji\":\"\xf0\x9f\x92\xa1\"}"}) {
    SaveFile::save(file(), text);
    EXPECT_EQ(SaveFile::loadJS(file()), text);
  }
}

// A file-size limit makes the write fail part-way, as a full disk would, even for root.
TEST_F(Save, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporary) {
  SaveFile::save(file(), R"({"old":1})");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ kills the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that save can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit drops, so it can be raised again without privileges. The new text is
  // longer than 16 bytes, so it cannot be written whole.
  tight.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &tight);
  const auto outcome = SaveFile::save(file(), R"({"new":"a text well over sixteen bytes long"})");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Checked after the limit is back, because the limit covers the whole process and would also hit
  // a test report written to a file.
  EXPECT_EQ(outcome, SaveOutcome::diskFull);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(testing::readFile(file()), R"({"old":1})");
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

TEST_F(Save, AFolderWhereTheFileShouldBeIsLeftAlone) {
  std::filesystem::create_directories(file());
  SaveFile::save(file(), "{}");
  EXPECT_TRUE(std::filesystem::is_directory(file()));
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

constexpr const char* kEarlier = R"({"old":1})";

// Every name below `base`, relative to it and sorted, with the save file's text.
std::string whatIsLeft(const std::filesystem::path& base, const std::filesystem::path& file) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
    names.push_back(entry.path().lexically_relative(base));
  }
  std::sort(names.begin(), names.end());
  // The result reads like {"old":1}|Lumo Wards|Lumo Wards/save.json: first the text of the save,
  // then each name after a bar. With no save to read, it starts with the bar.
  std::string left = testing::readFile(file);
  for (const auto& name : names) left += "|" + name;
  return left;
}

// For use inside the child of inOwnMounts: exit status 4 makes that function return nothing, so
// the test fails at its ASSERT instead of running on without the mount.
void mountOrFail(const char* source, const std::filesystem::path& target, const char* type, unsigned long flags,
                 const char* options) {
  if (::mount(source, target.c_str(), type, flags, options) != 0) ::_exit(4);
}

struct FailureRoad {
  const char* name;
  // Breaks the data folder `base`, where the save file is to go, after any earlier save.
  std::function<void(const std::filesystem::path& base, const std::filesystem::path& file)> breakIt;
  SaveOutcome outcome;
  const char* left;  // what whatIsLeft finds afterwards
};

void PrintTo(const FailureRoad& road, std::ostream* out) { *out << road.name; }

class SaveFailure : public ::testing::TestWithParam<FailureRoad> {};

TEST_P(SaveFailure, IsToldByItsKindAndKeepsTheEarlierFileWhole) {
  testing::TempFolder folder;
  const auto base = folder.path() / "data";
  std::filesystem::create_directories(base);
  // Mounts made in the child are not visible to the parent, so the folder must be inspected in
  // there too. Outcome and remains travel back as one string, such as the reason word, "=" and
  // what whatIsLeft returns.
  const auto result = testing::inOwnMounts([&] {
    const auto file = SaveFile::url(base);
    GetParam().breakIt(base, file);
    // 64 KiB of text is twice the size of the small disk used below, so it could not fit there
    // even without the filler.
    const auto outcome = SaveFile::save(file, R"({"new":")" + std::string(64 * 1024, 'x') + "\"}");
    return std::string(reasonWord(outcome)) + "=" + whatIsLeft(base, file);
  });
  ASSERT_TRUE(result) << "no mounts of its own here";
  EXPECT_EQ(*result, std::string(reasonWord(GetParam().outcome)) + "=" + GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SaveFailure,
    ::testing::Values(
        FailureRoad{"AFileInTheFoldersPlace",
                    [](const auto& base, const auto&) { std::ofstream(base / "Lumo Wards") << "not a folder"; },
                    SaveOutcome::blocked, "|Lumo Wards"},
        FailureRoad{"AReadOnlyFolder",
                    [](const auto&, const auto& file) {
                      SaveFile::save(file, kEarlier);
                      const auto folder = file.parent_path();
                      // Binding the folder onto itself makes it a mount of its own, which the next
                      // call can turn read-only without affecting the rest. Unlike permission
                      // bits, a read-only mount also stops root.
                      mountOrFail(folder.c_str(), folder, nullptr, MS_BIND, nullptr);
                      // The flag needs this second call: Linux ignores MS_RDONLY while a bind
                      // mount is being created.
                      mountOrFail(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
                    },
                    SaveOutcome::readOnly, R"({"old":1}|Lumo Wards|Lumo Wards/save.json)"},
        FailureRoad{"AFullDisk",
                    [](const auto&, const auto& file) {
                      std::filesystem::create_directories(file.parent_path());
                      mountOrFail("tmpfs", file.parent_path(), "tmpfs", 0, "size=32k");
                      // The earlier save comes after the mount, which would otherwise hide it, and
                      // before the filler, while there is still room.
                      SaveFile::save(file, kEarlier);
                      std::ofstream filler(file.parent_path() / "filler");
                      // Up to 64 blocks of 1 KiB are offered to a 32 KiB disk. Flushing each block
                      // makes the stream fail as soon as the disk is full, which ends the loop.
                      for (int block = 0; block < 64 && filler; ++block) filler << std::string(1024, 'f') << std::flush;
                    },
                    SaveOutcome::diskFull, R"({"old":1}|Lumo Wards|Lumo Wards/filler|Lumo Wards/save.json)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Players link the save into a synced folder to carry it between machines.
TEST_F(Save, ALinkedSaveStaysALinkAndItsTargetGetsTheNewText) {
  const auto synced = folder.write("Synced/lumo/save.json", R"({"level":1})");
  std::filesystem::create_directories(file().parent_path());
  // A relative target counts from the folder of the link: two steps up from "Library/Lumo Wards"
  // is the temporary folder, where Synced lies.
  std::filesystem::create_symlink("../../Synced/lumo/save.json", file());
  EXPECT_EQ(SaveFile::save(file(), R"({"level":2})"), SaveOutcome::written);
  // Saving a second time shows that the first save left a working link and not a plain file in its
  // place.
  EXPECT_EQ(SaveFile::save(file(), R"({"level":3})"), SaveOutcome::written);
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(std::filesystem::read_symlink(file()), "../../Synced/lumo/save.json");
  EXPECT_EQ(testing::readFile(synced), R"({"level":3})");
  EXPECT_EQ(SaveFile::loadJS(file()), R"({"level":3})");
  EXPECT_EQ(namesIn(synced.parent_path()), std::vector<std::string>{"save.json"});
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

// As an unreadable save: the link goes aside untouched, and a plain file takes its place.
TEST_F(Save, ALinkToNoRegularFileIsKeptAsideAndReplaced) {
  std::filesystem::create_directories(folder.path() / "Synced/a-folder");
  for (const char* target : {"../../Synced/gone.json", "../../Synced/a-folder"}) {
    // Removes what the previous round set aside, so that exactly two names can be expected below.
    std::filesystem::remove_all(file().parent_path());
    std::filesystem::create_directories(file().parent_path());
    std::filesystem::create_symlink(target, file());
    EXPECT_EQ(SaveFile::loadJS(file()), "null") << target;
    EXPECT_EQ(SaveFile::save(file(), "[4]"), SaveOutcome::written) << target;
    // symlink_status looks at the name itself; is_regular_file on the path alone would follow a
    // link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file()))) << target;
    EXPECT_EQ(testing::readFile(file()), "[4]");
    const auto names = namesIn(file().parent_path());
    ASSERT_EQ(names.size(), 2u) << target;
    // The names are sorted and "save.json" comes before "save.unreadable-", so the second is the
    // link that was set aside.
    EXPECT_TRUE(names[1].starts_with("save.unreadable-")) << names[1];
    EXPECT_EQ(std::filesystem::read_symlink(file().parent_path() / names[1]), target);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Synced/a-folder"));
}

// Two sessions sharing a home, or one without a bus to keep the game to one
// instance: neither may clear the other's save in flight.
TEST_F(Save, TwoProcessesSavingAtOnceLoseNoSave) {
  constexpr int kSaves = 300;
  const auto saveMany = [this](const char* who) {
    int lost = 0;
    for (int i = 0; i < kSaves; ++i) {
      const std::string text = std::string(R"({"who":")") + who + R"(","i":)" + std::to_string(i) + "}";
      if (SaveFile::save(file(), text) != SaveOutcome::written) ++lost;
    }
    return lost;
  };
  // Creates the folder and the file before the fork, so both processes start from an existing
  // save.
  SaveFile::save(file(), "{}");
  const pid_t child = ::fork();
  // An exit status keeps only 8 bits: 256 lost saves would read as 0, a success. The cap of 100
  // keeps any loss visible.
  if (child == 0) ::_exit(std::min(saveMany("child"), 100));
  const int lostHere = saveMany("parent");
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(lostHere, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves lost in the child: " << WEXITSTATUS(status);
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
  // Which process saves last is open, so the final text is only required to be valid JSON, not a
  // mix of two saves.
  EXPECT_TRUE(SaveFile::passesJsonCheck(testing::readFile(file())));
}

TEST_F(Save, ClearsTemporariesThatAKilledRunLeftBehind) {
  SaveFile::save(file(), "{}");
  // A half-written text under a temporary's name, with no process still working on it. The next
  // save must remove it, whereas the test above demands that a running save's temporary survives.
  folder.write("Library/Lumo Wards/.save.json.Ab12Cd", "{\"half");
  SaveFile::save(file(), "[2]");
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
  EXPECT_EQ(testing::readFile(file()), "[2]");
}

}  // namespace
}  // namespace lumo::bridge
