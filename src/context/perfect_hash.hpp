#pragma once
// SipHash-1-3 (128-bit output) and the displacement arithmetic that maps a
// path to its slot in the asset table. Shared by the table generator and the
// run-time lookup, so both always agree on where a path lives.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace app_context {

struct Hash128 {
    std::uint64_t low;   // first output word (L)
    std::uint64_t high;  // second output word (H)
};

// SipHash with one compression and three finalisation rounds, 128-bit form.
Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);

// The three 32-bit words a slot is computed from.
struct HashWords {
    std::uint32_t g;   // bits 32..63 of L: picks the displacement pair
    std::uint32_t f1;  // bits 0..31 of L
    std::uint32_t f2;  // bits 0..31 of H
};

HashWords split_hash(Hash128 hash);

// The table's hash of a path: k0 = 0, k1 = the table's hash key.
HashWords hash_path(std::uint64_t hash_key, std::string_view path);

// (d2 + f1 * d1 + f2) modulo 2^32, then modulo slot_count (> 0).
std::uint32_t displaced_index(const HashWords& words, std::uint32_t d1, std::uint32_t d2,
                              std::uint32_t slot_count);

// One displacement pair per five entries, rounded up.
std::size_t displacement_count(std::size_t entry_count);

}  // namespace app_context
