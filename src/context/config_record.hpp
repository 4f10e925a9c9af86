#pragma once
// The build-time configuration record: identity, the window list, security,
// build and packaging settings, and the settings handed to each plug-in.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/semver.hpp"
#include "context/url.hpp"

namespace app_context {

struct Identity {
    std::string product_name;
    SemVer version;
    std::string identifier;  // reverse-domain bundle identifier
    std::optional<std::string> schema;
    std::optional<std::string> main_binary_name;
};

enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class Theme { Light, Dark };
enum class ScrollBarStyle { Default };

struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One window; sizes and positions are logical pixels. Unset values leave the
// choice to the platform.
struct WindowConfig {
    std::string label;
    bool create{};
    std::string url;  // a page of the asset table, relative to its root
    std::string title;
    double width{};
    double height{};
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> min_width;
    std::optional<double> min_height;
    std::optional<double> max_width;
    std::optional<double> max_height;
    bool center{};
    bool resizable{};
    bool maximizable{};
    bool minimizable{};
    bool closable{};
    bool focus{};
    bool focusable{};
    bool visible{};
    bool decorations{};
    bool shadow{};
    bool transparent{};
    bool fullscreen{};
    bool maximized{};
    bool always_on_top{};
    bool always_on_bottom{};
    bool visible_on_all_workspaces{};
    bool content_protected{};
    bool skip_taskbar{};
    TitleBarStyle title_bar_style{};
    bool hidden_title{};
    Rgba background_color{};
    bool drag_drop_enabled{};
    std::optional<Theme> theme;    // unset: follow the system appearance
    std::optional<bool> devtools;  // unset: the build's default
    bool zoom_hotkeys_enabled{};
    bool use_https_scheme{};
    bool incognito{};
    bool allow_link_preview{};
    bool general_autofill_enabled{};
    bool javascript_disabled{};
    ScrollBarStyle scroll_bar_style{};
    std::optional<std::string> user_agent;
    std::optional<std::string> proxy_url;
    std::optional<std::filesystem::path> data_directory;
};

// How the page reaches the shell.
enum class BridgePattern {
    Direct,  // the page talks to the shell directly, with no isolation frame
};

struct AssetProtocol {
    bool enabled{};
    std::vector<std::string> scope;  // path globs the scheme may serve
};

struct SecurityConfig {
    std::optional<std::string> content_security_policy;
    std::optional<std::string> dev_content_security_policy;
    bool freeze_prototype{};
    AssetProtocol asset_protocol;
    BridgePattern pattern{};
    std::vector<std::string> capabilities;                     // empty: every defined capability applies
    std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
};

struct AppConfig {
    std::vector<WindowConfig> windows;
    SecurityConfig security;
    std::optional<std::filesystem::path> tray_icon;  // none: the tray is made at run time
    bool macos_private_api{};
    bool with_global_script_object{};
};

struct BuildConfig {
    std::filesystem::path frontend_dist;
    Url dev_url;
    std::optional<std::string> before_dev_command;
    std::optional<std::string> before_build_command;
};

struct PackagingConfig {
    std::vector<std::string> icons;  // relative to config/
};

// Plug-in name -> the value handed to that plug-in at set-up.
using PluginSettings = std::map<std::string, nlohmann::json, std::less<>>;

struct ConfigRecord {
    Identity identity;
    AppConfig app;
    BuildConfig build;
    PackagingConfig packaging;
    PluginSettings plugins;
};

inline constexpr std::string_view main_window_label = "main";

// Throws std::invalid_argument when a constant fails to parse (a build defect).
ConfigRecord make_config_record();

PluginSettings make_plugin_settings();

}  // namespace app_context
