#pragma once
// OxelNotificationDelegate, the notification centre's delegate: notifications are shown as
// banners, also while the program is in front, and a click hands the notification's route to
// the page as "chat-notification-clicked" through the application handle in the slot. Opening
// the window is the page's work. Both calls end the process on an exception rather than let it
// into the centre, and call their completion exactly once.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/logging.hpp"
#include "base/set_once.hpp"
#include "base/status.hpp"
#include "notifications/chat_notifications.hpp"
#include "platform/user_notification_center.hpp"

namespace chat_notifications {

// The user information's "route", when it is a string.
inline std::optional<std::string> clicked_route(const nlohmann::json& user_info) {
    if (!user_info.is_object()) return std::nullopt;
    const auto route = user_info.find("route");
    if (route == user_info.end() || !route->is_string()) return std::nullopt;
    return route->get<std::string>();
}

// Handle: anything that emits an event to the page, as shell::AppHandle does.
template <class Handle>
class OxelNotificationDelegate final : public platform::NotificationCenterDelegate {
public:
    explicit OxelNotificationDelegate(const base::SetOnce<Handle>& app_handle) : app_handle_(app_handle) {}

    void will_present(platform::UserNotificationCenter&, const platform::NotificationRequest&,
                      std::function<void(platform::PresentationOptions)> completion) noexcept override {
        completion(platform::presentation_banner | platform::presentation_sound);
    }

    // Any response counts as a click: the action is not looked at.
    void did_receive_response(platform::UserNotificationCenter&, const platform::NotificationResponse& response,
                              std::function<void()> completion) noexcept override {
        if (const auto route = clicked_route(response.request.content.user_info)) emit_click(*route);
        completion();
    }

private:
    void emit_click(const std::string& route) const {
        base::logging::info(log_target, "[OxelNotif] click → emitting route " + route);
        const Handle* app = app_handle_.get();
        if (app == nullptr) {
            base::logging::warn(log_target, "[OxelNotif] APP_HANDLE não inicializado — clique descartado");
            return;
        }
        const base::Status emitted = app->emit(std::string(clicked_event), nlohmann::json(route));
        if (!emitted.ok()) base::logging::warn(log_target, "[OxelNotif] emit falhou: " + emitted.message());
    }

    const base::SetOnce<Handle>& app_handle_;
};

}  // namespace chat_notifications
