// The engine's allocator: every block tagged with the calling source file and line.
#pragma once

#include <cstddef>

class MemoryManager {
public:
    // A block of at least `size` bytes, zero-filled when `clear` is set; null for size 0
    // or when no memory can be had.
    static void* Alloc(size_t size, const char* file, int line, bool clear);
    // The block resized with its contents kept (new bytes zero-filled when `clear` is set);
    // a null block gives a new block.
    static void* ReAlloc(void* block, size_t size, const char* file, int line, bool clear);
    static void Free(void* block);
    static void SetLength(void** block, size_t size, const char* file, int line);
};
