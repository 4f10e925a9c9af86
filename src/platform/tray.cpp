/*
 * Checks the options for a new tray icon, going through the menu items and then the picture, and
 * stops at the first problem with a failure that describes it.
 */
#include "platform/tray.hpp"

#include <set>

namespace platform {

base::Status check_tray_icon_options(const TrayIconOptions& options) {
    std::set<std::string> ids;
    for (const auto& item : options.menu.items) {
        if (item.id.empty()) return base::Status::failure("tray menu item \"" + item.text + "\" has no id");
        if (!ids.insert(item.id).second) return base::Status::failure("tray menu item id \"" + item.id + "\" is used twice");
    }
    if (options.icon) {
        const auto& image = *options.icon;
        // Starting with std::size_t widens the whole product; a 22 × 22 picture needs 1936 bytes.
        if (image.width == 0 || image.height == 0 ||
            image.pixels.size() != std::size_t{image.width} * image.height * 4) {
            return base::Status::failure("tray icon picture is not " + std::to_string(image.width) + "×" +
                                   std::to_string(image.height) + " RGBA pixels");
        }
    }
    return base::Status::success();
}

}  // namespace platform
