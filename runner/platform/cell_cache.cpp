#include "runner/platform/cell_cache.h"

#include "runner/platform/mutex.h"
#include "runner/platform/tagged_heap.h"

namespace CellCache {

constinit thread_local Cache t_cache{};

namespace {

// Returns the cache when the thread ends (and marks it gone for anything released later).
struct CacheWatch {
    ~CacheWatch() {
        Flush();
        t_cache.state = State::kEnded;
    }
};

void WatchThreadEnd() {
    static thread_local CacheWatch watch;
    (void)watch;
    t_cache.state = State::kActive;
}

}  // namespace

// Returns the class's cells beyond `keep` to its bucket: whole batches first (the cells at the
// head, last released), the rest one by one.
void HandBack(int index, uint32_t keep) {
    MutexLock lock(TaggedHeap::Lock());
    while (index >= kFirstBatchedClass && t_cache.count[index] >= keep + kBatch) {
        void* first = t_cache.head[index];
        void* last = first;
        for (uint32_t i = 1; i < kBatch; ++i) memcpy(&last, last, sizeof(void*));
        memcpy(&t_cache.head[index], last, sizeof(void*));
        t_cache.count[index] -= kBatch;
        bucketGiveBatch(index, first, last);
    }
    while (t_cache.count[index] > keep) bucketGive(index, Pop(index));
}

// A cell when the cache is empty: released cells of the class, a batch at once; failing those, a
// never-used cell from the bucket (not cached, so that it keeps its fill bytes until used).
void* Refill(int index, size_t size, bool clear) {
    if (t_cache.state == State::kUnused) WatchThreadEnd();
    MutexLock lock(TaggedHeap::Lock());
    if (t_cache.state == State::kActive && t_cache.count[index] == 0 && index >= kFirstBatchedClass) {
        if (void* batch = bucketTakeBatch(index); batch != nullptr) {
            t_cache.head[index] = batch;
            t_cache.count[index] = kBatch;
        }
    }
    if (t_cache.state == State::kActive) {
        while (t_cache.count[index] < kBatch) {
            void* cell = bucketTakeFree(index);
            if (cell == nullptr) break;
            Push(index, cell);
        }
        if (t_cache.count[index] != 0) {
            void* cell = Pop(index);
            if (clear) memset(cell, 0, size_t{8} << index);
            return cell;
        }
    }
    return bucketAlloc(size, clear);
}

// A cell of the 16384-byte class, or any cell released before the thread's cache is watched or
// after it has gone.
bool GiveSlow(int index, void* block) {
    if (t_cache.state == State::kUnused) WatchThreadEnd();
    if (index < kCachedClasses && t_cache.state == State::kActive) {
        Push(index, block);
        if (t_cache.count[index] > kCapacity) HandBack(index, kCapacity - kBatch);
        return true;
    }
    MutexLock lock(TaggedHeap::Lock());
    bucketGive(index, block);
    return true;
}

void Flush() {
    for (int index = 0; index < kCachedClasses; ++index) {
        if (t_cache.count[index] != 0) HandBack(index, 0);
    }
}

}  // namespace CellCache
