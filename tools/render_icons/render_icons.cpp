// Writes the application icon's PNG files for packaging:
//   render_icons <output directory>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "context/app_icon.hpp"

namespace {

struct IconFile {
    const char* name;
    std::uint32_t size;
};

// The @2x name stands for double pixel density, so that file is drawn at 256 pixels, twice 128.
constexpr IconFile icon_files[] = {
    {"32x32.png", 32},
    {"128x128.png", 128},
    {"128x128@2x.png", 256},
};

bool write_png(const std::filesystem::path& path, const base::RgbaImage& image) {
    png_image png{};
    // libpng rejects the structure unless the version is set; the braces above zero the remaining
    // fields.
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    // The stride of 0 lets libpng work out the row length from the width, so the pixels must be
    // tightly packed, four bytes each.
    return png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    // A directory that already exists is not an error.
    std::filesystem::create_directories(directory);
    for (const auto& file : icon_files) {
        const auto path = directory / file.name;
        if (!write_png(path, app_context::render_app_icon(file.size))) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", path.c_str());
            // Stops at the first failure and leaves the files already written in place.
            return 1;
        }
    }
    return 0;
}
