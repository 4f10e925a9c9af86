#pragma once
// Search for a hash key and displacement pairs under which every path of the
// table lands on a slot of its own (a minimal perfect hash).

#include "context/asset_table.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace asset_table_gen {

inline constexpr std::uint64_t first_hash_key = 0xE207DE9EB6020399ULL;
inline constexpr int max_hash_keys_tried = 64;

struct PerfectHashLayout {
    std::uint64_t hash_key = 0;
    std::vector<app_context::Displacement> displacements;
    std::vector<std::uint32_t> slot_of;  // slot_of[i]: table index of paths[i]
};

// Tries first_hash_key, then further keys from a fixed sequence; nothing when
// none of the first max_hash_keys_tried admits a layout. Throws
// std::invalid_argument on duplicate paths.
std::optional<PerfectHashLayout> search_perfect_hash(std::span<const std::string> paths);

}  // namespace asset_table_gen
