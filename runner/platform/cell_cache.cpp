#include "runner/platform/cell_cache.h"

#include <cstdint>
#include <cstring>

#include "runner/platform/bucket.h"
#include "runner/platform/mutex.h"
#include "runner/platform/tagged_heap.h"

namespace CellCache {
namespace {

constexpr int kCachedClasses = 7;  // 8 to 512 bytes; 16384-byte cells always go to their bucket
// Cells a thread keeps per class before handing some back: at most 64 KiB over all classes.
constexpr uint32_t kCapacity = 64;
// Cells moved per refill or hand-back, so that the lock is taken once for many.
constexpr uint32_t kBatch = 32;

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
constinit thread_local Cache t_cache{};

void Push(int index, void* cell) {
    memcpy(cell, &t_cache.head[index], sizeof(void*));
    t_cache.head[index] = cell;
    ++t_cache.count[index];
}

void* Pop(int index) {
    void* cell = t_cache.head[index];
    memcpy(&t_cache.head[index], cell, sizeof(void*));
    --t_cache.count[index];
    return cell;
}

// Returns the class's cells beyond `keep` to its bucket.
[[gnu::noinline]] void HandBack(int index, uint32_t keep) {
    MutexLock lock(TaggedHeap::Lock());
    while (t_cache.count[index] > keep) bucketGive(index, Pop(index));
}

// Returns the cache when the thread ends (and marks it gone for anything released later).
struct CacheWatch {
    ~CacheWatch() {
        Flush();
        t_cache.state = State::kEnded;
    }
};

[[gnu::noinline]] void WatchThreadEnd() {
    static thread_local CacheWatch watch;
    (void)watch;
    t_cache.state = State::kActive;
}

// A cell when the cache is empty: released cells of the class, a batch at once; failing those, a
// never-used cell from the bucket (not cached, so that it keeps its fill bytes until used).
[[gnu::noinline]] void* Refill(int index, size_t size, bool clear) {
    if (t_cache.state == State::kUnused) WatchThreadEnd();
    MutexLock lock(TaggedHeap::Lock());
    if (t_cache.state == State::kActive) {
        while (t_cache.count[index] < kBatch) {
            void* cell = bucketTakeFree(index);
            if (cell == nullptr) break;
            Push(index, cell);
        }
        if (t_cache.count[index] != 0) {
            void* cell = Pop(index);
            if (clear) memset(cell, 0, static_cast<size_t>(bucketClassSize(index)));
            return cell;
        }
    }
    return bucketAlloc(size, clear);
}

}  // namespace

void* Take(size_t size, bool clear) {
    if (size > 512) return nullptr;
    int index = bucketClassFor(size);
    if (t_cache.count[index] == 0) return Refill(index, size, clear);
    void* cell = Pop(index);
    if (clear) memset(cell, 0, static_cast<size_t>(bucketClassSize(index)));
    return cell;
}

bool Give(void* block) {
    int index = bucketClassOf(block);
    if (index < 0) return false;
    if (t_cache.state == State::kUnused) WatchThreadEnd();
    if (index >= kCachedClasses || t_cache.state == State::kEnded) {
        MutexLock lock(TaggedHeap::Lock());
        bucketGive(index, block);
        return true;
    }
    Push(index, block);
    if (t_cache.count[index] > kCapacity) HandBack(index, kCapacity - kBatch);
    return true;
}

void Flush() {
    for (int index = 0; index < kCachedClasses; ++index) {
        if (t_cache.count[index] != 0) HandBack(index, 0);
    }
}

}  // namespace CellCache
