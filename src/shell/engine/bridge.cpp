/*
 * Connects a page's script to the native command table and carries events back. An injected script
 * defines window.__OXEL_BRIDGE__; its calls arrive as frames on a socket that the web-process
 * extension hands over, are checked in on_call and go to the route with a responder. Answers and
 * events return as frames on such a socket. Events emitted while a page is loading wait in a queue
 * until the load events and the page's ready call open the gate. The Bridge lives on the main
 * thread; only replies may come from others.
 */
#include "shell/engine/bridge.hpp"

#include <webkit2/webkit2.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gio/gunixfdlist.h>

#include "base/glib_ptr.hpp"
#include "shell/engine/asset_origin.hpp"
#include "shell/engine/bridge_frame.hpp"
#include "shell/engine/main_loop.hpp"

namespace shell {

namespace {

namespace frame = bridge_frame;

// The script's last statement posts this name, so the two must match. on_call handles it itself
// and never routes it.
constexpr std::string_view ready_command = "__bridge_ready";

// __OXEL_CALL__ is the web-process extension's (src/shell/web_process).
constexpr std::string_view script_template = R"JS((() => {
  const call = window.__OXEL_CALL__;
  delete window.__OXEL_CALL__;
  if (window.__OXEL_BRIDGE__ || window.top !== window || typeof call !== "function") return;
  const token = "@TOKEN@";
  // A call's strings as UTF-8, one after another in a buffer kept from call to call: touching a
  // new buffer for each large string costs more than encoding it.
  const encoder = new TextEncoder();
  const keptBuffer = 1 << 22;
  let buffer = new Uint8Array(0);
  let used = 0;
  const utf8 = (text) => {
    const room = text.length * 3;
    if (buffer.length - used < room) {
      if (room > keptBuffer) return encoder.encode(text);
      buffer = new Uint8Array(Math.max(room, Math.min(2 * buffer.length, keptBuffer)));
      used = 0;
    }
    const start = used;
    used += encoder.encodeInto(text, buffer.subarray(used)).written;
    return buffer.subarray(start, used);
  };
  const post = (cmd, args) => new Promise((resolve, reject) => {
    used = 0;
    call(token, cmd, args, utf8, resolve, reject);
  });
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

// A string as it is; any other value from its JSON text (null when it is none).
nlohmann::json json_of(const frame::Value& value) {
    // Strings travel as raw bytes, so they skip JSON escaping and parsing. Other values are parsed
    // with exceptions off: the text 42 gives a number, while broken or empty text gives null.
    if (value.kind == frame::Kind::string) return std::string(value.bytes);
    auto parsed = nlohmann::json::parse(value.bytes, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// An argument object arrives as separate members and is put together again here: { message: "hi" }
// becomes {"message":"hi"}. Anything else is converted as one value.
nlohmann::json args_of(const frame::Call& call) {
    if (!call.is_object) return json_of(call.value);
    auto members = nlohmann::json::object();
    for (const auto& member : call.members) members[std::string(member.name)] = json_of(member.value);
    return members;
}

}  // namespace

struct BridgeCallbacks {
    static gboolean on_message(WebKitWebView*, WebKitUserMessage* message, gpointer data);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        static_cast<Bridge*>(data)->load_changed(event);
    }
};

namespace detail {

// Sends the answer to the page, unless its socket is gone. Main thread.
void send_answer(const std::weak_ptr<frame::FrameChannel>& to, std::uint64_t id,
                 const std::optional<AnswerValue>& value, const std::string& error) {
    const auto channel = to.lock();
    if (!channel) return;
    // A present value wins; the error text is sent only when there is no value.
    const frame::Value answer = value ? frame::Value{value->is_string ? frame::Kind::string : frame::Kind::json,
                                                     value->text}
                                      : frame::Value{frame::Kind::error, error};
    channel->send(frame::encode_answer({id, answer}));
}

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
// that is the main thread, else through the main loop. Unanswered calls stay open in the page.
struct PendingReply final : ReplySink {
    PendingReply(std::weak_ptr<frame::FrameChannel> to, std::uint64_t call_id)
        : channel(std::move(to)), id(call_id) {}

    void answer(std::optional<AnswerValue> value, std::string error) override {
        // exchange returns the old flag, so exactly one caller sees false and goes on, even when
        // two threads answer at once. Later answers are dropped.
        if (answered.exchange(true)) return;
        if (std::this_thread::get_id() == main_thread) {
            send_answer(channel, id, value, error);
            return;
        }
        // The task takes copies of the channel and id, not `this`, because the reply may be
        // destroyed before the main loop gets to it.
        post_task([to = channel, call_id = id, value = std::move(value), error = std::move(error)] {
            send_answer(to, call_id, value, error);
        });
    }

    // The thread that creates the reply: on_call does so on the main thread.
    const std::thread::id main_thread = std::this_thread::get_id();
    const std::weak_ptr<frame::FrameChannel> channel;
    const std::uint64_t id;
    std::atomic<bool> answered{false};
};

}  // namespace detail

std::string bridge_script(const std::string& token) {
    std::string script{script_template};
    // 7 is the length of "@TOKEN@", which occurs once in the template. The token is a UUID, only
    // hex digits and dashes, so it needs no escaping inside the script's quotes.
    script.replace(script.find("@TOKEN@"), 7, token);
    return script;
}

// Makes a new random token for this bridge and adds the script carrying it. Injection at document
// start lets the script take and delete window.__OXEL_CALL__ before the page's own scripts run.
Bridge::Bridge(PageCallRoute route, std::string window_label, WebKitUserContentManager* content)
    : route_(std::move(route)), window_label_(std::move(window_label)) {
    base::GCharPtr token{g_uuid_string_random()};
    token_ = token.get();
    const auto script = bridge_script(token_);
    base::GBoxedPtr<WebKitUserScript, webkit_user_script_unref> user_script{
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)};
    webkit_user_content_manager_add_script(content, user_script.get());
}

// Both handlers carry `this`, so they are disconnected before the bridge goes. The view must still
// exist here; a bridge that was never attached has nothing to undo.
Bridge::~Bridge() {
    if (web_view_ == nullptr) return;
    g_signal_handler_disconnect(web_view_, message_handler_);
    g_signal_handler_disconnect(web_view_, load_handler_);
}

void Bridge::attach(WebKitWebView* web_view) {
    web_view_ = web_view;
    message_handler_ =
        g_signal_connect(web_view_, "user-message-received", G_CALLBACK(BridgeCallbacks::on_message), this);
    load_handler_ = g_signal_connect(web_view_, "load-changed", G_CALLBACK(BridgeCallbacks::on_load_changed), this);
}

bool Bridge::admits(std::string_view token) const {
    if (token != token_ || web_view_ == nullptr) return false;
    const char* uri = webkit_web_view_get_uri(web_view_);
    return uri != nullptr && is_asset_page(uri);
}

// Tells the event gate how far the load has come. Commit and finish may open it, so the queue is
// tried after each of them.
void Bridge::load_changed(int load_event) {
    switch (load_event) {
        case WEBKIT_LOAD_STARTED:
            events_.load_started();
            break;
        case WEBKIT_LOAD_COMMITTED:
            events_.load_committed();
            deliver_queued();
            break;
        case WEBKIT_LOAD_FINISHED:
            events_.load_finished();
            deliver_queued();
            break;
        default:
            break;
    }
}

void Bridge::page_ready(std::weak_ptr<bridge_frame::FrameChannel> channel) {
    events_.bridge_ready();
    // Set before the queue is delivered, because deliver sends to shown_page_.
    shown_page_ = std::move(channel);
    deliver_queued();
}

void Bridge::deliver_queued() {
    if (!events_.open()) return;
    // Oldest first, so the page sees events in the order they were emitted. Each is removed only
    // after sending, as deliver takes it by reference.
    while (!queued_.empty()) {
        deliver(queued_.front());
        queued_.pop_front();
    }
}

base::Status Bridge::emit(const std::string& event, const nlohmann::json& payload) {
    if (web_view_ == nullptr) return base::Status::failure("the window has no web view");
    // Name and payload are written as JSON, which is also valid JavaScript: event "saved" with
    // {"id":3} gives deliver("saved", {"id":3}). The leading test makes the script do nothing on a
    // page without the bridge.
    const auto script = "window.__OXEL_BRIDGE__ && window.__OXEL_BRIDGE__.deliver(" + nlohmann::json(event).dump() +
                        ", " + payload.dump() + ");";
    if (events_.open()) {
        deliver(script);
    } else {
        queued_.push_back(script);
    }
    return base::Status::success();
}

void Bridge::deliver(const std::string& script) {
    // Id 0 because the script answers no call. If the page's channel is gone, the script is
    // dropped.
    if (const auto channel = shown_page_.lock()) channel->send(frame::encode_answer({0, {frame::Kind::script, script}}));
}

// The web-process extension hands over a page's socket. A view can have pages in more than one
// web process (a new one starts for a navigation that may be refused): each keeps its own.
gboolean BridgeCallbacks::on_message(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    if (std::string_view{webkit_user_message_get_name(message)} != frame::channel_message) return FALSE;
    GUnixFDList* fds = webkit_user_message_get_fd_list(message);
    // g_unix_fd_list_get returns a duplicate, which UniqueFd then owns. Any count other than one
    // descriptor gives -1, and no channel is opened.
    base::UniqueFd socket{fds != nullptr && g_unix_fd_list_get_length(fds) == 1 ? g_unix_fd_list_get(fds, 0, nullptr)
                                                                                : -1};
    if (socket.valid()) static_cast<Bridge*>(data)->open_channel(std::move(socket));
    return TRUE;
}

void Bridge::open_channel(base::UniqueFd socket) {
    // The callbacks need the channel before it exists, so they share a slot that is filled right
    // after. The slot is weak, since a shared pointer held by the channel's own callbacks would
    // keep it alive forever.
    auto self = std::make_shared<std::weak_ptr<frame::FrameChannel>>();
    auto channel = std::make_shared<frame::FrameChannel>(
        std::move(socket), [this, self](std::string_view frame) { on_call(frame, *self); },
        [this, self] { std::erase(channels_, self->lock()); });
    *self = channel;
    channels_.push_back(std::move(channel));
}

// The route may close the window, and this bridge with it: nothing here runs after it.
void Bridge::on_call(std::string_view bytes, const std::weak_ptr<bridge_frame::FrameChannel>& channel) {
    const auto call = frame::decode_call(bytes);
    // A frame that cannot be decoded has no id to answer, so it is dropped.
    if (!call) return;
    // Made before the check so that a refused call still gets its rejection.
    Responder responder{std::make_shared<detail::PendingReply>(channel, call->id)};
    if (!admits(call->token)) {
        responder.reject(refused_message());
        return;
    }
    if (call->command == ready_command) {
        page_ready(channel);
        responder.resolve(nullptr);
        return;
    }
    // The address is not null here, as admits has just checked it. Command and address go in as
    // the call's own strings, because a command may finish long after this frame is handled.
    route_({std::string(call->command), args_of(*call), window_label_, webkit_web_view_get_uri(web_view_),
            std::move(responder)});
}

}  // namespace shell
