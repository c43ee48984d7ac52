/*
 * Writes an Info.plist into a fresh folder, reads the version key back through readInfoValue and
 * passes the result to appVersionFrom. A string value is taken as it stands, even an empty one. An
 * integer, real or array, a missing key or file, and text that is no plist give 1.0.
 */
#include "app/app_identity.h"

#include <gtest/gtest.h>

#include "platform/gtk/plist_info.h"
#include "temp_folder.h"

namespace lumo::app {
namespace {

// The entries land inside the top-level dict after CFBundleName, so they must be whole key and
// value pairs in XML. An empty text leaves a valid plist without the version key.
std::string plistWith(const std::string& entries) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>CFBundleName</key><string>Lumo Wards</string>)" +
         entries + "</dict></plist>";
}

struct Case {
  const char* name;
  std::optional<std::string> plist;  // empty: no Info.plist at all
  const char* version;
};

// Without this, GoogleTest would print the raw bytes of the struct when a case fails.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AppVersion : public ::testing::TestWithParam<Case> {};

TEST_P(AppVersion, IsTheShortVersionWhenItIsAText) {
  testing::TempFolder folder;
  const auto file = folder.path() / "Info.plist";
  if (GetParam().plist) folder.write("Info.plist", *GetParam().plist);
  // In the noFile case nothing was written, so this path names a file that does not exist.
  EXPECT_EQ(appVersionFrom(platform::gtk::readInfoValue(file, std::string(kVersionKey))), GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppVersion,
    ::testing::Values(
        Case{"text", plistWith("<key>CFBundleShortVersionString</key><string>2.3.1</string>"), "2.3.1"},
        Case{"emptyText", plistWith("<key>CFBundleShortVersionString</key><string></string>"), ""},
        Case{"integer", plistWith("<key>CFBundleShortVersionString</key><integer>2</integer>"), "1.0"},
        Case{"real", plistWith("<key>CFBundleShortVersionString</key><real>2.5</real>"), "1.0"},
        Case{"array", plistWith("<key>CFBundleShortVersionString</key><array><string>2</string></array>"), "1.0"},
        Case{"missingKey", plistWith(""), "1.0"}, Case{"noFile", std::nullopt, "1.0"},
        Case{"notAPlist", std::string("CFBundleShortVersionString = 9"), "1.0"},
        Case{"topLevelArray", std::string(R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)"), "1.0"},
        Case{"nonAscii", plistWith("<key>CFBundleShortVersionString</key><string>2.0 \xce\xb2</string>"),
             "2.0 \xce\xb2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::app
