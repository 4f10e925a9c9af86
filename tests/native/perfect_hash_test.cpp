/*
 * Checks the steps from an asset path to its table slot against known numbers: the path is hashed
 * to 128 bits, split into three words, and combined with a displacement pair into an index below
 * the entry count.
 */
#include "context/perfect_hash.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using app_context::HashWords;

constexpr std::uint64_t table_key = 0xE207DE9EB6020399ULL;

TEST(PerfectHash, SipHash13In128BitFormOfIndexPage) {
    const app_context::Hash128 hash = app_context::siphash13_128(0, table_key, "/index.html");
    EXPECT_EQ(hash.low, 0x67E90F015BA0187FULL);
    EXPECT_EQ(hash.high, 0x8E34B778BE836062ULL);
}

TEST(PerfectHash, WordsAndSlotOfIndexPage) {
    const HashWords words = app_context::hash_path(table_key, "/index.html");
    // The words are 32-bit pieces of the hash above: g is the upper half of low (0x67E90F01), f1
    // its lower half (0x5BA0187F) and f2 the lower half of high (0xBE836062).
    EXPECT_EQ(words.g, 1'743'326'977u);
    EXPECT_EQ(words.f1, 1'537'218'687u);
    EXPECT_EQ(words.f2, 3'196'280'930u);
    EXPECT_EQ(words.g % 71, 6u);
    // With a first displacement of 0, f1 drops out: 3,196,280,930 + 131 = 3,196,281,061, which
    // leaves 298 modulo 351.
    EXPECT_EQ(app_context::displaced_index(words, 0, 131, 351), 298u);
}

TEST(PerfectHash, IndexWrapsModulo2To32BeforeTheSlotCount) {
    // 0xFFFFFFFF * 2 + 2 is 2^33: zero in 32 bits, 44 modulo 351 without the wrap.
    const HashWords words{0, 0xFFFFFFFFu, 2};
    EXPECT_EQ(app_context::displaced_index(words, 2, 0, 351), 0u);
}

TEST(PerfectHash, OneDisplacementPairPerFiveEntriesRoundedUp) {
    for (const auto& [entries, pairs] : {std::pair<std::size_t, std::size_t>{1, 1}, {5, 1},
                                         {6, 2}, {351, 71}, {2000, 400}}) {
        EXPECT_EQ(app_context::displacement_count(entries), pairs) << entries << " entries";
    }
}

}  // namespace
