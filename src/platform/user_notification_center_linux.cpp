// User-notification centre on Linux: the session's org.freedesktop.Notifications server over
// GDBus. The centre runs on a thread of its own with its own main context. Requests, the
// server's signals and the delegate calls all happen there, one at a time. So the record of
// delivered notifications needs no lock, and a request for a known identifier always sees the
// server id of the notification it replaces.
//
// The freedesktop service has no permission model: a server that answers counts as
// authorisation, and no server as "not determined".

#include "platform/user_notification_center.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/glib_ptr.hpp"

namespace platform {
namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// No standard hint groups a conversation's notifications; servers that know none ignore it.
constexpr const char* kThreadHint = "x-oxel-thread-id";
constexpr const char* kDefaultAction = "default";
constexpr const char* kDefaultActionLabel = "Open";

// D-Bus strings must be UTF-8; a C string also ends at the first NUL.
std::string valid_utf8(const std::string& text) {
    return base::GCharPtr(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()))).get();
}

std::string escaped_markup(const std::string& text) { return base::GCharPtr(g_markup_escape_text(text.c_str(), -1)).get(); }

struct Reply {
    base::GVariantPtr value;      // empty when the call failed
    std::string error;  // the failure's text
};

class LinuxNotificationCenter final : public UserNotificationCenter {
public:
    LinuxNotificationCenter(std::string app_name, std::string desktop_entry)
        : app_name_(valid_utf8(app_name)),
          desktop_entry_(valid_utf8(desktop_entry)),
          context_(g_main_context_new()),
          loop_(g_main_loop_new(context_, FALSE)),
          thread_([this] { run(); }) {}

    ~LinuxNotificationCenter() override {
        post([this] { g_main_loop_quit(loop_); });
        thread_.join();
        g_main_loop_unref(loop_);
        // Drops the tasks never run, and with them their completion blocks.
        g_main_context_unref(context_);
    }

    LinuxNotificationCenter(const LinuxNotificationCenter&) = delete;
    LinuxNotificationCenter& operator=(const LinuxNotificationCenter&) = delete;

    void set_delegate(NotificationCenterDelegate* delegate) override { delegate_ = delegate; }

    void add(NotificationRequest request, std::function<void(std::optional<NotificationError>)> completion) override {
        post([this, request = std::move(request), completion = std::move(completion)] { present(request, completion); });
    }

    void remove_delivered(std::vector<std::string> identifiers) override {
        post([this, identifiers = std::move(identifiers)] { close_delivered(identifiers); });
    }

    void get_notification_settings(std::function<void(const NotificationSettings&)> completion) override {
        post([this, completion = std::move(completion)] {
            completion(NotificationSettings{server_error() ? authorization_not_determined : authorization_authorized});
        });
    }

    // The options do not matter: a server shows alerts, and plays sounds and badges where it can.
    void request_authorization(AuthorizationOptions,
                               std::function<void(bool, std::optional<NotificationError>)> completion) override {
        post([this, completion = std::move(completion)] {
            auto error = server_error();
            completion(!error, std::move(error));
        });
    }

private:
    // Runs the task on the centre's thread: at once when already there, else queued in order.
    void post(std::function<void()> task) {
        g_main_context_invoke_full(
            context_, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            new std::function<void()>(std::move(task)),
            [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    }

    void run() {
        g_main_context_push_thread_default(context_);
        connect();
        g_main_loop_run(loop_);
        disconnect();
        g_main_context_pop_thread_default(context_);
    }

    // GIO registers its types at their first use, and GLib's type system deadlocks when one
    // thread does that while another is in a class's initialisation (the engine's, at start)
    // and waits for the same type. So the bus, this centre's first use of GIO, is opened on the
    // constructing thread, before the centre's thread starts.
    static GDBusConnection* open_bus(std::string& failure) {
        GError* error = nullptr;
        GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (connection == nullptr) {
            failure = std::string("no session bus: ") + error->message;
            g_error_free(error);
        }
        return connection;
    }

    // Signals and name changes are dispatched in this thread's context.
    void connect() {
        if (connection_ == nullptr) return;
        subscription_ = g_dbus_connection_signal_subscribe(
            connection_, kBusName, kInterface, nullptr, kObjectPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* signal,
               GVariant* parameters, gpointer self) {
                static_cast<LinuxNotificationCenter*>(self)->on_signal(sender, signal, parameters);
            },
            this, nullptr);
        watch_ = g_bus_watch_name_on_connection(
            connection_, kBusName, G_BUS_NAME_WATCHER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar* owner, gpointer self) {
                static_cast<LinuxNotificationCenter*>(self)->on_server_appeared(owner);
            },
            [](GDBusConnection*, const gchar*, gpointer self) {
                static_cast<LinuxNotificationCenter*>(self)->on_server_vanished();
            },
            this, nullptr);
    }

    void disconnect() {
        if (connection_ == nullptr) return;
        g_bus_unwatch_name(watch_);
        g_dbus_connection_signal_unsubscribe(connection_, subscription_);
        g_object_unref(connection_);
        connection_ = nullptr;
    }

    Reply call(const char* method, GVariant* parameters, const GVariantType* reply_type) {
        if (connection_ == nullptr) {
            if (parameters != nullptr) g_variant_unref(g_variant_ref_sink(parameters));
            return {nullptr, bus_error_};
        }
        GError* error = nullptr;
        GVariant* value = g_dbus_connection_call_sync(connection_, kBusName, kObjectPath, kInterface, method,
                                                      parameters, reply_type, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                                                      &error);
        if (value == nullptr) {
            g_dbus_error_strip_remote_error(error);
            Reply failed{nullptr, error->message};
            g_error_free(error);
            return failed;
        }
        return {base::GVariantPtr(value), {}};
    }

    std::optional<NotificationError> server_error() {
        Reply reply = call("GetServerInformation", nullptr, G_VARIANT_TYPE("(ssss)"));
        if (reply.value) return std::nullopt;
        return NotificationError{"no notification server answers: " + reply.error};
    }

    // The delegate decides whether the notification is shown. Linux desktops show a program's
    // notifications whether or not it is in front, so it is asked before every one.
    void present(const NotificationRequest& request,
                 const std::function<void(std::optional<NotificationError>)>& completion) {
        NotificationCenterDelegate* delegate = delegate_;
        if (delegate == nullptr) {
            notify(request, completion);
            return;
        }
        delegate->will_present(*this, request, [this, request, completion](PresentationOptions options) {
            post([this, request, completion, options] {
                if ((options & (presentation_banner | presentation_list | presentation_alert)) != 0) {
                    notify(request, completion);
                } else {
                    completion(std::nullopt);
                }
            });
        });
    }

    void notify(const NotificationRequest& request,
                const std::function<void(std::optional<NotificationError>)>& completion) {
        const NotificationContent& content = request.content;
        const bool markup = has_capability("body-markup");
        const std::string body = markup ? escaped_markup(valid_utf8(content.body)) : valid_utf8(content.body);

        GVariantBuilder actions;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&actions, "s", kDefaultAction);
        g_variant_builder_add(&actions, "s", kDefaultActionLabel);

        GVariantBuilder hints;
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktop_entry_.c_str()));
        // The content carries no sound: the page plays its own.
        g_variant_builder_add(&hints, "{sv}", "suppress-sound", g_variant_new_boolean(TRUE));
        if (content.thread_identifier) {
            g_variant_builder_add(&hints, "{sv}", kThreadHint,
                                  g_variant_new_string(valid_utf8(*content.thread_identifier).c_str()));
        }

        const std::uint32_t replaces = server_id_of(request.identifier).value_or(0);
        GVariant* parameters = g_variant_new("(susssasa{sv}i)", app_name_.c_str(), replaces, "",
                                             valid_utf8(content.title).c_str(), body.c_str(), &actions, &hints, -1);
        Reply reply = call("Notify", parameters, G_VARIANT_TYPE("(u)"));
        if (!reply.value) {
            completion(NotificationError{reply.error});
            return;
        }
        std::uint32_t id = 0;
        g_variant_get(reply.value.get(), "(u)", &id);
        record(id, request);
        completion(std::nullopt);
    }

    void close_delivered(const std::vector<std::string>& identifiers) {
        for (const std::string& identifier : identifiers) {
            const std::optional<std::uint32_t> id = server_id_of(identifier);
            if (!id) continue;
            forget(*id);
            (void)call("CloseNotification", g_variant_new("(u)", *id), nullptr);
        }
    }

    // Only the server that owns the name speaks for it, and only about notifications posted here.
    void on_signal(const gchar* sender, const gchar* signal, GVariant* parameters) {
        if (owner_.empty() || g_strcmp0(sender, owner_.c_str()) != 0) return;
        std::uint32_t id = 0;
        if (g_strcmp0(signal, "ActionInvoked") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
            const gchar* action = nullptr;
            g_variant_get(parameters, "(u&s)", &id, &action);
            respond(id, action);
        } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
                   g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
            g_variant_get(parameters, "(uu)", &id, nullptr);
            forget(id);
        }
    }

    void respond(std::uint32_t id, const gchar* action) {
        const auto found = delivered_.find(id);
        NotificationCenterDelegate* delegate = delegate_;
        if (found == delivered_.end() || delegate == nullptr) return;
        delegate->did_receive_response(*this, NotificationResponse{found->second, action}, [] {});
    }

    // A new server knows nothing of the old one's notifications.
    void on_server_appeared(const gchar* owner) {
        if (!owner_.empty() && owner_ != owner) forget_everything();
        owner_ = owner;
    }

    void on_server_vanished() {
        if (!owner_.empty()) forget_everything();
        owner_.clear();
    }

    bool has_capability(const char* capability) {
        if (!capabilities_) {
            Reply reply = call("GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"));
            if (!reply.value) return false;
            GVariantIter* names = nullptr;
            const gchar* name = nullptr;
            capabilities_.emplace();
            g_variant_get(reply.value.get(), "(as)", &names);
            while (g_variant_iter_next(names, "&s", &name)) capabilities_->emplace_back(name);
            g_variant_iter_free(names);
        }
        return std::find(capabilities_->begin(), capabilities_->end(), capability) != capabilities_->end();
    }

    std::optional<std::uint32_t> server_id_of(const std::string& identifier) const {
        const auto found = server_ids_.find(identifier);
        if (found == server_ids_.end()) return std::nullopt;
        return found->second;
    }

    void record(std::uint32_t id, const NotificationRequest& request) {
        if (const auto replaced = server_id_of(request.identifier); replaced && *replaced != id) {
            delivered_.erase(*replaced);
        }
        if (const auto earlier = delivered_.find(id); earlier != delivered_.end()) {
            server_ids_.erase(earlier->second.identifier);
        }
        delivered_[id] = request;
        server_ids_[request.identifier] = id;
    }

    void forget(std::uint32_t id) {
        const auto found = delivered_.find(id);
        if (found == delivered_.end()) return;
        server_ids_.erase(found->second.identifier);
        delivered_.erase(found);
    }

    void forget_everything() {
        delivered_.clear();
        server_ids_.clear();
        capabilities_.reset();
    }

    const std::string app_name_;
    const std::string desktop_entry_;
    std::atomic<NotificationCenterDelegate*> delegate_{nullptr};

    // Opened by the constructor; the centre's thread only from then on.
    std::string bus_error_;
    GDBusConnection* connection_ = open_bus(bus_error_);
    unsigned subscription_ = 0;
    unsigned watch_ = 0;
    std::string owner_;  // the server's unique bus name; empty while none owns the service
    std::optional<std::vector<std::string>> capabilities_;
    std::map<std::uint32_t, NotificationRequest> delivered_;  // by the server's id
    std::map<std::string, std::uint32_t> server_ids_;        // by the request's identifier

    GMainContext* const context_;
    GMainLoop* const loop_;
    std::thread thread_;  // last: starts once everything above is in place
};

}  // namespace

std::unique_ptr<UserNotificationCenter> make_linux_notification_center(std::string app_name,
                                                                       std::string desktop_entry) {
    return std::make_unique<LinuxNotificationCenter>(std::move(app_name), std::move(desktop_entry));
}

}  // namespace platform
