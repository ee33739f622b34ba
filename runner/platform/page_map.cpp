/*
 * Builds the two-level table that Find reads: leaves are allocated on demand, and a page is
 * recorded in every granule it meets.
 */
#include "runner/platform/page_map.h"

#include <cstdlib>

namespace PageMap {

std::atomic<Granule*> g_leaves[kRootEntries];

namespace {

Granule* MakeEntry(uintptr_t address) {
    size_t root = address >> kLeafShift;
    if (root >= kRootEntries) return nullptr;
    Granule* leaf = g_leaves[root].load(std::memory_order_acquire);
    if (leaf == nullptr) {
        leaf = static_cast<Granule*>(calloc(kLeafEntries, sizeof(Granule)));
        if (leaf == nullptr) return nullptr;
        // Release pairs with the acquire in Find, so a reader without the lock sees the leaf's
        // zeroes.
        g_leaves[root].store(leaf, std::memory_order_release);
    }
    return &leaf[(address >> kGranuleShift) & (kLeafEntries - 1)];
}

}  // namespace

bool Enter(uintptr_t first, uintptr_t last, uintptr_t value) {
    // Makes the leaves first, so a failed allocation returns before any entry is written.
    for (uintptr_t granule = first >> kGranuleShift; granule <= last >> kGranuleShift; ++granule) {
        if (MakeEntry(granule << kGranuleShift) == nullptr) return false;
    }
    constexpr auto relaxed = std::memory_order_relaxed;
    Granule* entry = MakeEntry(first);
    entry->highFirst.store(first, relaxed);
    entry->highValue.store(value, relaxed);
    // A page from 0x30000 to 0x7FFFF fills the high half of granule 1 and the low halves of 2 and
    // 3.
    for (uintptr_t granule = (first >> kGranuleShift) + 1; granule <= last >> kGranuleShift; ++granule) {
        entry = MakeEntry(granule << kGranuleShift);
        entry->lowLast.store(last, relaxed);
        entry->lowValue.store(value, relaxed);
    }
    return true;
}

}  // namespace PageMap
