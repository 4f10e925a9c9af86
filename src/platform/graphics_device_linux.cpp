/*
 * Looks for a render node by entry name alone, opening no device.
 */
#include "platform/graphics_device.hpp"

#include <system_error>

namespace platform {

bool has_gpu_render_node(const std::filesystem::path& dri_directory) {
    std::error_code error;
    // A missing or unreadable directory sets error, so the answer is false.
    for (std::filesystem::directory_iterator entry(dri_directory, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace platform
