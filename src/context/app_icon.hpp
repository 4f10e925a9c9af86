#pragma once
// The application's icon artwork: a purple rounded square with a white round
// face and two dark eyes, drawn at any size.

#include <cstdint>
#include <vector>

namespace app_context {

// 8-bit RGBA, straight alpha, rows top to bottom, 4 bytes per pixel.
struct RgbaImage {
    std::uint32_t width{};
    std::uint32_t height{};
    std::vector<std::uint8_t> pixels;
};

RgbaImage render_app_icon(std::uint32_t size);

// The artwork at 32 by 32, for windows without an icon of their own.
RgbaImage default_window_icon();

}  // namespace app_context
