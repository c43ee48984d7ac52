// The start-up floor: a bare WebKitGTK program that serves a folder over its
// own "lumo" scheme, loads its index.html and writes what the page posts to a
// file, then exits. With "rule-list", it first has the shell's content rule
// list found in the cache or compiled as the shell does, while its view is
// made, and loads after; OUTPUT_FILE.rule-list then holds the time the list
// took and the load's wait for it (ms).
// Usage: bare_page_loader WEB_ROOT OUTPUT_FILE [rule-list]
#include <optional>
#include <string>

#include "app/content_rule_list.h"
#include "bare_web_view.h"
#include "page_result.h"
#include "platform/gtk/gtk_content_filter.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "rule-list")) return 2;
  const bool withRuleList = argc == 4;
  const std::filesystem::path root = argv[1];
  gtk_init();
  const lumo::bench::InMemoryFiles files(root, lumo::bench::filesBelow(root));
  lumo::bench::PageResult result;
  std::optional<bool> compiled;
  WebKitUserContentFilter* filter = nullptr;
  const gint64 compileStart = g_get_monotonic_time();
  gint64 compileEnd = 0;
  if (withRuleList) {
    const std::string rules = lumo::app::contentRuleList();
    lumo::platform::gtk::loadOrCompileContentFilter(lumo::app::contentRuleListIdentifier(rules), rules,
                                                    [&](WebKitUserContentFilter* made) {
                                                      compileEnd = g_get_monotonic_time();
                                                      compiled = made != nullptr;
                                                      if (made) filter = webkit_user_content_filter_ref(made);
                                                    });
  }
  lumo::bench::BareWebView view([&](std::string data) { result.deliver(std::move(data)); });
  view.serveScheme("lumo", files);
  if (withRuleList) {
    const gint64 waitStart = g_get_monotonic_time();
    while (!compiled) g_main_context_iteration(nullptr, TRUE);
    if (!filter) return 1;
    // How long compiling took, and how much of it the load had to wait for.
    const std::string timing = std::to_string((compileEnd - compileStart) / 1000.0) + " " +
                               std::to_string((g_get_monotonic_time() - waitStart) / 1000.0);
    g_file_set_contents((std::string(argv[2]) + ".rule-list").c_str(), timing.c_str(), -1, nullptr);
    view.addFilter(filter);
    webkit_user_content_filter_unref(filter);
  }
  view.load("lumo://app/index.html");
  const auto data = result.await(60);
  if (!data) return 1;
  // Atomically, since the driver reads the file as soon as it appears.
  return g_file_set_contents(argv[2], data->c_str(), static_cast<gssize>(data->size()), nullptr) ? 0 : 1;
}
