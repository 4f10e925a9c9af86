/*
 * Assembles the configuration record from constants: small builders each fill one part, and
 * make_config_record moves the parts together. The version and the development address are parsed
 * from text on the way, so a malformed constant surfaces as an exception from make_config_record.
 * make_plugin_settings sits outside the unnamed namespace because the opener check calls it too,
 * which gives that check the same pattern the plug-in is handed.
 */
#include "context/config_record.hpp"

#include <string_view>

#include "settings.hpp"

namespace app_context {
namespace {

Identity make_identity() {
    return Identity{
        .product_name = "Oxel",
        .version = parse_semver(settings::product_version),
        .identifier = std::string(settings::bundle_identifier),
        .schema = std::nullopt,
        .main_binary_name = std::nullopt,
    };
}

// Fields not assigned here keep their header defaults: position, size limits, theme, devtools,
// user agent, proxy and data directory stay unset, and flags such as always_on_top stay false.
WindowConfig make_main_window() {
    WindowConfig window;
    // The command grants name the window `main`, so a new label has to be matched there or the
    // page's calls find no rule.
    window.label = std::string(main_window_label);
    window.create = true;
    window.url = "index.html";
    window.title = "OXEL";
    window.width = 1080;
    window.height = 720;
    window.center = false;
    window.resizable = true;
    window.maximizable = true;
    window.minimizable = true;
    window.closable = true;
    window.focus = true;
    window.focusable = true;
    window.visible = true;
    window.decorations = true;
    window.shadow = true;
    window.transparent = false;
    window.fullscreen = false;
    window.maximized = false;
    window.title_bar_style = TitleBarStyle::Transparent;
    window.hidden_title = true;
    // Alpha 255 is fully opaque, in keeping with transparent = false above.
    window.background_color = Rgba{.red = 90, .green = 24, .blue = 128, .alpha = 255};
    window.drag_drop_enabled = false;
    window.zoom_hotkeys_enabled = false;
    window.use_https_scheme = false;
    window.incognito = false;
    window.allow_link_preview = true;
    window.general_autofill_enabled = true;
    window.scroll_bar_style = ScrollBarStyle::Default;
    return window;
}

// Both content security policies stay unset, and the capability list stays empty, which means that
// every defined capability applies.
SecurityConfig make_security() {
    SecurityConfig security;
    security.freeze_prototype = false;
    security.asset_protocol = AssetProtocol{.enabled = false, .scope = {}};
    security.pattern = BridgePattern::Direct;
    return security;
}

AppConfig make_app_config() {
    AppConfig app;
    app.windows = {make_main_window()};
    app.security = make_security();
    app.macos_private_api = true;
    app.with_global_script_object = false;
    return app;
}

BuildConfig make_build_config() {
    return BuildConfig{
        .frontend_dist = "../dist",
        .dev_url = parse_url("http://localhost:5174/"),
        .before_dev_command = std::nullopt,
        .before_build_command = std::nullopt,
    };
}

PackagingConfig make_packaging() {
    return PackagingConfig{
        .icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"}};
}

// Targets the system opener may open: mail and phone links, web addresses,
// absolute paths and drive-letter paths.
constexpr std::string_view opener_open_pattern = R"(((mailto:\w+)|(tel:\w+)|(https?://\w+)|(/)|([a-zA-Z]:[\\/])).+)";

}  // namespace

PluginSettings make_plugin_settings() {
    using nlohmann::json;
    // The double-brace placeholders are plain text to this code and are passed on unexpanded. The
    // path starts with its own slash, so the server setting should not end in one.
    const std::string endpoint =
        std::string(settings::update_server) + "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}";
    PluginSettings plugins;
    // json::array keeps a single scheme a list; a bare brace list with one value can collapse into
    // that value on some compilers.
    plugins["deep-link"] = json{{"desktop", json{{"schemes", json::array({"oxel"})}}}};
    // opener_pattern looks up exactly these two keys with at() and reads a string, so renaming
    // either makes it throw. The pattern's closing .+ needs one more character after the prefix:
    // "/" alone is refused and "/a" accepted.
    plugins["shell"] = json{{"open", opener_open_pattern}};
    plugins["updater"] = json{
        {"endpoints", json::array({endpoint})},
        {"pubkey", settings::update_pubkey},
        {"windows", json{{"installMode", "passive"}}},
    };
    return plugins;
}

ConfigRecord make_config_record() {
    Identity identity = make_identity();
    AppConfig app = make_app_config();
    BuildConfig build = make_build_config();
    PackagingConfig packaging = make_packaging();
    return ConfigRecord{
        .identity = std::move(identity),
        .app = std::move(app),
        .build = std::move(build),
        .packaging = std::move(packaging),
        .plugins = make_plugin_settings(),
    };
}

}  // namespace app_context
