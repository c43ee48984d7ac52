// From exec to the game's home screen drawn in the window: the release shell
// with the shipped game, against two floors measured in the same run, a bare
// WebKitGTK program serving the same web root from memory over the same
// scheme, and that program showing a static copy of the home screen (its HTML
// and CSS as they stood at the first frame, no scripts). "Drawn" is the first
// look at the screen with at least kDrawnColours distinct colours. Then the
// page's own marks, read from a copy of the game that hands them over.
// Usage: bench_first_screen SCRATCH SHELL_BINARY BARE_VIEWER [REPEATS]
#include <simdjson.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "median_timer.h"
#include "process.h"
#include "screen_colours.h"
#include "shell_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace lumo::bench;
using namespace std::chrono_literals;
using lumo::support::FixtureTree;
using lumo::support::Process;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The shell's first window size, which the bare program is given too.
constexpr int kWidth = 1180, kHeight = 860;
// An empty window or the vignette alone has a few hundred at most.
constexpr int kDrawnColours = 1000;
constexpr auto kLookEvery = 20ms;
// A loaded machine can take a minute and more to the first screen.
constexpr auto kTimeout = 180s;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void copyWebRoot(const fs::path& from, const FixtureTree& tree) {
  fs::copy(from, tree.webRoot(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Until the screen shows a drawn scene (or no longer does), within the bound.
double waitForScreen(ScreenColours& screen, bool drawn, Clock::time_point since) {
  while (Clock::now() - since < kTimeout) {
    if ((screen.count() >= kDrawnColours) == drawn) return Milliseconds(Clock::now() - since).count();
    std::this_thread::sleep_for(kLookEvery);
  }
  std::fprintf(stderr, "the screen was never %s\n", drawn ? "drawn" : "cleared");
  std::exit(1);
}

double timeToDrawn(ScreenColours& screen, const std::function<std::unique_ptr<Process>()>& launch) {
  waitForScreen(screen, false, Clock::now());
  const auto spawnedAt = Clock::now();
  auto process = launch();
  const double drawn = waitForScreen(screen, true, spawnedAt);
  process->signal(SIGTERM);
  process->waitForExit(kTimeout);
  return drawn;
}

struct ProbeReport {
  std::map<std::string, std::vector<double>> marks;
  std::string staticCopy;
};

// One launch of the game with the probe: its marks, and the home screen as it stood.
void probe(const FixtureTree& tree, ProbeReport& report) {
  fs::remove(tree.saveFile());
  Process shell(tree);
  const auto posted = lumo::support::waitForFile(tree.saveFile(), kTimeout, [](const std::string& text) {
    return text.find("\"firstScreenProbe\"") != std::string::npos;
  });
  shell.signal(SIGTERM);
  shell.waitForExit(kTimeout);
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (!posted || parser.parse(*posted).get(root) != simdjson::SUCCESS) {
    std::fprintf(stderr, "the probe posted nothing readable\n");
    std::exit(1);
  }
  for (const char* field : {"marks", "timing"}) {
    simdjson::dom::object times;
    if (root[field].get(times) != simdjson::SUCCESS) continue;
    for (const auto [name, value] : times) {
      double ms = 0;
      if (value.get(ms) == simdjson::SUCCESS) report.marks[std::string(name)].push_back(ms);
    }
  }
  std::string_view copy;
  if (report.staticCopy.empty() && root["staticCopy"].get(copy) == simdjson::SUCCESS) report.staticCopy = copy;
}

void printRow(const char* name, double median, double staticFloor, double bareFloor) {
  std::printf("%-44s %7.0f ms  %5.2fx static copy  %5.2fx bare engine\n", name, median, median / staticFloor,
              median / bareFloor);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SCRATCH SHELL_BINARY BARE_VIEWER [REPEATS]\n", argv[0]);
    return 2;
  }
  const fs::path scratch = argv[1], shellBinary = argv[2], viewer = argv[3];
  const int repeats = argc > 4 ? std::atoi(argv[4]) : 5;
  const fs::path gameRoot = shellBinary.parent_path().parent_path() / "share/lumo-wards/web";
  const fs::path probeScript = fs::path(__FILE__).parent_path() / "first_screen_probe.js";

  // The marks come from launches of their own: the probe is one more script to load.
  const FixtureTree probed = shellTree(scratch / "probed", shellBinary, gameRoot / "index.html");
  copyWebRoot(gameRoot, probed);
  fs::copy_file(probeScript, probed.webRoot() / "first-screen-probe.js");
  std::string page = readText(gameRoot / "index.html");
  page.insert(page.find("<head>") + 6, "<script src=\"first-screen-probe.js\"></script>");
  std::ofstream(probed.webRoot() / "index.html", std::ios::binary | std::ios::trunc) << page;
  ProbeReport report;
  for (int i = 0; i < repeats; ++i) probe(probed, report);

  const fs::path staticRoot = scratch / "static";
  fs::copy(gameRoot, staticRoot, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(staticRoot / "index.html", std::ios::binary | std::ios::trunc) << report.staticCopy;

  const FixtureTree shipped = shellTree(scratch / "shipped", shellBinary, gameRoot / "index.html");
  copyWebRoot(gameRoot, shipped);
  const auto bare = [&](const fs::path& root, const char* log) {
    return [&, root, log] {
      return std::make_unique<Process>(
          std::vector<std::string>{viewer.string(), root.string(), std::to_string(kWidth), std::to_string(kHeight)},
          shipped.environment(), scratch / log);
    };
  };
  const std::function<std::unique_ptr<Process>()> launchShell = [&] { return std::make_unique<Process>(shipped); },
                                                  launchBare = bare(gameRoot, "bare.log"),
                                                  launchStatic = bare(staticRoot, "static.log");
  ScreenColours screen(kWidth, kHeight);
  std::vector<double> shell, bareGame, staticCopy;
  // One of each first, unmeasured, so that none pays for a cold page cache.
  for (const auto* launch : {&launchShell, &launchBare, &launchStatic}) timeToDrawn(screen, *launch);
  for (int i = 0; i < repeats; ++i) {
    shell.push_back(timeToDrawn(screen, launchShell));
    bareGame.push_back(timeToDrawn(screen, launchBare));
    staticCopy.push_back(timeToDrawn(screen, launchStatic));
  }
  const double staticFloor = medianOf(staticCopy), bareFloor = medianOf(bareGame), shellMedian = medianOf(shell);
  std::printf("exec to the home screen drawn (>= %d colours), medians of %d\n", kDrawnColours, repeats);
  printRow("static copy of the home screen, bare engine", staticFloor, staticFloor, bareFloor);
  printRow("the game, bare engine, in-memory scheme", bareFloor, staticFloor, bareFloor);
  printRow("the game in the shell", shellMedian, staticFloor, bareFloor);
  std::printf("  aim: the shell within 1.10x of the static copy: %s\n",
              shellMedian <= 1.1 * staticFloor ? "met" : "MISSED");
  std::printf("the page's own marks in the shell, ms after navigation, medians of %d\n", repeats);
  for (const auto& [name, times] : report.marks) std::printf("  %-32s %7.0f\n", name.c_str(), medianOf(times));
  return 0;
}
