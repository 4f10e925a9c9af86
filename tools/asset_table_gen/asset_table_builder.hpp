#pragma once
// Turns the web build's directory into the asset table's content: every file
// compressed, placed by the perfect hash, and the scripts' hashes.

#include "context/asset_table.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_table_gen {

struct StoredAsset {
    std::string path;
    std::vector<std::uint8_t> stored;  // one Brotli stream
    std::size_t plain_size = 0;
};

struct BuiltTable {
    std::uint64_t hash_key = 0;
    std::vector<app_context::Displacement> displacements;
    std::vector<StoredAsset> entries;        // in table order
    std::vector<std::string> script_hashes;  // sorted, distinct
};

// Throws std::runtime_error when dist_dir has no index.html, a file cannot be
// read, or no hash key admits a layout.
BuiltTable build_asset_table(const std::filesystem::path& dist_dir, int brotli_quality);

}  // namespace asset_table_gen
