#pragma once
// How one file is stored in the asset table: a Brotli stream, and for scripts
// the hash a content security policy would name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace asset_table_gen {

inline constexpr int brotli_window_bits = 22;

// One complete Brotli stream of the plain bytes.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> plain, int quality);

// Files ending in ".js" or ".mjs".
bool is_script_path(std::string_view path);

// "'sha256-" + Base64(SHA-256(plain)) + "'".
std::string script_hash(std::span<const std::uint8_t> plain);

}  // namespace asset_table_gen
