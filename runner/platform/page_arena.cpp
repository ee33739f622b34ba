#include "runner/platform/page_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_PAGE_ARENA_LEAK_SCAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_PAGE_ARENA_LEAK_SCAN 1
#endif
#endif
#if defined(ZV_PAGE_ARENA_LEAK_SCAN)
// The leak checker scans the heap's blocks for pointers, not mapped memory: the regions are
// registered, so that blocks held only from bucket cells are not reported as leaked.
#include <sanitizer/lsan_interface.h>
#endif

namespace PageArena {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Address space reserved at a time; only what the pages touch becomes resident.
constexpr size_t kRegionBytes = size_t{256} << 20;
constexpr int kMaxRegions = 64;
constexpr size_t kPieceAlignment = 64;
// Pieces given back, each reused for a request of its size (bucket pages come in a few sizes,
// and are given back only when a page could not be entered in the page list).
constexpr int kMaxSpare = 16;

struct Region {
    uintptr_t start;
    uintptr_t end;
};
struct Spare {
    void* memory;
    size_t size;
};

constinit std::mutex g_lock;
Region g_regions[kMaxRegions];
int g_regionCount = 0;
uintptr_t g_next = 0;  // the next free byte of the newest region
Spare g_spare[kMaxSpare];
int g_spareCount = 0;
size_t g_bytesInUse = 0;

// Reserves a region on a 2 MB boundary; false when the system gives none.
bool Reserve() {
    if (g_regionCount == kMaxRegions) return false;
    size_t bytes = kRegionBytes + kHugePage;
    void* memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return false;
    uintptr_t raw = reinterpret_cast<uintptr_t>(memory);
    uintptr_t start = (raw + kHugePage - 1) & ~(kHugePage - 1);
    if (start > raw) munmap(memory, start - raw);
    uintptr_t end = start + kRegionBytes;
    if (raw + bytes > end) munmap(reinterpret_cast<void*>(end), raw + bytes - end);
    madvise(reinterpret_cast<void*>(start), kRegionBytes, MADV_HUGEPAGE);  // advice only
#if defined(ZV_PAGE_ARENA_LEAK_SCAN)
    __lsan_register_root_region(reinterpret_cast<void*>(start), kRegionBytes);
#endif
    g_regions[g_regionCount++] = Region{start, end};
    g_next = start;
    return true;
}

}  // namespace

void* Take(size_t size) {
    if (size == 0 || size > kRegionBytes) return nullptr;
    size_t rounded = (size + kPieceAlignment - 1) & ~(kPieceAlignment - 1);
    std::lock_guard<std::mutex> lock(g_lock);
    for (int i = g_spareCount - 1; i >= 0; --i) {  // the latest given back first
        if (g_spare[i].size != rounded) continue;
        void* memory = g_spare[i].memory;
        g_spare[i] = g_spare[--g_spareCount];
        g_bytesInUse += rounded;
        return memory;
    }
    if (g_regionCount == 0 || g_regions[g_regionCount - 1].end - g_next < rounded) {
        if (!Reserve()) return nullptr;
    }
    void* memory = reinterpret_cast<void*>(g_next);
    g_next += rounded;
    g_bytesInUse += rounded;
    return memory;
}

bool Owns(const void* memory) {
    uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    std::lock_guard<std::mutex> lock(g_lock);
    for (int i = 0; i < g_regionCount; ++i) {
        if (address >= g_regions[i].start && address < g_regions[i].end) return true;
    }
    return false;
}

void Give(void* memory, size_t size) {
    if (memory == nullptr) return;
    size_t rounded = (size + kPieceAlignment - 1) & ~(kPieceAlignment - 1);
    std::lock_guard<std::mutex> lock(g_lock);
    g_bytesInUse -= rounded;
    if (g_spareCount < kMaxSpare) g_spare[g_spareCount++] = Spare{memory, rounded};
}

size_t BytesInUse() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_bytesInUse;
}

}  // namespace PageArena
