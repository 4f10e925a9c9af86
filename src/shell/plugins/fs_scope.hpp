#pragma once
// Where a path of the page leads, and whether the file-access plug-in may go there: the path
// is resolved the way the kernel would walk it (every "..", "." and symbolic link, also a
// dangling one), then checked against the capability set's "fs" scope.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app_context {
class CapabilityData;
}

namespace shell {

// A path the plug-in refuses; the text says why.
class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the last component, when it is a symbolic link, is followed: not for the commands
// that act on the link itself (lstat, remove, rename).
enum class FinalLink { Follow, Keep };

// Resolves `path` from the root as the kernel walks it; missing components are taken as
// they are. Throws PathError past 40 links.
std::filesystem::path resolve_path(const std::filesystem::path& path, FinalLink final_link);

class FsScope {
public:
    // The base directory of a number (those of "plugin:path|resolve_directory"); nothing for
    // an unknown number or one this session lacks.
    using BaseDirectories = std::function<std::optional<std::filesystem::path>(std::uint64_t)>;

    // Keeps a reference to the capabilities.
    FsScope(const app_context::CapabilityData& capabilities, const std::filesystem::path& home,
            BaseDirectories base_directories);

    // The resolved path of an absolute path, one starting with "$HOME", or one relative to the
    // numbered base directory. Throws PathError for a NUL byte, an empty or relative path, an
    // unknown variable or base directory, and a path outside the scope.
    std::filesystem::path resolve(const std::string& path, std::optional<std::uint64_t> base_directory,
                                  FinalLink final_link) const;

    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path expand(const std::string& path, std::optional<std::uint64_t> base_directory) const;

    const app_context::CapabilityData& capabilities_;
    std::filesystem::path home_;  // resolved
    BaseDirectories base_directories_;
};

}  // namespace shell
