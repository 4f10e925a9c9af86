/*
 * Answers path commands by working on text. The functions in path_text treat "/" as the only
 * separator and report a missing part as an empty optional, which `present` turns into a failed
 * command. join and resolve end in normalize, while dirname, basename and extname work on text
 * trimmed of trailing slashes. Two commands use more than their arguments: resolve_directory needs
 * the session's base directories, resolve the process's working directory.
 */
#include "shell/plugins/path_plugin.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "context/app_context.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin_args.hpp"
#include "shell/plugins/base_directories.hpp"

namespace shell {

namespace path_text {

namespace {

// "a/b//" gives "a/b". A text of slashes alone has no other character to find and gives "/", so
// the root is not lost as an empty text.
std::string without_trailing_slashes(const std::string& path) {
    auto end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? "" : "/";
    return path.substr(0, end + 1);
}

std::string last_name(const std::string& trimmed) {
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

std::string normalize(const std::string& path) {
    const bool absolute = is_absolute(path);
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // `<=` lets the piece after a final "/" be read as an empty name; the end of the text then
    // moves start past size() and ends the loop.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto name = std::string_view(path).substr(start, end - start);
        if (name == "..") {
            // A ".." takes back the name before it. With none left it is dropped at the root and
            // kept in a relative path: "/../a" gives "/a", "a/../../b" gives "../b".
            if (!names.empty() && names.back() != "..") {
                names.pop_back();
            } else if (!absolute) {
                names.push_back(name);
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string normalized = absolute ? "/" : "";
    normalized.reserve(path.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) normalized += '/';
        normalized += names[index];
    }
    if (normalized.empty()) return ".";
    return normalized;
}

std::string join(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) joined += '/';
        // An empty part becomes ".", because {"", "a"} would otherwise join to "/a" and turn
        // absolute; this way it gives "a".
        joined += parts[index].empty() ? "." : parts[index];
    }
    return normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, const std::string& working_directory) {
    std::string current = working_directory;
    for (const auto& part : parts) {
        // An empty part leaves the directory as it is.
        if (part.empty()) continue;
        current = is_absolute(part) ? part : current + "/" + part;
    }
    return normalize(current);
}

std::optional<std::string> dirname(const std::string& path) {
    const auto trimmed = without_trailing_slashes(path);
    if (trimmed.empty() || trimmed == "/") return std::nullopt;
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    // Trimmed again for repeated slashes: "a//b" is cut to "a/" and gives "a".
    return without_trailing_slashes(trimmed.substr(0, slash));
}

std::optional<std::string> extname(const std::string& path) {
    const auto name = basename(path, std::nullopt);
    if (!name) return std::nullopt;
    const auto dot = name->rfind('.');
    // No extension in ".profile" (dot first) or "name." (dot last); "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name->size()) return std::nullopt;
    return name->substr(dot + 1);
}

std::optional<std::string> basename(const std::string& path, const std::optional<std::string>& suffix) {
    const auto trimmed = without_trailing_slashes(path);
    if (trimmed.empty() || trimmed == "/") return std::nullopt;
    auto name = last_name(trimmed);
    if (name == "." || name == "..") return std::nullopt;
    // A name equal to the suffix stays whole, so the result is never empty: ".txt" with the suffix
    // ".txt" is still ".txt".
    if (suffix && !suffix->empty() && name.size() > suffix->size() && name.ends_with(*suffix)) {
        name.resize(name.size() - suffix->size());
    }
    return name;
}

bool is_absolute(const std::string& path) { return path.starts_with('/'); }

}  // namespace path_text

namespace {

using nlohmann::json;

std::string present(std::optional<std::string> value, const std::string& what) {
    if (!value) throw CommandFailure(what);
    return std::move(*value);
}

json resolve_directory(CommandCall& call, const CommandArgs& args) {
    const auto number = PluginArgs{call}.integer("directory", first_base_directory, last_base_directory);
    const auto below = args.optional_string("path");
    const auto directory = base_directory(static_cast<BaseDirectory>(number), call.app.context().config.identity.identifier);
    if (!directory) throw CommandFailure("base directory " + std::to_string(number) + " does not exist in this session");
    // join keeps an absolute `path` below the directory: "/x" under "/home/u" gives "/home/u/x".
    return below ? path_text::join({directory->string(), *below}) : path_text::normalize(directory->string());
}

json resolve(CommandCall&, const CommandArgs& args) {
    std::error_code error;
    const auto working_directory = std::filesystem::current_path(error);
    // When the working directory cannot be read, relative parts start from "/", so the result is
    // still absolute.
    return path_text::resolve(args.strings("paths"), error ? "/" : working_directory.string());
}

const Command path_commands[] = {
    {"resolve_directory", resolve_directory},
    {"resolve", resolve},
    {"normalize", [](CommandCall&, const CommandArgs& a) -> json { return path_text::normalize(a.string("path")); }},
    {"join", [](CommandCall&, const CommandArgs& a) -> json { return path_text::join(a.strings("paths")); }},
    {"dirname",
     [](CommandCall&, const CommandArgs& a) -> json {
         return present(path_text::dirname(a.string("path")), "the path has no parent directory");
     }},
    {"extname",
     [](CommandCall&, const CommandArgs& a) -> json {
         return present(path_text::extname(a.string("path")), "the path has no extension");
     }},
    {"basename",
     [](CommandCall&, const CommandArgs& a) -> json {
         const auto path = a.string("path");
         return present(path_text::basename(path, a.optional_string("ext")), "the path has no last name");
     }},
    {"is_absolute", [](CommandCall&, const CommandArgs& a) -> json { return path_text::is_absolute(a.string("path")); }},
};

}  // namespace

Plugin path_plugin() {
    Plugin plugin;
    plugin.name = "path";
    plugin.commands.assign(std::begin(path_commands), std::end(path_commands));
    return plugin;
}

}  // namespace shell
