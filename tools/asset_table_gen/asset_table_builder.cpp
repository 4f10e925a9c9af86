/*
 * Builds the whole asset table in memory from a directory. The files are listed, their paths go
 * through the perfect hash search, and each file is then read, compressed and put into the slot
 * the search gave it. Paths, files and slot numbers are tied together only by their index, so the
 * list must keep its order throughout.
 */
#include "asset_table_builder.hpp"

#include "asset_encoding.hpp"
#include "dist_files.hpp"
#include "displacement_search.hpp"

#include <algorithm>
#include <stdexcept>

namespace asset_table_gen {
namespace {

std::vector<std::string> paths_of(const std::vector<DistFile>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const DistFile& file : files) {
        paths.push_back(file.path);
    }
    return paths;
}

std::vector<std::string> sorted_distinct(std::vector<std::string> items) {
    std::ranges::sort(items);
    // unique drops only neighbouring repeats, which is why the sort comes first.
    const auto duplicates = std::ranges::unique(items);
    items.erase(duplicates.begin(), duplicates.end());
    return items;
}

}  // namespace

BuiltTable build_asset_table(const std::filesystem::path& dist_dir, int brotli_quality) {
    const std::vector<DistFile> files = list_dist_files(dist_dir);
    const std::vector<std::string> paths = paths_of(files);
    const std::optional<PerfectHashLayout> layout = search_perfect_hash(paths);
    if (!layout) {
        throw std::runtime_error("no hash key places all " + std::to_string(paths.size()) +
                                 " paths; tried " + std::to_string(max_hash_keys_tried));
    }

    BuiltTable table{layout->hash_key, layout->displacements,
                     std::vector<StoredAsset>(files.size()), {}};
    std::vector<std::string> script_hashes;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t> plain = read_file_bytes(files[i].source);
        if (is_script_path(files[i].path)) {
            // The hash covers the plain bytes, because a browser checks the script after
            // decompression.
            script_hashes.push_back(script_hash(plain));
        }
        // If slot_of[0] is 3, the first file becomes entry 3. The slots are distinct and as many
        // as the files, so each entry is filled exactly once.
        table.entries[layout->slot_of[i]] = {files[i].path, brotli_compress(plain, brotli_quality),
                                             plain.size()};
    }
    table.script_hashes = sorted_distinct(std::move(script_hashes));
    return table;
}

}  // namespace asset_table_gen
