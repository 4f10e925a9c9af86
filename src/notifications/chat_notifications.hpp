#pragma once
// The chat notifications' work with the notification centre: the set-up of the centre's
// delegate, posting and withdrawing notifications, and the permission's status and request.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_notification_center.hpp"
#include "shell/engine/app_handle.hpp"

namespace chat_notifications {

inline constexpr std::string_view log_target = "app_lib::notifications::chat_notifications";
inline constexpr std::string_view clicked_event = "chat-notification-clicked";

// The program's centre: the session's notification server, made on first use.
platform::UserNotificationCenter& current_center();

// Once per process, on the main thread: keeps the handle for the click path and makes the
// delegate the centre's. A later call drops its handle and changes nothing.
void setup(shell::AppHandle app);
void setup(shell::AppHandle app, platform::UserNotificationCenter& center);

// Hands the notification to the centre and returns without waiting for it. The route goes into
// the user information; an empty thread id sets no thread.
void send(platform::UserNotificationCenter& center, const std::string& title, const std::string& body,
          const std::string& route, const std::string& identifier, const std::string& thread_id);

void remove_delivered(platform::UserNotificationCenter& center, const std::vector<std::string>& identifiers);

// Wait for the centre's answer on the calling thread; never on the main thread. Nothing (or
// false) when the centre let go of its completion without calling it.
std::optional<platform::AuthorizationStatus> permission_status(platform::UserNotificationCenter& center);
bool request_permission(platform::UserNotificationCenter& center);

}  // namespace chat_notifications
