#include "context/asset_table.hpp"

#include "context/perfect_hash.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace app_context {
namespace {

constexpr std::size_t stream_buffer_size = 4096;

struct DecoderFree {
    void operator()(BrotliDecoderState* decoder) const { BrotliDecoderDestroyInstance(decoder); }
};

// The whole stream's output; nothing when it is damaged, truncated or followed
// by stray bytes.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stored) {
    const std::unique_ptr<BrotliDecoderState, DecoderFree> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> output;
    output.reserve(stored.size());
    std::array<std::uint8_t, stream_buffer_size> out_buffer{};

    std::size_t consumed = 0;  // bytes of `stored` handed to the decoder so far
    const std::uint8_t* next_in = stored.data();
    std::size_t available_in = 0;
    for (;;) {
        if (available_in == 0 && consumed < stored.size()) {
            next_in = stored.data() + consumed;
            available_in = std::min(stream_buffer_size, stored.size() - consumed);
            consumed += available_in;
        }
        std::uint8_t* next_out = out_buffer.data();
        std::size_t available_out = out_buffer.size();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        output.insert(output.end(), out_buffer.data(), next_out);

        switch (result) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            if (available_in != 0 || consumed != stored.size()) {
                return std::nullopt;
            }
            return output;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            if (consumed == stored.size()) {
                return std::nullopt;
            }
            break;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            break;
        case BROTLI_DECODER_RESULT_ERROR:
            return std::nullopt;
        }
    }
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
    return decompress(entry->stored);
}

// No page carries hashes of its own, so every page gets the shared list.
std::vector<std::string_view> AssetTable::script_hashes_for(std::string_view /*page_path*/) const {
    return {data_.script_hashes.begin(), data_.script_hashes.end()};
}

}  // namespace app_context
