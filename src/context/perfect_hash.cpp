/*
 * Hashes a path with keyed SipHash and reduces the result to a slot number, keeping no state
 * between calls. hash_path cuts three words from the 128-bit hash; one picks a displacement pair,
 * and displaced_index mixes the other two with that pair. Any change to the arithmetic moves paths
 * to other slots, so existing tables would have to be generated again.
 */
#include "context/perfect_hash.hpp"

#include <bit>

namespace app_context {
namespace {

struct SipState {
    std::uint64_t v0;
    std::uint64_t v1;
    std::uint64_t v2;
    std::uint64_t v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void compress(std::uint64_t message) {
        v3 ^= message;
        round();
        v0 ^= message;
    }

    std::uint64_t finalise() {
        round();
        round();
        round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

// Assembling byte by byte makes the result independent of the machine's byte order and alignment.
// Count must not exceed 8; zero reads nothing and gives 0.
std::uint64_t load_le64(const unsigned char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return word;
}

}  // namespace

Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
    SipState state{
        k0 ^ 0x736f6d6570736575ULL,
        k1 ^ 0x646f72616e646f6dULL ^ 0xeeULL,
        k0 ^ 0x6c7967656e657261ULL,
        k1 ^ 0x7465646279746573ULL,
    };

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t full_words = bytes.size() / 8;
    for (std::size_t i = 0; i < full_words; ++i) {
        state.compress(load_le64(data + 8 * i, 8));
    }
    const std::size_t tail = bytes.size() % 8;
    // The top byte holds the length modulo 256, the rest up to seven leftover bytes. Ten bytes
    // give one full word, then a last word with 0x0a on top and two bytes below.
    const std::uint64_t last =
        (std::uint64_t{bytes.size() & 0xff} << 56) | load_le64(data + 8 * full_words, tail);
    state.compress(last);

    state.v2 ^= 0xee;
    const std::uint64_t low = state.finalise();
    state.v1 ^= 0xdd;
    // Continues from the state the first finalisation left, so the two calls cannot be swapped.
    const std::uint64_t high = state.finalise();
    return {low, high};
}

HashWords split_hash(Hash128 hash) {
    return {
        static_cast<std::uint32_t>(hash.low >> 32),
        static_cast<std::uint32_t>(hash.low),
        static_cast<std::uint32_t>(hash.high),
    };
}

HashWords hash_path(std::uint64_t hash_key, std::string_view path) {
    return split_hash(siphash13_128(0, hash_key, path));
}

std::uint32_t displaced_index(const HashWords& words, std::uint32_t d1, std::uint32_t d2,
                              std::uint32_t slot_count) {
    // With d1 = 2, d2 = 5, f1 = 3, f2 = 4 and ten slots: 5 + 6 + 4 = 15, slot 5.
    const std::uint32_t mixed = d2 + words.f1 * d1 + words.f2;  // wraps modulo 2^32
    return mixed % slot_count;
}

std::size_t displacement_count(std::size_t entry_count) { return (entry_count + 4) / 5; }

}  // namespace app_context
