#pragma once
// The core "image" and "resources" plug-ins: the page makes images (from RGBA pixels, encoded
// bytes or a file) that the shell keeps in the resource table until "plugin:resources|close",
// which closes every kind of resource.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "context/app_icon.hpp"
#include "shell/engine/plugin.hpp"
#include "shell/engine/resource_table.hpp"

namespace shell {

// Larger images and inputs are refused.
inline constexpr std::uint64_t max_image_pixels = 4096 * 4096;
inline constexpr std::uint64_t max_encoded_image_bytes = 64 << 20;

// An image the page holds by its resource id.
struct ImageResource final : Resource {
    explicit ImageResource(base::RgbaImage rgba) : image(std::move(rgba)) {}
    const base::RgbaImage image;
};

// Straight (not premultiplied) RGBA, rows top to bottom; nothing when the bytes are no image
// that the image loaders know, or a larger one than max_image_pixels.
std::optional<base::RgbaImage> decode_image(const std::vector<std::uint8_t>& encoded);

Plugin image_plugin(std::shared_ptr<ResourceTable> resources);
Plugin resources_plugin(std::shared_ptr<ResourceTable> resources);

}  // namespace shell
