#include "lib/tray_icon.hpp"

#include "context/app_context.hpp"
#include "lib/window_rules.hpp"

namespace app_lib {

namespace {

bool is_whole_image(const app_context::RgbaImage& image) {
    return image.width > 0 && image.height > 0 && image.pixels.size() == std::size_t{image.width} * image.height * 4;
}

}  // namespace

shell::Menu tray_menu() {
    return shell::Menu{{
        shell::MenuItem{.id = "show", .text = "Abrir Oxel", .enabled = true},
        shell::MenuItem{.id = "quit", .text = "Sair", .enabled = true},
    }};
}

std::optional<app_context::RgbaImage> tray_picture(app_context::RgbaImage built_in,
                                                   const app_context::RgbaImage& default_window_icon) {
    if (is_whole_image(built_in)) return built_in;
    if (is_whole_image(default_window_icon)) return default_window_icon;
    return std::nullopt;
}

shell::Status create_tray_icon(const shell::AppHandle& app, shell::Tray& tray) {
    return tray.create_icon(
        app, shell::TrayIconOptions{
                 .id = tray_icon_id,
                 .menu = tray_menu(),
                 .menu_on_left_click = false,
                 .tooltip = tray_tooltip,
                 .icon = tray_picture(app_context::render_app_icon(tray_picture_size),
                                      app.context().default_window_icon),
                 .on_menu_event = handle_tray_menu_event,
                 .on_tray_icon_event = handle_tray_icon_event,
             });
}

}  // namespace app_lib
