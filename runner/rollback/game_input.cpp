/*
 * Holds the input record that the back ends pass around and the bit-level reads and writes used
 * for packing data. A GameInput is a fixed byte array of which the first size bytes count; init
 * sets that size, and the comparisons and the text form depend on it. The bit functions share a
 * caller-owned offset that each call moves forward, so a reader must repeat the writer's sequence
 * of calls exactly.
 */
#include "runner/rollback/game_input.h"

#include <cstdio>
#include <cstring>

#include "runner/rollback/rollback_platform.h"

namespace Rollback {

namespace {
constexpr char kInputSource[] = "multiplayer/lib/game_input";
constexpr char kBitVectorSource[] = "multiplayer/lib/bitvector";
}  // namespace

void GameInput::init(const char* source, int new_size) {
    ROLLBACK_ASSERT(new_size != 0, "new_size", kInputSource);
    ROLLBACK_ASSERT(new_size <= kCapacity, "new_size <= GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS",
                    kInputSource);
    generation = -1;
    frame = NullFrame;
    size = new_size;
    // The whole array is cleared, not just new_size bytes, so no old input remains behind the part
    // in use.
    memset(bits, 0, sizeof(bits));
    if (source != nullptr) memcpy(bits, source, static_cast<size_t>(new_size));
}

void GameInput::desc(char* out, size_t capacity, bool show_frame) const {
    ROLLBACK_ASSERT(out != nullptr, "buf", kInputSource);
    ROLLBACK_ASSERT(size != 0, "size", kInputSource);
    int header =
        show_frame ? snprintf(out, capacity, "(gen: %d, frame: %d, size: %d, bits:", generation, frame, size)
                   : snprintf(out, capacity, "(size:%d, bits:", size);
    // snprintf returns the length it needed, so a value at or above the capacity means the header
    // was cut and no bits can follow.
    if (header < 0 || static_cast<size_t>(header) >= capacity) return;
    size_t length = static_cast<size_t>(header);
    // Each piece may take what remains after the header, one byte less for every piece so far.
    size_t room = capacity - static_cast<size_t>(header);
    auto append = [&](const char* piece) {
        size_t piece_length = strlen(piece);
        // Every piece is one character long and a refused one changes neither counter, so once one
        // does not fit, the later ones do not either: the text is cut at the end and has no gaps.
        if (room <= 1 || length + piece_length + 1 > capacity) return;
        memcpy(out + length, piece, piece_length);
        length += piece_length;
        out[length] = '\0';
        --room;
    };
    for (int i = 0; i < size * 8; ++i) {
        if (i % 8 == 0) append(" ");
        append(value(i) ? "1" : "0");
    }
    append(")");
}

bool GameInput::equal(const GameInput& other, bool bits_only) const {
    bool same = true;
    // With bits_only, the same input compares equal even when it belongs to different frames.
    // Checking goes on after a mismatch so that each difference is logged.
    if (!bits_only && generation != other.generation) {
        Log("generations don't match: %d, %d\n", generation, other.generation);
        same = false;
    }
    if (!bits_only && frame != other.frame) {
        Log("frames don't match: %d, %d\n", frame, other.frame);
        same = false;
    }
    if (size != other.size) {
        Log("sizes don't match: %d, %d\n", size, other.size);
        same = false;
    }
    if (size > 0 && size <= kCapacity && memcmp(bits, other.bits, static_cast<size_t>(size)) != 0) {
        Log("bits don't match\n");
        same = false;
    }
    ROLLBACK_ASSERT(size && other.size, "size && other.size", kInputSource);
    return same;
}

bool GameInput::BitsDiffer(const GameInput& other) const {
    // Only this object's size decides how much is compared, so both inputs should have the same
    // size, and it must lie between 0 and kCapacity.
    return memcmp(bits, other.bits, static_cast<size_t>(size)) != 0;
}

void BitVector_SetBit(uint8_t* vector, int* offset) {
    // Bits count from the lowest of each byte: offset 10 is byte 1, mask 0x04. The other bits of
    // the byte are kept.
    vector[*offset / 8] |= static_cast<uint8_t>(1 << (*offset % 8));
    *offset += 1;
}

void BitVector_ClearBit(uint8_t* vector, int* offset) {
    vector[*offset / 8] &= static_cast<uint8_t>(~(1 << (*offset % 8)));
    *offset += 1;
}

int BitVector_ReadBit(const uint8_t* vector, int* offset) {
    int bit = (vector[*offset / 8] >> (*offset % 8)) & 1;
    *offset += 1;
    return bit;
}

void BitVector_WriteNibblet(uint8_t* vector, int nibble, int* offset) {
    ROLLBACK_ASSERT(nibble < (1 << BITVECTOR_NIBBLE_SIZE), "nibble < (1 << BITVECTOR_NIBBLE_SIZE)",
                    kBitVectorSource);
    for (int i = 0; i < BITVECTOR_NIBBLE_SIZE; ++i) {
        // The lowest bit goes first, so 5 is written as 1, 0, 1 and then zeros. Zeros are cleared
        // explicitly because the buffer may hold old data.
        if ((nibble & (1 << i)) != 0) {
            BitVector_SetBit(vector, offset);
        } else {
            BitVector_ClearBit(vector, offset);
        }
    }
}

int BitVector_ReadNibblet(const uint8_t* vector, int* offset) {
    int nibble = 0;
    // Bit i returns to position i, which undoes BitVector_WriteNibblet when started at the same
    // offset.
    for (int i = 0; i < BITVECTOR_NIBBLE_SIZE; ++i) nibble |= BitVector_ReadBit(vector, offset) << i;
    return nibble;
}

}  // namespace Rollback
