/*
 * Assembles the tray icon's menu, picture and callbacks and hands them to the tray in one call.
 * What the user does with the icon comes back through the callbacks, which pass it with the
 * application handle to the handlers of the window rules.
 */
#include "lib/tray_icon.hpp"

#include "context/app_context.hpp"
#include "lib/window_rules.hpp"

namespace app_lib {

namespace {

bool is_whole_image(const base::RgbaImage& image) {
    // The width becomes std::size_t first, so the product is not computed in a narrower type; 2 by
    // 3 pixels need 24 bytes.
    return image.width > 0 && image.height > 0 && image.pixels.size() == std::size_t{image.width} * image.height * 4;
}

}  // namespace

platform::Menu tray_menu() {
    // handle_tray_menu_event compares these ids, so both places must change together.
    return platform::Menu{{
        platform::MenuItem{.id = "show", .text = "Abrir Oxel", .enabled = true},
        platform::MenuItem{.id = "quit", .text = "Sair", .enabled = true},
    }};
}

std::optional<base::RgbaImage> tray_picture(base::RgbaImage built_in,
                                                   const base::RgbaImage& default_window_icon) {
    if (is_whole_image(built_in)) return built_in;
    if (is_whole_image(default_window_icon)) return default_window_icon;
    return std::nullopt;
}

base::Status create_tray_icon(const shell::AppHandle& app, platform::Tray& tray) {
    // The callbacks capture the handle by copy, because `app` is only a reference to the caller's.
    return tray.create_icon(platform::TrayIconOptions{
                 .id = tray_icon_id,
                 .menu = tray_menu(),
                 .menu_on_left_click = false,
                 .tooltip = tray_tooltip,
                 .icon = tray_picture(app_context::render_app_icon(tray_picture_size),
                                      app.context().default_window_icon),
                 .on_menu_event = [app](const platform::MenuEvent& event) { handle_tray_menu_event(app, event); },
                 .on_tray_icon_event = [app](platform::TrayIcon&, const platform::TrayIconEvent& event) {
                     handle_tray_icon_event(app, event);
                 },
             });
}

}  // namespace app_lib
