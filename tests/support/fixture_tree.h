#pragma once
// A relocatable install tree of the shell in a scratch folder, with a home of
// its own, for launching the real binary as a player would.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo::support {

using namespace std::chrono_literals;

// FOLDER/bin/lumo-wards beside FOLDER/share/lumo-wards/{Info.plist,web/};
// HOME and the XDG folders are below FOLDER too. The web root starts empty.
class FixtureTree {
 public:
  FixtureTree(std::filesystem::path folder, const std::filesystem::path& shell, const std::string& infoPlist);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path executable() const { return root_ / "bin/lumo-wards"; }
  std::filesystem::path webRoot() const { return root_ / "share/lumo-wards/web"; }
  std::filesystem::path home() const { return root_ / "home"; }
  std::filesystem::path dataHome() const { return root_ / "data"; }
  std::filesystem::path stateHome() const { return root_ / "state"; }
  std::filesystem::path saveFile() const;
  // This process's environment with HOME and the XDG folders moved into the tree.
  std::vector<std::string> environment() const;

  std::optional<std::string> readSave() const;
  void writeSave(const std::string& text) const;
  // Every name in the save folder, the save file included, sorted.
  std::vector<std::string> saveFolderNames() const;

 private:
  std::filesystem::path root_;
};

using Accept = std::function<bool(const std::string&)>;

// The file's text once it exists and `accept` (when given) takes it, within `bound`.
std::optional<std::string> waitForFile(const std::filesystem::path& file, std::chrono::milliseconds bound,
                                       const Accept& accept = {});

inline std::optional<std::string> waitForSave(const FixtureTree& tree, const Accept& accept,
                                              std::chrono::milliseconds bound = 60s) {
  return waitForFile(tree.saveFile(), bound, accept);
}

}  // namespace lumo::support
