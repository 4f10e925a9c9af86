#pragma once
// Whole-file reads and writes on descriptors, and the atomic replacement of a file.
// Failures throw std::system_error naming the path.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/unique_fd.hpp"

namespace shell {

// open(2) with O_CLOEXEC added; throws on failure.
base::UniqueFd open_file(const std::filesystem::path& path, int flags, mode_t mode = 0644);

std::string read_all(int fd, const std::filesystem::path& path);
void write_all(int fd, std::string_view bytes, const std::filesystem::path& path);

// Writes a temporary file beside `path` (mode 0600), flushes it to disk and renames it over
// `path`: readers see the old contents or the new, never a part.
void replace_file_atomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace shell
