#include "lib/setup_hook.hpp"

#include "lib/presence.hpp"
#include "lib/titlebar_buttons/titlebar_buttons.hpp"
#include "lib/tray_icon.hpp"
#include "notifications/chat_notifications.hpp"
#include "platform/tray.hpp"

namespace app_lib {

// In this order: the tray icon with its menu, the presence responder, the chat notifications,
// the title-bar buttons. A failure of the tray ends the program (the shell reports it).
base::Status setup_shell(shell::AppHandle app) {
    static const auto tray = platform::make_status_notifier_tray();  // the icon lives until the process ends
    if (auto status = create_tray_icon(app, *tray); !status.ok()) return status;

    if (auto status = start_presence_responder(); !status.ok()) return status;

    chat_notifications::setup(app);

    if (auto* main_window = app.get_window("main")) titlebar_buttons::setup(*main_window, app);

    return base::Status::success();
}

}  // namespace app_lib
