/*
 * Lays out a small install tree around the shell's binary and gives a child process an environment
 * whose home and XDG folders lie inside it. Tests then plant or read the save there, and
 * waitForFile polls for what the running shell writes. Nothing here removes the folder; that is
 * left to the owner of the tree.
 */
#include "fixture_tree.h"

#include <algorithm>
#include <fstream>
#include <thread>
#include <utility>

#include "bridge/save_file.h"

extern char** environ;

namespace lumo::support {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPollInterval{1};

// Tells a file that cannot be opened (no value) from an empty one (an empty string).
std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

FixtureTree::FixtureTree(fs::path folder, const fs::path& shell, const std::string& infoPlist)
    : root_(std::move(folder)) {
  fs::create_directories(root_ / "bin");
  fs::create_directories(webRoot());
  fs::create_directories(home());
  std::error_code linkFailed;
  // A hard link avoids copying the binary, but cannot cross file systems; on any failure the file
  // is copied instead.
  fs::create_hard_link(shell, executable(), linkFailed);
  if (linkFailed) fs::copy_file(shell, executable(), fs::copy_options::overwrite_existing);
  std::ofstream(root_ / "share/lumo-wards/Info.plist", std::ios::binary) << infoPlist;
}

// Asks the shell's own code for the path, so the tests look where that code puts the save.
fs::path FixtureTree::saveFile() const { return bridge::SaveFile::url(dataHome()); }

std::vector<std::string> FixtureTree::environment() const {
  const std::vector<std::pair<std::string, fs::path>> overrides{
      {"HOME", home()},
      {"XDG_DATA_HOME", dataHome()},
      {"XDG_STATE_HOME", stateHome()},
      {"XDG_CONFIG_HOME", root_ / "config"},
      {"XDG_CACHE_HOME", root_ / "cache"},
      // Toolkit caches kept until exit are not ours to report.
      {"ASAN_OPTIONS", "detect_leaks=0"},
  };
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    // The '=' must follow the name directly: "HOME=/x" is dropped, while "HOMEPAGE=/x" stays.
    // Dropping the inherited entry leaves a single one for each name.
    const bool overridden = std::any_of(overrides.begin(), overrides.end(), [&](const auto& named) {
      return text.starts_with(named.first) && text.substr(named.first.size()).starts_with('=');
    });
    if (!overridden) entries.emplace_back(text);
  }
  for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value.string());
  return entries;
}

std::optional<std::string> FixtureTree::readSave() const { return readFile(saveFile()); }

void FixtureTree::writeSave(const std::string& text) const {
  fs::create_directories(saveFile().parent_path());
  std::ofstream(saveFile(), std::ios::binary) << text;
}

std::vector<std::string> FixtureTree::saveFolderNames() const {
  std::vector<std::string> names;
  // With the error code, a save folder that does not exist yet gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(saveFile().parent_path(), ec))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> waitForFile(const fs::path& file, std::chrono::milliseconds bound, const Accept& accept) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // A file caught half written can be refused by `accept` and is read again on the next round.
    // The read comes before the deadline check, so even a bound of zero looks once.
    if (auto text = readFile(file); text && (!accept || accept(*text))) return text;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace lumo::support
