// The start-up floor: a bare WebKitGTK program that serves a folder over its
// own "lumo" scheme, loads its index.html and writes what the page posts to a
// file, then exits. Usage: bare_page_loader WEB_ROOT OUTPUT_FILE
#include "bare_web_view.h"
#include "page_result.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path root = argv[1];
  gtk_init();
  const lumo::bench::InMemoryFiles files(root, lumo::bench::filesBelow(root));
  lumo::bench::PageResult result;
  lumo::bench::BareWebView view([&](std::string data) { result.deliver(std::move(data)); });
  view.serveScheme("lumo", files);
  view.load("lumo://app/index.html");
  const auto data = result.await(60);
  if (!data) return 1;
  // Atomically, since the driver reads the file as soon as it appears.
  return g_file_set_contents(argv[2], data->c_str(), static_cast<gssize>(data->size()), nullptr) ? 0 : 1;
}
