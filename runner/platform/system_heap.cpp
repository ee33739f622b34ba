/*
 * Hands out C library memory and records each block's size in g_blocks, so that size queries and
 * reallocation can work from the pointer alone. Alloc and AllocAligned register through Track,
 * Free removes the record, and ReAlloc is built from Alloc and Free. Every use of the registry
 * happens under one mutex.
 */
#include "runner/platform/system_heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/platform/block_registry.h"
#include "runner/platform/bucket.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/tagged_heap.h"

namespace SystemHeap {
namespace {

// Guarded by Lock(). Initialised at compile time, so allocations made by other static constructors
// can already use it.
constinit BlockRegistry g_blocks;

Mutex* Lock() {
    // Built on first use in memory from malloc and never destroyed, so frees during program exit
    // still find a working mutex.
    static Mutex* const mutex = new (malloc(sizeof(Mutex))) Mutex("SystemHeapMutex");
    return mutex;
}

// `request` is what the engine allocator would ask its heap for: IsAllocated answers false, as it
// would, where that request would have taken a bucket cell.
void* Track(void* block, size_t size, uint64_t request) {
    if (block == nullptr) return nullptr;
    bool inPlaceOfCell = bucketsShouldInit && bucketClassFor(request) >= 0;
    MutexLock lock(Lock());
    // A block that cannot be recorded is given back, and the caller sees a failed allocation.
    if (!g_blocks.Insert(block, BlockRecord{size, nullptr, inPlaceOfCell})) {
        free(block);
        return nullptr;
    }
    return block;
}

}  // namespace

void* Alloc(size_t size, const char*, int, bool clear) {
    if (size == 0) return nullptr;
    if (size > static_cast<size_t>(PTRDIFF_MAX)) {  // more than any C library can give
        ReportAllocationFailure(size);
        return nullptr;
    }
    void* block = Track(clear ? calloc(1, size) : malloc(size), size, size);
    if (block == nullptr) ReportAllocationFailure(size);
    return block;
}

void* AllocAligned(size_t size, size_t alignment, const char*, int, bool clear) {
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    if (size > static_cast<size_t>(PTRDIFF_MAX)) return nullptr;
    void* block = nullptr;
    // posix_memalign wants a power of two no smaller than a pointer, so an alignment of 4 is
    // raised to 8 on a 64-bit system.
    if (posix_memalign(&block, alignment < sizeof(void*) ? sizeof(void*) : alignment, size) != 0)
        return nullptr;
    if (clear) memset(block, 0, size);
    // The request includes room to align: 100 bytes at 16 count as 115.
    return Track(block, size, size + alignment - 1);
}

// A changed size always moves the block. Added bytes are zero because the new block is cleared,
// and if it cannot be had the old block stays valid.
void* ReAlloc(void* block, size_t size, const char* file, int line) {
    if (block == nullptr) return size == 0 ? nullptr : Alloc(size, file, line, true);
    uint64_t oldSize;
    {
        MutexLock lock(Lock());
        const BlockRecord* record = g_blocks.Find(block);
        if (record == nullptr) {
            dbg_csol->Output("Why are we reallocing a block that we didn't alloc?!\n");
            abort();
        }
        oldSize = record->size;
    }
    if (size == oldSize) return block;
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    void* grown = Alloc(size, file, line, true);
    if (grown == nullptr) return nullptr;
    memcpy(grown, block, size < oldSize ? size : oldSize);
    Free(block);
    return grown;
}

void Free(void* block) {
    if (block == nullptr) return;
    {
        MutexLock lock(Lock());
        // Erased before the free: once released, the address could go to another thread, whose new
        // record this would remove.
        g_blocks.Erase(block);  // nothing for memory that came from the C library directly
    }
    free(block);
}

int32_t GetSize(const void* block) {
    if (block == nullptr) return 0;
    MutexLock lock(Lock());
    const BlockRecord* record = g_blocks.Find(block);
    // Keeps the low 31 bits so the result is never negative.
    return record == nullptr ? 0 : static_cast<int32_t>(record->size & 0x7FFFFFFF);
}

bool IsAllocated(const void* block) {
    if (block == nullptr) return false;
    MutexLock lock(Lock());
    const BlockRecord* record = g_blocks.Find(block);
    return record != nullptr && !record->inPlaceOfCell;
}

}  // namespace SystemHeap
