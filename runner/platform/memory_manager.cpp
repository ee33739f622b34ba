#include "runner/platform/memory_manager.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Minimal form over the C library allocator, until the bucketed manager is in place.

static void* Failed(size_t size) {
    fprintf(stderr, "Memory allocation failed: Attempting to allocate %zu bytes\n", size);
    return nullptr;
}

void* MemoryManager::Alloc(size_t size, const char*, int, bool clear) {
    if (size == 0) return nullptr;
    void* block = clear ? calloc(1, size) : malloc(size);
    return block ? block : Failed(size);
}

void* MemoryManager::ReAlloc(void* block, size_t size, const char* file, int line, bool clear) {
    if (block == nullptr) return Alloc(size, file, line, clear);
    size_t oldSize = malloc_usable_size(block);
    void* grown = realloc(block, size == 0 ? 1 : size);
    if (grown == nullptr) return Failed(size);
    size_t newSize = malloc_usable_size(grown);
    if (clear && newSize > oldSize) memset(static_cast<char*>(grown) + oldSize, 0, newSize - oldSize);
    return grown;
}

void MemoryManager::Free(void* block) {
    free(block);
}

void MemoryManager::SetLength(void** block, size_t size, const char* file, int line) {
    *block = ReAlloc(*block, size, file, line, false);
}
