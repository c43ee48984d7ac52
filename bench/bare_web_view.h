#pragma once
// A WebKitGTK view in a window with none of the shell's code: the engine's own
// floor. Pages post {op, data} to the "lumo" channel as they do in the shell.

#include <webkit/webkit.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumo::bench {

// Every regular file below the root, relative to it.
std::vector<std::string> filesBelow(const std::filesystem::path& root);

// Files held in memory, with their response headers, before any request.
class InMemoryFiles {
 public:
  InMemoryFiles(const std::filesystem::path& root, const std::vector<std::string>& names);
  ~InMemoryFiles();
  InMemoryFiles(const InMemoryFiles&) = delete;
  InMemoryFiles& operator=(const InMemoryFiles&) = delete;

  struct File {
    GBytes* bytes;
    SoupMessageHeaders* headers;
  };
  // Keyed by the URL path without its leading "/".
  const File* find(const std::string& name) const;

 private:
  std::map<std::string, File> files_;
};

class BareWebView {
 public:
  using PageData = std::function<void(std::string)>;
  explicit BareWebView(PageData onPageData);
  ~BareWebView();
  BareWebView(const BareWebView&) = delete;
  BareWebView& operator=(const BareWebView&) = delete;

  // Registered the way the shell registers its scheme: secure, CORS-enabled.
  void serveScheme(const std::string& scheme, const InMemoryFiles& files);
  void allowFileUrlsToFetchFileUrls();
  void setSize(int width, int height);
  void addFilter(WebKitUserContentFilter* filter);
  void load(const std::string& url);

 private:
  PageData onPageData_;
  WebKitWebContext* context_;
  WebKitNetworkSession* session_;
  WebKitUserContentManager* userContent_;
  WebKitSettings* settings_;
  WebKitWebView* view_;
  GtkWindow* window_;
};

}  // namespace lumo::bench
