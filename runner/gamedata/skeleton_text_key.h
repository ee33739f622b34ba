// The key pass over a skeletal sprite's skeleton and atlas texts in the game data: each byte is
// combined with a running one-byte key that starts from the same seed for every text. The pass is
// its own inverse: the data tools scramble with it and the reader unscrambles with it.
#pragma once

#include <cstdint>

inline void SkeletonTextKeyPass(uint8_t* bytes, uint64_t length) {
    constexpr uint8_t kSeed = 0x6B;
    uint8_t key = kSeed;
    for (uint64_t i = 0; i < length; ++i) {
        bytes[i] ^= key;
        key = static_cast<uint8_t>(key * 29 + 83);
    }
}
