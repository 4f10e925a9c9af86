/*
 * Maps a numbered base directory to a path, reading the environment and user-dirs.dirs anew on
 * each call, so nothing is cached. The switch in base_directory sends XDG base directories to
 * xdg_base, the user's media and document folders to user_directory, and the program's own folders
 * to the app path helpers. Both of the first two build their fallbacks on home().
 */
#include "shell/plugins/base_directories.hpp"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "base/logging.hpp"
#include "shell/engine/app_paths.hpp"

namespace shell {

namespace {

namespace fs = std::filesystem;

// Unset, empty and relative values all count as absent, so callers get an absolute path or their
// own fallback.
std::optional<fs::path> absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/') return std::nullopt;
    return fs::path(value);
}

// The root stands in for an unknown home, which keeps the paths built below it absolute.
fs::path home() { return absolute_variable("HOME").value_or("/"); }

fs::path xdg_base(const char* variable, const char* below_home) {
    return absolute_variable(variable).value_or(home() / below_home);
}

// A line of user-dirs.dirs: XDG_DOWNLOAD_DIR="$HOME/Downloads" or an absolute path in quotes.
std::optional<fs::path> user_dirs_value(const std::string& line, const std::string& key) {
    const std::string prefix = key + "=\"";
    // The size test rejects a line that ends at the opening quote: that quote would also pass as
    // the closing one, and the length computed below would wrap around.
    if (!line.starts_with(prefix) || line.size() < prefix.size() + 1 || line.back() != '"') return std::nullopt;
    const auto value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.starts_with("$HOME")) {
        const auto rest = value.substr(5);
        // "$HOME/Downloads" leaves "/Downloads" and is accepted, while "$HOMEWARD" leaves "WARD"
        // and is refused.
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        // relative_path drops the leading slash; joining an absolute "/Downloads" would replace
        // the home directory instead of extending it.
        return home() / fs::path(rest).relative_path();
    }
    if (value.starts_with('/')) return fs::path(value);
    return std::nullopt;
}

fs::path user_directory(const char* name, const char* usual) {
    std::ifstream dirs(xdg_base("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    const std::string key = std::string("XDG_") + name + "_DIR";
    // A file that cannot be opened yields no lines, so the loop ends at once and the usual name is
    // used.
    for (std::string line; std::getline(dirs, line);) {
        if (auto value = user_dirs_value(line, key)) return *value;
    }
    return home() / usual;
}

fs::path executable_directory() {
    std::error_code error;
    // Linux keeps a link to the running executable here; its target's parent is the directory
    // wanted.
    const auto executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("/") : executable.parent_path();
}

}  // namespace

std::optional<fs::path> base_directory(BaseDirectory directory, std::string_view identifier) {
    switch (directory) {
        case BaseDirectory::Audio: return user_directory("MUSIC", "Music");
        case BaseDirectory::Cache: return xdg_base("XDG_CACHE_HOME", ".cache");
        case BaseDirectory::Config: return xdg_base("XDG_CONFIG_HOME", ".config");
        case BaseDirectory::Data:
        case BaseDirectory::LocalData: return xdg_base("XDG_DATA_HOME", ".local/share");
        case BaseDirectory::Document: return user_directory("DOCUMENTS", "Documents");
        case BaseDirectory::Download: return user_directory("DOWNLOAD", "Downloads");
        case BaseDirectory::Picture: return user_directory("PICTURES", "Pictures");
        case BaseDirectory::Public: return user_directory("PUBLICSHARE", "Public");
        case BaseDirectory::Video: return user_directory("VIDEOS", "Videos");
        case BaseDirectory::Resource: return executable_directory();
        case BaseDirectory::Temp: return absolute_variable("TMPDIR").value_or("/tmp");
        case BaseDirectory::AppConfig: return app_config_dir(identifier);
        case BaseDirectory::AppData:
        case BaseDirectory::AppLocalData: return app_data_dir(identifier);
        case BaseDirectory::AppCache: return app_cache_dir(identifier);
        case BaseDirectory::AppLog:
            // default_log_file can throw when it finds no place for the log, which is reported as
            // no such directory.
            try {
                return base::logging::default_log_file(identifier).parent_path();
            } catch (const std::runtime_error&) {
                return std::nullopt;
            }
        case BaseDirectory::Desktop: return user_directory("DESKTOP", "Desktop");
        case BaseDirectory::Executable: return xdg_base("XDG_BIN_HOME", ".local/bin");
        case BaseDirectory::Font: return xdg_base("XDG_DATA_HOME", ".local/share") / "fonts";
        // Home is answered without the fallback to the root that home() applies, so an unset HOME
        // gives nothing.
        case BaseDirectory::Home: return absolute_variable("HOME");
        case BaseDirectory::Runtime: return absolute_variable("XDG_RUNTIME_DIR");
        case BaseDirectory::Template: return user_directory("TEMPLATES", "Templates");
    }
    return std::nullopt;
}

}  // namespace shell
