#pragma once
// Runs the real shell binary as a player would, from a fixture install tree
// in a scratch folder, with its own home and XDG folders.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumo::bench {

// PREFIX/bin/lumo-wards beside PREFIX/share/lumo-wards/{Info.plist,web/index.html}.
struct ShellFixture {
  std::filesystem::path prefix;
  std::filesystem::path home;

  ShellFixture(const std::filesystem::path& folder, const std::filesystem::path& builtShell,
               const std::filesystem::path& page);
  std::filesystem::path executable() const { return prefix / "bin/lumo-wards"; }
  std::filesystem::path webRoot() const { return prefix / "share/lumo-wards/web"; }
  std::filesystem::path saveFile() const;
  std::vector<std::string> environment() const;
};

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
// The exit status, or -1 when the process was still running after the timeout and was killed.
int waitForExit(pid_t pid, double timeoutSeconds);
// The file's contents once it exists, or empty after the timeout.
std::string awaitFile(const std::filesystem::path& file, double timeoutSeconds);
double wallClockMs();

}  // namespace lumo::bench
