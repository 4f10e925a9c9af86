#pragma once
// A picture as 8-bit RGBA, straight alpha, rows top to bottom, 4 bytes per pixel.

#include <cstdint>
#include <vector>

namespace base {

struct RgbaImage {
    std::uint32_t width{};
    std::uint32_t height{};
    std::vector<std::uint8_t> pixels;
};

}  // namespace base
