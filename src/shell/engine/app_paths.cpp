/*
 * Builds the application's directories from the XDG variables, with defaults below the home
 * directory; nothing is created on disk.
 */
#include "shell/engine/app_paths.hpp"

#include <cstdlib>

namespace shell {

namespace {

std::filesystem::path base(const char* variable, const char* fallback_below_home) {
    const char* value = std::getenv(variable);
    // XDG requires absolute paths, so an unset, empty or relative value falls through to $HOME, or
    // to /tmp without one.
    if (value != nullptr && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/tmp") / fallback_below_home;
}

}  // namespace

std::filesystem::path app_config_dir(std::string_view identifier) {
    return base("XDG_CONFIG_HOME", ".config") / identifier;
}

std::filesystem::path app_data_dir(std::string_view identifier) {
    return base("XDG_DATA_HOME", ".local/share") / identifier;
}

std::filesystem::path app_cache_dir(std::string_view identifier) {
    return base("XDG_CACHE_HOME", ".cache") / identifier;
}

}  // namespace shell
