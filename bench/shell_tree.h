#pragma once
// The built shell in a fixture install tree of its own, with the build's
// Info.plist and one page as its web root.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture_tree.h"

namespace lumo::bench {

inline support::FixtureTree shellTree(const std::filesystem::path& folder, const std::filesystem::path& builtShell,
                                      const std::filesystem::path& page) {
  std::ostringstream infoPlist;
  infoPlist << std::ifstream(builtShell.parent_path().parent_path() / "share/lumo-wards/Info.plist").rdbuf();
  support::FixtureTree tree(folder, builtShell, infoPlist.str());
  std::filesystem::copy_file(page, tree.webRoot() / "index.html", std::filesystem::copy_options::overwrite_existing);
  return tree;
}

}  // namespace lumo::bench
