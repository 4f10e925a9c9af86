/*
 * Makes images for the page and hands them out as ids in a shared resource table. The three
 * creating commands take raw pixels, encoded bytes or a file; the last two go through decode_image
 * and answer_image, while raw pixels are only measured against their stated size. Later commands
 * look the image up by its "rid", until the close command of the second plug-in drops that id. Bad
 * input ends in a failed command before anything is added to the table.
 */
#include "shell/plugins/image_plugin.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/glib_ptr.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"

namespace shell {

// Feeds the bytes to a GdkPixbuf loader, which detects the format itself, then copies the picture
// into a tightly packed buffer of width × height × 4 bytes.
std::optional<base::RgbaImage> decode_image(const std::vector<std::uint8_t>& encoded) {
    base::GObjectPtr<GdkPixbufLoader> loader{gdk_pixbuf_loader_new()};
    const bool written = gdk_pixbuf_loader_write(loader.get(), encoded.data(), encoded.size(), nullptr) != FALSE;
    // Closed even after a failed write, because a loader must be closed before its last reference
    // goes. Closing also reports data that ended too early.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr) != FALSE;
    // The loader owns this pixbuf, so it is not released here and is valid only while `loader`
    // lives.
    GdkPixbuf* decoded = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (decoded == nullptr || gdk_pixbuf_get_bits_per_sample(decoded) != 8) return std::nullopt;
    const auto width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(decoded));
    const auto height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(decoded));
    // The product is taken in 64 bits: 65536 × 65536 would wrap to 0 in 32 bits and pass.
    if (std::uint64_t{width} * height > max_image_pixels) return std::nullopt;
    // Returns a new pixbuf that this function owns. Pictures without alpha become opaque; FALSE
    // means that no colour is made transparent.
    base::GObjectPtr<GdkPixbuf> rgba{gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0)};
    if (!rgba) return std::nullopt;
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(rgba.get()));
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
    base::RgbaImage image{width, height, {}};
    image.pixels.reserve(std::size_t{width} * height * 4);
    for (std::uint32_t row = 0; row < height; ++row) {
        // Rows start `stride` bytes apart, which may be more than width × 4, so they are copied
        // one by one to leave the padding out.
        const guint8* start = pixels + row * stride;
        image.pixels.insert(image.pixels.end(), start, start + std::size_t{width} * 4);
    }
    return image;
}

namespace {

using nlohmann::json;

// Resource ids are whole numbers that a JavaScript number holds exactly.
constexpr std::int64_t max_resource_id = std::int64_t{1} << 53;

// Reads "rid" for the commands that work on an existing resource, refusing values outside 0 to
// 2^53.
ResourceId resource_id(const CommandCall& call) {
    return static_cast<ResourceId>(PluginArgs{call}.integer("rid", 0, max_resource_id));
}

// Turns a JSON array of numbers into bytes. The count is checked before memory is reserved, so an
// oversized list costs no second buffer.
std::vector<std::uint8_t> byte_list(const CommandCall& call, std::string_view key, std::uint64_t max_bytes) {
    const auto& list = PluginArgs{call}.array(key);
    if (list.size() > max_bytes) PluginArgs{call}.fail(key, "too many bytes");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(list.size());
    for (const auto& item : list) {
        // The type test comes first, since get would throw its own error on a string. 255 passes;
        // -1, 256 and 3.0 are refused.
        if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255) {
            PluginArgs{call}.fail(key, "expected a list of bytes (integers from 0 to 255)");
        }
        bytes.push_back(static_cast<std::uint8_t>(item.get<std::int64_t>()));
    }
    return bytes;
}

// Shared end of the two decoding commands: no image becomes a failure, and an image moves into the
// table, whose new id is the answer.
json answer_image(const std::shared_ptr<ResourceTable>& resources, std::optional<base::RgbaImage> image) {
    if (!image) throw CommandFailure("not an image in a known format, or one larger than 4096 by 4096 pixels");
    return resources->add(std::make_shared<ImageResource>(std::move(*image)));
}

json new_image(const std::shared_ptr<ResourceTable>& resources, CommandCall& call) {
    const auto width = static_cast<std::uint32_t>(PluginArgs{call}.integer("width", 1, max_image_pixels));
    const auto height = static_cast<std::uint32_t>(PluginArgs{call}.integer("height", 1, max_image_pixels));
    // Each side alone may be as large as the whole pixel limit, so 16777216 × 1 is accepted and
    // 4097 × 4096 is refused here.
    if (std::uint64_t{width} * height > max_image_pixels) {
        PluginArgs{call}.fail("height", "the image is larger than 4096 by 4096 pixels");
    }
    auto pixels = byte_list(call, "rgba", max_image_pixels * 4);
    // Readers of the image rely on this match; a 2 × 3 image needs exactly 24 bytes.
    if (pixels.size() != std::size_t{width} * height * 4) {
        PluginArgs{call}.fail("rgba", "expected width × height × 4 bytes");
    }
    return resources->add(std::make_shared<ImageResource>(base::RgbaImage{width, height, std::move(pixels)}));
}

// Checks kind and size before opening, so that a directory, a pipe or a huge file is refused
// without being read.
std::vector<std::uint8_t> read_image_file(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (path.find('\0') != std::string::npos || error || !std::filesystem::is_regular_file(status)) {
        throw CommandFailure("not a file: " + path);
    }
    // On an error file_size returns the largest possible value, so either half of the test refuses
    // the file.
    if (std::filesystem::file_size(path, error) > max_encoded_image_bytes || error) {
        throw CommandFailure("the file is too large for an image: " + path);
    }
    std::ifstream input(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    // A failed open sets the fail bit without the end-of-file bit, and is reported here.
    if (!input.eof() && input.fail()) throw CommandFailure("cannot read " + path);
    return bytes;
}

// The lookup is by type as well as id, so the id of another kind of resource fails like an unknown
// one.
std::shared_ptr<ImageResource> existing_image(const std::shared_ptr<ResourceTable>& resources, const CommandCall& call) {
    const auto id = resource_id(call);
    auto image = resources->get<ImageResource>(id);
    if (!image) throw CommandFailure("no image with the resource id " + std::to_string(id));
    return image;
}

}  // namespace

Plugin image_plugin(std::shared_ptr<ResourceTable> resources) {
    Plugin plugin;
    plugin.name = "image";
    plugin.commands = {
        {"new", [resources](CommandCall& c, const CommandArgs&) { return new_image(resources, c); }},
        {"from_bytes",
         [resources](CommandCall& c, const CommandArgs&) {
             return answer_image(resources, decode_image(byte_list(c, "bytes", max_encoded_image_bytes)));
         }},
        {"from_path",
         [resources](CommandCall&, const CommandArgs& a) {
             return answer_image(resources, decode_image(read_image_file(a.string("path"))));
         }},
        {"rgba", [resources](CommandCall& c, const CommandArgs&) -> json { return existing_image(resources, c)->image.pixels; }},
        {"size",
         [resources](CommandCall& c, const CommandArgs&) -> json {
             // Holding the shared pointer keeps the image alive for both reads, even if its id is
             // closed meanwhile.
             const auto resource = existing_image(resources, c);
             return {{"width", resource->image.width}, {"height", resource->image.height}};
         }},
    };
    return plugin;
}

// Closing needs no type, only the id; success answers null.
Plugin resources_plugin(std::shared_ptr<ResourceTable> resources) {
    Plugin plugin;
    plugin.name = "resources";
    plugin.commands = {
        {"close",
         [resources](CommandCall& c, const CommandArgs&) -> json {
             const auto id = resource_id(c);
             if (!resources->close(id)) throw CommandFailure("no resource with the id " + std::to_string(id));
             return nullptr;
         }},
    };
    return plugin;
}

}  // namespace shell
