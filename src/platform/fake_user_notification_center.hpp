#pragma once
// A notification centre for tests: records what it is asked, answers with the values a test
// sets, and handles each completion block the way the test says: call it at once (before the
// caller can wait), destroy it uncalled, or keep it for the test to call, as often as it likes,
// and to release later.

#include "platform/user_notification_center.hpp"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class FakeUserNotificationCenter final : public UserNotificationCenter {
public:
    enum class BlockHandling { call, drop, keep };

    void set_delegate(NotificationCenterDelegate* new_delegate) override {
        delegate = new_delegate;
        ++delegates_set;
    }

    void add(NotificationRequest request, std::function<void(std::optional<NotificationError>)> completion) override {
        added.push_back(std::move(request));
        completion(add_error);
    }

    void remove_delivered(std::vector<std::string> identifiers) override { removals.push_back(std::move(identifiers)); }

    void get_notification_settings(std::function<void(const NotificationSettings&)> completion) override {
        handle(settings_handling, [this, completion = std::move(completion)] { completion({status}); }, kept_settings);
    }

    void request_authorization(AuthorizationOptions options,
                               std::function<void(bool, std::optional<NotificationError>)> completion) override {
        requested_options.push_back(options);
        handle(authorization_handling,
               [this, completion = std::move(completion)] { completion(granted, authorization_error); },
               kept_authorizations);
    }

    // Plays the user clicking a notification of this request: the delegate's response, and
    // how often the delegate called its completion.
    int click(const NotificationRequest& request) {
        int completions = 0;
        delegate->did_receive_response(*this, NotificationResponse{request, "default"}, [&] { ++completions; });
        return completions;
    }

    // The options the delegate gives for presenting this request, once per completion call.
    std::vector<PresentationOptions> present(const NotificationRequest& request) {
        std::vector<PresentationOptions> given;
        delegate->will_present(*this, request, [&](PresentationOptions options) { given.push_back(options); });
        return given;
    }

    // Calls the kept blocks in the order they came, from the calling thread, with the answer
    // values as they are now; the blocks stay kept.
    void call_kept_settings_blocks() { call_kept(kept_settings); }
    void call_kept_authorization_blocks() { call_kept(kept_authorizations); }

    std::size_t kept_block_count() { return count(kept_settings) + count(kept_authorizations); }

    // Destroys the kept blocks without calling them again.
    void release_kept_blocks() {
        release(kept_settings);
        release(kept_authorizations);
    }

    NotificationCenterDelegate* delegate = nullptr;
    int delegates_set = 0;

    std::vector<NotificationRequest> added;
    std::optional<NotificationError> add_error;
    std::vector<std::vector<std::string>> removals;

    AuthorizationStatus status = authorization_authorized;
    BlockHandling settings_handling = BlockHandling::call;

    bool granted = true;
    std::optional<NotificationError> authorization_error;
    BlockHandling authorization_handling = BlockHandling::call;
    std::vector<AuthorizationOptions> requested_options;

private:
    // Kept blocks are reached from the test's thread and the command's worker alike.
    struct KeptBlocks {
        std::mutex mutex;
        std::vector<std::function<void()>> blocks;
    };

    static void handle(BlockHandling handling, std::function<void()> block, KeptBlocks& kept) {
        switch (handling) {
            case BlockHandling::call:
                block();
                break;
            case BlockHandling::drop:
                break;
            case BlockHandling::keep: {
                std::lock_guard lock(kept.mutex);
                kept.blocks.push_back(std::move(block));
                break;
            }
        }
    }

    static void call_kept(KeptBlocks& kept) {
        std::lock_guard lock(kept.mutex);
        for (auto& block : kept.blocks) block();
    }

    static std::size_t count(KeptBlocks& kept) {
        std::lock_guard lock(kept.mutex);
        return kept.blocks.size();
    }

    static void release(KeptBlocks& kept) {
        std::vector<std::function<void()>> blocks;
        std::lock_guard lock(kept.mutex);
        blocks.swap(kept.blocks);
    }

    KeptBlocks kept_settings;
    KeptBlocks kept_authorizations;
};

}  // namespace platform
