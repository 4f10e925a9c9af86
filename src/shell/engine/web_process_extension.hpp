#pragma once
// The web-process extension carried in the program (src/shell/web_process), written out where the
// web processes load it from.

#include <filesystem>

#include "base/status.hpp"

namespace shell {

// The module's directory below `cache_dir`, named by its checksum: every build has its own.
std::filesystem::path web_process_extension_dir(const std::filesystem::path& cache_dir);

// Puts the module in `directory` unless it is there already, and removes the directories of other
// builds beside it.
base::Status install_web_process_extension(const std::filesystem::path& directory);

}  // namespace shell
