// Many threads at once through the allocator, the job workers and the ring buffer. Also built
// alone under ThreadSanitizer (tests/platform_stress), where any data race fails the run.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "runner/platform/bucket.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/ring_buffer.h"
#include "runner/platform/tagged_heap.h"
#include "runner/platform/thread.h"

namespace {

// A linear congruential generator that wraps at 64 bits. Each thread owns one, so drawing numbers
// needs no lock and a thread's sequence is the same in every run. The shift drops the low bits,
// which repeat after short periods in such a generator and would show in the small remainders
// taken by the callers.
struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

// Of 100 rolls, 80 give 1 to 512 bytes, 5 give exactly 16384 and 15 give 513 to 6512, so both the
// cell classes and the general heap are kept busy.
size_t PickSize(Random& random) {
    uint32_t roll = random.Next() % 100;
    if (roll < 80) return 1 + random.Next() % 512;  // cells
    if (roll < 85) return 16384;                    // the 16K class
    return 513 + random.Next() % 6000;              // heap blocks
}

// One slot of a thread's working set. A null block means the slot is empty; otherwise all size
// bytes hold the pattern, and kind says which allocator must release them.
struct Live {
    unsigned char* block = nullptr;
    size_t size = 0;
    unsigned char pattern = 0;
    int kind = 0;  // 0 TaggedHeap, 1 MemoryManager, 2 operator new[]
};

bool Holds(const Live& live) {
    for (size_t i = 0; i < live.size; ++i) {
        if (live.block[i] != live.pattern) return false;
    }
    return true;
}

// The block goes back to the allocator that supplied it. Resetting the slot afterwards marks it
// empty, so it is not checked or released again.
void Release(Live& live) {
    if (live.kind == 0) TaggedHeap::Free(live.block);
    if (live.kind == 1) MemoryManager::Free(live.block);
    if (live.kind == 2) delete[] live.block;
    live = Live{};
}

// Each round picks one of the thread's own slots, checks its bytes, then releases, resizes or
// replaces the block. Slots are not shared, so a changed byte means that the allocator gave the
// same memory out twice or wrote into a live block. Only the damage counter is shared, hence
// atomic.
void Churn(int thread, int rounds, std::atomic<int>* damaged) {
    Random random{0x9E3779B97F4A7C15ull * (thread + 1)};
    Live slots[48];
    for (int round = 0; round < rounds; ++round) {
        Live& live = slots[random.Next() % 48];
        if (live.block != nullptr && !Holds(live)) ++*damaged;
        // One draw decides the round for a filled slot: 0 to 3 release it, 4 and 5 resize it, 6 to
        // 9 replace it. An empty slot gets a new block whatever was drawn.
        uint32_t op = random.Next() % 10;
        if (live.block != nullptr && op < 4) {
            Release(live);
            continue;
        }
        // Blocks from new[] have no resize operation, so for them 4 and 5 fall through to a
        // replacement.
        if (live.block != nullptr && live.kind != 2 && op < 6) {
            size_t size = PickSize(random);
            void* moved = live.kind == 0 ? TaggedHeap::ReAlloc(live.block, size, __FILE__, __LINE__)
                                         : MemoryManager::ReAlloc(live.block, size, __FILE__, __LINE__);
            // Resizing preserves only the smaller of the two sizes: going from 600 to 100 bytes or
            // from 100 to 600, the first 100 are compared. Bytes added by growth are undefined
            // until the fill below.
            size_t kept = size < live.size ? size : live.size;
            live.block = static_cast<unsigned char*>(moved);
            for (size_t i = 0; i < kept; ++i) {
                if (live.block[i] != live.pattern) {
                    ++*damaged;
                    break;
                }
            }
            live.size = size;
        } else {
            if (live.block != nullptr) Release(live);
            live.kind = static_cast<int>(random.Next() % 3);
            live.size = PickSize(random);
            if (live.kind == 0)
                live.block =
                    static_cast<unsigned char*>(TaggedHeap::Alloc(live.size, __FILE__, __LINE__, true));
            if (live.kind == 1)
                live.block =
                    static_cast<unsigned char*>(MemoryManager::Alloc(live.size, __FILE__, __LINE__, false));
            if (live.kind == 2) live.block = new unsigned char[live.size];
        }
        // The cast wraps the value to a byte: thread 7 in round 200 gives 112 + 200 = 312, stored
        // as 56. The whole block is refilled after a resize too, which restores the rule that
        // Holds checks.
        live.pattern = static_cast<unsigned char>(thread * 16 + round);
        memset(live.block, live.pattern, live.size);
    }
    for (Live& live : slots) {
        if (live.block != nullptr) {
            if (!Holds(live)) ++*damaged;
            Release(live);
        }
    }
}

// Bucket pages are never returned and count in the manager's figures: the pages of every class so far.
template <typename Bucket>
void AddPages(const Bucket& bucket, int64_t* bytes, int32_t* pages) {
    // Used and free cells together make up whole pages, so the sum does not depend on how many are
    // taken. If a page held 32 cells, 40 used and 24 free would be 2 pages.
    int32_t count = (bucket.m_numUsed + bucket.m_numFree) / Bucket::kCellsPerPage;
    *bytes += static_cast<int64_t>(count) * static_cast<int64_t>(Bucket::kPageRequest);
    *pages += count;
}

void BucketPages(int64_t* bytes, int32_t* pages) {
    // Held across all eight classes so that the sums describe a single moment. AddPages only adds,
    // so the results have to start from zero.
    MutexLock lock(TaggedHeap::Lock());
    *bytes = 0;
    *pages = 0;
    AddPages(_8byte, bytes, pages);
    AddPages(_16byte, bytes, pages);
    AddPages(_32byte, bytes, pages);
    AddPages(_64byte, bytes, pages);
    AddPages(_128byte, bytes, pages);
    AddPages(_256byte, bytes, pages);
    AddPages(_512byte, bytes, pages);
    AddPages(_16Kbyte, bytes, pages);
}

TEST(PlatformStressTest, ThreadsAllocatingAtOnceKeepEveryBlockIntact) {
    MemoryManager::Init();
    int64_t pageBytes;
    int32_t pages;
    BucketPages(&pageBytes, &pages);
    // The threads may add bucket pages that stay allocated, so the totals are compared without
    // them: were there 3 pages before and 10 after, each is taken off its own total and only heap
    // blocks remain.
    int64_t total = MemoryManager::m_Total - pageBytes;
    int32_t count = MemoryManager::m_StandardCount - pages;
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) threads.emplace_back(Churn, t, 4000, &damaged);
    // All threads must have ended before the counter and the manager's plain figures are read.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(damaged, 0);
    BucketPages(&pageBytes, &pages);
    EXPECT_EQ(MemoryManager::m_Total - pageBytes, total) << "every heap block was released";
    EXPECT_EQ(MemoryManager::m_StandardCount - pages, count);
    EXPECT_EQ(MemoryManager::m_InUse, MemoryManager::m_Total);
    bucketCheck("stress");
    EXPECT_FALSE(g_bucketCheckFailed);
}

// Cells in use in each of the seven cached classes, with the calling thread's cache returned.
std::array<int32_t, 7> CellsInUse() {
    // Caches of other threads are untouched by this call, so two counts can be compared only when
    // the threads in between have ended.
    bucketFreeSize();  // returns this thread's cached cells
    MutexLock lock(TaggedHeap::Lock());
    return {_8byte.m_numUsed,   _16byte.m_numUsed,  _32byte.m_numUsed, _64byte.m_numUsed,
            _128byte.m_numUsed, _256byte.m_numUsed, _512byte.m_numUsed};
}

// Threads swap cells through shared slots, so most cells are released by a thread other than the
// one that took them; once the threads have ended, their caches are back in the buckets.
TEST(PlatformStressTest, CellsReleasedOnOtherThreadsAllReturnWhenTheThreadsEnd) {
    MemoryManager::Init();
    std::array<int32_t, 7> before = CellsInUse();
    constexpr int kSlots = 512;
    // The atomics start out null, meaning an empty slot.
    std::vector<std::atomic<unsigned char*>> slots(kSlots);
    std::atomic<int> damaged{0};
    // The captures are references to locals of the test, which is sound because the threads are
    // joined before those locals go out of scope. With a size of 3 to 512, the two size bytes and
    // the mark never overlap.
    auto swap = [&](int thread) {
        Random random{0xD1B54A32D192ED03ull * (thread + 1)};
        for (int round = 0; round < 20000; ++round) {
            // Each cell carries its size in its first two bytes and a mark in its last.
            uint16_t size = static_cast<uint16_t>(3 + random.Next() % 510);
            auto* cell = static_cast<unsigned char*>(TaggedHeap::Alloc(size, __FILE__, __LINE__, false));
            memcpy(cell, &size, sizeof(size));
            cell[size - 1] = 0xA5;
            // The exchange hands the new cell to the slot and the old one to this thread in a
            // single step, so no two threads can own the same cell. It also makes the bytes
            // written by the other thread visible here before they are read.
            unsigned char* old = slots[random.Next() % kSlots].exchange(cell);
            if (old == nullptr) continue;
            uint16_t oldSize;
            memcpy(&oldSize, old, sizeof(oldSize));
            // The size is tested first because it serves as the index of the mark; a damaged size
            // must not lead to a read outside the cell.
            if (oldSize < 3 || oldSize > 512 || old[oldSize - 1] != 0xA5) ++damaged;
            TaggedHeap::Free(old);
        }
    };
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) threads.emplace_back(swap, t);
        for (std::thread& thread : threads) thread.join();
    }
    // Cells still lying in the slots count as used, so they have to be released before the final
    // count.
    for (std::atomic<unsigned char*>& slot : slots) TaggedHeap::Free(slot.exchange(nullptr));
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(CellsInUse(), before);
}

// Threads taking one Mutex (twice over, as the allocator does) never overlap inside it: the
// plain counters would lose updates, and ThreadSanitizer reports the race. Some holders stay a
// while, so waiters also go through the kernel sleep and wake-up.
TEST(PlatformStressTest, ThreadsTakingOneMutexNeverOverlap) {
    static Mutex mutex("StressMutex");
    static int64_t counter;
    static int inside;
    // Statics outlive the test body, so a repeated run in the same process would otherwise start
    // from the old counts.
    counter = 0;
    inside = 0;
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    const int kThreads = 6, kRounds = 20000;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &overlaps] {
            for (int round = 0; round < kRounds; ++round) {
                // The second Lock by the same thread must not block, and the mutex is free for
                // others only after the matching second Unlock.
                mutex.Lock();
                mutex.Lock();
                // Both counters are deliberately plain, protected by nothing but the mutex. A
                // value other than 0 before the increment means that another thread is inside at
                // the same time.
                if (inside++ != 0) ++overlaps;
                ++counter;
                // Thread t sleeps in rounds t, 5000 + t, 10000 + t and 15000 + t while holding the
                // mutex, which makes 24 long holds in all.
                if (round % 5000 == t) CThread::Sleep(2);
                --inside;
                mutex.Unlock();
                mutex.Unlock();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(counter, int64_t{kThreads} * kRounds);
}

TEST(PlatformStressTest, EveryJobArgumentReachesExactlyOneFunction) {
    // Static, so that the job functions can reach it without captures.
    static std::atomic<int> seen[3000];
    for (std::atomic<int>& s : seen) s = 0;
    JobManager manager;
    manager.Init(6);
    manager.Start();
    std::vector<int64_t> ids;
    for (intptr_t i = 0; i < 3000; ++i) {
        ids.push_back(
            manager.AddNewJob([](intptr_t arg) { ++seen[arg]; }, [](intptr_t arg) { seen[arg] += 1; }, i));
        // Takes back an earlier job while the workers run: i = 6 removes the seventh job added,
        // ids[3] being the fourth for comparison. Both functions add one to the same counter, so
        // whichever is called the count must be 1; 0 means a lost job and 2 one handled twice.
        if (i % 3 == 0) manager.RemoveJob(ids[static_cast<size_t>(i) / 2]);
    }
    // Waits for a sample of the jobs, every 97th, which also polls finished and removed ids while
    // others are in progress.
    for (size_t i = 0; i < ids.size(); i += 97) {
        while (!manager.HasJobFinished(ids[i])) CThread::Sleep(1);
    }
    // The sample does not cover every job, so the counts are read only after the manager has been
    // terminated.
    manager.Terminate();
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(seen[i], 1) << i;
}

TEST(PlatformStressTest, OneWriterAndOneReaderStreamThroughTheRing) {
    // The sizes are chosen apart: writes offer up to 50 bytes and reads ask for 1 to 64, neither
    // of which divides 97, so the wrap falls at changing places within a block.
    ZVRingBuffer ring(97);
    const int kBytes = 200000;
    std::atomic<bool> inOrder{true};
    std::thread reader([&] {
        int expected = 0;
        unsigned char chunk[64];
        while (expected < kBytes) {
            int n = ring.Read(chunk, 1 + expected % 64);
            for (int i = 0; i < n; ++i, ++expected) {
                // The byte at position p is p * 31 cut to 8 bits, so position 9 holds 279 - 256 =
                // 23. As 31 is odd, the values repeat only after 256 positions, and a lost or
                // doubled byte shifts everything that follows.
                if (chunk[i] != static_cast<unsigned char>(expected * 31)) inOrder = false;
            }
            if (n == 0) std::this_thread::yield();
        }
    });
    unsigned char chunk[50];
    for (int sent = 0; sent < kBytes;) {
        int n = kBytes - sent < 50 ? kBytes - sent : 50;
        for (int i = 0; i < n; ++i) chunk[i] = static_cast<unsigned char>((sent + i) * 31);
        int written = ring.Write(chunk, n);
        // Write may take only part of a block. Only the accepted bytes are counted, and the next
        // block is built again from the new position: if 20 of 50 are taken, the other 30 are
        // offered again.
        sent += written;
        if (written == 0) std::this_thread::yield();
    }
    reader.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.LengthUsed(), 0u);
}

}  // namespace
