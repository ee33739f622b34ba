// The set of live blocks an allocator gave out, keyed by the caller's address. It lets the
// allocators recognise their own blocks without reading memory in front of foreign pointers,
// so damaged headers are detected instead of trusted. Not locked: the owner holds its lock.
#pragma once

#include <cstddef>
#include <cstdint>

struct BlockRecord {
    uint64_t size;     // requested size
    void* underlying;  // for an aligned block, the block it was carved from; else null
    // For an allocator without cells: the engine allocator would have served this block from one.
    bool inPlaceOfCell = false;
};

class BlockRegistry {
public:
    constexpr BlockRegistry() = default;

    // False when no memory could be had for the table.
    bool Insert(const void* block, BlockRecord record);
    // The record of a live block, or null.
    const BlockRecord* Find(const void* block) const;
    void Erase(const void* block);
    // Erases the block whose record Find gave, without looking it up again.
    void Erase(const BlockRecord* record);
    size_t Count() const { return m_count; }

private:
    // Keys are stored scrambled so that leak checkers scanning this table do not take it for
    // references to the blocks.
    static constexpr uintptr_t kScramble = 0x5A5A5A5A5A5A5A5Aull;
    static uintptr_t Encode(const void* block) { return reinterpret_cast<uintptr_t>(block) ^ kScramble; }
    size_t Home(uintptr_t key) const;
    bool Grow();

    struct Slot {
        uintptr_t key;  // 0 marks an empty slot
        BlockRecord record;
    };
    void EraseSlot(size_t at);

    Slot* m_slots = nullptr;  // from the system allocator, never through the manager
    size_t m_capacity = 0;    // a power of two
    size_t m_count = 0;
};
