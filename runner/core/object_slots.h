// The object slot table: every collected object holds one entry while it is alive, and the
// collector walks the table by index. Slots are handed out outside the slot range of a
// collection in progress, so objects made during an incremental collection are never swept by it.
#pragma once

#include <cstdint>

template <typename T>
class ZVSlot {
public:
    constexpr ZVSlot() = default;

    // Stores the object in a free entry and answers its index.
    int32_t allocSlot(T* object);
    // Empties the entry: the index goes on the free-index stack and may lower the hint.
    void freeSlot(int32_t index);
    // Forgets the free-index stack (free entries are then found from the lowest-free hint).
    void clearFreeStack() { m_freeCount = 0; }

    T* Get(int32_t index) const { return index >= 0 && index < m_capacity ? m_pObjects[index] : nullptr; }
    int32_t Capacity() const { return m_capacity; }
    int32_t Used() const { return m_used; }

    T** m_pObjects = nullptr;
    int32_t m_capacity = 0;
    int32_t m_used = 0;
    int32_t m_lowestFree = 0;         // where the search for an empty entry starts
    int32_t* m_pFreeStack = nullptr;  // free indices, the next to hand out on top
    int32_t m_freeCount = 0;
    int32_t m_freeStackCapacity = 0;

private:
    void Grow(int32_t capacity);
    void PushFree(int32_t index);
    int32_t ScanForFree() const;
};

class ZVObjectBase;
// The table of collected objects: 128 entries at start, all free, slot 0 handed out first. It
// lives until the program exits (it is what keeps every live object reachable).
extern ZVSlot<ZVObjectBase> g_slotObjects;
constexpr int32_t SLOT_TABLE_INITIAL_CAPACITY = 128;
