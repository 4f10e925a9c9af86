#pragma once
// The core "path" plug-in: base directories and path texts, worked out without touching the
// file system (the file-access plug-in checks what may be read or written).

#include <optional>
#include <string>
#include <vector>

#include "shell/engine/plugin.hpp"

namespace shell {

Plugin path_plugin();

namespace path_text {

// "." and ".." worked out, repeated and trailing "/" removed; "" gives ".".
std::string normalize(const std::string& path);
// The parts joined with "/", then normalized; a later absolute part does not start afresh.
std::string join(const std::vector<std::string>& parts);
// Like a shell's cd through the parts from the working directory: an absolute part starts
// afresh; the result is absolute and normalized.
std::string resolve(const std::vector<std::string>& parts, const std::string& working_directory);
// Nothing for "/" and "" (no parent); "." for a single relative name.
std::optional<std::string> dirname(const std::string& path);
// The last name without its leading dot ("txt"); nothing when it has no extension.
std::optional<std::string> extname(const std::string& path);
// The last name, without `suffix` when it ends with it; nothing for "/", "" and "..".
std::optional<std::string> basename(const std::string& path, const std::optional<std::string>& suffix);
bool is_absolute(const std::string& path);

}  // namespace path_text

}  // namespace shell
