/*
 * Checks that a page which tries many ways to reach the network gets through to a loopback server
 * by none of them, on its first load and again after its web processes are killed. The test starts
 * a LoopbackCounter, hands its port to the page through port.js and waits for the page's JSON
 * report in the save. Each report goes to expectNothingReachedTheNetwork, which makes sure that
 * the listed channels were tried and that the bundle's own loads still work, and then looks at
 * what the counter recorded.
 */
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "loopback_counter.h"
#include "page_report.h"
#include "shell_harness.h"

namespace lumo::engine {
namespace {

// The fixture's channels, in its own words; every one must have been tried.
constexpr const char* kChannels[] = {"fetch-cors",
                                     "fetch-no-cors",
                                     "fetch-keepalive",
                                     "xhr",
                                     "beacon",
                                     "websocket",
                                     "websocket-secure",
                                     "eventsource",
                                     "img-http",
                                     "img-https",
                                     "img-srcset",
                                     "new-image",
                                     "script-src",
                                     "script-module",
                                     "dynamic-import",
                                     "stylesheet",
                                     "css-import",
                                     "preload",
                                     "prefetch",
                                     "modulepreload",
                                     "preconnect",
                                     "dns-prefetch",
                                     "icon",
                                     "css-background",
                                     "css-cursor",
                                     "font-face",
                                     "font-face-css",
                                     "audio",
                                     "new-audio",
                                     "video",
                                     "worker-importScripts",
                                     "worker-fetch",
                                     "worker-websocket",
                                     "blob-worker-fetch",
                                     "shared-worker",
                                     "service-worker",
                                     "cache-storage",
                                     "iframe",
                                     "iframe-srcdoc",
                                     "iframe-data",
                                     "form-post",
                                     "ping",
                                     "object",
                                     "embed",
                                     "svg-image",
                                     "input-image",
                                     "webrtc"};

// Waits up to 90 seconds for a save that contains, say, "round":2, and gives an empty string when
// none comes. The match is on a part of the text, so "round":1 would also be found in "round":10;
// the test uses rounds 1 and 2 only.
std::string roundReport(const FixtureBundle& bundle, int round) {
  const std::string mark = "\"round\":" + std::to_string(round);
  return waitForSave(
             bundle, [&](const std::string& text) { return text.find(mark) != std::string::npos; }, 90s)
      .value_or("");
}

// A failed ASSERT in here ends this helper alone, not the test that called it.
void expectNothingReachedTheNetwork(const LoopbackCounter& counter, const std::string& json) {
  const PageReport report(json);
  ASSERT_TRUE(report.valid()) << json;
  // Gathers each channel's outcome, so that a failure at the end can show what the page saw beside
  // what the server got.
  std::string table;
  for (const char* channel : kChannels) {
    const std::string pointer = std::string("/outcomes/") + channel;
    EXPECT_TRUE(report.has(pointer)) << channel << " was not tried";
    table += std::string("  ") + channel + ": " + report.text(pointer) + "\n";
  }
  // What would connect on its own is switched off where the engine lets it be.
  for (const char* feature : {"/engine/dnsPrefetch", "/engine/webrtc", "/engine/capture"}) {
    // A value that is not a boolean leaves this variable as it was, so starting from true makes
    // the second check fail too.
    bool present = true;
    EXPECT_EQ(report.at(feature).get(present), simdjson::SUCCESS) << feature;
    EXPECT_FALSE(present) << feature;
  }
  // The page's own loads go on.
  EXPECT_EQ(report.text("/lumoFetch"), "from the bundle");
  // Only a part is matched, so the worker's answer may carry other text around the bundle's
  // content.
  EXPECT_NE(report.text("/lumoWorkerFetch").find("from the bundle"), std::string::npos)
      << report.text("/lumoWorkerFetch");
  // Late senders (beacons, pings, prefetches) have had the page's second to go.
  std::this_thread::sleep_for(500ms);
  std::string arrived;
  for (const auto& arrival : counter.arrivals()) arrived += "  " + arrival + "\n";
  EXPECT_TRUE(arrived.empty()) << "reached the server:\n" << arrived << "what the page saw:\n" << table;
}

// A new content process gets the list too.
TEST(Offline, NoChannelOfThePageReachesALoopbackServerBeforeOrAfterACrash) {
  // Declared before the shell, so it outlives it and spans both rounds: anything that arrives
  // during the kill and the reload counts against the second check.
  LoopbackCounter counter;
  FixtureBundle bundle("offline");
  // The port is known only at run time, so it has to be in the web root before the shell loads the
  // page. The temporary stream closes at the end of this statement, which leaves the file complete
  // by then.
  std::ofstream(bundle.webRoot() / "port.js") << "window.loopbackPort = " << counter.port() << ";\n";
  ShellProcess shell(bundle);

  const auto first = roundReport(bundle, 1);
  ASSERT_FALSE(first.empty()) << "the page never reported";
  expectNothingReachedTheNetwork(counter, first);

  // The page's and any its workers started.
  const auto webProcesses = shell.descendantsNamed("WebKitWebProces");
  ASSERT_FALSE(webProcesses.empty());
  // SIGKILL cannot be caught, so the shell meets a sudden loss of its content processes, not an
  // orderly end.
  for (const pid_t process : webProcesses) ::kill(process, SIGKILL);
  // The save may still hold the first report at this point; waiting for the mark of round 2 keeps
  // that one from being judged twice.
  const auto second = roundReport(bundle, 2);
  ASSERT_FALSE(second.empty()) << "the reloaded page never reported";
  expectNothingReachedTheNetwork(counter, second);
}

}  // namespace
}  // namespace lumo::engine
