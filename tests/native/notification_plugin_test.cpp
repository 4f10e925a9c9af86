// The notification plug-in, the page's fallback path, on a fake notification centre.

#include <gtest/gtest.h>

#include "platform/fake_user_notification_center.hpp"
#include "shell/plugins/notification_plugin.hpp"
#include "test_kit.hpp"

namespace {

using nlohmann::json;
using test_kit::call;
using test_kit::resolved;
using Handling = platform::FakeUserNotificationCenter::BlockHandling;

// The plug-in is built on center_, so center_ must stay declared before plugin_: members are
// initialised in declaration order and destroyed in reverse.
class NotificationPluginTest : public ::testing::Test {
protected:
    std::vector<std::string> posted_identifiers() const {
        std::vector<std::string> identifiers;
        for (const auto& request : center_.added) identifiers.push_back(request.identifier);
        return identifiers;
    }

    platform::FakeUserNotificationCenter center_;
    shell::Plugin plugin_ = shell::notification_plugin(center_);
};

TEST_F(NotificationPluginTest, PostedNotificationsAreActiveUntilRemoved) {
    EXPECT_EQ(call(plugin_, "notify", {{"options", {{"id", 42}, {"title", "Ana"}, {"body", "Oi"}}}}), resolved(nullptr));
    // Without an id the plug-in numbers the notification itself, starting at 1 here although 42
    // was used before; the "show" call that follows gets 2.
    EXPECT_EQ(call(plugin_, "notify", {{"options", {{"title", "Sem id"}}}}), resolved(nullptr));
    EXPECT_EQ(call(plugin_, "show", {{"options", {{"title", "Outro"}, {"body", nullptr}}}}), resolved(nullptr));
    ASSERT_EQ(center_.added.size(), 3u);
    EXPECT_EQ(center_.added[0].content.title, "Ana");
    EXPECT_EQ(center_.added[0].content.body, "Oi");
    // The centre holds the identifiers in posting order, 42, 1, 2, whereas get_active below lists
    // the notifications by ascending id. A missing or null body is reported there as an empty
    // string.
    EXPECT_EQ(posted_identifiers(), (std::vector<std::string>{"plugin-notification:42", "plugin-notification:1",
                                                              "plugin-notification:2"}));
    EXPECT_EQ(call(plugin_, "get_active"), resolved(json::array({{{"id", 1}, {"title", "Sem id"}, {"body", ""}},
                                                                 {{"id", 2}, {"title", "Outro"}, {"body", ""}},
                                                                 {{"id", 42}, {"title", "Ana"}, {"body", "Oi"}}})));

    // Entries are matched by id and the extra "tag" is ignored. Both ids reach the centre in a
    // single removal, in the order given.
    EXPECT_EQ(call(plugin_, "remove_active", {{"notifications", {{{"id", 42}}, {{"id", 1}, {"tag", "t"}}}}}),
              resolved(nullptr));
    EXPECT_EQ(center_.removals,
              (std::vector<std::vector<std::string>>{{"plugin-notification:42", "plugin-notification:1"}}));
    EXPECT_EQ(call(plugin_, "get_active"), resolved(json::array({{{"id", 2}, {"title", "Outro"}, {"body", ""}}})));

    EXPECT_EQ(call(plugin_, "batch", {{"notifications", {{{"title", "a"}}, {{"id", -7}, {"title", "b"}}}}}),
              resolved(nullptr));
    // Three notifications were posted above and the batch adds one per entry, which makes five. A
    // negative id is accepted and kept as it is in the identifier.
    EXPECT_EQ(center_.added.size(), 5u);
    EXPECT_EQ(posted_identifiers().back(), "plugin-notification:-7");
}

TEST_F(NotificationPluginTest, ANotificationTheCentreRefusesIsAnErrorAndNotActive) {
    // The centre's reason is appended to the plug-in's own message, and the refused notification
    // must not be remembered as active.
    center_.add_error = platform::NotificationError{"no notification server answers"};
    EXPECT_EQ(call(plugin_, "notify", {{"options", {{"id", 5}, {"title", "x"}}}}).error,
              "the notification was not shown: no notification server answers");
    EXPECT_EQ(call(plugin_, "get_active"), resolved(json::array()));
}

TEST_F(NotificationPluginTest, PermissionAnswersFollowTheCentre) {
    struct Case {
        platform::AuthorizationStatus status;
        bool granted;
        const char* state;
    };
    // Provisional authorization counts as granted. An undecided user gives "prompt", which
    // is_permission_granted reports as plain false, the same as a denial.
    const Case cases[] = {
        {platform::authorization_authorized, true, "granted"},
        {platform::authorization_provisional, true, "granted"},
        {platform::authorization_not_determined, false, "prompt"},
        {platform::authorization_denied, false, "denied"},
    };
    for (const auto& [status, granted, state] : cases) {
        center_.status = status;
        EXPECT_EQ(call(plugin_, "is_permission_granted"), resolved(granted)) << status;
        EXPECT_EQ(call(plugin_, "permission_state"), resolved(state)) << status;
        EXPECT_EQ(call(plugin_, "check_permissions"), resolved({{"display", state}})) << status;
    }
    center_.granted = true;
    // The loop leaves the status at denied, yet the answer is "granted": it follows the outcome of
    // the request and not the stored status. A refused request answers "default", not "denied".
    EXPECT_EQ(call(plugin_, "request_permission"), resolved("granted"));
    center_.granted = false;
    EXPECT_EQ(call(plugin_, "request_permission"), resolved("default"));
}

TEST_F(NotificationPluginTest, ACentreThatDropsItsAnswerStillAnswersThePage) {
    // Both kinds of answer are dropped, because the commands below cover reading the permission as
    // well as asking for it. The page must receive an error instead of waiting without end.
    center_.settings_handling = Handling::drop;
    center_.authorization_handling = Handling::drop;
    for (const char* command : {"is_permission_granted", "permission_state", "request_permission"}) {
        EXPECT_EQ(call(plugin_, command).error, "the notification service gave no answer") << command;
    }
}

TEST_F(NotificationPluginTest, BadArgumentsAreRejectedAndPostNothing) {
    // nlohmann::json turns a braced list of pairs that start with a string into an object and
    // other lists into arrays, so {3} is an array holding one number. The id 2147483648 is 2^31,
    // one more than a signed 32-bit integer can hold. In the batch the first entry is valid, but
    // the second must stop both from being posted.
    const std::pair<const char*, json> cases[] = {
        {"notify", json::object()},
        {"notify", {{"options", "Ana"}}},
        {"notify", {{"options", {{"body", "no title"}}}}},
        {"notify", {{"options", {{"title", 3}}}}},
        {"notify", {{"options", {{"title", "x"}, {"id", 1.5}}}}},
        {"notify", {{"options", {{"title", "x"}, {"id", 2147483648LL}}}}},
        {"notify", {{"options", {{"title", "x"}, {"body", false}}}}},
        {"notify", {{"options", {{"title", "x"}, {"schedule", {{"at", "2030-01-01"}}}}}}},
        {"batch", {{"notifications", {{{"title", "fine"}}, {{"title", nullptr}}}}}},
        {"remove_active", {{"notifications", {3}}}},
        {"remove_active", {{"notifications", {{{"id", "3"}}}}}},
        {"cancel", {{"notifications", {1, "x"}}}},
    };
    for (const auto& [command, args] : cases) {
        const auto answer = call(plugin_, command, args);
        EXPECT_FALSE(answer.value) << command << " " << args;
        EXPECT_FALSE(answer.error.empty()) << command << " " << args;
    }
    // Checked once after the loop: a post or removal caused by any of the cases would still be
    // recorded here.
    EXPECT_TRUE(center_.added.empty());
    EXPECT_TRUE(center_.removals.empty());
}

TEST_F(NotificationPluginTest, NothingIsEverPendingAndThePlatformsMissingServicesAreNotOffered) {
    EXPECT_EQ(call(plugin_, "get_pending"), resolved(json::array()));
    // Well-formed ids are accepted even though nothing is pending, so cancelling is a success
    // without effect.
    EXPECT_EQ(call(plugin_, "cancel", {{"notifications", {1, 2}}}), resolved(nullptr));
    for (const char* command :
         {"create_channel", "delete_channel", "list_channels", "register_action_types", "register_listener"}) {
        // These commands must fail with the same text as a command the plug-in does not know.
        EXPECT_EQ(call(plugin_, command).error, test_kit::not_found(plugin_, command)) << command;
    }
}

}  // namespace
