// Serving the same generated files four ways, side by side in one run:
//   lumo     the shell's BundleScheme in the shell's own GTK web view classes
//   ceiling  a bare custom scheme handing over bytes already in memory
//   file     file:// URLs
//   http     a loopback HTTP server (Python's, keep-alive)
// The page reports its own timings; the UI process measures its main loop's
// longest stall while serving. Usage: bench_serving SCRATCH PAGES_DIR SERVER_PY [REPEATS]
#include <simdjson.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_web_view.h"
#include "content/bundle_scheme.h"
#include "generated_web_root.h"
#include "main_loop_stall_meter.h"
#include "median_timer.h"
#include "page_result.h"
#include "platform/gtk/gtk_webkit_view.h"

namespace {

using lumo::bench::MainLoopStallMeter;
using lumo::bench::PageResult;
using Figures = std::map<std::string, double>;

// Bounds the wait for one page load. Running out ends the whole benchmark, since figuresFrom exits
// when there is no result.
constexpr double kPageTimeoutSeconds = 300;
constexpr const char* kPage = "serving.html";

// Carries the page's message from the shell's handler interface to the PageResult that
// throughTheShell waits on. Messages without data are ignored, and the result must outlive this
// object.
class DeliverToResult final : public lumo::platform::ScriptMessageHandler {
 public:
  explicit DeliverToResult(PageResult& result) : result_(result) {}
  void didReceiveScriptMessage(const lumo::platform::PageMessage& message) override {
    if (message.data) result_.deliver(*message.data);
  }

 private:
  PageResult& result_;
};

// Turns the page's flat JSON object into figures, beside the stall measured in this process. A
// missing or unreadable result ends the program, so a broken run cannot slip into the medians.
Figures figuresFrom(const std::optional<std::string>& json, double stallMs) {
  Figures figures{{"stallMs", stallMs}};
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (!json || parser.parse(*json).get(object) != simdjson::SUCCESS) {
    std::fprintf(stderr, "the page posted no result: %s\n", json ? json->c_str() : "(timed out)");
    std::exit(1);
  }
  for (const auto field : object) {
    double value = 0;
    // Every field must be a number. Anything else, such as a text, is taken as the page reporting
    // a failure, and the whole message is printed.
    if (field.value.get(value) != simdjson::SUCCESS) {
      std::fprintf(stderr, "the page failed: %s\n", json->c_str());
      std::exit(1);
    }
    figures[std::string(field.key)] = value;
  }
  return figures;
}

// Builds a new configuration, view and window for each run. The result and the sink are declared
// before the view, so they are destroyed after it and a late message still finds them.
Figures throughTheShell(const std::filesystem::path& root) {
  using namespace lumo::platform::gtk;
  PageResult result;
  DeliverToResult sink(result);
  auto configuration = std::make_unique<GtkWebViewConfiguration>();
  configuration->setSchemeHandler("lumo", std::make_unique<lumo::content::BundleScheme>(root));
  configuration->addScriptMessageHandler("lumo", sink);
  GtkWebKitView view(std::move(configuration));
  GtkWindow* window = GTK_WINDOW(gtk_window_new());
  gtk_window_set_default_size(window, 1024, 768);
  gtk_window_set_child(window, view.widget());
  gtk_window_present(window);
  // Made once the window is up and just before the load, so that the cost of building the view
  // stays out of the stall figure.
  MainLoopStallMeter meter;
  view.load(std::string("lumo://app/") + kPage);
  const auto data = result.await(kPageTimeoutSeconds);
  gtk_window_destroy(window);
  return figuresFrom(data, meter.longestGapMs());
}

// The counterpart of throughTheShell for the other three modes. What differs between them is done
// by prepare, which runs before the load because the scheme or setting must be in place when the
// page is requested.
template <typename Prepare>
Figures throughBareView(const std::string& url, Prepare&& prepare) {
  PageResult result;
  lumo::bench::BareWebView view([&](std::string data) { result.deliver(std::move(data)); });
  prepare(view);
  MainLoopStallMeter meter;
  view.load(url);
  const auto data = result.await(kPageTimeoutSeconds);
  return figuresFrom(data, meter.longestGapMs());
}

// Owns the server process: the constructor returns only once the port is known, and the destructor
// ends the process. Failure to start exits the program, as the http column could not be filled.
struct LoopbackServer {
  GPid pid = 0;
  int port = 0;

  LoopbackServer(const std::string& script, const std::filesystem::path& root) {
    const std::string lifetime = "900";
    // GLib wants mutable pointers, hence the casts. They point into strings that live until the
    // spawn call returns, and the null ends the list.
    std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                            const_cast<char*>(root.c_str()), const_cast<char*>(lifetime.c_str()), nullptr};
    int out = -1;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &pid, nullptr,
                                  &out, nullptr, nullptr)) {
      std::fprintf(stderr, "cannot start the loopback server\n");
      std::exit(1);
    }
    char line[32] = {};
    FILE* stream = fdopen(out, "r");
    // Blocks until the server prints its port as its first line: "41235\n" becomes 41235. End of
    // output, or a line that does not start with a positive number, ends the program.
    if (!std::fgets(line, sizeof line, stream) || (port = std::atoi(line)) <= 0) std::exit(1);
    std::fclose(stream);
  }
  ~LoopbackServer() {
    kill(pid, SIGTERM);
    g_spawn_close_pid(pid);
  }
};

// One row of the table. The key names a figure from figuresFrom, and higherIsBetter chooses which
// way round the cost ratio is divided.
struct Column {
  const char* key;
  const char* heading;
  bool higherIsBetter;
};

// Apart from stallMs, each key must match a field the page posts; a key missing from a run makes
// the at() in main throw.
constexpr Column kColumns[] = {
    {"smallMeanMs", "small: mean ms/request", false},
    {"smallMedianMs", "small: median ms/request", false},
    {"smallP95Ms", "small: p95 ms/request", false},
    {"smallSequentialMiBps", "small: MiB/s one by one", true},
    {"smallConcurrentRps", "small: requests/s, 6 in flight", true},
    {"smallConcurrentMiBps", "small: MiB/s, 6 in flight", true},
    {"largeMedianMs", "32 MiB: median ms/file", false},
    {"largeMiBps", "32 MiB: MiB/s", true},
    {"stallMs", "longest main-loop stall, ms", false},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SCRATCH PAGES_DIR SERVER_PY [REPEATS]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "web";
  const int repeats = argc > 4 ? std::atoi(argv[4]) : 5;
  gtk_init();
  // The files must exist before they are read into memory and before the server starts on the same
  // folder, so these three steps keep this order.
  const auto names = lumo::bench::generateWebRoot(root, argv[2], {});
  const lumo::bench::InMemoryFiles inMemory(root, names);
  const LoopbackServer server(argv[3], root);

  // Sets the order of the columns and of the runs. Each name must also be a key of serveOnce,
  // where at() throws for an unknown one.
  const std::vector<std::string> modes{"lumo", "ceiling", "file", "http"};
  const std::map<std::string, std::function<Figures()>> serveOnce{
      {"lumo", [&] { return throughTheShell(root); }},
      {"ceiling",
       [&] {
         // The same URL as in the lumo mode, so the page sees the same origin; only what answers
         // the scheme differs.
         return throughBareView(std::string("lumo://app/") + kPage,
                                [&](lumo::bench::BareWebView& view) { view.serveScheme("lumo", inMemory); });
       }},
      {"file",
       [&] {
         return throughBareView("file://" + (root / kPage).string(),
                                [](lumo::bench::BareWebView& view) { view.allowFileUrlsToFetchFileUrls(); });
       }},
      {"http",
       [&] {
         return throughBareView("http://127.0.0.1:" + std::to_string(server.port) + "/" + kPage,
                                [](lumo::bench::BareWebView&) {});
       }},
  };
  std::map<std::string, std::vector<Figures>> runs;
  // Interleaved, each run starting one mode further on, so that the machine's
  // drift and whatever one mode leaves behind fall on every mode alike.
  for (int repeat = 0; repeat < repeats; ++repeat) {
    for (std::size_t i = 0; i < modes.size(); ++i) {
      // Repeat 0 runs lumo, ceiling, file, http; repeat 1 runs ceiling, file, http, lumo. With
      // four modes, repeat 4 starts with lumo again.
      const auto& mode = modes[(i + static_cast<std::size_t>(repeat)) % modes.size()];
      runs[mode].push_back(serveOnce.at(mode)());
    }
    // Progress goes to stderr so that stdout holds the table alone.
    std::fprintf(stderr, "serving: run %d of %d done\n", repeat + 1, repeats);
  }

  std::printf("%-32s", "median of runs");
  for (const auto& mode : modes) std::printf("%12s", mode.c_str());
  std::printf("%16s\n", "lumo/ceiling");
  for (const auto& column : kColumns) {
    std::map<std::string, double> medians;
    for (const auto& mode : modes) {
      std::vector<double> values;
      for (const auto& figures : runs[mode]) values.push_back(figures.at(column.key));
      medians[mode] = lumo::bench::medianOf(values);
    }
    std::printf("%-32s", column.heading);
    for (const auto& mode : modes) std::printf("%12.2f", medians[mode]);
    // Always "how many times the ceiling's cost": above 1 is slower.
    const double costRatio =
        column.higherIsBetter ? medians["ceiling"] / medians["lumo"] : medians["lumo"] / medians["ceiling"];
    // For a time, 0.6 ms against the ceiling's 0.5 ms prints 1.200x; for a rate, 400 MiB/s against
    // 500 MiB/s prints 1.250x.
    std::printf("%15.3fx\n", costRatio);
  }
  return 0;
}
