/*
 * Posts the page's notifications on the centre and answers the page's calls when the centre
 * completes, possibly on another thread. A command that takes arguments reads them first, so a bad
 * one throws before any work starts; `later` then returns nothing and the answer goes through the
 * call's responder. Completions share ownership of the objects they need: PendingAnswer or
 * PostingProgress for the answer, ActiveNotifications for the list of what was posted. Those
 * objects carry their own mutexes, since calls and completions can meet in them. Removal goes to
 * both the list and the centre.
 */
#include "shell/plugins/notification_plugin.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"

namespace shell {

namespace {

using nlohmann::json;

// Ids are kept as std::int32_t but arrive as JSON integers, so they are compared with these bounds
// as 64-bit values before the cast: 2147483648 is refused, not wrapped to a negative id.
constexpr std::int64_t lowest_id = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t highest_id = std::numeric_limits<std::int32_t>::max();

// Answers a call once, from whichever thread the centre completes on. When the centre lets go
// of its completion without calling it, the last copy's destruction rejects the call.
class PendingAnswer {
public:
    explicit PendingAnswer(Responder responder) : responder_(std::move(responder)) {}
    ~PendingAnswer() {
        // No lock is needed: the last owner is going, so no other thread can still use answered_.
        if (!answered_) responder_.reject("the notification service gave no answer");
    }
    PendingAnswer(const PendingAnswer&) = delete;
    PendingAnswer& operator=(const PendingAnswer&) = delete;

    void resolve(const json& value) {
        if (take()) responder_.resolve(value);
    }
    void reject(const std::string& message) {
        if (take()) responder_.reject(message);
    }

private:
    // True for the first caller only. The mutex is released before the responder runs, so the
    // answer is sent outside it.
    bool take() {
        std::lock_guard lock(mutex_);
        return !std::exchange(answered_, true);
    }

    Responder responder_;
    std::mutex mutex_;
    bool answered_ = false;
};

struct Notification {
    std::int32_t id;
    std::string title;
    std::string body;
};

// The plug-in's notifications that are on the centre: posted and not failed or removed.
class ActiveNotifications {
public:
    // Takes the options' id, or the lowest free positive one.
    Notification add(std::optional<std::int32_t> id, std::string title, std::string body) {
        std::lock_guard lock(mutex_);
        std::int32_t chosen = id.value_or(1);
        // The map holds one entry per id; with 1, 2 and 4 taken, the search stops at 3. Negative
        // ids and zero come in only when the options name them.
        if (!id) {
            while (active_.contains(chosen)) ++chosen;
        }
        // An id already in the map has its entry replaced. The caller gets a copy, so it can use
        // the texts after the lock is gone.
        return active_[chosen] = Notification{chosen, std::move(title), std::move(body)};
    }

    void remove(std::int32_t id) {
        std::lock_guard lock(mutex_);
        active_.erase(id);
    }

    json list() {
        std::lock_guard lock(mutex_);
        auto listed = json::array();
        for (const auto& [id, notification] : active_) {
            listed.push_back({{"id", id}, {"title", notification.title}, {"body", notification.body}});
        }
        return listed;
    }

private:
    std::mutex mutex_;
    std::map<std::int32_t, Notification> active_;
};

struct NotificationOptions {
    std::optional<std::int32_t> id;
    std::string title;
    std::string body;
};

// One notification's options: `id` (a 32-bit integer, optional), `title`, `body` (optional).
NotificationOptions read_options(const CommandCall& call, std::string_view key, const json& options) {
    if (!options.is_object()) PluginArgs{call}.fail(key, "expected an object of notification options");
    NotificationOptions read;
    // A null member counts as absent, here and for `body` and `schedule`.
    if (const auto id = options.find("id"); id != options.end() && !id->is_null()) {
        if (!id->is_number_integer() || id->get<std::int64_t>() < lowest_id || id->get<std::int64_t>() > highest_id) {
            PluginArgs{call}.fail(key, "expected `id` to be a 32-bit integer");
        }
        read.id = static_cast<std::int32_t>(id->get<std::int64_t>());
    }
    const auto title = options.find("title");
    if (title == options.end() || !title->is_string()) PluginArgs{call}.fail(key, "expected `title` to be a string");
    read.title = title->get<std::string>();
    if (const auto body = options.find("body"); body != options.end() && !body->is_null()) {
        if (!body->is_string()) PluginArgs{call}.fail(key, "expected `body` to be a string");
        read.body = body->get<std::string>();
    }
    // Refused rather than ignored: without this check a scheduled notification would be posted at
    // once.
    if (const auto schedule = options.find("schedule"); schedule != options.end() && !schedule->is_null()) {
        throw CommandFailure("scheduled notifications are not supported on this platform");
    }
    return read;
}

// Reads ids from either shape the commands take: [{"id": 3}] with as_objects, [3] without. One bad
// item fails the call before the caller has acted on the others.
std::vector<std::int32_t> read_ids(const CommandCall& call, std::string_view key, bool as_objects) {
    std::vector<std::int32_t> ids;
    const auto expected = as_objects ? "expected a list of objects with an integer `id`" : "expected a list of integers";
    for (const auto& item : PluginArgs{call}.array(key)) {
        const auto* id = &item;
        if (as_objects) {
            const auto member = item.is_object() ? item.find("id") : item.end();
            id = member != item.end() ? &*member : nullptr;
        }
        if (id == nullptr || !id->is_number_integer() || id->get<std::int64_t>() < lowest_id ||
            id->get<std::int64_t>() > highest_id) {
            PluginArgs{call}.fail(key, expected);
        }
        ids.push_back(static_cast<std::int32_t>(id->get<std::int64_t>()));
    }
    return ids;
}

// Counts the centre's completions of one call; the last one answers it.
struct PostingProgress {
    explicit PostingProgress(Responder responder, std::size_t count)
        : answer(std::move(responder)), remaining(count) {}

    // For a batch of three where the second fails, remaining goes 3, 2, 1, 0: the second
    // completion leaves its description and the third rejects with it, though the other two had no
    // error. Later errors do not replace the first.
    void completed(const std::optional<platform::NotificationError>& error) {
        // Completions may come on different threads; the lock keeps the count and first_error
        // together, so only one of them sees zero.
        std::lock_guard lock(mutex);
        if (error && !first_error) first_error = error->description;
        if (--remaining > 0) return;
        if (first_error) {
            answer.reject("the notification was not shown: " + *first_error);
        } else {
            answer.resolve(nullptr);
        }
    }

    // Should the centre drop a completion uncalled, remaining never reaches zero and this member's
    // destructor rejects the call.
    PendingAnswer answer;
    std::mutex mutex;
    std::size_t remaining;
    std::optional<std::string> first_error;
};

class NotificationPlugin {
public:
    explicit NotificationPlugin(platform::UserNotificationCenter& center) : center_(center) {}

    // The centre answers most of them later, through the call's responder.
    static std::vector<Command> commands(const std::shared_ptr<NotificationPlugin>& self) {
        return {
            {"notify", [self](CommandCall& c, auto&) { return later([&] { self->post(c, {options(c)}); }); }},
            {"show", [self](CommandCall& c, auto&) { return later([&] { self->post(c, {options(c)}); }); }},
            {"batch", [self](CommandCall& c, auto&) { return later([&] { self->post(c, batch(c)); }); }},
            {"is_permission_granted",
             [self](CommandCall& c, auto&) { return later([&] { self->settings(c, granted_answer); }); }},
            {"permission_state", [self](CommandCall& c, auto&) { return later([&] { self->settings(c, state_answer); }); }},
            {"check_permissions",
             [self](CommandCall& c, auto&) { return later([&] { self->settings(c, display_answer); }); }},
            {"request_permission", [self](CommandCall& c, auto&) { return later([&] { self->request_permission(c); }); }},
            {"get_active", [self](CommandCall&, auto&) -> json { return self->active_->list(); }},
            {"remove_active", [self](CommandCall& c, auto&) -> json { return self->remove_active(c); }},
            {"get_pending", [](CommandCall&, auto&) -> json { return json::array(); }},
            {"cancel", [](CommandCall& c, auto&) -> json { return cancel(c); }},
        };
    }

private:
    using SettingsAnswer = json (*)(platform::AuthorizationStatus);

    static bool authorized(platform::AuthorizationStatus status) {
        return status == platform::authorization_authorized || status == platform::authorization_provisional ||
               status == platform::authorization_ephemeral;
    }
    static json granted_answer(platform::AuthorizationStatus status) { return authorized(status); }
    // Denied is the only status that gives "denied"; one that is neither authorized nor denied
    // gives "prompt".
    static json state_answer(platform::AuthorizationStatus status) {
        if (authorized(status)) return "granted";
        return status == platform::authorization_denied ? "denied" : "prompt";
    }
    static json display_answer(platform::AuthorizationStatus status) { return {{"display", state_answer(status)}}; }

    // Reads the arguments and starts the work; a bad argument rejects at once.
    template <class Start>
    static std::optional<json> later(Start start) {
        // An exception from start leaves before the empty result, so the command ends with that
        // error instead of waiting for the responder.
        start();
        return std::nullopt;
    }

    static NotificationOptions options(const CommandCall& call) {
        return read_options(call, "options", PluginArgs{call}.object("options"));
    }

    static std::vector<NotificationOptions> batch(const CommandCall& call) {
        std::vector<NotificationOptions> all;
        // The whole list is read before post sees it: a bad third entry means the first two are
        // not posted either.
        for (const auto& options : PluginArgs{call}.array("notifications")) {
            all.push_back(read_options(call, "notifications", options));
        }
        return all;
    }

    void post(CommandCall& call, std::vector<NotificationOptions> all) {
        // With nothing to post no completion would come, and PostingProgress would be destroyed
        // unanswered and reject; an empty batch succeeds instead.
        if (all.empty()) {
            call.responder.resolve(nullptr);
            return;
        }
        // The full count is set before the first posting, so a completion that comes during the
        // loop cannot answer for the whole batch too early.
        auto progress = std::make_shared<PostingProgress>(call.responder, all.size());
        for (auto& options : all) {
            // Listed before it is handed to the centre: a completion with an error must find the
            // entry to remove it, and the chosen id is needed for the identifier.
            const auto posted = active_->add(options.id, std::move(options.title), std::move(options.body));
            platform::NotificationContent content;
            content.title = posted.title;
            content.body = posted.body;
            platform::NotificationRequest request{plugin_notification_identifier(posted.id), std::move(content)};
            center_.add(std::move(request), [active = active_, progress, id = posted.id](
                                                const std::optional<platform::NotificationError>& error) {
                if (error) active->remove(id);
                progress->completed(error);
            });
        }
    }

    void settings(CommandCall& call, SettingsAnswer answer) {
        auto pending = std::make_shared<PendingAnswer>(call.responder);
        center_.get_notification_settings([pending, answer](const platform::NotificationSettings& settings) {
            pending->resolve(answer(settings.authorization_status));
        });
    }

    void request_permission(CommandCall& call) {
        auto pending = std::make_shared<PendingAnswer>(call.responder);
        center_.request_authorization(
            platform::authorization_badge | platform::authorization_sound | platform::authorization_alert,
            [pending](bool granted, const std::optional<platform::NotificationError>&) {
                // An error is not told apart from a refusal: the page gets "default" for both when
                // granted is false.
                pending->resolve(granted ? "granted" : "default");
            });
    }

    json remove_active(const CommandCall& call) {
        std::vector<std::string> identifiers;
        for (const auto id : read_ids(call, "notifications", true)) {
            // read_ids has checked the whole list by now, so a bad id leaves both the plug-in's
            // list and the centre unchanged.
            active_->remove(id);
            identifiers.push_back(plugin_notification_identifier(id));
        }
        center_.remove_delivered(std::move(identifiers));
        return nullptr;
    }

    // Nothing is ever pending: the arguments are only checked.
    static json cancel(const CommandCall& call) {
        (void)read_ids(call, "notifications", false);
        return nullptr;
    }

    platform::UserNotificationCenter& center_;
    // Shared with the centre's completions, which may outlive the plug-in.
    std::shared_ptr<ActiveNotifications> active_ = std::make_shared<ActiveNotifications>();
};

}  // namespace

// Id 7 gives "plugin-notification:7"; posting and removing must build the same text, or
// remove_delivered would miss the notification.
std::string plugin_notification_identifier(std::int32_t id) { return "plugin-notification:" + std::to_string(id); }

Plugin notification_plugin(platform::UserNotificationCenter& center) {
    auto plugin_state = std::make_shared<NotificationPlugin>(center);
    Plugin plugin;
    plugin.name = "notification";
    plugin.commands = NotificationPlugin::commands(plugin_state);
    return plugin;
}

}  // namespace shell
