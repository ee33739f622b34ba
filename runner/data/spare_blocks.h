// A few freed blocks of one size kept for the next request of that size: for what is made and
// freed by the thousand a frame (the maps and records of networking events), so that each one
// costs no trip through the memory manager. The owner guards the pool with its own lock.
//
// Where the memory manager serves from the C library (sanitizer builds), nothing is kept: the
// sanitizer then sees every block freed, and a use after free is caught as before.
#pragma once

#include <cstddef>

#include "runner/platform/memory_manager.h"

template <int Capacity>
class SpareBlocks {
public:
    // A kept block of `size` bytes, else a new one (not cleared either way); null when no memory.
    void* Take(size_t size, const char* file, int line) {
        if (m_count > 0 && size == m_size) return m_blocks[--m_count];
        return MemoryManager::Alloc(size, file, line, false);
    }
    // Keeps the block when there is room and it has the size of the kept ones, else frees it.
    void Give(void* block, size_t size) {
        if (block == nullptr) return;
        if (m_count == 0 && !MemoryManagerUsesSystemHeap()) m_size = size;
        if (m_count < Capacity && size == m_size) {
            m_blocks[m_count++] = block;
            return;
        }
        MemoryManager::Free(block);
    }

private:
    void* m_blocks[Capacity] = {};
    int m_count = 0;
    size_t m_size = 0;  // of the kept blocks; 0 (no block has it) until one is kept
};
