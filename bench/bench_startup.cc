// From process start to the page's load event: the real shell binary against a
// bare WebKitGTK program loading the same page over its own scheme (the floor).
// Usage: bench_startup SCRATCH SHELL_BINARY BARE_LOADER SHELL_PAGES_DIR [REPEATS]
#include <simdjson.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "median_timer.h"
#include "process.h"
#include "shell_tree.h"

namespace {

using namespace lumo::bench;
using namespace std::chrono_literals;
using lumo::support::FixtureTree;
using lumo::support::Process;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::chrono::milliseconds kTimeout = 60s;

// The page reports its load event on the wall clock, as Date.now() does.
Milliseconds sinceEpoch() { return std::chrono::system_clock::now().time_since_epoch(); }

Milliseconds loadedAtFrom(const std::optional<std::string>& posted, const char* who) {
  simdjson::dom::parser parser;
  double loadEpochMs = 0;
  if (!posted || parser.parse(*posted)["loadEpochMs"].get(loadEpochMs) != simdjson::SUCCESS) {
    std::fprintf(stderr, "%s: the page posted no load time (%s)\n", who, posted.value_or("").c_str());
    std::exit(1);
  }
  return Milliseconds(loadEpochMs);
}

double shellStartup(const FixtureTree& tree) {
  std::filesystem::remove(tree.saveFile());
  const auto spawnedAt = sinceEpoch();
  Process shell(tree);
  const auto loadedAt = loadedAtFrom(lumo::support::waitForFile(tree.saveFile(), kTimeout), "shell");
  shell.signal(SIGTERM);
  shell.waitForExit(kTimeout);
  return (loadedAt - spawnedAt).count();
}

double bareStartup(const FixtureTree& tree, const std::string& loader) {
  const auto posted = tree.home() / "bare-result.json";
  std::filesystem::remove(posted);
  const auto spawnedAt = sinceEpoch();
  Process bare({loader, tree.webRoot().string(), posted.string()}, tree.environment(), tree.root() / "bare.log");
  const auto loadedAt = loadedAtFrom(lumo::support::waitForFile(posted, kTimeout), "bare");
  bare.waitForExit(kTimeout);
  return (loadedAt - spawnedAt).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SCRATCH SHELL_BINARY BARE_LOADER SHELL_PAGES_DIR [REPEATS]\n", argv[0]);
    return 2;
  }
  const FixtureTree tree = shellTree(argv[1], argv[2], std::filesystem::path(argv[4]) / "startup.html");
  const int repeats = argc > 5 ? std::atoi(argv[5]) : 5;
  std::vector<double> shell, bare;
  // One of each first, unmeasured, so that neither pays for a cold page cache.
  shellStartup(tree);
  bareStartup(tree, argv[3]);
  for (int i = 0; i < repeats; ++i) {
    shell.push_back(shellStartup(tree));
    bare.push_back(bareStartup(tree, argv[3]));
  }
  const double shellMedian = medianOf(shell), bareMedian = medianOf(bare);
  std::printf("start-up to load event: bare WebKitGTK %7.1f ms  shell %7.1f ms  ratio %5.2fx  aim <= 1.10x: %s\n",
              bareMedian, shellMedian, shellMedian / bareMedian, shellMedian <= 1.1 * bareMedian ? "met" : "MISSED");
  return 0;
}
