/*
 * Decides from the build type and the arguments whether to launch, and with which options. The
 * first argument that is not acceptable ends the reading with a refusal, so options are handed
 * back only after the whole command line has passed. A given folder is checked on the disk and
 * then stored as an absolute path.
 */
#include "app/launch_options.h"

#include <system_error>

namespace lumo::app {
namespace {

constexpr std::string_view kUsage = "usage: lumo-wards [--web-root DIR]";

LaunchChoice refuse(const std::string& why) { return {std::nullopt, "Lumo Wards: " + why}; }

bool namesWebRoot(const std::string& argument) {
  // The equals sign is part of the match, so "--web-rooted" does not count as this option.
  return argument == kWebRootOption || argument.starts_with(std::string(kWebRootOption) + "=");
}

}  // namespace

LaunchChoice launchOptionsFrom(const std::vector<std::string>& arguments, bool developmentBuild) {
  if (!developmentBuild) {
    for (const auto& argument : arguments) {
      if (namesWebRoot(argument)) {
        return refuse(std::string(kWebRootOption) +
                      " is for development builds only; this build serves the game it was installed with.");
      }
    }
    return {LaunchOptions{}, {}};
  }

  LaunchOptions options{.developerTools = true, .webRoot = std::nullopt};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!namesWebRoot(argument)) return refuse("unknown option " + argument + "; " + std::string(kUsage));
    std::string folder;
    if (argument == kWebRootOption) {
      if (i + 1 < arguments.size()) folder = arguments[++i];
    } else {
      folder = argument.substr(kWebRootOption.size() + 1);
    }
    // Catches both "--web-root" as the last argument and "--web-root=" with nothing after it.
    if (folder.empty()) return refuse(std::string(kWebRootOption) + " needs a folder; " + std::string(kUsage));
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      return refuse(std::string(kWebRootOption) + " " + folder + " is not a folder.");
    }
    // The resolver judges containment on the path's text: give it a whole one.
    auto root = std::filesystem::absolute(folder, ec).lexically_normal();
    // A trailing slash survives normalising as an empty filename: "/srv/web/" becomes "/srv/web"
    // here.
    if (!root.has_filename()) root = root.parent_path();
    // When the option is repeated, the last folder wins.
    options.webRoot = std::move(root);
  }
  return {options, {}};
}

}  // namespace lumo::app
