#pragma once
// The user-notification centre: posts the program's notifications, withdraws delivered ones,
// reports and requests the authorisation, and calls its delegate before it presents a
// notification and when the user clicks one. Completion blocks and delegate calls arrive on a
// thread of the centre's choosing. A block that the centre destroys without calling it is never
// called at all; owners of state inside a block rely on its destruction.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct NotificationContent {
    std::string title;
    std::string body;
    std::optional<std::string> thread_identifier;  // groups a conversation's notifications
    nlohmann::json user_info = nlohmann::json::object();
};

struct NotificationRequest {
    std::string identifier;  // a later request with the same identifier replaces this one
    NotificationContent content;
};

struct NotificationResponse {
    NotificationRequest request;    // of the notification the user acted on
    std::string action_identifier;  // "default": the notification itself was clicked
};

struct NotificationError {
    std::string description;
};

// Signed, as the system reports it; values outside the constants below can occur.
using AuthorizationStatus = std::int64_t;
inline constexpr AuthorizationStatus authorization_not_determined = 0;
inline constexpr AuthorizationStatus authorization_denied = 1;
inline constexpr AuthorizationStatus authorization_authorized = 2;
inline constexpr AuthorizationStatus authorization_provisional = 3;
inline constexpr AuthorizationStatus authorization_ephemeral = 4;

struct NotificationSettings {
    AuthorizationStatus authorization_status = authorization_not_determined;
};

using AuthorizationOptions = unsigned;
inline constexpr AuthorizationOptions authorization_badge = 1;
inline constexpr AuthorizationOptions authorization_sound = 2;
inline constexpr AuthorizationOptions authorization_alert = 4;

using PresentationOptions = unsigned;
inline constexpr PresentationOptions presentation_sound = 2;
inline constexpr PresentationOptions presentation_alert = 4;
inline constexpr PresentationOptions presentation_list = 8;
inline constexpr PresentationOptions presentation_banner = 16;

class UserNotificationCenter;

class NotificationCenterDelegate {
public:
    virtual ~NotificationCenterDelegate() = default;
    // Before the centre presents a notification; the options say how (none: not shown).
    virtual void will_present(UserNotificationCenter& center, const NotificationRequest& notification,
                              std::function<void(PresentationOptions)> completion) = 0;
    // The user acted on a delivered notification.
    virtual void did_receive_response(UserNotificationCenter& center, const NotificationResponse& response,
                                      std::function<void()> completion) = 0;
};

class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;

    // The centre does not own its delegate, which must outlive it; nullptr removes it.
    virtual void set_delegate(NotificationCenterDelegate* delegate) = 0;

    // Delivers the request at once; the completion tells whether the centre took it.
    virtual void add(NotificationRequest request,
                     std::function<void(std::optional<NotificationError>)> completion) = 0;

    // Withdraws the delivered notifications of these identifiers; others are left alone.
    virtual void remove_delivered(std::vector<std::string> identifiers) = 0;

    virtual void get_notification_settings(std::function<void(const NotificationSettings&)> completion) = 0;

    virtual void request_authorization(
        AuthorizationOptions options,
        std::function<void(bool granted, std::optional<NotificationError> error)> completion) = 0;
};

// The session's notification server (org.freedesktop.Notifications) as the centre. It posts
// under `app_name` and names the program's desktop entry (its id without ".desktop"), without
// which some desktops drop the notification. The service has no permission model: the status is
// authorised while a server answers and not determined while none does, and a request is granted
// exactly when a server answers. Its thread lives as long as the centre.
std::unique_ptr<UserNotificationCenter> make_linux_notification_center(std::string app_name,
                                                                       std::string desktop_entry);

}  // namespace platform
