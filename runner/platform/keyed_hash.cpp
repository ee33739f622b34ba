/*
 * Turns a run of bytes into 64 bits by mixing them into four words that start from a key shared by
 * the whole process. KeyedHash folds in each whole 8-byte block with one Round, then a last word
 * built from the leftover bytes and the length, and finishes with three more rounds. The key
 * changes from run to run, so a hash must not be saved or compared with one from another process.
 */
#include "runner/platform/keyed_hash.h"

#include <sys/random.h>

#include <chrono>
#include <cstring>

namespace {

struct SipKey {
    uint64_t k0;
    uint64_t k1;
};

// Drawn once; without the system's random source, from the clock and an address (still unknown
// to a file made beforehand).
const SipKey& Key() {
    // The static runs the lambda on the first call only, even if threads race to it, so tables
    // stay consistent for the life of the process.
    static const SipKey key = [] {
        SipKey drawn{};
        if (getrandom(&drawn, sizeof(drawn), 0) != static_cast<ssize_t>(sizeof(drawn))) {
            auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            drawn = {now ^ 0x736f6d6570736575ull,
                     reinterpret_cast<uintptr_t>(&drawn) ^ 0x646f72616e646f6dull};
        }
        return drawn;
    }();
    return key;
}

inline uint64_t Rotate(uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

inline void Round(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
    v0 += v1;
    v1 = Rotate(v1, 13);
    v1 ^= v0;
    v0 = Rotate(v0, 32);
    v2 += v3;
    v3 = Rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotate(v1, 17);
    v1 ^= v2;
    v2 = Rotate(v2, 32);
}

}  // namespace

uint64_t KeyedHash(const void* data, size_t length) {
    const SipKey& key = Key();
    uint64_t v0 = 0x736f6d6570736575ull ^ key.k0;
    uint64_t v1 = 0x646f72616e646f6dull ^ key.k1;
    uint64_t v2 = 0x6c7967656e657261ull ^ key.k0;
    uint64_t v3 = 0x7465646279746573ull ^ key.k1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t whole = length & ~size_t{7};
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t m;
        memcpy(&m, bytes + i, 8);
        v3 ^= m;
        Round(v0, v1, v2, v3);
        v0 ^= m;
    }
    // The length modulo 256 takes the top byte, which the tail never reaches, so one byte and the
    // same byte followed by a zero give different last words.
    uint64_t last = static_cast<uint64_t>(length) << 56;
    // The last 0 to 7 bytes, little-endian, read in at most three loads (overlapping ones write
    // the same bytes twice).
    const uint8_t* tail = bytes + whole;
    size_t left = length - whole;
    if (left >= 4) {
        // With 5 bytes left, low holds bytes 0 to 3 and high holds bytes 1 to 4, shifted up by 8
        // bits.
        uint32_t low, high;
        memcpy(&low, tail, 4);
        memcpy(&high, tail + left - 4, 4);
        last |= low | (static_cast<uint64_t>(high) << (8 * (left - 4)));
    } else if (left > 0) {
        // With 1 byte left all three terms are that byte unshifted; with 3 they are bytes 0, 1 and
        // 2 at shifts 0, 8 and 16.
        last |= static_cast<uint64_t>(tail[0]) | (static_cast<uint64_t>(tail[left / 2]) << (8 * (left / 2))) |
                (static_cast<uint64_t>(tail[left - 1]) << (8 * (left - 1)));
    }
    v3 ^= last;
    Round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    Round(v0, v1, v2, v3);
    Round(v0, v1, v2, v3);
    Round(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}
