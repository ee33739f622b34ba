#include "runner/platform/tagged_heap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/platform/block_registry.h"
#include "runner/platform/bucket.h"
#include "runner/platform/cell_cache.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/thread.h"

namespace TaggedHeap {
namespace {

// Live heap blocks and aligned blocks. The guard words stay in every header, but the registry
// decides which blocks are ours, so a damaged header is reported rather than misread.
constinit BlockRegistry g_blocks;

HeapBlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<HeapBlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) - 64);
}

bool GuardsIntact(const void* block) {
    const HeapBlockHeader* header = HeaderOf(block);
    return header->guard0 == kGuard0 && header->guard1 == kGuard1;
}

bool MarkerIntact(const void* aligned, const void* underlying) {
    uint32_t words[2];
    memcpy(words, static_cast<const char*>(aligned) - 8, sizeof(words));
    uint32_t distance =
        static_cast<uint32_t>(static_cast<const char*>(aligned) - static_cast<const char*>(underlying));
    return words[0] == kAlignedMarker && words[1] == (distance | 0x80000000u);
}

void ReportDamage(const void* block, uint64_t size) {
    dbg_csol->Output(kDamagedBlockMessage, block, static_cast<unsigned long long>(size));
}

TagSource g_tagSource;

// The manager's lock. Constant-initialised, so it exists before the first allocation of any
// static initialiser and is never destroyed.
alignas(64) constinit Mutex g_MemoryMutex("MemoryManagerMutex");

// Blocks this large have mappings of their own from the system heap, whose whole 2 MB pages the
// system may back with huge pages: a picture's pixels are first written at a fraction of the faults.
constexpr size_t kHugePagedBlockBytes = size_t{32} << 20;
constexpr uintptr_t kHugePageBytes = uintptr_t{2} << 20;

void AdviseHugePages(void* start, size_t bytes) {
#ifdef MADV_HUGEPAGE
    uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kHugePageBytes - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);  // a hint
#else
    (void)start, (void)bytes;
#endif
}

// A heap block: the system heap is called, and the header filled, outside the lock (nothing else
// knows the block yet); the lock is taken to enter it in the registry and the statistics.
void* AllocHeapBlock(size_t size, const char* file, int line) {
    if (size > SIZE_MAX - sizeof(HeapBlockHeader)) return nullptr;
    HeapBlockHeader* header = static_cast<HeapBlockHeader*>(malloc(size + sizeof(HeapBlockHeader)));
    if (header == nullptr) return nullptr;
    if (size >= kHugePagedBlockBytes) AdviseHugePages(header, size + sizeof(HeapBlockHeader));
    bool onMainThread = IsMainThread();
    header->reserved = 0;
    header->file = file;
    header->objectName =
        onMainThread && g_tagSource.runningObjectName ? g_tagSource.runningObjectName() : nullptr;
    header->size = static_cast<int32_t>(static_cast<uint32_t>(size));
    header->guard0 = kGuard0;
    header->guard1 = kGuard1;
    header->line = line;
    header->frame = onMainThread && g_tagSource.frame ? g_tagSource.frame() : 0;
    void* block = header + 1;

    MutexLock lock(&g_MemoryMutex);
    if (!g_blocks.Insert(block, BlockRecord{size, nullptr})) {
        free(header);
        return nullptr;
    }
    CountStandardBlock(size);
    return block;
}

// A bucket cell for the size (cleared with the flag), or null when the size has no class or the
// buckets can give none. The classes up to 512 bytes come through the thread's cell cache.
void* TakeCell(size_t size, bool clear) {
    if (size <= 512) return CellCache::Take(size, clear);
    if (size != 16384) return nullptr;
    MutexLock lock(&g_MemoryMutex);
    return bucketAlloc(size, clear);
}

// _Alloc's work: a cell (cleared here with the flag) or a heap block (never cleared here).
void* AllocBlock(size_t size, const char* file, int line, bool clear) {
    if (void* cell = TakeCell(size, clear)) return cell;
    return AllocHeapBlock(size, file, line);
}

// Takes the block out of the manager's state; the caller holds the lock. Returns what must go
// back to the system heap (the caller does that after releasing the lock), or null.
void* ReleaseLocked(void* block) {
    if (bucketFree(block)) return nullptr;
    const BlockRecord* record = g_blocks.Find(block);
    if (record == nullptr) return block;  // memory that came from the system allocator directly
    if (record->underlying != nullptr) {
        void* underlying = record->underlying;
        if (!MarkerIntact(block, underlying)) ReportDamage(block, record->size);
        g_blocks.Erase(record);
        return ReleaseLocked(underlying);
    }
    if (!GuardsIntact(block)) ReportDamage(block, record->size);
    int64_t size = static_cast<int64_t>(record->size);
    MemoryManager::m_Total -= size;
    MemoryManager::m_InUse -= size;
    --MemoryManager::m_StandardCount;
    MemoryManager::m_StandardSize = static_cast<int32_t>(
        static_cast<uint32_t>(MemoryManager::m_StandardSize) - static_cast<uint32_t>(size));
    g_blocks.Erase(record);
    return HeaderOf(block);
}

}  // namespace

void CountStandardBlock(size_t size) {
    int64_t signedSize = static_cast<int64_t>(size);
    MemoryManager::m_Total += signedSize;
    if (MemoryManager::m_Total > MemoryManager::m_Peak) MemoryManager::m_Peak = MemoryManager::m_Total;
    MemoryManager::m_InUse += signedSize;
    ++MemoryManager::m_StandardCount;
    MemoryManager::m_StandardSize = static_cast<int32_t>(
        static_cast<uint32_t>(MemoryManager::m_StandardSize) + static_cast<uint32_t>(size));
}

Mutex* Lock() {
    return &g_MemoryMutex;
}

void* _Alloc(size_t size, const char* file, int line, bool clear) {
    return AllocBlock(size, file, line, clear);
}

void* Alloc(size_t size, const char* file, int line, bool clear) {
    if (size == 0) return nullptr;
    if (void* cell = TakeCell(size, clear)) return cell;  // cleared with the flag
    void* block = AllocHeapBlock(size, file, line);
    if (block == nullptr) {
        ReportAllocationFailure(size);
        return nullptr;
    }
    if (clear) memset(block, 0, size);
    return block;
}

void* AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear) {
    if (size == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    if (size > SIZE_MAX - alignment) return nullptr;
    void* underlying = AllocBlock(size + alignment - 1, file, line, false);
    if (underlying == nullptr) return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(underlying);
    void* aligned = reinterpret_cast<void*>((start + alignment - 1) & ~(alignment - 1));
    if (aligned != underlying) {
        void* toSystem = nullptr;
        {
            MutexLock lock(&g_MemoryMutex);
            uint32_t distance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(aligned) - start);
            uint32_t words[2] = {kAlignedMarker, distance | 0x80000000u};
            memcpy(static_cast<char*>(aligned) - 8, words, sizeof(words));
            if (!g_blocks.Insert(aligned, BlockRecord{size + alignment - 1 - distance, underlying})) {
                toSystem = ReleaseLocked(underlying);
                aligned = nullptr;
            }
        }
        if (aligned == nullptr) {
            free(toSystem);
            return nullptr;
        }
    }
    if (clear) memset(aligned, 0, size);
    return aligned;
}

void Free(void* block) {
    if (block == nullptr || CellCache::Give(block)) return;
    void* toSystem;
    {
        MutexLock lock(&g_MemoryMutex);
        toSystem = ReleaseLocked(block);
    }
    free(toSystem);
}

void* ReAlloc(void* block, size_t size, const char* file, int line) {
    if (block == nullptr) return size == 0 ? nullptr : Alloc(size, file, line, true);
    void* toSystem = nullptr;
    void* grown;
    {
        MutexLock lock(&g_MemoryMutex);
        uint64_t oldSize;
        if (int cellSize = bucketSize(block)) {
            oldSize = static_cast<uint64_t>(cellSize);
        } else if (const BlockRecord* record = g_blocks.Find(block)) {
            // An aligned block counts with the bytes usable from its address.
            if (record->underlying == nullptr && !GuardsIntact(block)) ReportDamage(block, record->size);
            oldSize = record->size;
        } else {
            dbg_csol->Output("Why are we reallocing a block that we didn't alloc?!\n");
            abort();
        }
        if (size == oldSize) return block;
        if (size == 0) {
            toSystem = ReleaseLocked(block);
            grown = nullptr;
        } else {
            // The lock is held throughout, so the old block stays as it is until copied.
            grown = AllocBlock(size, file, line, true);
            if (grown != nullptr) {
                memset(grown, 0, size);
                memcpy(grown, block, size < oldSize ? size : oldSize);
                toSystem = ReleaseLocked(block);
            }
        }
    }
    free(toSystem);
    if (grown == nullptr && size != 0) ReportAllocationFailure(size);
    return grown;
}

int32_t GetSize(const void* block) {
    if (block == nullptr) return 0;
    MutexLock lock(&g_MemoryMutex);
    if (int cellSize = bucketSize(block)) return cellSize;
    const BlockRecord* record = g_blocks.Find(block);
    if (record == nullptr) return 0;
    return static_cast<int32_t>(record->size & 0x7FFFFFFF);
}

// Only the blocks the registry knows: cells are never entered there, live or released.
bool IsAllocated(const void* block) {
    if (block == nullptr) return false;
    MutexLock lock(&g_MemoryMutex);
    return g_blocks.Find(block) != nullptr;
}

void SetTagSource(const TagSource& source) {
    g_tagSource = source;
}

const HeapBlockHeader* Header(const void* block) {
    if (block == nullptr) return nullptr;
    MutexLock lock(&g_MemoryMutex);
    const BlockRecord* record = g_blocks.Find(block);
    if (record == nullptr || record->underlying != nullptr) return nullptr;
    return HeaderOf(block);
}

}  // namespace TaggedHeap
