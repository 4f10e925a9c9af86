/*
 * Turns a list of paths and byte vectors into an AssetTable that lookups can run on without any
 * generated source. The constructor does the work once: it searches a layout for the paths, then
 * fills the entries by slot. table() builds an AssetTable from that result on each call. Nothing
 * here compares the stored bytes with the declared size.
 */
#pragma once
// Small asset tables built in memory for tests: the generator's own search
// places the entries, and a stream can be stored damaged on purpose.

#include "asset_encoding.hpp"
#include "context/asset_table.hpp"
#include "displacement_search.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

inline std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Compressed {
    std::vector<std::uint8_t> bytes;
    std::size_t plain_size = 0;
};

inline Compressed compressed(std::string_view plain) {
    return {asset_table_gen::brotli_compress(bytes_of(plain), 5), plain.size()};
}

struct StoredFile {
    // Only the bytes are moved out of file, so its plain_size can still be read afterwards.
    StoredFile(std::string file_path, Compressed file)
        : path(std::move(file_path)), stored(std::move(file.bytes)), plain_size(file.plain_size) {}
    StoredFile(std::string file_path, std::vector<std::uint8_t> bytes, std::size_t size)
        : path(std::move(file_path)), stored(std::move(bytes)), plain_size(size) {}

    std::string path;
    std::vector<std::uint8_t> stored;  // as placed in the table, damaged or not
    std::size_t plain_size;            // as the table declares it
};

class InMemoryAssetTable {
public:
    explicit InMemoryAssetTable(std::vector<StoredFile> files) : files_(std::move(files)) {
        std::vector<std::string> paths;
        for (const StoredFile& file : files_) {
            paths.push_back(file.path);
        }
        const auto layout = asset_table_gen::search_perfect_hash(paths);
        // Duplicate paths do not get this far: the search throws std::invalid_argument for them.
        if (!layout) {
            throw std::runtime_error("no layout for the test table");
        }
        hash_key_ = layout->hash_key;
        displacements_ = layout->displacements;
        entries_.resize(files_.size());
        for (std::size_t i = 0; i < files_.size(); ++i) {
            // slot_of maps a position in files_ to a slot, so entries_ follows the hash layout and
            // not the order given.
            entries_[layout->slot_of[i]] = {files_[i].path, files_[i].stored, files_[i].plain_size};
        }
    }

    // Deleting the copy also leaves the class without a move, so files_ and the entries made from
    // it stay together in one object.
    InMemoryAssetTable(const InMemoryAssetTable&) = delete;
    InMemoryAssetTable& operator=(const InMemoryAssetTable&) = delete;

    app_context::AssetTable table() const {
        return app_context::AssetTable({hash_key_, displacements_, entries_, {}});
    }

private:
    std::vector<StoredFile> files_;
    std::uint64_t hash_key_ = 0;
    std::vector<app_context::Displacement> displacements_;
    std::vector<app_context::AssetEntry> entries_;
};

}  // namespace test_support
