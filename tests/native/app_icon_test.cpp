#include "context/app_icon.hpp"

#include <gtest/gtest.h>

#include <array>

namespace app_context {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel pixel_at(const base::RgbaImage& image, std::uint32_t x, std::uint32_t y) {
    const std::size_t at = (std::size_t{y} * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

bool is_eye(const Pixel& p) { return p[3] == 255 && p[0] < 70 && p[1] < 70 && p[2] < 70; }

TEST(AppIconTest, DefaultWindowIconIs32By32Rgba) {
    const base::RgbaImage icon = default_window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    EXPECT_EQ(icon.pixels.size(), 4096u);
}

TEST(AppIconTest, ArtworkAtEverySize) {
    for (const std::uint32_t size : {32u, 128u, 256u}) {
        SCOPED_TRACE(size);
        const base::RgbaImage icon = render_app_icon(size);
        ASSERT_EQ(icon.pixels.size(), std::size_t{size} * size * 4);
        const std::uint32_t last = size - 1;

        // Rounded corners: transparent.
        for (const auto& [x, y] : {std::pair{0u, 0u}, {last, 0u}, {0u, last}, {last, last}}) {
            EXPECT_EQ(pixel_at(icon, x, y)[3], 0) << x << ',' << y;
        }
        // The purple square behind the face, at the middle of the top edge.
        EXPECT_EQ(pixel_at(icon, size / 2, 1), (Pixel{90, 24, 128, 255}));
        // The face's centre is white.
        EXPECT_EQ(pixel_at(icon, size / 2, size / 2), (Pixel{255, 255, 255, 255}));

        // One dark eye in each half, above the centre, surrounded by the face.
        bool left_eye = false;
        bool right_eye = false;
        for (std::uint32_t y = 0; y < size / 2; ++y) {
            for (std::uint32_t x = 0; x < size; ++x) {
                if (!is_eye(pixel_at(icon, x, y))) continue;
                (x < size / 2 ? left_eye : right_eye) = true;
            }
        }
        EXPECT_TRUE(left_eye);
        EXPECT_TRUE(right_eye);
    }
}

}  // namespace
}  // namespace app_context
