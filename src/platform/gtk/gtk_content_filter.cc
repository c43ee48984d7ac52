// Binds to: webkitgtk-6.0 (WebKitUserContentFilterStore)
#include "platform/gtk/gtk_content_filter.h"

#include <filesystem>
#include <memory>

namespace lumo::platform::gtk {
namespace {

struct Compilation {
  std::filesystem::path folder;
  WebKitUserContentFilterStore* store = nullptr;
  CompiledFilter done;

  ~Compilation() {
    if (store) g_object_unref(store);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

void onCompiled(GObject* store, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Compilation> compilation(static_cast<Compilation*>(data));
  GError* error = nullptr;
  WebKitUserContentFilter* filter =
      webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  if (error) g_error_free(error);
  compilation->done(filter);
  if (filter) webkit_user_content_filter_unref(filter);
}

}  // namespace

void compileContentFilter(const std::string& name, const std::string& source, CompiledFilter done) {
  auto compilation = std::make_unique<Compilation>();
  compilation->done = std::move(done);
  const std::filesystem::path runtime = g_get_user_runtime_dir();
  std::string folder = (runtime / "lumo-wards-rules-XXXXXX").string();
  if (g_mkdir_with_parents(runtime.c_str(), 0700) != 0 || !g_mkdtemp(folder.data())) {
    // Still after the call has returned, as on success.
    g_idle_add_once([](gpointer data) { std::unique_ptr<Compilation>(static_cast<Compilation*>(data))->done(nullptr); },
                    compilation.release());
    return;
  }
  compilation->folder = folder;
  compilation->store = webkit_user_content_filter_store_new(folder.c_str());
  GBytes* bytes = g_bytes_new(source.data(), source.size());
  // The compilation owns itself until onCompiled takes it back.
  WebKitUserContentFilterStore* store = compilation->store;
  webkit_user_content_filter_store_save(store, name.c_str(), bytes, nullptr, onCompiled, compilation.release());
  g_bytes_unref(bytes);
}

}  // namespace lumo::platform::gtk
