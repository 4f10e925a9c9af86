#include "notifications/chat_notifications.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "base/logging.hpp"
#include "base/set_once.hpp"
#include "context/package_info.hpp"
#include "notifications/notification_delegate.hpp"
#include "settings.hpp"
#include "shell/engine/runtime.hpp"

namespace chat_notifications {

namespace {

// Filled by the first set-up, then read by every click.
base::SetOnce<shell::AppHandle> APP_HANDLE;

// The sending end of a command's one-shot channel, owned by the completion block the centre
// holds. The first call of the block takes it out and sends; later calls find the slot empty.
// When the centre destroys the block uncalled, the sending end goes with it and the channel
// closes without a value.
template <class T>
class SenderSlot {
public:
    explicit SenderSlot(typename shell::OneShot<T>::Sender sender) : sender_(std::move(sender)) {}

    void send_once(T value) {
        std::lock_guard lock(mutex_);
        if (!sender_) return;
        auto sender = std::move(*sender_);
        sender_.reset();
        sender.send(std::move(value));
    }

private:
    std::mutex mutex_;
    std::optional<typename shell::OneShot<T>::Sender> sender_;
};

void on_notification_added(const std::optional<platform::NotificationError>& error) {
    if (error) base::logging::warn(log_target, "[OxelNotif] add request failed: " + error->description);
}

std::function<void(const platform::NotificationSettings&)> on_notification_settings(
    std::shared_ptr<SenderSlot<platform::AuthorizationStatus>> slot) {
    return [slot = std::move(slot)](const platform::NotificationSettings& settings) {
        const platform::AuthorizationStatus status = settings.authorization_status;
        slot->send_once(status);
    };
}

std::function<void(bool, std::optional<platform::NotificationError>)> on_authorization_answer(
    std::shared_ptr<SenderSlot<bool>> slot) {
    return [slot = std::move(slot)](bool granted, const std::optional<platform::NotificationError>& error) {
        if (error) base::logging::warn(log_target, "[OxelNotif] requestAuthorization falhou: " + error->description);
        slot->send_once(granted);
    };
}

}  // namespace

platform::UserNotificationCenter& current_center() {
    static const auto center = platform::make_linux_notification_center(
        app_context::make_package_info().name, std::string(app_context::settings::bundle_identifier));
    return *center;
}

void setup(shell::AppHandle app) { setup(std::move(app), current_center()); }

void setup(shell::AppHandle app, platform::UserNotificationCenter& center) {
    if (!APP_HANDLE.set(std::move(app))) return;
    // Lives as long as the process: the centre does not own it.
    static OxelNotificationDelegate<shell::AppHandle> delegate{APP_HANDLE};
    center.set_delegate(&delegate);
}

void send(platform::UserNotificationCenter& center, const std::string& title, const std::string& body,
          const std::string& route, const std::string& identifier, const std::string& thread_id) {
    platform::NotificationContent content{
        .title = title,
        .body = body,
        .thread_identifier = thread_id.empty() ? std::nullopt : std::optional(thread_id),
        .user_info = {{"route", route}},
    };
    center.add(platform::NotificationRequest{identifier, std::move(content)}, on_notification_added);
}

void remove_delivered(platform::UserNotificationCenter& center, const std::vector<std::string>& identifiers) {
    center.remove_delivered(identifiers);
}

std::optional<platform::AuthorizationStatus> permission_status(platform::UserNotificationCenter& center) {
    auto [sender, receiver] = shell::OneShot<platform::AuthorizationStatus>::channel();
    center.get_notification_settings(
        on_notification_settings(std::make_shared<SenderSlot<platform::AuthorizationStatus>>(std::move(sender))));
    return receiver.wait();
}

bool request_permission(platform::UserNotificationCenter& center) {
    auto [sender, receiver] = shell::OneShot<bool>::channel();
    center.request_authorization(
        platform::authorization_badge | platform::authorization_sound | platform::authorization_alert,
        on_authorization_answer(std::make_shared<SenderSlot<bool>>(std::move(sender))));
    return receiver.wait().value_or(false);
}

}  // namespace chat_notifications
