// The bucket pages' address map: which page, if any, holds an address, in constant time whatever
// the number of pages. Each page is entered with a non-zero value (its bucket's address with the
// class index in the low three bits, see bucket.cpp).
//
// Memory is cut into 128 KiB granules; a page is longer than a granule, so at most two pages meet
// any granule: one reaching in from below (ending in it or beyond) and one starting in it. The
// map is read without the memory manager's lock (a thread releasing a cell to its own cache): a
// cell's page is entered before the cell is first handed out, and entries never change once
// written, except that a new page may fill the other half of an entry. The fields are atomics,
// read relaxed, so such a read is well defined; either value of the other half gives the same
// answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace PageMap {

constexpr uintptr_t kClassBits = 7;  // the low bits of a value that hold the class index

struct Granule {
    std::atomic<uintptr_t> lowLast;    // last byte of the page reaching in from below
    std::atomic<uintptr_t> lowValue;   // its value, or 0
    std::atomic<uintptr_t> highFirst;  // first byte of the page starting in the granule
    std::atomic<uintptr_t> highValue;  // its value, or 0
};

constexpr int kGranuleShift = 17;
constexpr int kLeafShift = 32;  // one leaf covers 4 GiB
constexpr size_t kLeafEntries = size_t{1} << (kLeafShift - kGranuleShift);
constexpr size_t kRootEntries = size_t{1} << (48 - kLeafShift);  // user addresses are below 2^48
// Leaves from the system allocator (zeroed), made when a page first falls in their 4 GiB.
extern std::atomic<Granule*> g_leaves[kRootEntries];

// The value of the page holding the address, or 0.
inline uintptr_t Find(const void* block) {
    uintptr_t address = reinterpret_cast<uintptr_t>(block);
    size_t root = address >> kLeafShift;
    if (root >= kRootEntries) return 0;
    const Granule* leaf = g_leaves[root].load(std::memory_order_acquire);
    if (leaf == nullptr) return 0;
    const Granule& entry = leaf[(address >> kGranuleShift) & (kLeafEntries - 1)];
    // Without branches: which of the two pages holds a released cell is not predictable. An
    // empty half never matches: its value is 0 (high) or its last byte is 0 (low).
    constexpr auto relaxed = std::memory_order_relaxed;
    uintptr_t high = -static_cast<uintptr_t>(address >= entry.highFirst.load(relaxed));
    uintptr_t low = -static_cast<uintptr_t>(address <= entry.lowLast.load(relaxed));
    return (entry.highValue.load(relaxed) & high & ~low) | (entry.lowValue.load(relaxed) & low);
}

// Enters the page [first, last] with a non-zero value; false when a leaf could not be had (the map
// is then left unchanged). The caller holds the memory manager's lock.
bool Enter(uintptr_t first, uintptr_t last, uintptr_t value);

}  // namespace PageMap
