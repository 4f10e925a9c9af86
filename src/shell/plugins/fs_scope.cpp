/*
 * Turns a path string from the page into an absolute path with its dots and links worked out, or
 * throws PathError. FsScope::resolve leads: it rejects unusable strings, has expand make the rest
 * absolute, has resolve_path walk the result, and then asks the capability set about it. The scope
 * check comes last because a link or ".." can lead somewhere the written path does not show.
 */
#include "shell/plugins/fs_scope.hpp"

#include <deque>

#include "context/capabilities.hpp"

namespace shell {

namespace {

constexpr int most_links = 40;  // as the kernel's ELOOP limit
constexpr std::string_view home_variable = "$HOME";

// The root is dropped, so "/a/b" and "a/b" both give a, b; the caller decides where the walk
// starts.
std::deque<std::filesystem::path> components_of(const std::filesystem::path& path) {
    std::deque<std::filesystem::path> components;
    for (const auto& component : path.relative_path()) components.push_back(component);
    return components;
}

}  // namespace

// The walk moves components from `pending` to `resolved`. With /a/l a link to /x/y, "/a/l/../b"
// restarts at "/" with x, y, .., b pending and ends at /x/b; cancelling "l/.." as text would give
// /a/b.
std::filesystem::path resolve_path(const std::filesystem::path& path, FinalLink final_link) {
    std::filesystem::path resolved = "/";
    auto pending = components_of(path);
    int links = 0;
    while (!pending.empty()) {
        const auto component = std::move(pending.front());
        pending.pop_front();
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            // The parent of "/" is "/", so surplus ".." components stay at the root.
            resolved = resolved.parent_path();
            continue;
        }
        auto next = resolved / component;
        std::error_code error;
        const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(next, error));
        // A trailing slash leaves an empty component pending, so "/a/l/" follows the link even
        // with Keep.
        if (link && (!pending.empty() || final_link == FinalLink::Follow)) {
            if (++links > most_links) throw PathError("too many levels of symbolic links in " + path.string());
            const auto target = std::filesystem::read_symlink(next, error);
            if (error) throw PathError("cannot read the symbolic link " + next.string() + ": " + error.message());
            auto target_components = components_of(target);
            pending.insert(pending.begin(), target_components.begin(), target_components.end());
            // A relative target continues from the link's own directory, which `resolved` still
            // names.
            if (target.is_absolute()) resolved = "/";
            continue;
        }
        resolved = std::move(next);
    }
    return resolved;
}

FsScope::FsScope(const app_context::CapabilityData& capabilities, const std::filesystem::path& home,
                 BaseDirectories base_directories)
    : capabilities_(capabilities),
      home_(resolve_path(home, FinalLink::Follow)),
      base_directories_(std::move(base_directories)) {}

std::filesystem::path FsScope::expand(const std::string& path, std::optional<std::uint64_t> base_directory) const {
    if (base_directory) {
        const auto base = base_directories_(*base_directory);
        const auto number = std::to_string(*base_directory);
        if (!base) throw PathError("unknown base directory " + number);
        // Joining an absolute path would discard the base.
        if (std::filesystem::path(path).is_absolute() || path.starts_with('$')) {
            throw PathError("the path " + path + " must be relative to the base directory " + number);
        }
        return *base / path;
    }
    if (path.starts_with('$')) {
        // "$HOME/a" leaves "/a" and passes; "$HOMEWORK" leaves "WORK" and is refused.
        const auto rest = path.starts_with(home_variable) ? path.substr(home_variable.size()) : path;
        if (!path.starts_with(home_variable) || !(rest.empty() || rest.starts_with('/'))) {
            throw PathError("unknown variable in the path " + path + " (only $HOME is known)");
        }
        // Joined as text, since `home_ / "/a"` would be just "/a".
        return home_.string() + rest;
    }
    if (!std::filesystem::path(path).is_absolute()) {
        throw PathError("the path " + path + " is not absolute: give an absolute path, one starting with $HOME, or a base directory");
    }
    return path;
}

std::filesystem::path FsScope::resolve(const std::string& path, std::optional<std::uint64_t> base_directory,
                                       FinalLink final_link) const {
    // System calls end a path at the NUL, so the path checked and the path opened would differ.
    if (path.find('\0') != std::string::npos) throw PathError("the path contains a NUL byte");
    if (path.empty()) throw PathError("the path is empty");
    const auto resolved = resolve_path(expand(path, base_directory), final_link);
    if (!capabilities_.fs_scope_admits(resolved, home_)) {
        throw PathError("forbidden path: " + path + " (" + resolved.string() +
                        ") is outside the file-access scope, the home directory");
    }
    return resolved;
}

}  // namespace shell
