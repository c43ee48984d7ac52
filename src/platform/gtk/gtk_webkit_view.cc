// Binds to: webkitgtk-6.0, gtk4
#include "platform/gtk/gtk_webkit_view.h"

#include <libsoup/soup.h>

#include "platform/gtk/gtk_content_filter.h"

namespace lumo::platform::gtk {
namespace {

// Answers one request of a custom scheme through the engine-neutral SchemeTask interface. The
// request is borrowed: no reference is taken here, so the task is good only during the callback
// that made it.
class GtkSchemeTask final : public SchemeTask {
 public:
  explicit GtkSchemeTask(WebKitURISchemeRequest* request) : request_(request) {}

  std::optional<std::string> requestUrl() const override {
    const char* uri = webkit_uri_scheme_request_get_uri(request_);
    if (!uri) return std::nullopt;
    return std::string(uri);
  }

  void respond(SchemeResponse response) override {
    const auto length = static_cast<gint64>(response.body.size);
    // The engine reads the body straight from our buffer: no copy for large files.
    char* body = response.body.data.release();
    // The bytes now own the body and free it with delete[] once their last reader lets go, which
    // may be after this method returns. The buffer must therefore come from new[].
    GBytes* bytes = g_bytes_new_with_free_func(
        body, response.body.size, [](gpointer owned) { delete[] static_cast<char*>(owned); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, length);
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers)
      soup_message_headers_append(headers, name.c_str(), value.c_str());
    // The response takes ownership of the headers, so they are not freed below like the other
    // objects.
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    webkit_uri_scheme_request_finish_with_response(request_, answer);
    g_object_unref(answer);
    g_object_unref(stream);
    g_bytes_unref(bytes);
  }

  // Ends the request with a network error instead of a response, so the page sees a failed load
  // rather than an HTTP status.
  void fail() override {
    GError* error =
        g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "File does not exist");
    webkit_uri_scheme_request_finish_error(request_, error);
    g_error_free(error);
  }

 private:
  WebKitURISchemeRequest* request_;
};

void startSchemeTask(WebKitURISchemeRequest* request, gpointer handler) {
  // The task is on the stack and gone when start() returns, so a handler has to answer before that
  // and must not keep the reference.
  GtkSchemeTask task(request);
  static_cast<SchemeHandler*>(handler)->start(task);
}

// Only real strings count. A missing property and one of another type, such as the number 5, both
// give nullopt instead of a converted text.
std::optional<std::string> textProperty(JSCValue* object, const char* name) {
  if (!jsc_value_object_has_property(object, name)) return std::nullopt;
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::optional<std::string> text;
  if (jsc_value_is_string(value)) {
    char* utf8 = jsc_value_to_string(value);
    text = utf8;
    g_free(utf8);
  }
  g_object_unref(value);
  return text;
}

// The leading true marks a dictionary. A body of {op: "save", data: 3} gives true, "save" and
// nullopt, while a plain string or an array gives a default message.
PageMessage pageMessageFrom(JSCValue* body) {
  // Arrays and functions are objects too, but not dictionaries.
  if (!jsc_value_is_object(body) || jsc_value_is_array(body) || jsc_value_is_function(body)) return {};
  return {true, textProperty(body, "op"), textProperty(body, "data")};
}

void onScriptMessage(WebKitUserContentManager*, JSCValue* body, gpointer handler) {
  static_cast<ScriptMessageHandler*>(handler)->didReceiveScriptMessage(pageMessageFrom(body));
}

// Valid for navigation and new-window decisions only, since the cast fails for a response
// decision; onDecidePolicy() returns before calling it for those. A link missing anywhere in the
// chain gives nullopt, and the delegate decides on that.
std::optional<std::string> requestedUrl(WebKitPolicyDecision* decision) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  if (!uri) return std::nullopt;
  return std::string(uri);
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer delegate) {
  // FALSE leaves responses to WebKit's default handling. For the other types the delegate's answer
  // is final, and TRUE tells WebKit that the decision has been made.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (static_cast<NavigationDelegate*>(delegate)->decidePolicy(requestedUrl(decision))) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// window.open and allowed target=_blank links alike: the game has one view.
GtkWidget* onCreateWebView(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer delegate) {
  static_cast<NavigationDelegate*>(delegate)->webContentProcessDidTerminate();
}

// TRUE stops WebKit from showing the menu.
gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*, gpointer) {
  webkit_context_menu_remove_all(menu);
  return TRUE;
}

gboolean onControlScroll(GtkEventControllerScroll* controller, double, double, gpointer) {
  const auto modifiers = gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(controller));
  // TRUE ends the event here, in the capture phase, before the web view gets it. Without Ctrl the
  // scroll goes on to the page as usual.
  return (modifiers & GDK_CONTROL_MASK) ? TRUE : FALSE;
}

void onPinchBegin(GtkGesture* gesture, GdkEventSequence* sequence, gpointer) {
  // Claiming the touch sequence cancels it for the gestures further down, the web view's own pinch
  // among them.
  gtk_gesture_set_sequence_state(gesture, sequence, GTK_EVENT_SEQUENCE_CLAIMED);
}

// Carries the callback through WebKit's untyped user data. evaluate() allocates it and
// onScriptFinished() takes it back and frees it.
struct PendingScript {
  ScriptTextResult done;
};

void onScriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
  GError* error = nullptr;
  // On failure the value is null and the error is set. The callback still runs, with nullopt, and
  // cannot tell a failed script from one whose result is not a string.
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  std::optional<std::string> text;
  if (value && jsc_value_is_string(value)) {
    char* utf8 = jsc_value_to_string(value);
    text = utf8;
    g_free(utf8);
  }
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  pending->done(std::move(text));
}

}  // namespace

GtkWebViewConfiguration::GtkWebViewConfiguration()
    : context_(webkit_web_context_new()),
      // Nothing of the session outlives the process: the save file is the only state.
      session_(webkit_network_session_new_ephemeral()),
      userContent_(webkit_user_content_manager_new()),
      settings_(webkit_settings_new()) {}

GtkWebViewConfiguration::~GtkWebViewConfiguration() {
  g_object_unref(settings_);
  g_object_unref(userContent_);
  g_object_unref(session_);
  g_object_unref(context_);
}

void GtkWebViewConfiguration::setSchemeHandler(const std::string& scheme, std::unique_ptr<SchemeHandler> handler) {
  // WebKit gets a bare pointer and no destroy callback; the handler is owned by schemeHandlers_.
  // Moving the unique_ptr there, or growing the vector, does not move the handler itself, so the
  // pointer stays good.
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), startSchemeTask, handler.get(), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // Without these some loads of the scheme bypass the handler.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  schemeHandlers_.push_back(std::move(handler));
}

void GtkWebViewConfiguration::setMediaPlaysWithoutUserAction() {
  webkit_settings_set_media_playback_requires_user_gesture(settings_, FALSE);
}

void GtkWebViewConfiguration::addUserScript(const std::string& source) {
  // Runs before the page's own scripts, and in the top frame only. The two nulls are the allow and
  // block lists, so no address is left out.
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(userContent_, script);
  webkit_user_script_unref(script);
}

void GtkWebViewConfiguration::addScriptMessageHandler(const std::string& name, ScriptMessageHandler& handler) {
  std::string signal = "script-message-received::";
  signal += name;
  // Connected before the name is registered, so that no message can arrive without a listener. The
  // signal's detail limits the callback to this one name, and the handler is kept by address, so
  // it must outlive the content manager's signals.
  g_signal_connect(userContent_, signal.c_str(), G_CALLBACK(onScriptMessage), &handler);
  webkit_user_content_manager_register_script_message_handler(userContent_, name.c_str(), nullptr);
}

void GtkWebViewConfiguration::addContentRuleList(const std::string& name, const std::string& source,
                                                 std::function<void(bool added)> done) {
  // The filter may be ready only after this configuration is gone. The lambda therefore holds its
  // own reference to the content manager, in a shared_ptr because std::function needs a copyable
  // capture.
  std::shared_ptr<WebKitUserContentManager> userContent(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(userContent_)),
                                                        g_object_unref);
  loadOrCompileContentFilter(name, source, [userContent, done = std::move(done)](WebKitUserContentFilter* filter) {
    // A null filter means it could neither be loaded nor compiled; nothing is added then and
    // `done` gets false.
    if (filter) webkit_user_content_manager_add_filter(userContent.get(), filter);
    done(filter != nullptr);
  });
}

void GtkWebViewConfiguration::disableSelfStartedConnections() {
  webkit_settings_set_enable_webrtc(settings_, FALSE);
  webkit_settings_set_enable_media_stream(settings_, FALSE);
  // Name lookups are no loads, so the rule list cannot stop them. The
  // setting of old for this is deprecated and the feature stands in for it.
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    // Features are found by identifier, as the list has no lookup by name. If the engine does not
    // list this one, the loop changes nothing.
    if (g_strcmp0(webkit_feature_get_identifier(feature), "LinkDNSPrefetch") == 0) {
      webkit_settings_set_feature_enabled(settings_, feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
}

// The context, session and content manager can be set only while the view is being built, hence
// g_object_new() with properties. It reads them through configuration_, which is declared first
// and so is already filled. Sinking the floating reference makes this object an owner whether or
// not a window ever holds the widget.
GtkWebKitView::GtkWebKitView(std::unique_ptr<GtkWebViewConfiguration> configuration)
    : configuration_(std::move(configuration)),
      view_(WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(
          WEBKIT_TYPE_WEB_VIEW, "web-context", configuration_->context_, "network-session", configuration_->session_,
          "user-content-manager", configuration_->userContent_, "settings", configuration_->settings_, nullptr)))) {
  g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), nullptr);
  g_signal_connect(view_, "create", G_CALLBACK(onCreateWebView), nullptr);
}

// The view's reference goes first; configuration_ and the scheme handlers it owns are destroyed
// after this body.
GtkWebKitView::~GtkWebKitView() { g_object_unref(view_); }

// The delegate is passed to the signals by address and must outlive the view. Each call connects
// another pair of handlers, so call it once.
void GtkWebKitView::setNavigationDelegate(NavigationDelegate& delegate) {
  navigation_ = &delegate;
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), navigation_);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), navigation_);
}

void GtkWebKitView::disableOwnBackground() {
  // With zero alpha the window's own colour shows until the page paints, and wherever it paints
  // nothing.
  const GdkRGBA transparent{0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &transparent);
}

void GtkWebKitView::disableMagnification() {
  // Claimed before the view sees them: Ctrl+scroll and pinch zoom nothing.
  GtkEventController* scroll = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
  gtk_event_controller_set_propagation_phase(scroll, GTK_PHASE_CAPTURE);
  g_signal_connect(scroll, "scroll", G_CALLBACK(onControlScroll), nullptr);
  // The widget takes ownership of the controller, so there is nothing to release here; the same
  // goes for the pinch gesture below.
  gtk_widget_add_controller(widget(), scroll);
  GtkGesture* pinch = gtk_gesture_zoom_new();
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(pinch), GTK_PHASE_CAPTURE);
  g_signal_connect(pinch, "begin", G_CALLBACK(onPinchBegin), nullptr);
  gtk_widget_add_controller(widget(), GTK_EVENT_CONTROLLER(pinch));
}

void GtkWebKitView::disableBackForwardGestures() {
  // The view shares this settings object, so a change reaches it even after construction.
  webkit_settings_set_enable_back_forward_navigation_gestures(configuration_->settings_, FALSE);
}

void GtkWebKitView::enableDeveloperTools() {
  webkit_settings_set_enable_developer_extras(configuration_->settings_, TRUE);
}

void GtkWebKitView::load(const std::string& url) { webkit_web_view_load_uri(view_, url.c_str()); }

void GtkWebKitView::reload() { webkit_web_view_reload(view_); }

void GtkWebKitView::evaluate(const std::string& script) {
  // Without a callback the result and any script error are dropped. The length is passed along, so
  // the script need not end at its first null byte.
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void GtkWebKitView::evaluate(const std::string& script, ScriptTextResult done) {
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, onScriptFinished, new PendingScript{std::move(done)});
}

void GtkWebKitView::replaceUserScript(const std::string& source) {
  // Removes every user script, not just the one being replaced. The new one is injected at
  // document start, so it takes effect with the next load and not in the page already open.
  webkit_user_content_manager_remove_all_scripts(configuration_->userContent_);
  configuration_->addUserScript(source);
}

void showWebInspectorIn(GtkWindow* window) {
  GtkWidget* content = gtk_window_get_child(window);
  // The check is also false for null, so a window without content is left alone.
  if (!WEBKIT_IS_WEB_VIEW(content)) return;
  webkit_web_inspector_show(webkit_web_view_get_inspector(WEBKIT_WEB_VIEW(content)));
}

}  // namespace lumo::platform::gtk
