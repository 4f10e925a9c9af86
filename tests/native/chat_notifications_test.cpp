// The chat notifications against a fake notification centre: what is posted, the click path,
// the permission's status and request, and the set-up of the delegate.

#include <gtest/gtest.h>
#include <gio/gio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/logging.hpp"
#include "base/set_once.hpp"
#include "context/app_context.hpp"
#include "notifications/chat_notifications.hpp"
#include "notifications/notification_delegate.hpp"
#include "notifications/notifications.hpp"
#include "platform/fake_user_notification_center.hpp"
#include "shell/engine/app_core.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using platform::FakeUserNotificationCenter;
using BlockHandling = FakeUserNotificationCenter::BlockHandling;

// The defaulted comparison lets a test compare whole lists of lines at once, so an extra, missing
// or reordered line fails as well as a wrong text.
struct LogLine {
    std::string target;
    std::string level;
    std::string message;
    bool operator==(const LogLine&) const = default;
};
using LogLines = std::vector<LogLine>;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of LogLine;
// without it a failed comparison would not print the line readably.
void PrintTo(const LogLine& line, std::ostream* out) { *out << line.level << " " << line.target << " " << line.message; }

// The expected line carries the module's own log target, so the right message under another target
// still fails the comparison.
LogLine info(std::string message) { return {std::string(chat_notifications::log_target), "INFO", std::move(message)}; }
LogLine warn(std::string message) { return {std::string(chat_notifications::log_target), "WARN", std::move(message)}; }

// The program's log file in a directory of its own; `take` answers the lines written since the last take.
class LogCapture {
public:
    // The members are initialised before this body runs, so the directory exists by the time the
    // log is opened in it.
    LogCapture() {
        base::logging::init(root_ / "Oxel.log");
    }
    // A destructor's body runs before its members are destroyed, so the log is shut down while its
    // directory is still held.
    ~LogCapture() {
        base::logging::shutdown();
    }

    // Reads the file from its start each time and skips the lines counted before: after a take
    // that read two lines, `taken_` is 2 and the next call passes over indexes 0 and 1. A line
    // must have reached the file before the call to be seen.
    LogLines take() {
        // Four bracketed fields, then the message; the first two are matched but not captured.
        // `[a][b][t][WARN] x` gives target `t`, level `WARN` and message `x`. It is static so that
        // the pattern is compiled once.
        static const std::regex format(R"(^\[[^\]]*\]\[[^\]]*\]\[([^\]]*)\]\[([A-Z]+)\] (.*)$)");
        LogLines lines;
        std::ifstream in(root_ / "Oxel.log");
        std::size_t index = 0;
        for (std::string text; std::getline(in, text); ++index) {
            std::smatch parts;
            if (index < taken_) continue;
            // A line of another shape is kept with an empty target and level, so it upsets the
            // comparison instead of disappearing.
            if (std::regex_match(text, parts, format)) lines.push_back({parts[1], parts[2], parts[3]});
            else lines.push_back({"", "", text});
        }
        taken_ = index;
        return lines;
    }

private:
    test_kit::TemporaryDirectory directory_;
    // Members are initialised in the order of their declaration, so `directory_` must stay above
    // this reference to its path.
    const fs::path& root_ = directory_.path();
    std::size_t taken_ = 0;
};

// Stands in for the application handle: records the events it emits, or fails as told.
struct RecordingHandle {
    // Copies of the handle share this one vector, so a test can read through its own handle what a
    // copy of it has recorded.
    std::shared_ptr<std::vector<std::pair<std::string, json>>> emitted =
        std::make_shared<std::vector<std::pair<std::string, json>>>();
    std::optional<std::string> failure;

    // A set `failure` returns before anything is recorded, so an empty `emitted` also holds for an
    // attempt that failed. The method can be const because it changes the shared vector and not
    // the pointer.
    base::Status emit(const std::string& event, const json& payload) const {
        if (failure) return base::Status::failure(*failure);
        emitted->emplace_back(event, payload);
        return base::Status::success();
    }
};

// The identifier and texts are fixed because the tests of the click vary the user info alone.
platform::NotificationRequest request_with(json user_info) {
    return {"notif:1", {"Ana", "Oi", std::nullopt, std::move(user_info)}};
}

// The core is built on the first call and shared by later ones, so the handles made from it in
// this process refer to the same core.
std::shared_ptr<shell::detail::AppCore> app_core() {
    static auto core = std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
    return core;
}

// Checks up to 500 times with pauses of at least 2 ms, so it gives up after a second or a little
// more. The assertion returns from this function alone; the test that called it goes on.
template <class Check>
void wait_until(Check check) {
    for (int attempt = 0; attempt < 500 && !check(); ++attempt) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(check());
}

class ChatNotificationsTest : public ::testing::Test {
protected:
    // Declared above the centre, so logging starts before the centre is made and ends after it is
    // destroyed.
    LogCapture log;
    FakeUserNotificationCenter center;
};

TEST_F(ChatNotificationsTest, PostedRequestHoldsTheValuesAsGivenAndAThreadOnlyWhenNotEmpty) {
    struct Case {
        std::string title, body, route, identifier, thread_id;
        std::optional<std::string> thread;
    };
    // An empty thread id becomes no thread at all, while a single space is passed on as it is: the
    // test is for emptiness, not for blankness. Empty titles, bodies, routes and identifiers are
    // posted unchanged.
    const Case cases[] = {
        {"Ana", "Oi, tudo bem?", "/c/acme/chat/7?jumpTo=42", "oxel-1718000000000-k3j9x2", "7", "7"},
        {"Ana", "Oi", "/c/acme/notifications", "notif:12", "", std::nullopt},
        {"", "", "", "", " ", " "},
    };
    for (const auto& c : cases) {
        // The centre serves the whole loop, so it is emptied first; the size of one below then
        // counts this case's post alone.
        center.added.clear();
        EXPECT_TRUE(notifications::send_chat_notification(center, c.title, c.body, c.route, c.identifier, c.thread_id));
        ASSERT_EQ(center.added.size(), 1u) << c.identifier;
        const auto& request = center.added.front();
        EXPECT_EQ(request.identifier, c.identifier);
        EXPECT_EQ(request.content.title, c.title);
        EXPECT_EQ(request.content.body, c.body);
        EXPECT_EQ(request.content.thread_identifier, c.thread) << "thread id \"" << c.thread_id << "\"";
        // The user info is compared as a whole, so a key added beside `route` fails here.
        EXPECT_EQ(request.content.user_info, json({{"route", c.route}}));
    }
    EXPECT_EQ(log.take(), LogLines{});
}

TEST_F(ChatNotificationsTest, RejectedAddStillAnswersTrueAndLogsOneWarning) {
    center.add_error = platform::NotificationError{"the server refused it"};
    // The true answer does not tell whether the centre took the notification; a refusal shows in
    // the log alone.
    EXPECT_TRUE(notifications::send_chat_notification(center, "Ana", "Oi", "/c/a", "notif:3", ""));
    EXPECT_EQ(log.take(), LogLines{warn("[OxelNotif] add request failed: the server refused it")});
}

TEST_F(ChatNotificationsTest, RemovalPassesTheIdentifiersAsTheyAre) {
    notifications::remove_delivered_notifications(center, {"notif:1", "notif:1", "oxel-unknown"});
    notifications::remove_delivered_notifications(center, {});
    // The repeated identifier is not merged, and the empty list still makes a call of its own,
    // which is why the second entry is there and is empty.
    EXPECT_EQ(center.removals, (std::vector<std::vector<std::string>>{{"notif:1", "notif:1", "oxel-unknown"}, {}}));
}

TEST_F(ChatNotificationsTest, ClickEmitsAStringRouteAndNothingElse) {
    struct Case {
        json user_info;
        std::optional<std::string> route;
    };
    // A route counts when it is a string, even an empty one. A number, a null or a missing key
    // emits nothing.
    const Case cases[] = {
        {{{"route", "/c/acme/chat/7?jumpTo=42"}}, "/c/acme/chat/7?jumpTo=42"},
        {{{"route", ""}}, ""},
        {json::object(), std::nullopt},
        {{{"route", 42}}, std::nullopt},
        {{{"route", nullptr}}, std::nullopt},
        {{{"other", "/c/acme"}}, std::nullopt},
    };
    for (const auto& [user_info, route] : cases) {
        RecordingHandle handle;
        base::SetOnce<RecordingHandle> slot;
        (void)slot.set(handle);
        // Slot and delegate live for one pass of the loop, and the centre is handed a plain
        // pointer, so it must be given the new delegate before each click.
        chat_notifications::OxelNotificationDelegate<RecordingHandle> delegate{slot};
        center.set_delegate(&delegate);

        // The centre answers 1 with or without a usable route, so a click that leads nowhere is
        // completed like the others.
        EXPECT_EQ(center.click(request_with(user_info)), 1) << user_info;
        if (route) {
            // The payload is the bare route string, not an object with a `route` key.
            EXPECT_EQ(*handle.emitted, (std::vector<std::pair<std::string, json>>{{"chat-notification-clicked", *route}}));
            EXPECT_EQ(log.take(), LogLines{info("[OxelNotif] click → emitting route " + *route)});
        } else {
            EXPECT_TRUE(handle.emitted->empty()) << user_info;
            EXPECT_EQ(log.take(), LogLines{}) << user_info;
        }
    }
}

TEST_F(ChatNotificationsTest, ClickThatCannotReachThePageIsDroppedWithAWarning) {
    struct Case {
        bool handle_stored;
        std::optional<std::string> emit_failure;
        LogLine warning;
    };
    // The first case leaves the slot empty; the second fills it with a handle whose emission
    // fails, and the reason must appear at the end of the warning.
    const Case cases[] = {
        {false, std::nullopt, warn("[OxelNotif] APP_HANDLE não inicializado — clique descartado")},
        {true, "the event loop takes no more tasks", warn("[OxelNotif] emit falhou: the event loop takes no more tasks")},
    };
    for (const auto& [handle_stored, emit_failure, warning] : cases) {
        RecordingHandle handle{.failure = emit_failure};
        base::SetOnce<RecordingHandle> slot;
        if (handle_stored) (void)slot.set(handle);
        chat_notifications::OxelNotificationDelegate<RecordingHandle> delegate{slot};
        center.set_delegate(&delegate);

        EXPECT_EQ(center.click(request_with({{"route", "/c/a"}})), 1);
        EXPECT_TRUE(handle.emitted->empty());
        // The information line is written before the handle is looked for or used, so it comes
        // first even when the click is then dropped.
        EXPECT_EQ(log.take(), (LogLines{info("[OxelNotif] click → emitting route /c/a"), warning}));
    }
}

TEST_F(ChatNotificationsTest, NotificationsInFrontAreShownAsBannersWithSound) {
    // The slot stays empty on purpose: showing a notification must not depend on an application
    // handle, as a click does.
    base::SetOnce<RecordingHandle> slot;
    chat_notifications::OxelNotificationDelegate<RecordingHandle> delegate{slot};
    center.set_delegate(&delegate);
    EXPECT_EQ(center.present(request_with({{"route", "/c/a"}})), std::vector<platform::PresentationOptions>{18});
}

TEST(SetOnce, FirstFillingWinsAndLaterOffersAreDropped) {
    base::SetOnce<std::string> slot;
    // Before the first filling `get` answers a null pointer, so a reader has to check it before
    // use.
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_TRUE(slot.set("first"));
    EXPECT_FALSE(slot.set("second"));
    ASSERT_NE(slot.get(), nullptr);
    EXPECT_EQ(*slot.get(), "first");
}

// The one test that sets up the process-wide delegate.
TEST_F(ChatNotificationsTest, SecondSetUpChangesNothingAndClicksGoThroughTheShellsHandle) {
    FakeUserNotificationCenter later;
    chat_notifications::setup(shell::AppHandle{app_core()}, center);
    chat_notifications::setup(shell::AppHandle{app_core()}, later);
    // The second call must neither set the first centre's delegate again nor attach one to the
    // centre it was given.
    EXPECT_EQ(center.delegates_set, 1);
    EXPECT_EQ(later.delegates_set, 0);
    ASSERT_NE(center.delegate, nullptr);

    // The shell has no window here, so the emission fails and says why.
    EXPECT_EQ(center.click(request_with({{"route", "/c/a"}})), 1);
    const LogLines lines = log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], info("[OxelNotif] click → emitting route /c/a"));
    EXPECT_EQ(lines[1].level, "WARN");
    EXPECT_TRUE(lines[1].message.starts_with("[OxelNotif] emit falhou: ")) << lines[1].message;
    // The reason is the shell's own text and is not fixed here, but the message must be longer
    // than its prefix, so a missing reason fails.
    EXPECT_GT(lines[1].message.size(), std::string("[OxelNotif] emit falhou: ").size());
}

TEST_F(ChatNotificationsTest, PermissionStatusAnswersByTheTable) {
    struct Case {
        platform::AuthorizationStatus status;
        std::string answer;
    };
    // Values from 2 to 4 all count as granted. Anything outside 0 to 4 falls back to `default`,
    // and the negative values show that a status must not be used as an index unchecked.
    const Case cases[] = {
        {0, "default"}, {1, "denied"}, {2, "granted"}, {3, "granted"}, {4, "granted"},
        {5, "default"}, {-1, "default"}, {std::numeric_limits<std::int64_t>::min(), "default"},
    };
    // The fake calls the block before the command starts to wait.
    for (const auto& [status, answer] : cases) {
        center.status = status;
        EXPECT_EQ(notifications::notification_permission_status(center), answer) << status;
    }
    EXPECT_EQ(log.take(), LogLines{});
}

TEST_F(ChatNotificationsTest, PermissionStatusTakesTheFirstAnswerAndFallsBackWhenTheBlockIsReleased) {
    center.settings_handling = BlockHandling::keep;
    // The command blocks until it has an answer, so it runs on a thread of its own while the test
    // plays the centre's part.
    auto answered = std::async(std::launch::async, [&] { return notifications::notification_permission_status(center); });
    wait_until([&] { return center.kept_block_count() == 1; });
    center.status = platform::authorization_denied;
    // The first call answers `denied` and the second must not change it. The command may have
    // returned by the second call, so whatever the block writes to has to outlive the command's
    // own frame.
    center.call_kept_settings_blocks();
    center.status = platform::authorization_authorized;
    center.call_kept_settings_blocks();
    EXPECT_EQ(answered.get(), "denied");
    // Clears the used block, so that a count of one below can only mean the block of the next
    // command.
    center.release_kept_blocks();

    auto released = std::async(std::launch::async, [&] { return notifications::notification_permission_status(center); });
    wait_until([&] { return center.kept_block_count() == 1; });
    // The block goes away without having been called; the command must notice this and answer, or
    // it would wait for ever.
    center.release_kept_blocks();
    EXPECT_EQ(released.get(), "default");

    // No second thread is needed here, because the command must also get its fallback when the
    // block is gone before the wait begins.
    center.settings_handling = BlockHandling::drop;
    EXPECT_EQ(notifications::notification_permission_status(center), "default");
}

TEST_F(ChatNotificationsTest, PermissionRequestAnswersTheGrantedFlagAndLogsAnError) {
    struct Case {
        bool granted;
        std::optional<std::string> error;
    };
    // The answer follows the granted flag alone: the last case has an error and is still true,
    // with the warning logged all the same.
    const Case cases[] = {{true, std::nullopt}, {false, std::nullopt}, {false, "user declined"}, {true, "odd but granted"}};
    for (const auto& [granted, error] : cases) {
        center.granted = granted;
        center.authorization_error =
            error ? std::optional(platform::NotificationError{*error}) : std::nullopt;
        EXPECT_EQ(notifications::request_native_notification_permission(center), granted);
        const LogLines expected =
            error ? LogLines{warn("[OxelNotif] requestAuthorization falhou: " + *error)} : LogLines{};
        EXPECT_EQ(log.take(), expected);
    }
    // The parentheses matter: they make four elements of 7, one for each case, where braces would
    // make the two elements 4 and 7.
    EXPECT_EQ(center.requested_options, std::vector<platform::AuthorizationOptions>(4, 7));

    center.authorization_handling = BlockHandling::drop;
    // A dropped block answers false without a warning, since there is no error to report.
    EXPECT_FALSE(notifications::request_native_notification_permission(center));
    EXPECT_EQ(log.take(), LogLines{});
}

// With no session bus at all, the Linux centre refuses posts and reports no authorisation.
TEST(LinuxNotificationCenter, WithoutASessionBusNothingIsAuthorised) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/oxel-test-bus", 1);
    // The bus address is set first, so that the centre finds the unusable one from the moment it
    // is made.
    const auto center = platform::make_linux_notification_center("Oxel", "com.oxel.client");

    std::promise<std::optional<platform::NotificationError>> added;
    // The block refers to the local promise, which the wait below keeps alive until the answer is
    // in. It may be called once only, as a second `set_value` would throw.
    center->add(request_with({{"route", "/c/a"}}), [&](auto error) { added.set_value(error); });
    const auto add_error = added.get_future().get();
    ASSERT_TRUE(add_error);
    EXPECT_NE(add_error->description.find("no session bus"), std::string::npos) << add_error->description;

    EXPECT_EQ(notifications::notification_permission_status(*center), "default");
    // The log is opened this late so that the calls above add no lines to the one expected from
    // the request.
    LogCapture log;
    EXPECT_FALSE(notifications::request_native_notification_permission(*center));
    const LogLines lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].message.starts_with("[OxelNotif] requestAuthorization falhou: ")) << lines[0].message;
}

// A class whose initialisation makes a Linux centre and then uses GTask, as the engine's
// classes do at start. Making the centre must leave GIO's types to no second thread meanwhile:
// GLib's type system deadlocks when the centre's thread registers GTask then.
struct CentreInClassInit {
    // GObject needs the parent's structure as the first member, here and in the class structure
    // below.
    GObject parent;
};
struct CentreInClassInitClass {
    GObjectClass parent;
};
// The macro fixes the names of the two functions below by the prefix given here, and defines
// `centre_in_class_init_get_type`, through which the test starts the class.
G_DEFINE_TYPE(CentreInClassInit, centre_in_class_init, G_TYPE_OBJECT)
std::unique_ptr<platform::UserNotificationCenter> centre_made_in_class_init;
// GObject runs this when the class is first referenced, while it holds its lock for class
// initialisation; that is the state in which the centre has to be made.
void centre_in_class_init_class_init(CentreInClassInitClass*) {
    centre_made_in_class_init = platform::make_linux_notification_center("Oxel", "com.oxel.client");
    std::this_thread::sleep_for(200ms);  // the centre's thread starts meanwhile
    g_object_unref(g_task_new(nullptr, nullptr, nullptr, nullptr));
}
void centre_in_class_init_init(CentreInClassInit*) {}

TEST(LinuxNotificationCenter, MadeInAClassInitialisationItLeavesGioTypesToNoOtherThread) {
    // This style starts the test program anew for the child, so types registered and threads
    // started by earlier tests play no part in the result.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 is reached only after the class was initialised and the centre destroyed. A
    // child ended by the alarm dies of a signal and does not match, and `_Exit` leaves out static
    // destructors and exit handlers.
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/oxel-test-bus", 1);
            ::alarm(10);  // a deadlock ends the child here
            g_type_class_unref(g_type_class_ref(centre_in_class_init_get_type()));
            centre_made_in_class_init.reset();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
