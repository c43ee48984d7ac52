// From process start to the page's load event: the real shell binary against a
// bare WebKitGTK program loading the same page over its own scheme (the floor),
// and that floor again with the shell's content rule list, found in the cache
// and, with the cache removed before each launch, compiled.
// Usage: bench_startup SCRATCH SHELL_BINARY BARE_LOADER SHELL_PAGES_DIR [REPEATS]
#include <simdjson.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <tuple>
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

enum class RuleListCache { kept, removed };

void prepare(const FixtureTree& tree, RuleListCache cache) {
  if (cache == RuleListCache::removed) std::filesystem::remove_all(tree.root() / "cache");
}

double shellStartup(const FixtureTree& tree, RuleListCache cache = RuleListCache::kept) {
  prepare(tree, cache);
  std::filesystem::remove(tree.saveFile());
  const auto spawnedAt = sinceEpoch();
  Process shell(tree);
  const auto loadedAt = loadedAtFrom(lumo::support::waitForFile(tree.saveFile(), kTimeout), "shell");
  shell.signal(SIGTERM);
  shell.waitForExit(kTimeout);
  return (loadedAt - spawnedAt).count();
}

// The time the rule list took (found or compiled) and the load's wait for it,
// per launch (ms).
struct RuleListTiming {
  std::vector<double> took, waited;
};

double bareStartup(const FixtureTree& tree, const std::string& loader, RuleListTiming* ruleList,
                   RuleListCache cache = RuleListCache::kept) {
  prepare(tree, cache);
  const auto posted = tree.home() / "bare-result.json";
  std::filesystem::remove(posted);
  const bool withRuleList = ruleList != nullptr;
  std::vector<std::string> command{loader, tree.webRoot().string(), posted.string()};
  if (withRuleList) command.emplace_back("rule-list");
  const auto spawnedAt = sinceEpoch();
  Process bare(command, tree.environment(), tree.root() / "bare.log");
  const auto loadedAt = loadedAtFrom(lumo::support::waitForFile(posted, kTimeout), "bare");
  bare.waitForExit(kTimeout);
  if (ruleList) {
    double tookMs = 0, waitedMs = 0;
    std::ifstream(posted.string() + ".rule-list") >> tookMs >> waitedMs;
    ruleList->took.push_back(tookMs);
    ruleList->waited.push_back(waitedMs);
  }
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
  std::vector<double> shell, shellCompiling, bare, bareWithList, bareCompiling;
  // One of each first, unmeasured, so that none pays for a cold page cache.
  RuleListTiming unmeasured, found, compiled;
  shellStartup(tree);
  bareStartup(tree, argv[3], nullptr);
  bareStartup(tree, argv[3], &unmeasured);
  for (int i = 0; i < repeats; ++i) {
    shell.push_back(shellStartup(tree));
    shellCompiling.push_back(shellStartup(tree, RuleListCache::removed));
    bare.push_back(bareStartup(tree, argv[3], nullptr));
    bareWithList.push_back(bareStartup(tree, argv[3], &found));
    bareCompiling.push_back(bareStartup(tree, argv[3], &compiled, RuleListCache::removed));
  }
  const double shellMedian = medianOf(shell), bareMedian = medianOf(bare);
  std::printf("start-up to load event: bare WebKitGTK %7.1f ms  shell %7.1f ms  ratio %5.2fx  aim <= 1.10x: %s\n",
              bareMedian, shellMedian, shellMedian / bareMedian, shellMedian <= 1.1 * bareMedian ? "met" : "MISSED");
  const double compilingMedian = medianOf(shellCompiling);
  std::printf("  the shell with its rule list cache removed before each launch %7.1f ms  ratio %5.2fx\n",
              compilingMedian, compilingMedian / bareMedian);
  // The shell cannot run without its rule list, so its cost is read off the
  // floor: the same bare program with the list found or compiled while its
  // view is made. The difference of medians is within the noise of a loaded
  // machine; the list's time and the load's wait for it are measured directly.
  for (const auto& [how, series, timing] :
       {std::tuple{"found in the cache", &bareWithList, &found}, std::tuple{"compiled", &bareCompiling, &compiled}}) {
    const double withListMedian = medianOf(*series), tookMedian = medianOf(timing->took),
                 waitedMedian = medianOf(timing->waited);
    std::printf("offline rule list %s: bare %7.1f ms  bare with the list %7.1f ms  ratio %5.3fx\n", how, bareMedian,
                withListMedian, withListMedian / bareMedian);
    std::printf("  took %5.1f ms, the load waited %5.1f ms = %5.2f%% of the shell's start-up  aim < 1%%: %s\n",
                tookMedian, waitedMedian, 100 * waitedMedian / shellMedian,
                waitedMedian < 0.01 * shellMedian ? "met" : "MISSED");
  }
  return 0;
}
