// The shell's web-process extension. Every page gets a socket to its web view (handed over in a
// message when the page is made), and its top frame gets `__OXEL_CALL__`, which the bridge script
// takes (and removes) before the page's own scripts run: it sends a call on the socket and
// settles the call's promise with the answer.

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/glib_ptr.hpp"
#include "shell/engine/bridge_frame.hpp"

namespace {

namespace frame = shell::bridge_frame;
using JscValuePtr = base::GObjectPtr<JSCValue>;
using BytesPtr = base::GBoxedPtr<GBytes, g_bytes_unref>;

constexpr const char* call_global = "__OXEL_CALL__";
constexpr const char* channel_key = "oxel-bridge-channel";

WebKitWebExtension* the_extension = nullptr;  // this process's, from initialization on

// A call waiting for its answer.
struct PendingCall {
    JscValuePtr resolve;
    JscValuePtr reject;
    std::string command;
};

void settle(JSCValue* function, JSCValue* value) {
    const JscValuePtr ignored{jsc_value_function_call(function, JSC_TYPE_VALUE, value, G_TYPE_NONE)};
}

void fail(const PendingCall& call) {
    const std::string text = "command " + call.command + " failed";
    const JscValuePtr error{jsc_value_new_string(jsc_value_get_context(call.reject.get()), text.c_str())};
    settle(call.reject.get(), error.get());
}

void settle(const PendingCall& call, const frame::Value& answer) {
    JSCContext* context = jsc_value_get_context(call.resolve.get());
    if (answer.kind == frame::Kind::json) {
        const std::string text{answer.bytes};
        const JscValuePtr value{jsc_value_new_from_json(context, text.c_str())};
        return settle(call.resolve.get(), value.get());
    }
    const BytesPtr bytes{g_bytes_new_static(answer.bytes.data(), answer.bytes.size())};
    const JscValuePtr value{jsc_value_new_string_from_bytes(context, bytes.get())};
    settle(answer.kind == frame::Kind::error ? call.reject.get() : call.resolve.get(), value.get());
}

// A page's end of its socket, and its calls waiting for their answers. When the shell's end goes,
// they stay unsettled.
class PageChannel {
public:
    explicit PageChannel(base::UniqueFd socket)
        : channel_(std::move(socket), [this](std::string_view answer) { on_answer(answer); }, [] {}) {}

    // The top frame's document, where events are evaluated.
    void set_document(base::GObjectPtr<JSCContext> context) { document_ = std::move(context); }

    // The frame may point into the call.
    void send(frame::Call& call_frame, PendingCall&& call) {
        call_frame.id = next_id_++;
        if (!channel_.send(frame::encode_call(call_frame))) return fail(call);
        pending_.emplace(call_frame.id, std::move(call));
    }

private:
    void on_answer(std::string_view bytes) {
        const auto answer = frame::decode_answer(bytes);
        if (answer && answer->value.kind == frame::Kind::script) return evaluate(answer->value.bytes);
        const auto entry = answer ? pending_.find(answer->id) : pending_.end();
        if (entry == pending_.end()) return;
        const auto call = std::move(entry->second);
        pending_.erase(entry);
        settle(call, answer->value);
    }

    void evaluate(std::string_view script) {
        if (!document_) return;
        const JscValuePtr ignored{
            jsc_context_evaluate(document_.get(), script.data(), static_cast<gssize>(script.size()))};
        jsc_context_clear_exception(document_.get());
    }

    base::GObjectPtr<JSCContext> document_;
    frame::FrameChannel channel_;
    std::unordered_map<std::uint64_t, PendingCall> pending_;
    std::uint64_t next_id_ = 1;
};

// An argument's bytes, kept while the call's frame is written: a string as UTF-8 (from the bridge
// script's `utf8`), anything else as JSON text ("null" when it has none).
class EncodedValue {
public:
    EncodedValue(JSCValue* value, JSCValue* utf8) {
        if (jsc_value_is_string(value)) {
            string_.reset(jsc_value_function_call(utf8, JSC_TYPE_VALUE, value, G_TYPE_NONE));
            if (!jsc_value_is_typed_array(string_.get())) throw std::runtime_error("no UTF-8 form");
            return;
        }
        json_.reset(jsc_value_to_json(value, 0));
        if (!json_) jsc_context_clear_exception(jsc_value_get_context(value));
    }

    frame::Value value() const {
        if (string_) {
            gsize size = 0;
            const auto* data = static_cast<const char*>(jsc_value_typed_array_get_data(string_.get(), &size));
            return {frame::Kind::string, {data, size}};
        }
        return {frame::Kind::json, json_ ? std::string_view{json_.get()} : std::string_view{"null"}};
    }

private:
    JscValuePtr string_;  // a Uint8Array
    base::GCharPtr json_;
};

// The arguments member by member when they are an object, else as one value; members JSON would
// leave out (undefined, functions) are left out.
struct EncodedArgs {
    EncodedArgs(JSCValue* args, JSCValue* utf8) {
        is_object = jsc_value_is_undefined(args) || (jsc_value_is_object(args) && !jsc_value_is_array(args));
        if (!is_object) {
            values.emplace_back(args, utf8);
            return;
        }
        if (jsc_value_is_undefined(args)) return;
        const base::GStrvPtr property_names{jsc_value_object_enumerate_properties(args)};
        for (char** name = property_names.get(); name != nullptr && *name != nullptr; ++name) {
            const JscValuePtr member{jsc_value_object_get_property(args, *name)};
            if (jsc_value_is_undefined(member.get()) || jsc_value_is_function(member.get())) continue;
            names.emplace_back(*name);
            values.emplace_back(member.get(), utf8);
        }
    }

    frame::Call call_frame(std::string_view token, std::string_view command) const {
        frame::Call call{0, token, command, is_object, {}, {}};
        if (!is_object) {
            call.value = values.front().value();
            return call;
        }
        for (std::size_t index = 0; index < names.size(); ++index) {
            call.members.push_back({names[index], values[index].value()});
        }
        return call;
    }

    bool is_object = true;
    std::vector<std::string> names;
    std::vector<EncodedValue> values;
};

std::string text_of(JSCValue* value) {
    if (!jsc_value_is_string(value)) return {};
    const base::GCharPtr text{jsc_value_to_string(value)};
    return text.get();
}

PageChannel* channel_of(WebKitWebPage* page) {
    return page != nullptr ? static_cast<PageChannel*>(g_object_get_data(G_OBJECT(page), channel_key)) : nullptr;
}

// __OXEL_CALL__(token, command, args, utf8, resolve, reject); `data` is the page's id.
void call(JSCValue* token, JSCValue* command, JSCValue* args, JSCValue* utf8, JSCValue* resolve, JSCValue* reject,
          gpointer data) {
    PendingCall pending{JscValuePtr{JSC_VALUE(g_object_ref(resolve))}, JscValuePtr{JSC_VALUE(g_object_ref(reject))},
                        text_of(command)};
    PageChannel* channel =
        channel_of(webkit_web_extension_get_page(the_extension, reinterpret_cast<std::uintptr_t>(data)));
    if (channel == nullptr) return fail(pending);
    const auto token_text = text_of(token);
    try {
        const EncodedArgs encoded{args, utf8};
        auto call_frame = encoded.call_frame(token_text, pending.command);
        channel->send(call_frame, std::move(pending));
    } catch (const std::exception&) {
        jsc_context_clear_exception(jsc_value_get_context(args));
        fail(pending);
    }
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* web_frame, gpointer) {
    PageChannel* channel = channel_of(page);
    if (!webkit_frame_is_main_frame(web_frame) || channel == nullptr) return;
    base::GObjectPtr<JSCContext> context{webkit_frame_get_js_context_for_script_world(web_frame, world)};
    const auto page_id = static_cast<std::uintptr_t>(webkit_web_page_get_id(page));
    const JscValuePtr function{jsc_value_new_function(context.get(), call_global, G_CALLBACK(call),
                                                      reinterpret_cast<gpointer>(page_id), nullptr, G_TYPE_NONE, 6,
                                                      JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE,
                                                      JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE)};
    jsc_context_set_value(context.get(), call_global, function.get());
    channel->set_document(std::move(context));
}

// The page's socket: one end stays with the page, the other goes to its web view.
void on_page_created(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    auto ends = frame::socket_pair();
    if (!ends) return;
    const base::GObjectPtr<GUnixFDList> fds{g_unix_fd_list_new()};
    if (g_unix_fd_list_append(fds.get(), ends->second.get(), nullptr) < 0) return;
    g_object_set_data_full(G_OBJECT(page), channel_key, new PageChannel(std::move(ends->first)),
                           [](gpointer channel) { delete static_cast<PageChannel*>(channel); });
    webkit_web_page_send_message_to_view(
        page, webkit_user_message_new_with_fd_list(frame::channel_message, nullptr, fds.get()), nullptr, nullptr,
        nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    the_extension = extension;
    g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), nullptr);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(on_window_object_cleared), nullptr);
}
