#pragma once
// The page commands of the chat notifications. The two permission commands wait for the
// centre's answer on the calling thread: run them on the shell's runtime, not the main thread.

#include <optional>
#include <string>
#include <vector>

#include "context/asset_table.hpp"
#include "platform/sound_player.hpp"
#include "platform/user_notification_center.hpp"

namespace notifications {

// Always true: the request was handed to the centre, whatever the centre then does with it.
bool send_chat_notification(platform::UserNotificationCenter& center, std::string title, std::string body,
                            std::string route, std::string identifier, std::string thread_id);

void remove_delivered_notifications(platform::UserNotificationCenter& center, std::vector<std::string> identifiers);

// "granted", "denied" or "default".
std::string notification_permission_status(platform::UserNotificationCenter& center);

// The granted flag the centre reports; false when it never answers.
bool request_native_notification_permission(platform::UserNotificationCenter& center);

// Plays the built-in clip through the sound player; false when it could not, and the page then
// plays the clip itself.
bool play_notification_sound(platform::SoundPlayer& player, const app_context::AssetTable& assets);

// The page's permission for an authorisation status; no status at all reads as "default".
std::string permission_answer(std::optional<platform::AuthorizationStatus> status);

}  // namespace notifications
