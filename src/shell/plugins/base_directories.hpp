#pragma once
// The base directories the page names by number ("plugin:path|resolve_directory"), found as
// the freedesktop base-directory and user-directory rules say, from the environment of the
// moment.

#include <filesystem>
#include <optional>
#include <string_view>

namespace shell {

enum class BaseDirectory {
    Audio = 1,
    Cache = 2,
    Config = 3,
    Data = 4,
    LocalData = 5,
    Document = 6,
    Download = 7,
    Picture = 8,
    Public = 9,
    Video = 10,
    Resource = 11,
    Temp = 12,
    AppConfig = 13,
    AppData = 14,
    AppLocalData = 15,
    AppCache = 16,
    AppLog = 17,
    Desktop = 18,
    Executable = 19,
    Font = 20,
    Home = 21,
    Runtime = 22,
    Template = 23,
};

inline constexpr int first_base_directory = 1;
inline constexpr int last_base_directory = 23;

// Nothing when this session has no such directory (no XDG_RUNTIME_DIR, for instance). User
// directories that user-dirs.dirs does not name are the usual ones below the home directory
// ("Downloads", "Documents", ...).
std::optional<std::filesystem::path> base_directory(BaseDirectory directory, std::string_view identifier);

}  // namespace shell
