#pragma once
// The application's icon artwork: a purple rounded square with a white round
// face and two dark eyes, drawn at any size.

#include <cstdint>

#include "base/rgba_image.hpp"

namespace app_context {

base::RgbaImage render_app_icon(std::uint32_t size);

// The artwork at 32 by 32, for windows without an icon of their own.
base::RgbaImage default_window_icon();

}  // namespace app_context
