/*
 * Pins the values of the built-in configuration record, so that a change to one of them must be
 * made here too. Each test reads a fresh record from `make_config_record` and none alters it, so
 * their order does not matter. Identity, the single window, security with build and packaging, and
 * the plug-ins' settings are checked in turn. Values shared with `settings` are compared with
 * those constants and, for two of them, also by length, because the comparison alone would follow
 * any change to the constant.
 */
#include "context/config_record.hpp"

#include <gtest/gtest.h>

#include "settings.hpp"

namespace app_context {
namespace {

class ConfigRecordTest : public ::testing::Test {
protected:
    ConfigRecord record = make_config_record();
};

TEST_F(ConfigRecordTest, Identity) {
    EXPECT_EQ(record.identity.product_name, "Oxel");
    // The version is compared as a whole, so a pre-release or build label would fail as much as a
    // wrong number.
    EXPECT_EQ(record.identity.version, (SemVer{.major = 1, .minor = 0, .patch = 50, .pre_release = {}, .build = {}}));
    EXPECT_EQ(record.identity.identifier, settings::bundle_identifier);
    EXPECT_EQ(record.identity.identifier.size(), 15u);
}

TEST_F(ConfigRecordTest, ExactlyOneWindowMain) {
    // The assertion must stop the test here, since `front` on an empty list is undefined.
    ASSERT_EQ(record.app.windows.size(), 1u);
    const WindowConfig& w = record.app.windows.front();
    EXPECT_EQ(w.label, "main");
    EXPECT_EQ(w.url, "index.html");
    EXPECT_EQ(w.title, "OXEL");
    EXPECT_EQ(w.width, 1080);
    EXPECT_EQ(w.height, 720);
    EXPECT_EQ(w.title_bar_style, TitleBarStyle::Transparent);
    EXPECT_EQ(w.background_color, (Rgba{.red = 90, .green = 24, .blue = 128, .alpha = 255}));
    EXPECT_FALSE(w.theme.has_value());
    EXPECT_FALSE(w.devtools.has_value());
    // One failure stands for the whole group: setting any one of these fails the line, and the
    // message does not say which value it was.
    EXPECT_FALSE(w.x || w.y || w.min_width || w.min_height || w.max_width || w.max_height);
    EXPECT_FALSE(w.user_agent || w.proxy_url || w.data_directory);

    // Each switch is listed with its configuration key, which the loop prints on failure. A new
    // switch needs a row here to be checked.
    const struct {
        const char* key;
        bool actual;
        bool expected;
    } switches[] = {
        {"create", w.create, true},
        {"center", w.center, false},
        {"resizable", w.resizable, true},
        {"maximizable", w.maximizable, true},
        {"minimizable", w.minimizable, true},
        {"closable", w.closable, true},
        {"focus", w.focus, true},
        {"focusable", w.focusable, true},
        {"visible", w.visible, true},
        {"decorations", w.decorations, true},
        {"shadow", w.shadow, true},
        {"transparent", w.transparent, false},
        {"fullscreen", w.fullscreen, false},
        {"maximized", w.maximized, false},
        {"hiddenTitle", w.hidden_title, true},
        {"dragDropEnabled", w.drag_drop_enabled, false},
        {"zoomHotkeysEnabled", w.zoom_hotkeys_enabled, false},
        {"useHttpsScheme", w.use_https_scheme, false},
        {"incognito", w.incognito, false},
        {"allowLinkPreview", w.allow_link_preview, true},
        {"generalAutofillEnabled", w.general_autofill_enabled, true},
        {"alwaysOnTop", w.always_on_top, false},
        {"alwaysOnBottom", w.always_on_bottom, false},
        {"visibleOnAllWorkspaces", w.visible_on_all_workspaces, false},
        {"contentProtected", w.content_protected, false},
        {"skipTaskbar", w.skip_taskbar, false},
        {"javascriptDisabled", w.javascript_disabled, false},
    };
    for (const auto& s : switches) EXPECT_EQ(s.actual, s.expected) << s.key;
}

TEST_F(ConfigRecordTest, SecurityBuildAndPackaging) {
    const SecurityConfig& security = record.app.security;
    EXPECT_FALSE(security.content_security_policy || security.dev_content_security_policy);
    EXPECT_FALSE(security.freeze_prototype);
    EXPECT_FALSE(security.asset_protocol.enabled);
    EXPECT_TRUE(security.asset_protocol.scope.empty());
    EXPECT_EQ(security.pattern, BridgePattern::Direct);
    EXPECT_TRUE(security.capabilities.empty());
    EXPECT_TRUE(security.headers.empty());
    EXPECT_FALSE(record.app.tray_icon);
    EXPECT_TRUE(record.app.macos_private_api);
    EXPECT_FALSE(record.app.with_global_script_object);

    EXPECT_EQ(record.build.frontend_dist, "../dist");
    // The address is held as text and as parts, and both are checked: port 5174 stands in the text
    // and again as a number, so they must change together.
    EXPECT_EQ(record.build.dev_url.text, "http://localhost:5174/");
    EXPECT_EQ(record.build.dev_url.scheme, "http");
    EXPECT_EQ(record.build.dev_url.host, "localhost");
    EXPECT_EQ(record.build.dev_url.port, 5174);
    EXPECT_EQ(record.build.dev_url.path, "/");

    EXPECT_EQ(record.packaging.icons,
              (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                        "icons/icon.icns", "icons/icon.ico"}));
}

TEST_F(ConfigRecordTest, PluginSettings) {
    ASSERT_EQ(record.plugins.size(), 3u);
    // Both sides are parsed JSON, so spacing and the order of keys do not matter, but an extra key
    // does.
    EXPECT_EQ(record.plugins.at("deep-link"), nlohmann::json::parse(R"({"desktop":{"schemes":["oxel"]}})"));

    const std::string open = record.plugins.at("shell").at("open").get<std::string>();
    // The closing `.+` asks for one more character after the prefix: `/a` fits and `/` alone does
    // not. `mailto:ab` fits because `\w+` can give back the `b`, while `mailto:a` has nothing left
    // to give.
    EXPECT_EQ(open, R"(((mailto:\w+)|(tel:\w+)|(https?://\w+)|(/)|([a-zA-Z]:[\\/])).+)");
    EXPECT_EQ(open.size(), 62u);
    // The pattern must be the plug-in's one setting; another key beside `open` fails here.
    EXPECT_EQ(record.plugins.at("shell").size(), 1u);

    const nlohmann::json& updater = record.plugins.at("updater");
    EXPECT_EQ(updater.size(), 3u);
    // The names in double braces are expected unreplaced: the record holds the template, not a
    // finished address.
    EXPECT_EQ(updater.at("endpoints"),
              nlohmann::json::array({std::string(settings::update_server) +
                                     "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}"}));
    EXPECT_EQ(updater.at("pubkey"), settings::update_pubkey);
    EXPECT_EQ(updater.at("pubkey").get<std::string>().size(), 152u);
    EXPECT_EQ(updater.at("windows"), nlohmann::json::parse(R"({"installMode":"passive"})"));
}

}  // namespace
}  // namespace app_context
