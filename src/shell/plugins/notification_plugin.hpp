#pragma once
// The "notification" plug-in, the page's fallback notification path, on the program's
// notification centre: permission state and request, posting, and the plug-in's own active
// notifications (posted here and not removed here). The desktop's notification service has no
// scheduling, channels or action types; those commands are not offered.

#include "platform/user_notification_center.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

// The identifier on the centre of the plug-in's notification `id`.
std::string plugin_notification_identifier(std::int32_t id);

// The centre must outlive the shell.
Plugin notification_plugin(platform::UserNotificationCenter& center);

}  // namespace shell
