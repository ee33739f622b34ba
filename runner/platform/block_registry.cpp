/*
 * Keeps an open-addressing hash table with linear probing, in which a zero key ends a search.
 * Insert grows the table before it is over half full, so probes always meet an empty slot. Erasing
 * shifts later entries back to keep their probe paths unbroken.
 */
#include "runner/platform/block_registry.h"

#include <cstddef>
#include <cstdlib>

size_t BlockRegistry::Home(uintptr_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (m_capacity - 1);
}

bool BlockRegistry::Grow() {
    size_t capacity = m_capacity == 0 ? 1024 : m_capacity * 2;
    Slot* slots = static_cast<Slot*>(calloc(capacity, sizeof(Slot)));
    // The old table is still in place here, so a failure loses no entries.
    if (slots == nullptr) return false;
    Slot* old = m_slots;
    size_t oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    for (size_t i = 0; i < oldCapacity; ++i) {
        if (old[i].key == 0) continue;
        size_t at = Home(old[i].key);
        while (m_slots[at].key != 0) at = (at + 1) & (m_capacity - 1);
        m_slots[at] = old[i];
    }
    free(old);
    return true;
}

bool BlockRegistry::Insert(const void* block, BlockRecord record) {
    // With 1024 slots the 513th entry doubles the table, since 513 * 2 exceeds 1024.
    if ((m_count + 1) * 2 > m_capacity && !Grow()) return false;
    uintptr_t key = Encode(block);
    size_t at = Home(key);
    while (m_slots[at].key != 0 && m_slots[at].key != key) at = (at + 1) & (m_capacity - 1);
    if (m_slots[at].key == 0) ++m_count;
    m_slots[at] = Slot{key, record};
    return true;
}

const BlockRecord* BlockRegistry::Find(const void* block) const {
    if (m_count == 0) return nullptr;
    uintptr_t key = Encode(block);
    for (size_t at = Home(key); m_slots[at].key != 0; at = (at + 1) & (m_capacity - 1)) {
        if (m_slots[at].key == key) return &m_slots[at].record;
    }
    return nullptr;
}

void BlockRegistry::Erase(const void* block) {
    if (m_count == 0) return;
    uintptr_t key = Encode(block);
    size_t at = Home(key);
    while (m_slots[at].key != key) {
        if (m_slots[at].key == 0) return;
        at = (at + 1) & (m_capacity - 1);
    }
    EraseSlot(at);
}

// The record must still sit where Find saw it: an Insert or Erase in between can move it.
void BlockRegistry::Erase(const BlockRecord* record) {
    const char* slot = reinterpret_cast<const char*>(record) - offsetof(Slot, record);
    EraseSlot(static_cast<size_t>(reinterpret_cast<const Slot*>(slot) - m_slots));
}

// Linear probing with backward-shift deletion: no tombstones.
void BlockRegistry::EraseSlot(size_t at) {
    size_t mask = m_capacity - 1;
    size_t hole = at;
    // With the hole at 5 and an entry at 7, home 5 gives 2 >= 2 and moves it, while home 6 gives 1
    // >= 2 and leaves it.
    for (size_t next = (hole + 1) & mask; m_slots[next].key != 0; next = (next + 1) & mask) {
        size_t home = Home(m_slots[next].key);
        // Move the entry back when the hole lies on its probe path (between home and next).
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole].key = 0;
    --m_count;
}
