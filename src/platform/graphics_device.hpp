#pragma once
// Whether the machine has a GPU to render with.

#include <filesystem>

namespace platform {

// A DRM render node ("renderD<N>") in `dri_directory`. Without one, OpenGL is drawn in software.
bool has_gpu_render_node(const std::filesystem::path& dri_directory = "/dev/dri");

}  // namespace platform
