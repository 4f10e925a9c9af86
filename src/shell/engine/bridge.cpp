#include "shell/engine/bridge.hpp"

#include <webkit2/webkit2.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "base/glib_ptr.hpp"
#include "shell/engine/asset_origin.hpp"
#include "shell/engine/main_loop.hpp"

namespace shell {

namespace {

constexpr const char* handler_name = "oxel";
constexpr std::string_view ready_command = "__bridge_ready";

constexpr std::string_view script_template = R"JS((() => {
  if (window.__OXEL_BRIDGE__ || window.top !== window) return;
  const token = "@TOKEN@";
  const handler = window.webkit.messageHandlers.oxel;
  const post = (cmd, args) => handler.postMessage({ token, cmd, args });
  const listeners = new Map();
  let nextListener = 1;
  const text = (error) => (typeof error === "string" ? error : (error && error.message) || String(error));
  const invoke = (cmd, args = {}) => post(String(cmd), args).catch((error) => Promise.reject(text(error)));
  const listen = (event, callback) => {
    const id = nextListener++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, callback);
    return id;
  };
  const unlisten = (event, id) => {
    const forEvent = listeners.get(event);
    if (forEvent) forEvent.delete(id);
  };
  const deliver = (event, payload) => {
    const forEvent = listeners.get(event);
    if (!forEvent) return;
    for (const [id, callback] of [...forEvent]) {
      try { callback({ event, id, payload }); } catch (error) { console.error(error); }
    }
  };
  Object.defineProperty(window, "__OXEL_BRIDGE__", {
    value: Object.freeze({ invoke, listen, unlisten, deliver }),
    writable: false, enumerable: false, configurable: false,
  });
  // The page's alerts are the dialog plug-in's message box.
  window.alert = (message = "") => {
    invoke("plugin:dialog|message", { message: String(message) }).catch(console.error);
  };
  post("__bridge_ready", {});
})();
)JS";

std::string refused_message() { return "call refused: the bridge answers only the application's own pages"; }

using JscValuePtr = base::GObjectPtr<JSCValue>;

std::string string_of(JSCValue* value) {
    const base::GBoxedPtr<GBytes, g_bytes_unref> bytes{jsc_value_to_string_as_bytes(value)};
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    return {data, size};
}

// A string as it is; any other value through the engine's JSON text (null when it has none).
nlohmann::json json_of(JSCValue* value) {
    if (jsc_value_is_string(value)) return string_of(value);
    const base::GCharPtr text{jsc_value_to_json(value, 0)};
    if (!text) return nullptr;
    auto parsed = nlohmann::json::parse(text.get(), nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// Member by member, so that a large string argument is never written as JSON text and parsed
// again; members JSON would leave out (undefined) are left out.
nlohmann::json args_of(JSCValue* args) {
    if (!jsc_value_is_object(args) || jsc_value_is_array(args)) return json_of(args);
    auto members = nlohmann::json::object();
    const base::GStrvPtr names{jsc_value_object_enumerate_properties(args)};
    for (char** name = names.get(); name != nullptr && *name != nullptr; ++name) {
        const JscValuePtr member{jsc_value_object_get_property(args, *name)};
        if (jsc_value_is_undefined(member.get()) || jsc_value_is_function(member.get())) continue;
        members[*name] = json_of(member.get());
    }
    return members;
}

// The call's text member, or nothing.
std::optional<std::string> text_member(JSCValue* message, const char* name) {
    const JscValuePtr member{jsc_value_object_get_property(message, name)};
    if (!jsc_value_is_string(member.get())) return std::nullopt;
    return string_of(member.get());
}

// The answer in the page's context: a string made at once, anything else read from its JSON text.
JSCValue* page_value(JSCContext* context, const AnswerValue& answer) {
    if (!answer.is_string) return jsc_value_new_from_json(context, answer.text.c_str());
    const base::GBoxedPtr<GBytes, g_bytes_unref> bytes{g_bytes_new_static(answer.text.data(), answer.text.size())};
    return jsc_value_new_string_from_bytes(context, bytes.get());
}

}  // namespace

struct BridgeCallbacks {
    static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer data);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        static_cast<Bridge*>(data)->load_changed(event);
    }
};

namespace detail {

// Hands the answer to the page. Main thread.
void return_answer(WebKitScriptMessageReply* reply, JSCContext* context, const std::optional<AnswerValue>& value,
                   const std::string& error) {
    if (value) {
        const JscValuePtr page_answer{page_value(context, *value)};
        webkit_script_message_reply_return_value(reply, page_answer.get());
    } else {
        webkit_script_message_reply_return_error_message(reply, error.c_str());
    }
}

// The reply and its context, referenced; released on the main thread.
struct ReplyRefs {
    ReplyRefs(WebKitScriptMessageReply* script_reply, JSCContext* js_context)
        : reply(webkit_script_message_reply_ref(script_reply)), context(JSC_CONTEXT(g_object_ref(js_context))) {}
    ~ReplyRefs() {
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    }
    ReplyRefs(const ReplyRefs&) = delete;
    ReplyRefs& operator=(const ReplyRefs&) = delete;

    WebKitScriptMessageReply* reply;
    JSCContext* context;
};

// Runs `task` on the main loop; the task and what it holds are destroyed there too.
template <typename Task>
void post_task(Task task) {
    post_to_main_loop(
        [](gpointer data) -> gboolean {
            (*static_cast<Task*>(data))();
            return G_SOURCE_REMOVE;
        },
        new Task(std::move(task)), [](gpointer data) { delete static_cast<Task*>(data); });
}

// One page call's reply; answered at most once, from wherever the answer comes: at once when
// that is the main thread, else through the main loop.
struct PendingReply final : ReplySink {
    PendingReply(WebKitScriptMessageReply* script_reply, JSCContext* js_context)
        : refs(std::make_unique<ReplyRefs>(script_reply, js_context)) {}
    ~PendingReply() {
        // Unanswered calls stay open in the page.
        if (refs && !on_main_thread()) post_task([held = std::move(refs)] {});
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;

    void answer(std::optional<AnswerValue> value, std::string error) override {
        if (answered.exchange(true)) return;
        if (on_main_thread()) {
            return_answer(refs->reply, refs->context, value, error);
            return;
        }
        post_task([held = std::move(refs), value = std::move(value),
                   error = std::move(error)] { return_answer(held->reply, held->context, value, error); });
    }

    bool on_main_thread() const { return std::this_thread::get_id() == main_thread; }

    const std::thread::id main_thread = std::this_thread::get_id();
    std::unique_ptr<ReplyRefs> refs;
    std::atomic<bool> answered{false};
};

}  // namespace detail


std::string bridge_script(const std::string& token) {
    std::string script{script_template};
    script.replace(script.find("@TOKEN@"), 7, token);
    return script;
}

Bridge::Bridge(PageCallRoute route, std::string window_label, WebKitUserContentManager* content)
    : route_(std::move(route)), window_label_(std::move(window_label)), content_(content) {
    base::GCharPtr token{g_uuid_string_random()};
    token_ = token.get();
    const auto script = bridge_script(token_);
    base::GBoxedPtr<WebKitUserScript, webkit_user_script_unref> user_script{
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)};
    webkit_user_content_manager_add_script(content_, user_script.get());
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, handler_name, nullptr);
    message_handler_ = g_signal_connect(content_, "script-message-with-reply-received::oxel",
                                        G_CALLBACK(BridgeCallbacks::on_message), this);
}

Bridge::~Bridge() {
    if (message_handler_ != 0) g_signal_handler_disconnect(content_, message_handler_);
    if (web_view_ != nullptr && load_handler_ != 0) g_signal_handler_disconnect(web_view_, load_handler_);
}

void Bridge::attach(WebKitWebView* web_view) {
    web_view_ = web_view;
    load_handler_ = g_signal_connect(web_view_, "load-changed", G_CALLBACK(BridgeCallbacks::on_load_changed), this);
}

bool Bridge::admits(const std::string& token) const {
    if (token != token_ || web_view_ == nullptr) return false;
    const char* uri = webkit_web_view_get_uri(web_view_);
    return uri != nullptr && is_asset_page(uri);
}

// Events wait from a load's start: those of a new document go to it once its bridge is up, and
// when the load fails before it commits (a refused navigation), to the page still shown.
void Bridge::load_changed(int load_event) {
    switch (load_event) {
        case WEBKIT_LOAD_STARTED:
            provisional_ = true;
            break;
        case WEBKIT_LOAD_COMMITTED:
            provisional_ = false;
            page_ready_ = false;
            break;
        case WEBKIT_LOAD_FINISHED:
            provisional_ = false;
            deliver_queued();
            break;
        default:
            break;
    }
}

void Bridge::page_ready() {
    page_ready_ = true;
    deliver_queued();
}

void Bridge::deliver_queued() {
    if (!page_ready_ || provisional_) return;
    while (!queued_.empty()) {
        deliver(queued_.front());
        queued_.pop_front();
    }
}

base::Status Bridge::emit(const std::string& event, const nlohmann::json& payload) {
    if (web_view_ == nullptr) return base::Status::failure("the window has no web view");
    const auto script = "window.__OXEL_BRIDGE__ && window.__OXEL_BRIDGE__.deliver(" + nlohmann::json(event).dump() +
                        ", " + payload.dump() + ");";
    if (page_ready_ && !provisional_) {
        deliver(script);
    } else {
        queued_.push_back(script);
    }
    return base::Status::success();
}

void Bridge::deliver(const std::string& script) {
    webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

gboolean BridgeCallbacks::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                     gpointer data) {
    auto* bridge = static_cast<Bridge*>(data);
    auto pending = std::make_shared<detail::PendingReply>(reply, jsc_value_get_context(message));
    Responder responder{pending};
    const bool is_call = jsc_value_is_object(message) && !jsc_value_is_array(message);
    const auto token = is_call ? text_member(message, "token") : std::nullopt;
    if (!token || !bridge->admits(*token)) {
        responder.reject(refused_message());
        return TRUE;
    }
    auto name = text_member(message, "cmd").value_or("");
    if (name == ready_command) {
        bridge->page_ready();
        responder.resolve(nullptr);
        return TRUE;
    }
    const JscValuePtr args{jsc_value_object_get_property(message, "args")};
    bridge->route_({std::move(name),
                    jsc_value_is_undefined(args.get()) ? nlohmann::json::object() : args_of(args.get()),
                    bridge->window_label_, webkit_web_view_get_uri(bridge->web_view_), std::move(responder)});
    return TRUE;
}

}  // namespace shell
