// The program's page commands with the platform's fake backends.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "test_kit.hpp"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using test_kit::Answer;

// The base holds the command table and the fakes behind it, and GoogleTest makes a new fixture for
// each test, so what one test sets on a fake does not reach the next.
class CommandsTest : public ::testing::Test, protected test_kit::PageCommands {
protected:
    // Answers the call as the bridge would.
    Answer call(const std::string& name, const json& args) { return test_kit::wait(call_later(name, args)); }

    // Hands back the future at once, so a test can act on the fakes while the command is still
    // waiting; `call` is the same with the wait added.
    std::future<Answer> call_later(const std::string& name, const json& args) {
        return test_kit::call_later(table, name, args);
    }
};

TEST_F(CommandsTest, DockBadgeLabelIsSetOrCleared) {
    struct Case {
        json args;
        std::optional<std::string> label;
    };
    // An empty label is a label of its own and is stored as such; a null and a missing key both
    // clear the badge.
    const Case cases[] = {
        {{{"label", "●"}}, "●"},
        {{{"label", ""}}, ""},
        {{{"label", nullptr}}, std::nullopt},
        {json::object(), std::nullopt},
    };
    for (const auto& [args, label] : cases) {
        // A known label is set first, so that clearing shows as a change and a command that does
        // nothing fails.
        dock.set_badge_label("previous");
        const auto answer = call("set_dock_badge", args);
        // A null value is a success without a result; a failed call has no value at all, which is
        // a different answer.
        EXPECT_EQ(answer.value, json(nullptr)) << args;
        EXPECT_EQ(dock.badge_label(), label) << args;
    }
}

TEST_F(CommandsTest, ArgumentErrorsNameKeyAndCommandAndRunNothing) {
    struct Case {
        std::string command;
        json args;
        std::string key;
    };
    // Each case names the key the error must blame. Where several are bad the order of reading
    // decides: with `b` null and `dark` a number, `b` is named.
    const Case cases[] = {
        {"set_dock_badge", {{"label", 3}}, "label"},
        {"open_native_url", json::object(), "url"},
        {"open_native_url", {{"url", nullptr}}, "url"},
        {"reveal_in_file_manager", {{"path", true}}, "path"},
        {"set_titlebar_color", {{"r", 28}, {"g", 29}, {"b", 31}}, "dark"},
        {"set_titlebar_color", {{"r", "28"}, {"dark", true}}, "r"},  // first failing key decides
        {"set_titlebar_color", {{"r", 1}, {"g", 2}, {"b", nullptr}, {"dark", 1}}, "b"},
        {"set_nav_enabled", {{"forward", true}}, "back"},
        {"set_nav_enabled", {{"back", true}, {"forward", 1}}, "forward"},
        {"send_chat_notification", {{"title", "Ana"}, {"body", "Oi"}, {"route", "/c/a"}, {"identifier", "i"}}, "threadId"},
        {"send_chat_notification",
         {{"title", "Ana"}, {"body", "Oi"}, {"route", "/c/a"}, {"identifier", "i"}, {"threadId", 7}}, "threadId"},
        {"send_chat_notification", {{"title", nullptr}, {"body", 1}}, "title"},
        {"remove_delivered_notifications", json::object(), "identifiers"},
        {"remove_delivered_notifications", {{"identifiers", {"notif:1", 2}}}, "identifiers"},
    };
    for (const auto& [command, args, key] : cases) {
        const auto answer = call(command, args);
        EXPECT_FALSE(answer.value) << command << " " << args;
        // The backquotes are part of the search, since a bare key such as `r` or `b` would be
        // found in almost any message.
        EXPECT_NE(answer.error.find("`" + key + "`"), std::string::npos) << answer.error;
        EXPECT_NE(answer.error.find("`" + command + "`"), std::string::npos) << answer.error;
    }
    // The fakes must be untouched, so a command checks its arguments before it acts.
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(opener.revealed.empty());
    EXPECT_TRUE(center.added.empty());
    EXPECT_TRUE(center.removals.empty());
}

TEST_F(CommandsTest, MissingKeyReasonSaysTheCommandMissesIt) {
    const auto answer = call("open_native_url", json::object());
    EXPECT_NE(answer.error.find("missing required key url"), std::string::npos) << answer.error;
}

TEST_F(CommandsTest, OpenerCommandsAnswerTheLaunchOutcome) {
    EXPECT_EQ(call("open_native_url", {{"url", "https://example.org"}}).value, json(true));
    EXPECT_EQ(call("reveal_in_file_manager", {{"path", "/tmp/file.pdf"}}).value, json(true));
    // A launch that fails is the value false and not an error, and the address still reaches the
    // opener, as the list below shows.
    opener.answer = false;
    EXPECT_EQ(call("open_native_url", {{"url", "x-nothing:here"}}).value, json(false));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org", "x-nothing:here"}));
    EXPECT_EQ(opener.revealed, (std::vector<std::string>{"/tmp/file.pdf"}));
}

TEST_F(CommandsTest, IdleSecondsIsANumber) {
    // A fraction is used so that rounding to whole seconds would show.
    idle.seconds = 12.5;
    EXPECT_EQ(call("get_idle_seconds", json::object()).value, json(12.5));
}

TEST_F(CommandsTest, TitlebarColourWithoutAWindowAnswersNull) {
    // With no window to colour, the command still succeeds and answers null.
    EXPECT_EQ(call("set_titlebar_color", {{"r", 28}, {"g", 29}, {"b", 31}, {"dark", true}}).value, json(nullptr));
}

TEST_F(CommandsTest, NavigationStateAnswersNullWhetherOrNotTheButtonsExist) {
    EXPECT_EQ(call("set_nav_enabled", {{"back", false}, {"forward", true}}).value, json(nullptr));
}

TEST_F(CommandsTest, OtherNamesAreNotFound) {
    // Names are compared exactly: another case, an added letter, a trailing space or an empty name
    // finds no command.
    for (const char* name : {"set_dock_badges", "Set_dock_badge", "SET_DOCK_BADGE", "", "plugin:store|get",
                             "Send_chat_notification", "notification_permission_status "}) {
        EXPECT_EQ(call(name, json::object()), (Answer{std::nullopt, shell::command_not_found_message(name)})) << name;
    }
}

TEST_F(CommandsTest, NotificationIsPostedWithItsFiveTextsAndAnswersTrue) {
    // The extra `unread` key is ignored, and the empty `threadId` must arrive as no thread,
    // although the key itself is required.
    const json args = {{"title", "Ana"},        {"body", "Oi"},   {"route", "/c/acme/chat/7?jumpTo=42"},
                       {"identifier", "notif:9"}, {"threadId", ""}, {"unread", 3}};
    EXPECT_EQ(call("send_chat_notification", args).value, json(true));
    ASSERT_EQ(center.added.size(), 1u);
    EXPECT_EQ(center.added[0].identifier, "notif:9");
    EXPECT_EQ(center.added[0].content.title, "Ana");
    EXPECT_EQ(center.added[0].content.body, "Oi");
    EXPECT_EQ(center.added[0].content.thread_identifier, std::nullopt);
    EXPECT_EQ(center.added[0].content.user_info, json({{"route", "/c/acme/chat/7?jumpTo=42"}}));
}

TEST_F(CommandsTest, RemovalAnswersNullForAnyList) {
    // The array is spelled out because empty braces would become a JSON null, which is not a list
    // of identifiers.
    EXPECT_EQ(call("remove_delivered_notifications", {{"identifiers", json::array()}}).value, json(nullptr));
    EXPECT_EQ(call("remove_delivered_notifications", {{"identifiers", {"notif:1", "notif:1"}}}).value, json(nullptr));
    EXPECT_EQ(center.removals, (std::vector<std::vector<std::string>>{{}, {"notif:1", "notif:1"}}));
}

TEST_F(CommandsTest, PermissionCommandsAnswerFromTheRuntimeAndIgnoreArguments) {
    center.status = platform::authorization_denied;
    // The stray argument is ignored; the answer follows the status the fake was given.
    EXPECT_EQ(call_later("notification_permission_status", {{"ask", true}}).get().value, json("denied"));
    center.granted = false;
    EXPECT_EQ(call_later("request_native_notification_permission", {{"ask", true}}).get().value, json(false));
    EXPECT_EQ(center.requested_options, std::vector<platform::AuthorizationOptions>{7});
}

TEST_F(CommandsTest, AsynchronousAnswerMayComeAfterALaterSynchronousOne) {
    // The fake keeps the block uncalled, so the status command cannot finish until the test lets
    // it.
    center.settings_handling = platform::FakeUserNotificationCenter::BlockHandling::keep;
    idle.seconds = 4;
    auto status = call_later("notification_permission_status", json::object());
    auto idle_seconds = call_later("get_idle_seconds", json::object());
    // A wait of zero shows that the synchronous command had already answered when `call_later`
    // returned.
    ASSERT_EQ(idle_seconds.wait_for(0s), std::future_status::ready);
    // The JSON library compares whole and floating-point numbers by value, so 4 matches 4.0 here.
    EXPECT_EQ(idle_seconds.get().value, json(4));

    // Waits up to about a second for the block to arrive; calling the kept blocks earlier could
    // find none and leave the command waiting.
    for (int attempt = 0; attempt < 500 && center.kept_block_count() == 0; ++attempt) std::this_thread::sleep_for(2ms);
    // Gives the command a short while in which it must still be unanswered.
    EXPECT_EQ(status.wait_for(20ms), std::future_status::timeout);
    center.call_kept_settings_blocks();
    EXPECT_EQ(status.get().value, json("granted"));
    center.release_kept_blocks();
}

TEST_F(CommandsTest, NotificationSoundAnswersWhetherItPlayed) {
    const test_kit::TemporaryDirectory temporary;
    const auto& directory = temporary.path();
    ::setenv("TMPDIR", directory.c_str(), 1);
    // A sound that cannot be loaded gives the value false, not an error.
    sound_player.loadable = false;
    EXPECT_EQ(call("play_notification_sound", json::object()).value, json(false));
    sound_player.loadable = true;
    EXPECT_EQ(call("play_notification_sound", {{"volume", 1}}).value, json(true));
    // The sound's file must lie in the directory named by TMPDIR, at its full length, after the
    // commands have run.
    EXPECT_EQ(std::filesystem::file_size(directory / "oxel-notification.mp3"), 16'128u);
    ::unsetenv("TMPDIR");
}

}  // namespace
