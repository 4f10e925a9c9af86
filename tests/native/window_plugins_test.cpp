// The window-state plug-in and the core window commands on a real window of the test's
// display (no window manager: the display does what GTK asks).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>

#include "shell/engine/bridge.hpp"
#include "shell/plugins/core_plugins.hpp"
#include "shell/plugins/window_state.hpp"
#include "shell/plugins/window_state_plugin.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_kit::call;
using test_kit::resolved;
using shell::window_state::WindowState;

// Runs the loop until the condition holds, for at most two seconds.
template <class Condition>
bool settle(Condition condition) {
    // A steady clock, so that a change of the system time can't stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
    // Asks once more, so a condition met by the last loop step still counts as met.
    return condition();
}

// Holds an application core with one real window, "main", that no test finds shown at the start.
// Plug-ins are driven directly, through their hooks or commands, and the results are read back
// from GTK. Window changes take effect as the main loop runs, hence the use of settle().
class WindowPluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test's body, which could not create a window without a
        // display.
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
        // Set before the core is built, so the saved state goes to the temporary directory and not
        // to the user's own configuration.
        setenv("XDG_CONFIG_HOME", config_home_.c_str(), 1);
        core_ = std::make_shared<shell::detail::AppCore>(
            app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
        app_context::WindowConfig config;
        // The label is the key of the window's entry in the state file and the name that commands
        // accept.
        config.label = "main";
        config.title = "OXEL";
        config.width = 300;
        config.height = 200;
        config.decorations = true;
        config.maximizable = true;
        config.resizable = true;
        core_->windows.push_back(
            std::make_unique<shell::WebViewWindow>(config, WEBKIT_WEB_VIEW(webkit_web_view_new()), nullptr));
    }

    // The list holds a base type. The cast is valid because SetUp puts a WebViewWindow at the
    // front.
    shell::WebViewWindow& window() const { return static_cast<shell::WebViewWindow&>(*core_->windows.front()); }
    fs::path state_file() const {
        return config_home_ / core_->context.config.identity.identifier / shell::window_state::file_name;
    }
    // Runs the plug-in's setup as the application would at start. A test that wants a state
    // restored writes the file before calling this.
    shell::Plugin set_up_window_state() {
        auto plugin = shell::window_state_plugin();
        plugin.setup(shell::AppHandle{core_}, nullptr);
        return plugin;
    }
    std::pair<int, int> size() const {
        int width = 0;
        int height = 0;
        gtk_window_get_size(window().native(), &width, &height);
        return {width, height};
    }
    std::pair<int, int> position() const {
        int x = 0;
        int y = 0;
        gtk_window_get_position(window().native(), &x, &y);
        return {x, y};
    }

    // Must stay declared before config_home_, which refers to its path. It is also destroyed last,
    // after the core and its window.
    test_kit::TemporaryDirectory temporary_;
    const fs::path& config_home_ = temporary_.path();
    std::shared_ptr<shell::detail::AppCore> core_;
};

TEST_F(WindowPluginsTest, TheSavedStateIsRestoredWhenTheWindowIsCreated) {
    // Width, height, x and y come first. Of the flags only the second is set, and the window is
    // expected to be shown without decorations.
    ASSERT_TRUE(shell::window_state::write_file(state_file(), {{"main", WindowState{640, 480, 30, 40, false, true,
                                                                                    false, false}}})
                    .ok());
    auto plugin = set_up_window_state();
    plugin.window_created(window());
    EXPECT_TRUE(window().is_visible());
    EXPECT_FALSE(gtk_window_get_decorated(window().native()));
    // Move and resize are requests to the display, so size and position are awaited while the two
    // flags can be read at once.
    EXPECT_TRUE(settle([&] { return size() == std::pair{640, 480} && position() == std::pair{30, 40}; }))
        << size().first << "x" << size().second << " at " << position().first << "," << position().second;
}

TEST_F(WindowPluginsTest, AWindowSavedHiddenOrOffEveryMonitorStartsAsConfigured) {
    // The point 20000,20000 lies far outside the test display of 1280 by 800. The saved size is
    // still used; the position is dropped.
    ASSERT_TRUE(shell::window_state::write_file(state_file(), {{"main", WindowState{640, 480, 20000, 20000, false,
                                                                                    false, true, false}}})
                    .ok());
    auto plugin = set_up_window_state();
    plugin.window_created(window());
    EXPECT_FALSE(window().is_visible());
    // The window was saved hidden and stays so after creation. It is shown here so that its real
    // size and position can be read.
    window().show();
    EXPECT_TRUE(settle([&] { return size() == std::pair{640, 480}; }));
    EXPECT_NE(position(), (std::pair{20000, 20000}));
}

TEST_F(WindowPluginsTest, TheStateAtExitIsWritten) {
    auto plugin = set_up_window_state();
    plugin.window_created(window());
    window().show();
    gtk_window_move(window().native(), 70, 80);
    gtk_window_resize(window().native(), 500, 400);
    // Waits for the new geometry to arrive before the window is hidden, since these are the
    // numbers expected in the file.
    ASSERT_TRUE(settle([&] { return size() == std::pair{500, 400} && position() == std::pair{70, 80}; }));
    gtk_window_set_decorated(window().native(), FALSE);
    window().hide();

    // The exit hook writes the file. The size and position saved are those from before the window
    // was hidden.
    plugin.exit(shell::AppHandle{core_});
    const auto saved = shell::window_state::read_file(state_file());
    ASSERT_EQ(saved.count("main"), 1u);
    EXPECT_EQ(saved.at("main"), (WindowState{500, 400, 70, 80, false, false, false, false}));
}

std::vector<shell::Plugin> core_plugins() { return shell::core_plugins(std::make_shared<shell::ResourceTable>()); }

shell::Plugin& core_plugin(std::vector<shell::Plugin>& plugins, const std::string& name) {
    // The name must be one of the list's. The reference points into the vector, so callers keep
    // that vector alive while they use it.
    return *std::find_if(plugins.begin(), plugins.end(), [&](const shell::Plugin& p) { return p.name == name; });
}

TEST_F(WindowPluginsTest, WindowCommandsActOnTheCallersWindowOrTheNamedOne) {
    auto plugins = core_plugins();
    auto& commands = core_plugin(plugins, "window");
    // Without a `label` the command acts on the caller's window, which has not been shown yet.
    EXPECT_EQ(call(commands, "is_visible", json::object(), core_), resolved(false));
    for (const char* command : {"show", "unminimize", "set_focus"}) {
        EXPECT_EQ(call(commands, command, json::object(), core_), resolved(nullptr)) << command;
    }
    EXPECT_EQ(call(commands, "is_visible", {{"label", "main"}}, core_), resolved(true));
    EXPECT_EQ(call(commands, "title", json::object(), core_), resolved("OXEL"));
    EXPECT_EQ(call(commands, "get_all_windows", json::object(), core_), resolved(json::array({"main"})));
    EXPECT_EQ(call(commands, "is_decorated", json::object(), core_), resolved(true));
    EXPECT_EQ(call(commands, "is_maximizable", json::object(), core_), resolved(true));
    EXPECT_EQ(call(commands, "is_closable", json::object(), core_), resolved(false));  // the test's configuration
    EXPECT_EQ(call(commands, "scale_factor", json::object(), core_), resolved(1));
    // The size is awaited first because inner_size answers with what the window has at that
    // moment.
    EXPECT_TRUE(settle([&] { return size() == std::pair{300, 200}; }));
    EXPECT_EQ(call(commands, "inner_size", json::object(), core_), resolved({{"width", 300}, {"height", 200}}));
    // An unknown label is reported by name, while one of the wrong type is refused as a bad
    // argument.
    EXPECT_EQ(call(commands, "is_visible", {{"label", "other"}}, core_).error, "window not found: other");
    EXPECT_NE(call(commands, "is_visible", {{"label", 3}}, core_).error.find("`label`"), std::string::npos);

    const auto monitors = call(commands, "available_monitors", json::object(), core_);
    // The numbers below depend on the test's display having a single monitor of 1280 by 800.
    ASSERT_TRUE(monitors.value && monitors.value->size() == 1) << monitors.error;
    EXPECT_EQ(monitors.value->at(0).at("size"), (json{{"width", 1280}, {"height", 800}}));
    EXPECT_EQ(call(commands, "monitor_from_point", {{"x", 10}, {"y", 10}}, core_).value, monitors.value->at(0));
    // At x = -10 the point is left of the monitor. The answer is null and not the nearest monitor.
    EXPECT_EQ(call(commands, "monitor_from_point", {{"x", -10}, {"y", 10}}, core_), resolved(nullptr));
}

TEST_F(WindowPluginsTest, AttentionIsAskedForAndWithdrawn) {
    auto plugins = core_plugins();
    auto& commands = core_plugin(plugins, "window");
    EXPECT_EQ(call(commands, "request_user_attention", {{"value", 2}}, core_), resolved(nullptr));
    // The request shows as GTK's urgency hint, which a null value takes back. The value 2 is
    // accepted, while 3 is refused as an argument.
    EXPECT_TRUE(gtk_window_get_urgency_hint(window().native()));
    EXPECT_EQ(call(commands, "request_user_attention", {{"value", nullptr}}, core_), resolved(nullptr));
    EXPECT_FALSE(gtk_window_get_urgency_hint(window().native()));
    EXPECT_NE(call(commands, "request_user_attention", {{"value", 3}}, core_).error.find("`value`"), std::string::npos);
}

TEST_F(WindowPluginsTest, WebviewCommandsDescribeTheWindowsView) {
    auto plugins = core_plugins();
    auto& commands = core_plugin(plugins, "webview");
    // A window has one view, which goes by the window's own label.
    EXPECT_EQ(call(commands, "get_all_webviews", json::object(), core_),
              resolved(json::array({{{"label", "main"}, {"windowLabel", "main"}}})));
    window().show();
    // The view gets its size from the window's layout, so the window has to be shown and settled
    // before it is measured.
    ASSERT_TRUE(settle([&] { return size() == std::pair{300, 200}; }));
    const auto view = call(commands, "webview_size", json::object(), core_);
    ASSERT_TRUE(view.value) << view.error;
    EXPECT_EQ(view.value->at("width"), 300);
    EXPECT_EQ(call(commands, "internal_toggle_devtools", json::object(), core_), resolved(nullptr));
}

}  // namespace
