// The object slot table: every collected object holds one entry while it is alive, and the
// collector walks the table by index.
//
// The table hands out its lowest empty entry and grows (by a quarter) only when there is none, so its
// size follows the live objects: the entries a sweep empties are the next ones taken. A bitmap of
// the empty entries, with a summary bit per 64 of its words, finds the next empty entry without
// walking full ones, and the collector's passes read it to skip empty entries 64 at a time. Each
// entry also has a tag byte, which the collector keeps equal to its object's generation, so that
// its passes pick the objects of the generations they want without reading the objects.
#pragma once

#include <cstdint>
#include "runner/core/gc_object_container.h"

template <typename T>
class ZVSlot {
public:
    constexpr ZVSlot() = default;

    // Stores the object in the lowest empty entry and answers its index (its tag 0); a full
    // table grows first.
    int32_t allocSlot(T* object);
    // Empties the entry.
    void freeSlot(int32_t index);
    // Frees the table's memory; the table is empty afterwards.
    void release();

    T* Get(int32_t index) const { return index >= 0 && index < m_capacity ? m_pObjects[index] : nullptr; }
    int32_t Capacity() const { return m_capacity; }
    int32_t Used() const { return m_used; }
    // Entries handed out since the table was made (wraps around; differences stay right).
    uint32_t Allocations() const { return m_allocations; }
    // Entries 64 * word to 64 * word + 63 that hold an object, as bits (bit i: entry 64 * word + i).
    uint64_t OccupiedBits(int32_t word) const {
        int32_t left = m_capacity - word * 64;
        uint64_t valid = left >= 64 ? ~0ull : (1ull << left) - 1;
        return ~m_pEmptyBits[word] & valid;
    }
    void SetTag(int32_t index, uint8_t tag) { m_pTags[index] = tag; }
    uint8_t Tag(int32_t index) const { return m_pTags[index]; }
    // Entries 64 * word to 64 * word + 63 whose tag is at most `most`, as bits (empty entries too).
    uint64_t TagsAtMost(int32_t word, uint8_t most) const;

    T** m_pObjects = nullptr;
    int32_t m_capacity = 0;
    int32_t m_used = 0;

private:
    void Grow(int32_t capacity);
    // The first empty entry at or after `from`, or the capacity when none.
    int32_t FindEmpty(int32_t from) const;

    uint64_t* m_pEmptyBits = nullptr;   // bit per entry: 1 empty; 0 past the capacity
    uint64_t* m_pEmptyWords = nullptr;  // bit per word of m_pEmptyBits: 1 when it has an empty entry
    uint8_t* m_pTags = nullptr;         // byte per entry, whole 64-entry words of them
    int32_t m_lowestEmpty = 0;          // no entry below it is empty
    uint32_t m_allocations = 0;
};

class ZVObjectBase;
// The table of collected objects: 128 entries at start, all empty, slot 0 handed out first. It
// lives until the program exits (it is what keeps every live object reachable).
extern ZVSlot<ZVObjectBase> g_slotObjects;
constexpr int32_t SLOT_TABLE_INITIAL_CAPACITY = 128;
// A full table grows by its size divided by this: small steps, as its size follows the most
// objects alive at once.
constexpr int32_t SLOT_TABLE_GROWTH_DIVISOR = 4;
