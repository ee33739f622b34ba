// The unit the rollback library moves around: one player's input bytes (or all players', for a
// spectator) for one frame, with its frame number and generation; and the bit-vector helpers the
// peer messages pack inputs with.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Rollback {

// One player's input is at most GAMEINPUT_MAX_BYTES; a spectator receives the inputs of all
// players of a frame together, at most GAMEINPUT_MAX_PLAYERS of them at that size. Only the
// product, the 30 bytes a GameInput holds, is fixed.
constexpr int GAMEINPUT_MAX_BYTES = 15;
constexpr int GAMEINPUT_MAX_PLAYERS = 2;

struct GameInput {
    static constexpr int NullFrame = -1;
    static constexpr int kCapacity = GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS;

    int32_t generation = -1;  // the frame at which its generation began; -1 unset
    int32_t frame = NullFrame;
    int32_t size = 0;  // bytes in use, 1 to 30
    uint8_t bits[kCapacity] = {};

    // Unset frame and generation, `size` bytes in use, all bytes zero, then `size` bytes copied
    // from `source` when given.
    void init(const char* source, int size);
    // The input as text for the log: "(gen: %d, frame: %d, size: %d, bits:" or "(size:%d, bits:",
    // then every bit in bit-vector order, a blank before each byte, then ")".
    void desc(char* out, size_t capacity, bool show_frame) const;
    // Whether the bytes (and, unless bits_only, frame and generation) match; each mismatch logs.
    bool equal(const GameInput& other, bool bits_only) const;
    // Whether the first `size` bytes differ from the other's (no log).
    bool BitsDiffer(const GameInput& other) const;
    bool value(int bit) const { return (bits[bit / 8] & (1 << (bit % 8))) != 0; }
    void set(int bit) { bits[bit / 8] |= static_cast<uint8_t>(1 << (bit % 8)); }
    void clear(int bit) { bits[bit / 8] &= static_cast<uint8_t>(~(1 << (bit % 8))); }
    void erase() {
        for (uint8_t& byte : bits) byte = 0;
    }
};

// Bit k of a vector is bit k mod 8 of byte k / 8; each call advances *offset. A nibblet is 8 bits.
constexpr int BITVECTOR_NIBBLE_SIZE = 8;
void BitVector_SetBit(uint8_t* vector, int* offset);
void BitVector_ClearBit(uint8_t* vector, int* offset);
int BitVector_ReadBit(const uint8_t* vector, int* offset);
void BitVector_WriteNibblet(uint8_t* vector, int nibble, int* offset);
int BitVector_ReadNibblet(const uint8_t* vector, int* offset);

}  // namespace Rollback
