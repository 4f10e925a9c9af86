#pragma once
// The application's own directories, named from the bundle identifier (XDG base directories).

#include <filesystem>
#include <string_view>

namespace shell {

std::filesystem::path app_config_dir(std::string_view identifier);
std::filesystem::path app_data_dir(std::string_view identifier);
std::filesystem::path app_cache_dir(std::string_view identifier);

}  // namespace shell
