// The program's page commands with the platform's fake backends.

#include <gtest/gtest.h>

#include "context/app_context.hpp"
#include "lib/commands.hpp"
#include "platform/fake_dock_tile.hpp"
#include "platform/fake_idle_time.hpp"
#include "platform/fake_system_opener.hpp"
#include "shell/app_core.hpp"

namespace {

using nlohmann::json;

struct RecordedAnswer {
    std::optional<json> value;
    std::string error;
    bool answered = false;
};

class RecordingSink final : public shell::ReplySink {
public:
    explicit RecordingSink(RecordedAnswer& into) : into_(into) {}
    void answer(std::optional<std::string> text, std::string error) override {
        into_.answered = true;
        if (text) into_.value = json::parse(*text);
        into_.error = std::move(error);
    }

private:
    RecordedAnswer& into_;
};

class CommandsTest : public ::testing::Test {
protected:
    static std::shared_ptr<shell::detail::AppCore> core() {
        static auto shared = std::make_shared<shell::detail::AppCore>(
            app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
        return shared;
    }

    // Answers the call as the bridge would; `handled` false means "not found".
    RecordedAnswer call(const std::string& name, const json& args, bool* handled = nullptr) {
        RecordedAnswer answer;
        shell::CommandCall command{name, args, "main", "oxapp://localhost/index.html", shell::AppHandle{core()},
                                   shell::Responder{std::make_shared<RecordingSink>(answer)}};
        const bool taken = app_lib::dispatch_command(services, command);
        if (handled != nullptr) *handled = taken;
        return answer;
    }

    platform::FakeDockTile dock;
    platform::FakeSystemOpener opener{true};
    platform::FakeIdleTime idle;
    app_lib::PlatformServices services{dock, opener, idle};
};

TEST_F(CommandsTest, DockBadgeLabelIsSetOrCleared) {
    struct Case {
        json args;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {{{"label", "●"}}, "●"},
        {{{"label", ""}}, ""},
        {{{"label", nullptr}}, std::nullopt},
        {json::object(), std::nullopt},
    };
    for (const auto& [args, label] : cases) {
        dock.set_badge_label("previous");
        const auto answer = call("set_dock_badge", args);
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
    const Case cases[] = {
        {"set_dock_badge", {{"label", 3}}, "label"},
        {"open_native_url", json::object(), "url"},
        {"open_native_url", {{"url", nullptr}}, "url"},
        {"reveal_in_file_manager", {{"path", true}}, "path"},
        {"set_titlebar_color", {{"r", 28}, {"g", 29}, {"b", 31}}, "dark"},
        {"set_titlebar_color", {{"r", "28"}, {"dark", true}}, "r"},  // first failing key decides
        {"set_titlebar_color", {{"r", 1}, {"g", 2}, {"b", nullptr}, {"dark", 1}}, "b"},
    };
    for (const auto& [command, args, key] : cases) {
        bool handled = false;
        const auto answer = call(command, args, &handled);
        EXPECT_TRUE(handled);
        EXPECT_FALSE(answer.value) << command << " " << args;
        EXPECT_NE(answer.error.find("`" + key + "`"), std::string::npos) << answer.error;
        EXPECT_NE(answer.error.find("`" + command + "`"), std::string::npos) << answer.error;
    }
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(opener.revealed.empty());
}

TEST_F(CommandsTest, MissingKeyReasonSaysTheCommandMissesIt) {
    const auto answer = call("open_native_url", json::object());
    EXPECT_NE(answer.error.find("missing required key url"), std::string::npos) << answer.error;
}

TEST_F(CommandsTest, OpenerCommandsAnswerTheLaunchOutcome) {
    EXPECT_EQ(call("open_native_url", {{"url", "https://example.org"}}).value, json(true));
    EXPECT_EQ(call("reveal_in_file_manager", {{"path", "/tmp/file.pdf"}}).value, json(true));
    opener.answer = false;
    EXPECT_EQ(call("open_native_url", {{"url", "x-nothing:here"}}).value, json(false));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org", "x-nothing:here"}));
    EXPECT_EQ(opener.revealed, (std::vector<std::string>{"/tmp/file.pdf"}));
}

TEST_F(CommandsTest, IdleSecondsIsANumber) {
    idle.seconds = 12.5;
    EXPECT_EQ(call("get_idle_seconds", json::object()).value, json(12.5));
}

TEST_F(CommandsTest, TitlebarColourWithoutAWindowAnswersNull) {
    EXPECT_EQ(call("set_titlebar_color", {{"r", 28}, {"g", 29}, {"b", 31}, {"dark", true}}).value, json(nullptr));
}

TEST_F(CommandsTest, OtherNamesAreNotHandled) {
    for (const char* name : {"set_dock_badges", "Set_dock_badge", "SET_DOCK_BADGE", "", "plugin:store|get",
                             "send_chat_notification", "set_nav_enabled", "notification_permission_status"}) {
        bool handled = true;
        const auto answer = call(name, json::object(), &handled);
        EXPECT_FALSE(handled) << name;
        EXPECT_FALSE(answer.answered) << name;
    }
}

}  // namespace
