// Per-thread caches of bucket cells for the size classes up to 512 bytes: a thread takes and
// releases cells without the memory manager's lock, and goes to the buckets (under the lock) only
// to refill an empty cache or to hand back part of a full one. Cells resting in a cache count as
// in use in the buckets' statistics; a thread's cache returns to the buckets when the thread ends.
// The common paths are inline: they are most of the cost of a small allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runner/platform/bucket.h"

namespace CellCache {

constexpr int kCachedClasses = 7;  // 8 to 512 bytes; 16384-byte cells always go to their bucket
// Cells a thread keeps per class before handing some back: at most 64 KiB over all classes.
constexpr uint32_t kCapacity = 64;
// Cells moved per refill or hand-back, so that the lock is taken once for many: one of the
// buckets' batches.
constexpr uint32_t kBatch = kFreeBatchCells;

enum class State : uint8_t {
    kUnused,  // the thread has not refilled yet: its end is not watched
    kActive,  // the thread's end returns the cells
    kEnded,   // the thread's cache is gone: cells go straight to the buckets
};

struct Cache {
    void* head[kCachedClasses];  // a list linked through each cell's first word
    uint32_t count[kCachedClasses];
    State state;
};
// Trivially constructed and destroyed, so reaching it costs no initialisation check.
extern constinit thread_local Cache t_cache;

// The slow paths: an empty cache, a thread not yet watched or already ended, a full cache.
void* Refill(int index, size_t size, bool clear);
bool GiveSlow(int index, void* block);
void HandBack(int index, uint32_t keep);

inline void* Pop(int index) {
    void* cell = t_cache.head[index];
    memcpy(&t_cache.head[index], cell, sizeof(void*));
    --t_cache.count[index];
    // A refilled batch's cells may be out of the cache: the next one is fetched while this one is
    // used (a null head fetches nothing).
    __builtin_prefetch(t_cache.head[index], 1);
    return cell;
}

inline void Push(int index, void* cell) {
    memcpy(cell, &t_cache.head[index], sizeof(void*));
    t_cache.head[index] = cell;
    ++t_cache.count[index];
}

// A cell for a request of up to 512 bytes (0 takes the smallest class), zero-filled with the
// flag, or null when the size has no cached class or the buckets can give none.
inline void* Take(size_t size, bool clear) {
    if (size > 512) return nullptr;
    int index = bucketClassFor(size);
    if (t_cache.count[index] == 0) return Refill(index, size, clear);
    void* cell = Pop(index);
    if (clear) memset(cell, 0, size_t{8} << index);
    return cell;
}

// Fetches all lines of the cell that the thread's next request of the size will take, for a
// caller that fills one such block after another; nothing when the cache holds no cell of it.
inline void FetchNext(size_t size) {
    if (size > 512) return;
    const char* next = static_cast<const char*>(t_cache.head[bucketClassFor(size)]);
    if (next == nullptr) return;
    for (size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(next + offset, 1);
}

// Takes back a block if it is a bucket cell; false otherwise (the block is not touched).
inline bool Give(void* block) {
    int index = bucketClassOf(block);
    if (index < 0) return false;
    if (index >= kCachedClasses || t_cache.state != State::kActive) return GiveSlow(index, block);
    Push(index, block);
    if (t_cache.count[index] > kCapacity) HandBack(index, kCapacity - kBatch);
    return true;
}

// Returns the calling thread's cached cells to the buckets.
void Flush();

}  // namespace CellCache
