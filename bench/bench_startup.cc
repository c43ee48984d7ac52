// From process start to the page's load event: the real shell binary against a
// bare WebKitGTK program loading the same page over its own scheme (the floor).
// Usage: bench_startup SCRATCH SHELL_BINARY BARE_LOADER SHELL_PAGES_DIR [REPEATS]
#include <simdjson.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "median_timer.h"
#include "shell_process.h"

namespace {

using namespace lumo::bench;

constexpr double kTimeoutSeconds = 60;

double loadEpochMsFrom(const std::string& posted, const char* who) {
  simdjson::dom::parser parser;
  double loadEpochMs = 0;
  if (posted.empty() || parser.parse(posted)["loadEpochMs"].get(loadEpochMs) != simdjson::SUCCESS) {
    std::fprintf(stderr, "%s: the page posted no load time (%s)\n", who, posted.c_str());
    std::exit(1);
  }
  return loadEpochMs;
}

double shellStartup(const ShellFixture& fixture) {
  std::filesystem::remove(fixture.saveFile());
  const double spawnedAt = wallClockMs();
  const pid_t shell = spawn({fixture.executable().string()}, fixture.environment());
  const double loadedAt = loadEpochMsFrom(awaitFile(fixture.saveFile(), kTimeoutSeconds), "shell");
  kill(shell, SIGTERM);
  waitForExit(shell, kTimeoutSeconds);
  return loadedAt - spawnedAt;
}

double bareStartup(const ShellFixture& fixture, const std::string& loader) {
  const auto posted = fixture.home / "bare-result.json";
  std::filesystem::remove(posted);
  const double spawnedAt = wallClockMs();
  const pid_t bare = spawn({loader, fixture.webRoot().string(), posted.string()}, fixture.environment());
  const double loadedAt = loadEpochMsFrom(awaitFile(posted, kTimeoutSeconds), "bare");
  waitForExit(bare, kTimeoutSeconds);
  return loadedAt - spawnedAt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SCRATCH SHELL_BINARY BARE_LOADER SHELL_PAGES_DIR [REPEATS]\n", argv[0]);
    return 2;
  }
  const ShellFixture fixture(argv[1], argv[2], std::filesystem::path(argv[4]) / "startup.html");
  const int repeats = argc > 5 ? std::atoi(argv[5]) : 5;
  std::vector<double> shell, bare;
  // One of each first, unmeasured, so that neither pays for a cold page cache.
  shellStartup(fixture);
  bareStartup(fixture, argv[3]);
  for (int i = 0; i < repeats; ++i) {
    shell.push_back(shellStartup(fixture));
    bare.push_back(bareStartup(fixture, argv[3]));
  }
  const double shellMedian = medianOf(shell), bareMedian = medianOf(bare);
  std::printf("start-up to load event: bare WebKitGTK %7.1f ms  shell %7.1f ms  ratio %5.2fx  aim <= 1.10x: %s\n",
              bareMedian, shellMedian, shellMedian / bareMedian, shellMedian <= 1.1 * bareMedian ? "met" : "MISSED");
  return 0;
}
