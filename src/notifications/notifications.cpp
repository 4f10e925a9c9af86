/*
 * Forwards the page's commands to the chat notification functions and to one process-wide sound.
 * The centre, the player and the assets come from the caller, so the sound is the only thing kept
 * here between calls.
 */
#include "notifications/notifications.hpp"

#include "notifications/chat_notifications.hpp"
#include "notifications/notification_sound.hpp"

namespace notifications {

namespace {

// The one sound of the process, kept once it loaded.
NotificationSound NOTIF_SOUND;

}  // namespace

bool send_chat_notification(platform::UserNotificationCenter& center, std::string title, std::string body,
                            std::string route, std::string identifier, std::string thread_id) {
    chat_notifications::send(center, title, body, route, identifier, thread_id);
    // A failed post is reported later to a completion that only logs it, so there is no result to
    // pass on here.
    return true;
}

void remove_delivered_notifications(platform::UserNotificationCenter& center, std::vector<std::string> identifiers) {
    chat_notifications::remove_delivered(center, identifiers);
}

std::string notification_permission_status(platform::UserNotificationCenter& center) {
    return permission_answer(chat_notifications::permission_status(center));
}

bool request_native_notification_permission(platform::UserNotificationCenter& center) {
    return chat_notifications::request_permission(center);
}

bool play_notification_sound(platform::SoundPlayer& player, const app_context::AssetTable& assets) {
    // The directory is worked out on each call but used only until the sound has loaded.
    return NOTIF_SOUND.play(player, temporary_directory(), assets);
}

std::string permission_answer(std::optional<platform::AuthorizationStatus> status) {
    if (!status) return "default";
    if (*status == platform::authorization_denied) return "denied";
    // Relies on the order of the status values: whatever lies between these two, ends included,
    // counts as granted.
    if (*status >= platform::authorization_authorized && *status <= platform::authorization_ephemeral) {
        return "granted";
    }
    return "default";
}

}  // namespace notifications
