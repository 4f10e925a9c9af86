#pragma once
// The files of the web build, as the asset table will key them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_table_gen {

struct DistFile {
    std::string path;              // "/assets/index-abc.js": "/" separators, leading "/"
    std::filesystem::path source;  // where the bytes are read from
};

// Every regular file under dist_dir, dot folders included, sorted bytewise by
// path. Throws std::runtime_error when the directory has no index.html.
std::vector<DistFile> list_dist_files(const std::filesystem::path& dist_dir);

std::vector<std::uint8_t> read_file_bytes(const std::filesystem::path& file);

}  // namespace asset_table_gen
