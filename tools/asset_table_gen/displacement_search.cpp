/*
 * Finds a hash key and displacement pairs that give each path a table slot of its own. For one
 * key, the paths are hashed and grouped into buckets, and each bucket, largest first, gets the
 * first pair that puts all its members on free slots. If a bucket cannot be placed, the whole
 * layout is dropped and the search starts over with the next key. Nothing is random, so the same
 * paths in the same order give the same layout.
 */
#include "displacement_search.hpp"

#include "context/perfect_hash.hpp"

#include <algorithm>
#include <stdexcept>

namespace asset_table_gen {
namespace {

using app_context::Displacement;
using app_context::HashWords;

struct Bucket {
    // Kept in the bucket because sorting moves it away from its original position, while its pair
    // must be stored under the original index.
    std::uint32_t displacement_index;
    std::vector<std::uint32_t> members;  // indices into the path list
};

std::vector<Bucket> group_into_buckets(const std::vector<HashWords>& words,
                                       std::size_t bucket_count) {
    std::vector<Bucket> buckets(bucket_count);
    for (std::size_t b = 0; b < bucket_count; ++b) {
        buckets[b].displacement_index = static_cast<std::uint32_t>(b);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With 5 buckets, a path whose g is 17 goes to bucket 2. All members of a bucket share one
        // displacement pair.
        buckets[words[i].g % bucket_count].members.push_back(static_cast<std::uint32_t>(i));
    }
    // Largest first; equal sizes keep their index order so the result is reproducible.
    std::ranges::stable_sort(buckets, std::ranges::greater{},
                             [](const Bucket& bucket) { return bucket.members.size(); });
    return buckets;
}

// Places the members of every bucket on free slots; false when some bucket
// finds no pair.
class SlotPlacer {
public:
    // Keeps a reference to the words, so the caller's vector must outlive the placer.
    SlotPlacer(const std::vector<HashWords>& words, std::uint32_t slot_count)
        : words_(words), slot_count_(slot_count), occupied_(slot_count, false),
          claimed_in_attempt_(slot_count, 0) {}

    // Tries pairs in a fixed order, up to slot_count squared of them, so 100 for 10 slots. After a
    // failure the slots of earlier buckets stay occupied, so a new key needs a new placer.
    bool place(const Bucket& bucket, PerfectHashLayout& layout) {
        for (std::uint32_t d1 = 0; d1 < slot_count_; ++d1) {
            for (std::uint32_t d2 = 0; d2 < slot_count_; ++d2) {
                if (try_pair(bucket, d1, d2)) {
                    commit(bucket, layout);
                    layout.displacements[bucket.displacement_index] = {d1, d2};
                    return true;
                }
            }
        }
        return false;
    }

private:
    bool try_pair(const Bucket& bucket, std::uint32_t d1, std::uint32_t d2) {
        // A new number makes all claims of earlier attempts stale at once, without clearing the
        // vector. It is raised before use, so the initial zeros never match.
        ++attempt_;
        candidate_slots_.clear();
        for (const std::uint32_t member : bucket.members) {
            const std::uint32_t slot =
                app_context::displaced_index(words_[member], d1, d2, slot_count_);
            // The slot is refused if an earlier bucket owns it or if another member of this bucket
            // has just claimed it under the same pair.
            if (occupied_[slot] || claimed_in_attempt_[slot] == attempt_) {
                return false;
            }
            claimed_in_attempt_[slot] = attempt_;
            candidate_slots_.push_back(slot);
        }
        return true;
    }

    // Valid only right after try_pair returned true, when candidate_slots_[i] is the slot of
    // members[i]. A failed attempt leaves that list incomplete.
    void commit(const Bucket& bucket, PerfectHashLayout& layout) {
        for (std::size_t i = 0; i < bucket.members.size(); ++i) {
            occupied_[candidate_slots_[i]] = true;
            layout.slot_of[bucket.members[i]] = candidate_slots_[i];
        }
    }

    const std::vector<HashWords>& words_;
    std::uint32_t slot_count_;
    std::vector<bool> occupied_;
    std::vector<std::uint64_t> claimed_in_attempt_;
    std::uint64_t attempt_ = 0;
    std::vector<std::uint32_t> candidate_slots_;
};

// Equal paths hash alike under every key and could never be separated, so they are reported at
// once and do not use up all the keys. Only views are sorted, so the caller's order stays as it
// is.
void require_distinct(std::span<const std::string> paths) {
    std::vector<std::string_view> sorted(paths.begin(), paths.end());
    std::ranges::sort(sorted);
    if (std::ranges::adjacent_find(sorted) != sorted.end()) {
        throw std::invalid_argument("duplicate path in the asset table");
    }
}

// The key tried after `key` when it admits no layout.
std::uint64_t next_hash_key(std::uint64_t key) {
    // One SplitMix64 step.
    std::uint64_t z = key + 0x9E3779B97F4A7C15ULL;
    // Unsigned multiplication wraps modulo 2^64, so a key has the same successor on every machine.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::optional<PerfectHashLayout> search_with_key(std::span<const std::string> paths,
                                                 std::uint64_t hash_key) {
    std::vector<HashWords> words;
    words.reserve(paths.size());
    for (const std::string& path : paths) {
        words.push_back(app_context::hash_path(hash_key, path));
    }

    const std::size_t bucket_count = app_context::displacement_count(paths.size());
    PerfectHashLayout layout{hash_key, std::vector<Displacement>(bucket_count, {0, 0}),
                             std::vector<std::uint32_t>(paths.size(), 0)};
    // There are exactly as many slots as paths, so a complete layout leaves no gap in the table.
    SlotPlacer placer(words, static_cast<std::uint32_t>(paths.size()));
    for (const Bucket& bucket : group_into_buckets(words, bucket_count)) {
        if (bucket.members.empty()) {
            break;  // sorted largest first: the rest are empty too
        }
        if (!placer.place(bucket, layout)) {
            return std::nullopt;
        }
    }
    return layout;
}

}  // namespace

std::optional<PerfectHashLayout> search_perfect_hash(std::span<const std::string> paths) {
    require_distinct(paths);
    std::uint64_t key = first_hash_key;
    for (int attempt = 0; attempt < max_hash_keys_tried; ++attempt) {
        if (auto layout = search_with_key(paths, key)) {
            return layout;
        }
        key = next_hash_key(key);
    }
    return std::nullopt;
}

}  // namespace asset_table_gen
