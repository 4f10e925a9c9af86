/*
 * Prepares single files for the asset table by compressing their bytes and, for scripts, by naming
 * their hash in the form a content security policy uses. The functions share no state and work on
 * bytes already in memory.
 */
#include "asset_encoding.hpp"

#include <brotli/encode.h>
#include <glib.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace asset_table_gen {
namespace {

struct ChecksumFree {
    void operator()(GChecksum* checksum) const { g_checksum_free(checksum); }
};

// Text allocated by GLib has to go back through g_free, not delete.
struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain, int quality) {
    std::vector<std::uint8_t> stored(BrotliEncoderMaxCompressedSize(plain.size()));
    // Goes in as the buffer's capacity, the worst case for this input, and comes back as the bytes
    // written. The resize below cuts off the unused tail.
    std::size_t stored_size = stored.size();
    const BROTLI_BOOL ok =
        BrotliEncoderCompress(quality, brotli_window_bits, BROTLI_MODE_GENERIC, plain.size(),
                              plain.data(), &stored_size, stored.data());
    if (ok != BROTLI_TRUE) {
        throw std::runtime_error("Brotli compression failed");
    }
    stored.resize(stored_size);
    return stored;
}

bool is_script_path(std::string_view path) {
    return path.ends_with(".js") || path.ends_with(".mjs");
}

std::string script_hash(std::span<const std::uint8_t> plain) {
    const std::unique_ptr<GChecksum, ChecksumFree> checksum(g_checksum_new(G_CHECKSUM_SHA256));
    g_checksum_update(checksum.get(), plain.data(), static_cast<gssize>(plain.size()));
    std::array<guint8, 32> digest{};
    gsize digest_size = digest.size();
    g_checksum_get_digest(checksum.get(), digest.data(), &digest_size);
    const std::unique_ptr<gchar, GFree> base64(g_base64_encode(digest.data(), digest_size));
    // The single quotes are part of the policy's syntax. The 32 digest bytes become 44 Base64
    // characters between them.
    return "'sha256-" + std::string(base64.get()) + "'";
}

}  // namespace asset_table_gen
