#include "context/asset_table.hpp"

#include "context/perfect_hash.hpp"

#include <brotli/decode.h>

#include <memory>

namespace app_context {
namespace {

struct DecoderFree {
    void operator()(BrotliDecoderState* decoder) const { BrotliDecoderDestroyInstance(decoder); }
};

// The whole stream decoded straight into a buffer of its known size; nothing when it is
// damaged, truncated, followed by stray bytes or of another size.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stored,
                                                    std::size_t plain_size) {
    const std::unique_ptr<BrotliDecoderState, DecoderFree> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> output(plain_size);
    const std::uint8_t* next_in = stored.data();
    std::size_t available_in = stored.size();
    std::uint8_t* next_out = output.data();
    std::size_t available_out = output.size();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0 || available_out != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace

const AssetEntry* AssetTable::find(std::string_view path) const {
    if (data_.entries.empty() || data_.displacements.empty()) {
        return nullptr;
    }
    const HashWords words = hash_path(data_.hash_key, path);
    const Displacement& pair = data_.displacements[words.g % data_.displacements.size()];
    const std::uint32_t index = displaced_index(words, pair.d1, pair.d2,
                                                static_cast<std::uint32_t>(data_.entries.size()));
    const AssetEntry& entry = data_.entries[index];
    return entry.path == path ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> AssetTable::lookup_asset(std::string_view path) const {
    const AssetEntry* entry = find(path);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return decompress(entry->stored, entry->plain_size);
}

// No page carries hashes of its own, so every page gets the shared list.
std::vector<std::string_view> AssetTable::script_hashes_for(std::string_view /*page_path*/) const {
    return {data_.script_hashes.begin(), data_.script_hashes.end()};
}

}  // namespace app_context
