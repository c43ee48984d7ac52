// The idle floor: a bare WebKitGTK program that serves a folder over its own
// "lumo" scheme and shows its index.html, at the shell's window size, until
// SIGTERM. Usage: bare_page_viewer WEB_ROOT WIDTH HEIGHT
#include <glib-unix.h>

#include <cstdlib>

#include "bare_web_view.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::filesystem::path root = argv[1];
  gtk_init();
  const lumo::bench::InMemoryFiles files(root, lumo::bench::filesBelow(root));
  lumo::bench::BareWebView view([](std::string) {});
  view.setSize(std::atoi(argv[2]), std::atoi(argv[3]));
  view.serveScheme("lumo", files);
  view.load("lumo://app/index.html");
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(
      SIGTERM,
      [](gpointer data) {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
