#pragma once
// Runs the real shell binary against a fixture bundle of its own, with its own
// home and data folders, and watches what it writes.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumo::engine {

using namespace std::chrono_literals;

// A relocatable install tree in a fresh folder: bin/lumo-wards beside
// share/lumo-wards/{Info.plist,web/}, with the named fixture as the web root.
class FixtureBundle {
 public:
  explicit FixtureBundle(const std::string& fixture, const std::string& version = "9.8.7-test");
  ~FixtureBundle();
  FixtureBundle(const FixtureBundle&) = delete;
  FixtureBundle& operator=(const FixtureBundle&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path executable() const { return root_ / "bin/lumo-wards"; }
  std::filesystem::path webRoot() const { return root_ / "share/lumo-wards/web"; }
  std::filesystem::path dataHome() const { return root_ / "data"; }
  std::filesystem::path saveFile() const { return dataHome() / "Lumo Wards/save.json"; }
  std::optional<std::string> readSave() const;
  void writeSave(const std::string& text) const;
  // Every name in the save folder, the save file included.
  std::vector<std::string> saveFolderNames() const;

 private:
  std::filesystem::path root_;
};

class ShellProcess {
 public:
  explicit ShellProcess(const FixtureBundle& bundle);
  ~ShellProcess();
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // The exit status once the process has ended within `bound`; empty if it is still running.
  std::optional<int> waitForExit(std::chrono::milliseconds bound);
  // Processes started below the shell whose command name starts with `prefix`.
  std::vector<pid_t> descendantsNamed(const std::string& prefix) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Polls the save file until `accept` takes its text, within `bound`.
std::optional<std::string> waitForSave(const FixtureBundle& bundle, const std::function<bool(const std::string&)>& accept,
                                       std::chrono::milliseconds bound = 20s);

// A window of another program on the same display, to take the focus from the shell.
class OtherWindow {
 public:
  OtherWindow();
  ~OtherWindow();
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  const std::string& id() const { return id_; }

 private:
  pid_t pid_ = -1;
  std::string id_;
};

// Runs xdotool with these arguments and returns what it printed.
std::string xdotool(const std::vector<std::string>& arguments);
// The shell's window, once it is on screen.
std::string shellWindow();

}  // namespace lumo::engine
