/*
 * Gives the engine tests their surroundings: a bundle folder that lives as long as its
 * FixtureBundle, and a hold on the desktop through command line tools. The window helpers go
 * through xdotool(), which builds a quoted command line for commandOutput(); exportedMenuBar()
 * calls commandOutput() directly. Window ids come back as text, one to a line, and the helpers
 * keep the first; an empty string means that no window was found.
 */
#include "shell_harness.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <thread>

namespace lumo::engine {
namespace {

std::string infoPlist(const std::string& version) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleName</key><string>Lumo Wards</string>
<key>CFBundleShortVersionString</key><string>)" +
         version + "</string></dict></plist>\n";
}

std::filesystem::path freshFolder() {
  std::filesystem::create_directories(LUMO_ENGINE_SCRATCH);
  // mkdtemp writes the folder's real name over the six X, so it needs a writable buffer and not a
  // literal.
  std::string pattern = std::string(LUMO_ENGINE_SCRATCH) + "/bundle-XXXXXX";
  return ::mkdtemp(pattern.data());
}

}  // namespace

FixtureBundle::FixtureBundle(const std::string& fixture, const std::string& version)
    : FixtureTree(freshFolder(), LUMO_SHELL_EXECUTABLE, infoPlist(version)) {
  const std::filesystem::path fixtures = LUMO_ENGINE_FIXTURES;
  // The shared files go in first and the fixture's own second, with overwriting allowed, so where
  // both have a file of the same name the fixture's wins.
  std::filesystem::copy(fixtures / "common", webRoot(), std::filesystem::copy_options::recursive);
  std::filesystem::copy(fixtures / fixture, webRoot(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

FixtureBundle::~FixtureBundle() {
  // Takes the error of a failed removal, which would otherwise be thrown out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root(), ignored);
}

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    // An int and not a char, so that the byte 0xFF stays distinct from EOF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    ::pclose(pipe);
  }
  return out;
}

std::string xdotool(const std::vector<std::string>& arguments) {
  std::string command = "xdotool";
  // The single quotes keep the command shell from reading signs such as $ in a pattern. An
  // argument must therefore hold no single quote of its own.
  for (const auto& argument : arguments) command += " '" + argument + "'";
  return commandOutput(command);
}

OtherWindow::OtherWindow() {
  pid_ = ::fork();
  if (pid_ == 0) {
    ::execlp("xmessage", "xmessage", "-name", "lumo-test-elsewhere", "elsewhere", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // With --sync the search waits for the window, so it is on screen before the constructor
  // returns.
  const std::string ids = xdotool({"search", "--sync", "--onlyvisible", "--classname", "lumo-test-elsewhere"});
  id_ = ids.substr(0, ids.find('\n'));
}

OtherWindow::~OtherWindow() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::string shellWindow() {
  // A window that goes away while xdotool looks at it (a shell's passing window) ends the
  // search with a BadWindow error and no answer: such a search is made again.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string ids = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Lumo Wards$"});
    if (!ids.empty()) return ids.substr(0, ids.find('\n'));
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

std::string fatalAlert(const std::string& text) {
  // Any character but letters, digits and spaces matches itself only as a wildcard here.
  std::string pattern = "^";
  // "Oh, no" becomes "^Oh. no$", for example.
  for (const char c : text) pattern += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' ? c : '.';
  pattern += "$";
  // 600 tries with 100 ms between them: the empty answer comes after a minute or more.
  for (int attempt = 0; attempt < 600; ++attempt) {
    const std::string ids = xdotool({"search", "--onlyvisible", "--name", pattern});
    if (!ids.empty()) return ids.substr(0, ids.find('\n'));
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

void dismissAlert(const std::string& alert) {
  // The key goes to whichever window has the focus, so the alert must have it before Return is
  // sent.
  xdotool({"windowfocus", "--sync", alert});
  xdotool({"key", "Return"});
}

// Start takes the numbers of the menu groups wanted, here 0 to 15. The tool's error text is
// dropped, so it does not mix with the reply.
std::string exportedMenuBar() {
  return commandOutput(
      "gdbus call --session --dest example.vornex.LumoWards --object-path /example/vornex/LumoWards/menus/menubar "
      "--method org.gtk.Menus.Start '[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]' 2>/dev/null");
}

}  // namespace lumo::engine
