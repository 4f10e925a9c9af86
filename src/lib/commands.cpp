/*
 * Maps the command names the page calls to small adapters. Each adapter takes its arguments by
 * name from `CommandArgs`, passes them to a platform service, the notifications code or the
 * calling window, and turns the outcome into JSON. Commands with nothing to report answer null.
 * `page_commands` ties names to adapters and marks the ones that run on a worker.
 */
#include "lib/commands.hpp"


#include "context/app_context.hpp"
#include "lib/titlebar_buttons/titlebar_buttons.hpp"
#include "notifications/notifications.hpp"
#include "platform/dock_tile.hpp"
#include "platform/idle_time.hpp"
#include "platform/system_opener.hpp"
#include "shell/engine/command_args.hpp"
#include "shell/engine/window.hpp"

namespace app_lib {

namespace {

using shell::CommandArgs;
using shell::CommandCall;
using nlohmann::json;

// The label is the one argument among these commands that may be left out; its absence is passed
// on as it is, for the dock tile to interpret.
json set_dock_badge(const PlatformServices& platform, const CommandArgs& args) {
    platform.dock_tile.set_badge_label(args.optional_string("label"));
    return nullptr;
}

// The opener's own result becomes the answer, so the page learns what came of the request;
// `reveal_in_file_manager` works the same way.
json open_native_url(const PlatformServices& platform, const CommandArgs& args) {
    return platform.opener.open(args.string("url"));
}

json reveal_in_file_manager(const PlatformServices& platform, const CommandArgs& args) {
    return platform.opener.reveal(args.string("path"));
}

json get_idle_seconds(const PlatformServices& platform, const CommandArgs&) {
    return platform.idle_time.idle_seconds();
}

// Colours the window that made the call, found by its label. The answer is null whether or not
// that window still exists.
json set_titlebar_color(const CommandCall& call, const CommandArgs& args) {
    const double red = args.number("r");
    const double green = args.number("g");
    const double blue = args.number("b");
    const bool dark = args.boolean("dark");
    if (auto* window = call.app.get_window(call.window_label)) {
        // The page sends components on a 0 to 255 scale and the window takes fractions: 51 becomes
        // 0.2 and 255 becomes 1.0. Alpha is fixed at 1.0, so the page cannot ask for transparency.
        window->set_background_color(shell::Rgba{red / 255.0, green / 255.0, blue / 255.0, 1.0});
        window->set_dark_appearance(dark);
    }
    return nullptr;
}

// Needs no platform service: the title-bar module keeps its own pointers to the buttons and moves
// the change to the main thread itself. The answer therefore does not tell whether the buttons
// have changed yet.
json set_nav_enabled(const CommandCall& call, const CommandArgs& args) {
    const bool back = args.boolean("back");
    const bool forward = args.boolean("forward");
    titlebar_buttons::set_nav_enabled(call.app, back, forward);
    return nullptr;
}

json send_chat_notification(const PlatformServices& platform, const CommandArgs& args) {
    // Read into locals first because C++ leaves the evaluation order of call arguments open; this
    // way `title` is always looked up first and `threadId` last.
    auto title = args.string("title");
    auto body = args.string("body");
    auto route = args.string("route");
    auto identifier = args.string("identifier");
    auto thread_id = args.string("threadId");
    return notifications::send_chat_notification(platform.notification_center, std::move(title), std::move(body),
                                                  std::move(route), std::move(identifier), std::move(thread_id));
}

json remove_delivered_notifications(const PlatformServices& platform, const CommandArgs& args) {
    notifications::remove_delivered_notifications(platform.notification_center, args.strings("identifiers"));
    return nullptr;
}

// Draws on two sources: the player comes from the platform services, the assets from the running
// application's context. The context's asset pointer must be set, as it is dereferenced unchecked.
json play_notification_sound(const PlatformServices& platform, const CommandCall& call) {
    return notifications::play_notification_sound(platform.sound_player, *call.app.context().assets);
}

}  // namespace

// Synchronous commands run on the main thread as the bridge delivers them; the two permission
// commands run on a worker and answer when they are done, in any order with later calls.
std::vector<shell::Command> page_commands(const PlatformServices& platform) {
    // The lambdas below copy this pointer and are called long after this function has returned, so
    // it must point at the caller's object, never at a local copy.
    const auto* p = &platform;
    return {
        {"set_dock_badge", [p](auto&, auto& a) { return set_dock_badge(*p, a); }},
        {"set_nav_enabled", [](auto& c, auto& a) { return set_nav_enabled(c, a); }},
        {"open_native_url", [p](auto&, auto& a) { return open_native_url(*p, a); }},
        {"reveal_in_file_manager", [p](auto&, auto& a) { return reveal_in_file_manager(*p, a); }},
        {"get_idle_seconds", [p](auto&, auto& a) { return get_idle_seconds(*p, a); }},
        {"set_titlebar_color", [](auto& c, auto& a) { return set_titlebar_color(c, a); }},
        {"send_chat_notification", [p](auto&, auto& a) { return send_chat_notification(*p, a); }},
        {"play_notification_sound", [p](auto& c, auto&) { return play_notification_sound(*p, c); }},
        {"remove_delivered_notifications", [p](auto&, auto& a) { return remove_delivered_notifications(*p, a); }},
        {"notification_permission_status",
         [p](auto&, auto&) -> json { return notifications::notification_permission_status(p->notification_center); },
         shell::Runs::on_worker},
        {"request_native_notification_permission",
         [p](auto&, auto&) -> json {
             return notifications::request_native_notification_permission(p->notification_center);
         },
         shell::Runs::on_worker},
    };
}

}  // namespace app_lib
