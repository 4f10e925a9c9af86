/*
 * Draws the icon from geometry instead of a stored picture. render_app_icon visits the pixels row
 * by row, shade_pixel samples each at sixteen points, and colour_at decides which shape a point
 * falls in. Because the shapes use unit coordinates, the same artwork serves every size.
 */
#include "context/app_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace app_context {
namespace {

struct Colour {
    double red, green, blue, alpha;
};

constexpr Colour transparent{0, 0, 0, 0};
constexpr Colour purple{90, 24, 128, 255};
constexpr Colour white{255, 255, 255, 255};
constexpr Colour eye_dark{34, 24, 46, 255};

// The artwork in unit coordinates (0..1 on both axes, y downwards).
constexpr double corner_radius = 0.22;
constexpr double face_x = 0.5, face_y = 0.52, face_radius = 0.33;
constexpr double eye_y = 0.46, eye_dx = 0.12, eye_radius = 0.06;

bool in_circle(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// At (0.02, 0.5) dx is 0.48 - 0.28 = 0.20 and dy is 0, so 0.04 <= 0.0484 and the point is inside.
// At (0.02, 0.02) both are 0.20, and 0.08 puts the point outside the rounded corner.
bool in_rounded_square(double x, double y) {
    // Distance from the point to the square shrunk by the corner radius.
    const double dx = std::max(std::abs(x - 0.5) - (0.5 - corner_radius), 0.0);
    const double dy = std::max(std::abs(y - 0.5) - (0.5 - corner_radius), 0.0);
    return dx * dx + dy * dy <= corner_radius * corner_radius;
}

Colour colour_at(double x, double y) {
    if (!in_rounded_square(x, y)) return transparent;
    // Tested from the top layer down: the eyes lie within the face, so testing the face first
    // would hide them.
    if (in_circle(x, y, face_x - eye_dx, eye_y, eye_radius) || in_circle(x, y, face_x + eye_dx, eye_y, eye_radius)) {
        return eye_dark;
    }
    if (in_circle(x, y, face_x, face_y, face_radius)) return white;
    return purple;
}

constexpr int samples_per_axis = 4;

// Averages a grid of samples inside the pixel, in premultiplied alpha, for
// smooth edges.
std::array<std::uint8_t, 4> shade_pixel(std::uint32_t px, std::uint32_t py, std::uint32_t size) {
    Colour sum{0, 0, 0, 0};
    for (int sy = 0; sy < samples_per_axis; ++sy) {
        for (int sx = 0; sx < samples_per_axis; ++sx) {
            // The 0.5 puts each sample in the middle of its sub-cell; at size 32 the first lies at
            // 0.125 / 32.
            const double x = (px + (sx + 0.5) / samples_per_axis) / size;
            const double y = (py + (sy + 0.5) / samples_per_axis) / size;
            const Colour c = colour_at(x, y);
            const double a = c.alpha / 255.0;
            // Colours are weighted by alpha, so transparent samples do not darken the edges.
            sum = {sum.red + c.red * a, sum.green + c.green * a, sum.blue + c.blue * a, sum.alpha + c.alpha};
        }
    }
    constexpr double count = samples_per_axis * samples_per_axis;
    const double alpha = sum.alpha / count;
    // A fully transparent pixel returns early, as the next step divides by alpha.
    if (alpha == 0) return {0, 0, 0, 0};
    // Undoes the weighting and the sum in one factor. With 8 of 16 samples purple, red sums to 720
    // and alpha is 127.5, so the factor is 0.125 and red comes back as 90.
    const double unpremultiply = 255.0 / alpha / count;
    auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {channel(sum.red * unpremultiply), channel(sum.green * unpremultiply), channel(sum.blue * unpremultiply),
            channel(alpha)};
}

}  // namespace

base::RgbaImage render_app_icon(std::uint32_t size) {
    base::RgbaImage image{.width = size, .height = size, .pixels = {}};
    // The first factor is widened so that the product is computed in std::size_t. Size 0 gives an
    // empty image, and no pixel is shaded.
    image.pixels.reserve(std::size_t{size} * size * 4);
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            const auto rgba = shade_pixel(x, y, size);
            image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
        }
    }
    return image;
}

base::RgbaImage default_window_icon() { return render_app_icon(32); }

}  // namespace app_context
