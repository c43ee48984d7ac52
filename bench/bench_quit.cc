// From the quit request (SIGTERM) to the shell's exit, its page holding about
// 1 MB of store, against the floor of saving that same text alone.
// Usage: bench_quit SCRATCH SHELL_BINARY SHELL_PAGES_DIR [REPEATS]
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bridge/save_file.h"
#include "median_timer.h"
#include "process.h"
#include "shell_tree.h"

namespace {

using namespace lumo::bench;
using namespace std::chrono_literals;
using lumo::support::FixtureTree;

constexpr std::chrono::milliseconds kTimeout = 60s;
constexpr const char* kReady = R"({"ready":true})";

// Seconds from SIGTERM to exit, and the text the shell saved on the way out.
std::pair<double, std::string> quitOnce(const FixtureTree& tree) {
  std::filesystem::remove(tree.saveFile());
  lumo::support::Process shell(tree);
  if (lumo::support::waitForFile(tree.saveFile(), kTimeout) != kReady) {
    std::fprintf(stderr, "the quit page never said it was ready\n");
    std::exit(1);
  }
  const double seconds = secondsFor([&] {
    shell.signal(SIGTERM);
    shell.waitForExit(kTimeout);
  });
  return {seconds, tree.readSave().value_or("")};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SCRATCH SHELL_BINARY SHELL_PAGES_DIR [REPEATS]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path scratch = argv[1];
  const FixtureTree tree = shellTree(scratch, argv[2], std::filesystem::path(argv[3]) / "quit.html");
  const int repeats = argc > 4 ? std::atoi(argv[4]) : 5;
  const auto floorFile = lumo::bridge::SaveFile::url(scratch / "floor");
  std::vector<double> quit, floor;
  std::size_t savedBytes = 0;
  for (int i = 0; i < repeats; ++i) {
    const auto [seconds, saved] = quitOnce(tree);
    if (saved == kReady || saved.size() < 1000000) {
      std::fprintf(stderr, "the shell did not save the store at quit (%zu bytes)\n", saved.size());
      return 1;
    }
    savedBytes = saved.size();
    quit.push_back(seconds);
    floor.push_back(secondsFor([&] { lumo::bridge::SaveFile::save(floorFile, saved); }));
  }
  const double quitMs = medianOf(quit) * 1e3, floorMs = medianOf(floor) * 1e3;
  std::printf(
      "quit with a %zu B store: save alone %7.1f ms  SIGTERM to exit %7.1f ms  shell adds %7.1f ms  aim < 50 ms: %s\n",
      savedBytes, floorMs, quitMs, quitMs - floorMs, quitMs - floorMs < 50 ? "met" : "MISSED");
  return 0;
}
