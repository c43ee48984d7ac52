#pragma once
// The engine tests' view of the shell: fixture bundles of their own, and the
// X display the shell runs on.

#include <sys/types.h>

#include <string>
#include <vector>

#include "fixture_tree.h"
#include "process.h"

namespace lumo::engine {

using namespace std::chrono_literals;
using support::waitForSave;
using ShellProcess = support::Process;

// A fixture install tree in a fresh folder, removed afterwards, with the named
// fixture (over the common one) as the web root.
class FixtureBundle : public support::FixtureTree {
 public:
  explicit FixtureBundle(const std::string& fixture, const std::string& version = "9.8.7-test");
  ~FixtureBundle();
  FixtureBundle(const FixtureBundle&) = delete;
  FixtureBundle& operator=(const FixtureBundle&) = delete;
};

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

// Runs a shell command and returns what it printed.
std::string commandOutput(const std::string& command);
// Runs xdotool with these arguments and returns what it printed.
std::string xdotool(const std::vector<std::string>& arguments);
// The shell's window, once it is on screen.
std::string shellWindow();
// The shell's alert that ends a failed run, named by its text, once it is on
// screen (within a minute); empty if none comes.
std::string fatalAlert(const std::string& text);
// Dismisses that alert as a player would, with the Return key.
void dismissAlert(const std::string& alert);
// The menu bar as the application exports it on the session bus, where a
// desktop's global menu reads it.
std::string exportedMenuBar();

}  // namespace lumo::engine
