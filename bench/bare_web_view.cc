// Binds to: webkitgtk-6.0, gtk4
#include "bare_web_view.h"

#include <libsoup/soup.h>

#include "content/response_headers.h"

namespace lumo::bench {
namespace {

// Answers each request for the scheme that serveScheme registered, with the InMemoryFiles it was
// given as data. Both paths finish the request, since WebKit would otherwise keep the page waiting
// for it.
void answerFromMemory(WebKitURISchemeRequest* request, gpointer data) {
  const auto* files = static_cast<const InMemoryFiles*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // The map's keys have no leading slash, so "/index.html" is looked up as "index.html". A null
  // path or one without a slash becomes the empty name, which filesBelow yields for no file.
  const auto* file = files->find(path && *path == '/' ? path + 1 : "");
  if (!file) {
    GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "missing");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The stream holds its own reference to the bytes, so nothing is copied and the map keeps its
  // reference for the next request.
  GInputStream* stream = g_memory_input_stream_new_from_bytes(file->bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(file->bytes)));
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  // The response takes ownership of the headers it is given; the extra reference leaves the map's
  // own one in place for later requests.
  webkit_uri_scheme_response_set_http_headers(response, soup_message_headers_ref(file->headers));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// Gives the empty string when the body is not an object or has no "data". Other values go through
// JavaScript's string conversion, so the number 5 arrives as "5".
std::string dataOf(JSCValue* body) {
  if (!jsc_value_is_object(body) || !jsc_value_object_has_property(body, "data")) return {};
  JSCValue* data = jsc_value_object_get_property(body, "data");
  char* text = jsc_value_to_string(data);
  std::string result(text);
  g_free(text);
  g_object_unref(data);
  return result;
}

// Here self is the address of the view's onPageData_, not of the view; the cast relies on the
// constructor connecting it that way.
void onMessage(WebKitUserContentManager*, JSCValue* body, gpointer self) {
  (*static_cast<BareWebView::PageData*>(self))(dataOf(body));
}

}  // namespace

std::vector<std::string> filesBelow(const std::filesystem::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root).string());
  }
  return names;
}

// A file that cannot be read is skipped, so a later find gives null and the request is answered
// with an error.
InMemoryFiles::InMemoryFiles(const std::filesystem::path& root, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents((root / name).c_str(), &contents, &length, nullptr)) continue;
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // The same header set as the shell's, built once here.
    for (const auto& [field, value] : content::responseHeaders(content::contentTypeFor(name), length)) {
      soup_message_headers_append(headers, field.c_str(), value.c_str());
    }
    // The bytes take over the buffer, so it is not freed here. The explicit length keeps zero
    // bytes inside binary files.
    files_.emplace(name, File{g_bytes_new_take(contents, length), headers});
  }
}

InMemoryFiles::~InMemoryFiles() {
  for (auto& [name, file] : files_) {
    g_bytes_unref(file.bytes);
    soup_message_headers_unref(file.headers);
  }
}

// The pointer stays valid as long as this object, since the map does not change after
// construction.
const InMemoryFiles::File* InMemoryFiles::find(const std::string& name) const {
  const auto found = files_.find(name);
  return found == files_.end() ? nullptr : &found->second;
}

// Members are initialised in the order they are declared, so the view comes after the four objects
// it is built from. Sinking its floating reference makes it owned here, beside the window's own
// reference.
BareWebView::BareWebView(PageData onPageData)
    : onPageData_(std::move(onPageData)),
      context_(webkit_web_context_new()),
      session_(webkit_network_session_new_ephemeral()),
      userContent_(webkit_user_content_manager_new()),
      settings_(webkit_settings_new()),
      view_(WEBKIT_WEB_VIEW(
          g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "network-session", session_,
                                         "user-content-manager", userContent_, "settings", settings_, nullptr)))),
      window_(GTK_WINDOW(gtk_window_new())) {
  // Connected before the channel is registered, so no message can arrive unheard. The handler
  // keeps the address of onPageData_, which a copied or moved view would leave behind.
  g_signal_connect(userContent_, "script-message-received::lumo", G_CALLBACK(onMessage), &onPageData_);
  webkit_user_content_manager_register_script_message_handler(userContent_, "lumo", nullptr);
  gtk_window_set_default_size(window_, 1024, 768);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  gtk_window_present(window_);
}

BareWebView::~BareWebView() {
  // Destroying the window drops its hold on the view, after which the references taken in the
  // constructor are released.
  gtk_window_destroy(window_);
  g_object_unref(view_);
  g_object_unref(settings_);
  g_object_unref(userContent_);
  g_object_unref(session_);
  g_object_unref(context_);
}

void BareWebView::serveScheme(const std::string& scheme, const InMemoryFiles& files) {
  // Only the address of files is kept, so they must outlive every request the view can make. The
  // const_cast merely fits the gpointer; answerFromMemory casts back to const.
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), answerFromMemory, const_cast<InMemoryFiles*>(&files),
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void BareWebView::allowFileUrlsToFetchFileUrls() {
  webkit_settings_set_allow_file_access_from_file_urls(settings_, TRUE);
}

void BareWebView::setSize(int width, int height) { gtk_window_set_default_size(window_, width, height); }

void BareWebView::addFilter(WebKitUserContentFilter* filter) {
  webkit_user_content_manager_add_filter(userContent_, filter);
}

void BareWebView::load(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }

}  // namespace lumo::bench
