#pragma once
// The program's tray icon: the two-item menu, the tooltip, the picture and the handlers.

#include <cstdint>
#include <optional>

#include "context/app_icon.hpp"
#include "platform/tray.hpp"
#include "shell/engine/app_handle.hpp"

namespace app_lib {

inline constexpr const char* tray_icon_id = "main";
inline constexpr const char* tray_tooltip = "Oxel";
inline constexpr std::uint32_t tray_picture_size = 512;

// "show" "Abrir Oxel", then "quit" "Sair"; both enabled.
platform::Menu tray_menu();

// The built-in picture when it is a whole RGBA image, else the default window icon when it is
// one, else none.
std::optional<base::RgbaImage> tray_picture(base::RgbaImage built_in,
                                                   const base::RgbaImage& default_window_icon);

// Creates the icon; the menu opens on a right click only. A failure of the tray is returned.
base::Status create_tray_icon(const shell::AppHandle& app, platform::Tray& tray);

}  // namespace app_lib
