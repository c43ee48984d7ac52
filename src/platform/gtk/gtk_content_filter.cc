// Binds to: webkitgtk-6.0 (WebKitUserContentFilterStore)
#include "platform/gtk/gtk_content_filter.h"

#include <filesystem>
#include <memory>

namespace lumo::platform::gtk {
namespace {

// The state of one request, handed from step to step. Exactly one owner holds it at a time: a
// unique_ptr, or the pending callback's data pointer.
struct Compilation {
  std::string identifier;
  GBytes* source = nullptr;
  CompiledFilter done;
  WebKitUserContentFilterStore* store = nullptr;
  // A folder of this launch's own, removed with the compilation.
  std::filesystem::path privateFolder;

  ~Compilation() {
    if (store) g_object_unref(store);
    if (source) g_bytes_unref(source);
    // A folder that cannot be removed is left behind quietly, as a destructor must not throw.
    std::error_code ignored;
    // Only compileInPrivateFolder sets this path, so the shared cache folder is not deleted here.
    if (!privateFolder.empty()) std::filesystem::remove_all(privateFolder, ignored);
  }

  void useStore(const std::filesystem::path& folder) {
    // Replaces the cache's store when compiling there has failed; there is none yet if the cache
    // folder could not be made.
    if (store) g_object_unref(store);
    store = webkit_user_content_filter_store_new(folder.c_str());
  }
};

using Step = void (*)(std::unique_ptr<Compilation>);

void finish(std::unique_ptr<Compilation> compilation, WebKitUserContentFilter* filter) {
  compilation->done(filter);
  // Our reference ends right after the callback, so a receiver that keeps the filter must take its
  // own.
  if (filter) webkit_user_content_filter_unref(filter);
}

void finishLater(std::unique_ptr<Compilation> compilation) {
  // This step can be reached while loadOrCompileContentFilter is still running, so the failure is
  // reported from the main loop, after that call has returned.
  g_idle_add_once([](gpointer data) { finish(std::unique_ptr<Compilation>(static_cast<Compilation*>(data)), nullptr); },
                  compilation.release());
}

void compileInPrivateFolder(std::unique_ptr<Compilation> compilation);

// Hands a filter on, or takes the next step without one.
template <WebKitUserContentFilter* (*Finish)(WebKitUserContentFilterStore*, GAsyncResult*, GError**), Step Otherwise>
void onStoreAnswer(GObject* store, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Compilation> compilation(static_cast<Compilation*>(data));
  GError* error = nullptr;
  WebKitUserContentFilter* filter = Finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  // Only the missing filter decides what comes next, so the error's details are dropped.
  if (error) g_error_free(error);
  if (filter) {
    finish(std::move(compilation), filter);
  } else {
    // A failed load goes on to compileInCache, a failed save there to compileInPrivateFolder, and
    // a failed save there to finishLater, so each step is tried at most once.
    Otherwise(std::move(compilation));
  }
}

void compileInPrivateFolder(std::unique_ptr<Compilation> compilation) {
  const std::filesystem::path runtime = g_get_user_runtime_dir();
  std::string folder = (runtime / "lumo-wards-rules-XXXXXX").string();
  // g_mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // folder name.
  if (g_mkdir_with_parents(runtime.c_str(), 0700) != 0 || !g_mkdtemp(folder.data())) {
    finishLater(std::move(compilation));
    return;
  }
  // Recorded only once the folder exists; from here on the destructor removes it, whatever the
  // outcome.
  compilation->privateFolder = folder;
  compilation->useStore(folder);
  Compilation* owned = compilation.release();
  webkit_user_content_filter_store_save(owned->store, owned->identifier.c_str(), owned->source, nullptr,
                                        onStoreAnswer<webkit_user_content_filter_store_save_finish, finishLater>,
                                        owned);
}

// Nothing readable under this name in the cache: compile it there, for later launches too.
void compileInCache(std::unique_ptr<Compilation> compilation) {
  // After release() the unique_ptr is null, so the arguments below are read through owned.
  Compilation* owned = compilation.release();
  webkit_user_content_filter_store_save(
      owned->store, owned->identifier.c_str(), owned->source, nullptr,
      onStoreAnswer<webkit_user_content_filter_store_save_finish, compileInPrivateFolder>, owned);
}

}  // namespace

void loadOrCompileContentFilter(const std::string& identifier, const std::string& source, CompiledFilter done) {
  auto compilation = std::make_unique<Compilation>();
  compilation->identifier = identifier;
  // g_bytes_new copies the text, so the caller's string may go while the store is still working.
  compilation->source = g_bytes_new(source.data(), source.size());
  compilation->done = std::move(done);
  const auto cache = std::filesystem::path(g_get_user_cache_dir()) / "lumo-wards";
  // Also returns 0 when the folder is already there. On failure both the lookup and the compile in
  // the cache are skipped.
  if (g_mkdir_with_parents(cache.c_str(), 0700) != 0) {
    compileInPrivateFolder(std::move(compilation));
    return;
  }
  compilation->useStore(cache);
  // The compilation owns itself until a store's answer takes it back.
  Compilation* owned = compilation.release();
  webkit_user_content_filter_store_load(owned->store, owned->identifier.c_str(), nullptr,
                                        onStoreAnswer<webkit_user_content_filter_store_load_finish, compileInCache>,
                                        owned);
}

}  // namespace lumo::platform::gtk
