#pragma once
// The web application's files, built into the executable as a perfect-hash map
// from absolute path to one Brotli stream per file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace app_context {

struct Displacement {
    std::uint32_t d1;
    std::uint32_t d2;
};

struct AssetEntry {
    std::string_view path;                 // "/index.html", byte-exact
    std::span<const std::uint8_t> stored;  // one complete Brotli stream
    std::size_t plain_size;                // bytes the stream decodes to
};

// Raw table as the generator lays it out; all views point into static storage.
struct AssetTableData {
    std::uint64_t hash_key;
    std::span<const Displacement> displacements;
    std::span<const AssetEntry> entries;
    std::span<const std::string_view> script_hashes;  // "'sha256-<base64>'"
};

class AssetTable {
public:
    explicit AssetTable(AssetTableData data) : data_(data) {}

    // The entry stored under exactly this path, or nullptr. No allocation.
    const AssetEntry* find(std::string_view path) const;

    // The file's uncompressed bytes; nothing when absent, or when its stream is damaged or
    // decodes to other than plain_size bytes.
    std::optional<std::vector<std::uint8_t>> lookup_asset(std::string_view path) const;

    // Script hashes followed by the page's own list (no page has one).
    std::vector<std::string_view> script_hashes_for(std::string_view page_path) const;

    // Every (path, stored bytes) pair, in table order.
    std::span<const AssetEntry> each_asset() const { return data_.entries; }

    std::uint64_t hash_key() const { return data_.hash_key; }

private:
    AssetTableData data_;
};

// The table generated from dist/ at build time.
AssetTableData built_in_asset_data();

}  // namespace app_context
