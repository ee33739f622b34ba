/*
 * Mixes the text into a 32-bit state four bytes at a time, then the one to three bytes left over,
 * then the length, and ends with shifts and multiplications that spread each bit over the result.
 */
#include "runner/platform/murmurhash.h"

namespace {
uint32_t Rotl32(uint32_t x, int r) {
    return (x << r) | (x >> (32 - r));
}
}  // namespace

uint32_t murmurhash(const char* text, unsigned length, unsigned seed) {
    const uint32_t c1 = 0xCC9E2D51u;
    const uint32_t c2 = 0x1B873593u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    uint32_t h = seed;
    unsigned blocks = length / 4;
    for (unsigned i = 0; i < blocks; ++i) {
        const unsigned char* b = bytes + i * 4;
        // Built lowest byte first, so neither alignment nor the machine's byte order matters:
        // "abcd" gives 0x64636261.
        uint32_t k = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        k *= c1;
        k = Rotl32(k, 15);
        k *= c2;
        h ^= k;
        h = Rotl32(h, 13);
        h = h * 5 + 0xE6546B64u;
    }
    const unsigned char* tail = bytes + blocks * 4;
    uint32_t k = 0;
    // A length of 7 leaves 3 bytes, entering at case 3 and falling through; a multiple of 4 skips
    // the switch.
    switch (length & 3) {
        case 3:
            k ^= tail[2] << 16;
            [[fallthrough]];
        case 2:
            k ^= tail[1] << 8;
            [[fallthrough]];
        case 1:
            k ^= tail[0];
            k *= c1;
            k = Rotl32(k, 15);
            k *= c2;
            h ^= k;
    }
    h ^= length;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
