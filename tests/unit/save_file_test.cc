#include "bridge/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "temp_folder.h"

namespace lumo::bridge {
namespace {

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

class Save : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder.path() / "Library/Lumo Wards/save.json"; }
  testing::TempFolder folder;
};

TEST_F(Save, CreatesMissingFoldersAndWritesExactlyTheText) {
  const std::string text = "{\"level\": 3,\n \"name\": \"\xc3\xa9t\xc3\xa9\"}";
  SaveFile::save(file(), text);
  EXPECT_EQ(testing::readFile(file()), text);
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
}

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
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &tight);
  SaveFile::save(file(), R"({"new":"a text well over sixteen bytes long"})");
  ::setrlimit(RLIMIT_FSIZE, &saved);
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

TEST_F(Save, ClearsTemporariesThatAKilledRunLeftBehind) {
  SaveFile::save(file(), "{}");
  folder.write("Library/Lumo Wards/.save.json.Ab12Cd", "{\"half");
  SaveFile::save(file(), "[2]");
  EXPECT_EQ(namesIn(file().parent_path()), std::vector<std::string>{"save.json"});
  EXPECT_EQ(testing::readFile(file()), "[2]");
}

}  // namespace
}  // namespace lumo::bridge
