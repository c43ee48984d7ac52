#pragma once
// What a development build may be asked for on its command line. A player's
// build takes no options: it refuses the one that would change what it serves.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::app {

inline constexpr std::string_view kWebRootOption = "--web-root";

struct LaunchOptions {
  // The engine's inspector, its key and the Develop menu.
  bool developerTools = false;
  // Served in place of the bundle's web root, by the same rules.
  std::optional<std::filesystem::path> webRoot;
};

// Either the options to launch with, or why the launch is refused (one line
// for the terminal, naming the program).
struct LaunchChoice {
  std::optional<LaunchOptions> options;
  std::string refusal;
};

// `arguments` are the command line after the program's name. A development
// build reads "--web-root DIR" (or "--web-root=DIR"), DIR an existing folder,
// and refuses anything else; a player's build ignores its arguments except
// that option, which it refuses.
LaunchChoice launchOptionsFrom(const std::vector<std::string>& arguments, bool developmentBuild);

}  // namespace lumo::app
