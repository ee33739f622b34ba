/*
 * Exercises the memory manager layer by layer: the buckets that hand out fixed-size cells, the
 * cache that passes released cells back in batches, the tagged heap that puts a header and guard
 * words in front of larger blocks, and the public entry points and operators on top. One
 * parameterised test holds three allocators to the same contract. Counters, free lists and the
 * error hook are global and outlive a test, so tests read a starting value and compare
 * differences. The last groups cover failed allocations and how much memory the process keeps
 * after releases.
 */
#include "runner/platform/memory_manager.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runner/platform/bucket.h"
#include "runner/platform/cell_cache.h"
#include "runner/platform/mutex.h"
#include "runner/platform/system_heap.h"
#include "runner/platform/tagged_heap.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// Pages and free cells left by an earlier test are still there when the next one starts, so tests
// of this fixture must not assume an empty heap.
class TaggedHeapTest : public ::testing::Test {
protected:
    void SetUp() override { MemoryManager::Init(); }
};

// Looks the address up in the buckets while holding the heap's lock. A result of 0 means that no
// bucket owns the block, which the tests read as a heap block.
int CellSizeOf(const void* block) {
    MutexLock lock(TaggedHeap::Lock());
    return bucketSize(block);
}

bool AllBytes(const void* block, size_t size, unsigned char value) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != value) return false;
    }
    return true;
}

TEST_F(TaggedHeapTest, SizesUpTo512AndExactly16KTakeCellsOfTheirClassOthersAreTaggedHeapBlocks) {
    struct Case {
        size_t size;
        int cellSize;  // 0: a heap block
    };
    // The sizes sit on both sides of the class limits: 16 bytes still fit the 16-byte class, while
    // 17 move up to 32. The 16384-byte class takes that exact size alone, so 16383 and 16385 both
    // become heap blocks.
    const Case cases[] = {
        {1, 8},   {8, 8},     {9, 16},        {16, 16},   {17, 32},    {32, 32},   {33, 64},
        {64, 64}, {65, 128},  {128, 128},     {129, 256}, {256, 256},  {257, 512}, {512, 512},
        {513, 0}, {16383, 0}, {16384, 16384}, {16385, 0}, {100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* block = TaggedHeap::Alloc(c.size, "tests/platform/memory_manager_test.cpp", 77, false);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(CellSizeOf(block), c.cellSize);
        EXPECT_EQ(TaggedHeap::IsAllocated(block), c.cellSize == 0) << "a cell is not an allocated block";
        if (c.cellSize != 0) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.cellSize, 0u)
                << "cells are aligned to their size";
            // A cell reports the size of its class, not of the request: 9 bytes asked for give 16.
            // A heap block reports exactly what was requested.
            EXPECT_EQ(TaggedHeap::GetSize(block), c.cellSize);
            EXPECT_EQ(TaggedHeap::Header(block), nullptr);
        } else {
            const TaggedHeap::HeapBlockHeader* header = TaggedHeap::Header(block);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->reserved, 0u);
            EXPECT_STREQ(header->file, "tests/platform/memory_manager_test.cpp");
            EXPECT_EQ(header->line, 77);
            EXPECT_EQ(header->size, static_cast<int32_t>(c.size));
            EXPECT_EQ(header->guard0, TaggedHeap::kGuard0);
            EXPECT_EQ(header->guard1, TaggedHeap::kGuard1);
            EXPECT_EQ(header->objectName, nullptr) << "no object event is running";
            EXPECT_EQ(TaggedHeap::GetSize(block), static_cast<int32_t>(c.size));
            // The guard words sit at fixed distances in front of the block.
            uint32_t words[2];
            // The first word lies 36 bytes in front of the block and the second 32 bytes in front.
            // The test of damaged guard words overwrites these same positions, so a change to the
            // header's layout has to be carried over there too.
            memcpy(words, static_cast<char*>(block) - 36, sizeof(words));
            EXPECT_EQ(words[0], 0xDEADC0DEu);
            EXPECT_EQ(words[1], 0xBAADB00Bu);
        }
        TaggedHeap::Free(block);
        EXPECT_FALSE(TaggedHeap::IsAllocated(block)) << "released";
    }
}

// Every cell of two pages' worth in each class is found in its class when released, wherever it
// lies in its page: near the page's start, in the middle, near its end, and where one page ends
// and the next begins close by.
TEST_F(TaggedHeapTest, EveryCellOfWholePagesIsFoundInItsClass) {
    struct Class {
        int cellSize;
        int cellsPerPage;
    };
    const Class classes[] = {{8, 16381},  {16, 16382}, {32, 8191},  {64, 8191},
                             {128, 4095}, {256, 4095}, {512, 4095}, {16384, 15}};
    EXPECT_EQ(_8byte.kCellsPerPage, classes[0].cellsPerPage);
    EXPECT_EQ(_16byte.kCellsPerPage, classes[1].cellsPerPage);
    for (const Class& c : classes) {
        SCOPED_TRACE(c.cellSize);
        // One cell more than two pages can hold, so the cells are spread over at least three
        // pages. For the 8-byte class that is 2 * 16381 + 1 = 32763 cells.
        std::vector<void*> cells(2 * static_cast<size_t>(c.cellsPerPage) + 1);
        int wrong = 0;
        for (void*& cell : cells) {
            cell = TaggedHeap::Alloc(static_cast<size_t>(c.cellSize), __FILE__, __LINE__, false);
            // Counting the misses keeps a broken class to one failure message instead of one for
            // each of thousands of cells.
            if (CellSizeOf(cell) != c.cellSize) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // Released from last to first, so that cells.front() is the most recent release and
        // therefore the cell the next allocation has to return below.
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            EXPECT_EQ(TaggedHeap::GetSize(*cell), c.cellSize);
            TaggedHeap::Free(*cell);
        }
        EXPECT_EQ(TaggedHeap::Alloc(static_cast<size_t>(c.cellSize), __FILE__, __LINE__, false),
                  cells.front())
            << "each release went to the class's free list";
        TaggedHeap::Free(cells.front());
    }
    bucketCheck("pages");  // every free cell lies in a page of its class
    EXPECT_FALSE(g_bucketCheckFailed);
}

TEST_F(TaggedHeapTest, SizeZeroGivesNull) {
    EXPECT_EQ(TaggedHeap::Alloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(MemoryManager::Alloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(TaggedHeap::AllocAligned(0, 16, __FILE__, __LINE__, true), nullptr);
}

TEST(BucketTest, AFreshPageHandsOutItsHighestCellFirstFilledWithXInDebugBuilds) {
    // A bucket of its own, so its first page is fresh (also when the test is repeated).
    CBucket<8, 131072, false> fresh;
    unsigned char* first = static_cast<unsigned char*>(fresh.Alloc(false));
    unsigned char* second = static_cast<unsigned char*>(fresh.Alloc(false));
    // The second cell lies 8 bytes below the first, because a fresh page is handed out from its
    // top downwards.
    EXPECT_EQ(first - second, 8);
    if (kFreshCellFill) {
        EXPECT_TRUE(AllBytes(first, 8, kFreshCellByte));
        EXPECT_TRUE(AllBytes(second, 8, kFreshCellByte));
    }
    EXPECT_EQ(fresh.m_numUsed, 2);
    // 131072 / 8 = 16384 slots; one of them is not available as a cell and two are in use, which
    // leaves 16381.
    EXPECT_EQ(fresh.m_numFree, 131072 / 8 - 1 - 2);

    fresh.Free(first);
    EXPECT_EQ(fresh.Alloc(false), first) << "a released cell is the next one handed out";
    // Check returns the number of free cells it found, which has to agree with the counter kept by
    // Alloc and Free.
    EXPECT_EQ(fresh.Check(), fresh.m_numFree);
    fresh.Free(first);
    fresh.Free(second);
    ::operator delete(fresh.m_pPages);  // its only page; such buckets take pages from operator new
}

// Released cells go back to their bucket in batches, and an empty cache takes a whole batch at
// once; the cells come back in the order they did when they moved one by one: each batch's last
// released first, the batch the cache held at its tail first.
TEST_F(TaggedHeapTest, ReleasedCellsGoBackInBatchesAndComeBackInTheOrderOfSingleCells) {
    constexpr int kCells = 2 * kFreeBatchCells;
    std::vector<void*> cells, again;  // reserved first: no other block of the class comes between
    cells.reserve(kCells);
    again.reserve(kCells);
    // Starts with an empty cache, so that the releases below fill exactly two batches with no
    // older cells mixed in.
    CellCache::Flush();
    for (int i = 0; i < kCells; ++i) cells.push_back(TaggedHeap::Alloc(64, __FILE__, __LINE__, false));
    for (void* cell : cells) TaggedHeap::Free(cell);
    CellCache::Flush();  // both batches to the bucket
    void* batches = _64byte.m_pFreeBatches;
    int32_t freeCells = _64byte.m_numFree;
    ASSERT_NE(batches, nullptr);

    // A single cell is asked for, but the empty cache takes a full batch. The bucket's m_numFree
    // does not include cells held in the cache, so it drops by kFreeBatchCells.
    again.push_back(TaggedHeap::Alloc(64, __FILE__, __LINE__, false));
    EXPECT_EQ(_64byte.m_numFree, freeCells - kFreeBatchCells) << "one batch moved to the cache";
    EXPECT_NE(_64byte.m_pFreeBatches, batches);
    for (int i = 1; i < kCells; ++i) again.push_back(TaggedHeap::Alloc(64, __FILE__, __LINE__, false));
    for (int i = 0; i < kCells; ++i) {
        // Within a batch the order is reversed, while the batches themselves keep their order. If
        // a batch held 4 cells, the original indices would come back as 3, 2, 1, 0, 7, 6, 5, 4.
        int batch = i / kFreeBatchCells, within = i % kFreeBatchCells;
        EXPECT_EQ(again[static_cast<size_t>(i)],
                  cells[static_cast<size_t>((batch + 1) * kFreeBatchCells - 1 - within)])
            << i;
    }
    EXPECT_EQ(_64byte.m_numFree, freeCells - kCells);

    for (void* cell : again) TaggedHeap::Free(cell);
    int checked = bucketCheck("test");  // counts the batches' cells with the others
    EXPECT_FALSE(g_bucketCheckFailed);
    int64_t counted = 0;
    // The check's result must equal the sum of the eight buckets' own counters. A walk that passed
    // over the batch lists would come out short.
    for (const CBucketBase* bucket :
         {static_cast<CBucketBase*>(&_8byte), static_cast<CBucketBase*>(&_16byte),
          static_cast<CBucketBase*>(&_32byte), static_cast<CBucketBase*>(&_64byte),
          static_cast<CBucketBase*>(&_128byte), static_cast<CBucketBase*>(&_256byte),
          static_cast<CBucketBase*>(&_512byte), static_cast<CBucketBase*>(&_16Kbyte)})
        counted += bucket->m_numFree;
    EXPECT_EQ(checked, counted);
}

TEST_F(TaggedHeapTest, AReleasedCellIsReusedAndTheClearFlagZeroesTheWholeCell) {
    unsigned char* cell = static_cast<unsigned char*>(TaggedHeap::Alloc(8, __FILE__, __LINE__, false));
    // The pattern makes leftovers visible: requests of 8 and 5 bytes share a class, so the same
    // cell comes back and would still hold 0xAB wherever the clear flag did not reach.
    memset(cell, 0xAB, 8);
    TaggedHeap::Free(cell);
    unsigned char* again = static_cast<unsigned char*>(TaggedHeap::Alloc(5, __FILE__, __LINE__, true));
    EXPECT_EQ(again, cell);
    EXPECT_TRUE(AllBytes(again, 8, 0)) << "all 8 bytes of the cell, not just the 5 requested";
    TaggedHeap::Free(again);
}

TEST_F(TaggedHeapTest, HeapStatisticsFollowLiveBlocks) {
    TaggedHeap::Free(TaggedHeap::Alloc(100, __FILE__, __LINE__, false));  // the class's page exists
    // The totals are read after the warm-up above because a bucket page is itself a heap block. A
    // page created between this point and the comparison would be counted along with the two
    // blocks.
    int64_t total = MemoryManager::m_Total;
    int32_t count = MemoryManager::m_StandardCount;
    void* a = TaggedHeap::Alloc(1000, __FILE__, __LINE__, false);
    void* b = TaggedHeap::Alloc(3000, __FILE__, __LINE__, false);
    void* cell = TaggedHeap::Alloc(100, __FILE__, __LINE__, false);
    // The counter follows the requested bytes, without the headers: 1000 + 3000 = 4000.
    EXPECT_EQ(MemoryManager::m_Total, total + 4000) << "cells are not counted";
    EXPECT_EQ(MemoryManager::m_StandardCount, count + 2);
    EXPECT_EQ(MemoryManager::m_InUse, MemoryManager::m_Total);
    EXPECT_GE(MemoryManager::m_Peak, MemoryManager::m_Total);
    TaggedHeap::Free(a);
    TaggedHeap::Free(b);
    TaggedHeap::Free(cell);
    EXPECT_EQ(MemoryManager::m_Total, total);
    EXPECT_EQ(MemoryManager::m_StandardCount, count);
    EXPECT_EQ(MemoryManager::m_InUse, MemoryManager::m_Total);
}

TEST_F(TaggedHeapTest, ReAllocCases) {
    // Same size: the same block.
    void* heap = TaggedHeap::Alloc(1000, __FILE__, __LINE__, false);
    EXPECT_EQ(TaggedHeap::ReAlloc(heap, 1000, __FILE__, __LINE__), heap);
    void* cell = TaggedHeap::Alloc(16, __FILE__, __LINE__, false);
    EXPECT_EQ(TaggedHeap::ReAlloc(cell, 16, __FILE__, __LINE__), cell);

    // A 16-byte cell grown to 100 bytes: a heap block with the old 16 bytes and 84 zero bytes.
    memset(cell, 0x5C, 16);
    // The new block takes over the old contents and the bytes past them must be zero, although the
    // caller passes no clear flag.
    unsigned char* grown = static_cast<unsigned char*>(TaggedHeap::ReAlloc(cell, 100, __FILE__, __LINE__));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(CellSizeOf(grown), 128) << "100 bytes is the 128-byte class";
    EXPECT_TRUE(AllBytes(grown, 16, 0x5C));
    EXPECT_TRUE(AllBytes(grown + 16, 84, 0));
    unsigned char* big = static_cast<unsigned char*>(TaggedHeap::ReAlloc(grown, 5000, __FILE__, __LINE__));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(CellSizeOf(big), 0);
    // Bytes 16 to 127 were zeroed by the previous ReAlloc and are carried over from the 128-byte
    // cell. The bytes from 128 on are new and have to be zeroed by this call.
    EXPECT_TRUE(AllBytes(big, 16, 0x5C));
    EXPECT_TRUE(AllBytes(big + 16, 5000 - 16, 0));

    // Shrinking keeps the leading bytes.
    memset(heap, 0x33, 1000);
    unsigned char* shrunk = static_cast<unsigned char*>(TaggedHeap::ReAlloc(heap, 600, __FILE__, __LINE__));
    EXPECT_TRUE(AllBytes(shrunk, 600, 0x33));

    // Size 0 releases; a null block allocates zero-filled memory.
    int64_t total = MemoryManager::m_Total;
    EXPECT_EQ(TaggedHeap::ReAlloc(big, 0, __FILE__, __LINE__), nullptr);
    // The total falls by the full 5000 bytes, which shows that size 0 gave the block back. The
    // pointer must not be used after this.
    EXPECT_EQ(MemoryManager::m_Total, total - 5000);
    // With no block and no size there is nothing to do, and null here does not mean a failed
    // allocation.
    EXPECT_EQ(TaggedHeap::ReAlloc(nullptr, 0, __FILE__, __LINE__), nullptr);
    unsigned char* fresh = static_cast<unsigned char*>(TaggedHeap::ReAlloc(nullptr, 700, __FILE__, __LINE__));
    EXPECT_TRUE(AllBytes(fresh, 700, 0));
    TaggedHeap::Free(fresh);
    TaggedHeap::Free(shrunk);
}

TEST_F(TaggedHeapTest, AlignedBlocksAreCarvedFromHeapBlocksOrCells) {
    int64_t total = MemoryManager::m_Total;
    unsigned char* aligned =
        static_cast<unsigned char*>(TaggedHeap::AllocAligned(1000, 128, __FILE__, __LINE__, true));
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 128, 0u);
    EXPECT_TRUE(AllBytes(aligned, 1000, 0));
    // The 127 extra bytes cover the worst case: a start just past a multiple of 128 has to skip
    // 127 bytes and still needs 1000 behind them.
    EXPECT_EQ(MemoryManager::m_Total, total + 1127) << "carved from a heap block of 1000 + 127 bytes";
    EXPECT_TRUE(TaggedHeap::IsAllocated(aligned));
    // Not an exact match, since the reported size may include slack left over from the alignment.
    EXPECT_GE(TaggedHeap::GetSize(aligned), 1000);
    TaggedHeap::Free(aligned);
    EXPECT_EQ(MemoryManager::m_Total, total);

    // 100 + 127 = 227 bytes falls into the 256-byte class. Cells are aligned to their size, so the
    // cell's start already meets the 128-byte alignment.
    void* small = TaggedHeap::AllocAligned(100, 128, __FILE__, __LINE__, true);
    EXPECT_EQ(CellSizeOf(small), 256) << "the start of a 256-byte cell";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 128, 0u);
    TaggedHeap::Free(small);

    // 48 is 32 + 16, and such an alignment is refused with null instead of being rounded.
    EXPECT_EQ(TaggedHeap::AllocAligned(100, 48, __FILE__, __LINE__, true), nullptr) << "not a power of two";
}

TEST_F(TaggedHeapTest, IsAllocatedKnowsLiveHeapBlocksOnly) {
    int onStack = 0;
    void* heap = TaggedHeap::Alloc(2000, __FILE__, __LINE__, false);
    void* cell = TaggedHeap::Alloc(40, __FILE__, __LINE__, false);
    EXPECT_TRUE(TaggedHeap::IsAllocated(heap));
    // The manager's own cells are not allocated blocks in this sense, in use or released.
    EXPECT_FALSE(TaggedHeap::IsAllocated(cell)) << "a cell in use";
    EXPECT_FALSE(TaggedHeap::IsAllocated(static_cast<char*>(cell) + 8)) << "inside a cell";
    EXPECT_FALSE(TaggedHeap::IsAllocated(nullptr));
    EXPECT_FALSE(TaggedHeap::IsAllocated(&onStack));
    EXPECT_FALSE(TaggedHeap::IsAllocated("a literal"));
    // An address the manager does not know has size 0, so callers can ask about foreign pointers
    // without checking them first.
    EXPECT_EQ(TaggedHeap::GetSize(&onStack), 0);
    TaggedHeap::Free(heap);
    EXPECT_FALSE(TaggedHeap::IsAllocated(heap));
    TaggedHeap::Free(cell);
    EXPECT_FALSE(TaggedHeap::IsAllocated(cell)) << "a released cell";
}

TEST_F(TaggedHeapTest, MemoryFromTheCLibraryIsReleasedThroughTheCLibrary) {
    // 64 bytes is a size the manager would serve from a cell itself, so Free has to tell the two
    // apart by the address and not by the size.
    void* foreign = malloc(64);
    TaggedHeap::Free(foreign);  // the sanitizer reports a mismatch if this went anywhere else
}

TEST_F(TaggedHeapTest, DamagedGuardWordsAreReportedAndTheBlockIsStillReleasedSafely) {
    ConsoleCapture capture;
    // Where the engine allocator serves the program, a first console line could otherwise add a
    // bucket page (a heap block) between the totals compared below.
    capture.console.text.reserve(4096);
    int64_t total = MemoryManager::m_Total;
    char* block = static_cast<char*>(TaggedHeap::Alloc(1000, __FILE__, __LINE__, false));
    char text[128];
    // The expected text is built from the block's address and its requested size before the damage
    // is done. The report must give that same size afterwards.
    snprintf(text, sizeof(text), TaggedHeap::kDamagedBlockMessage, static_cast<void*>(block), 1000ull);
    memset(block - 36, 0, 8);  // an underrun over both guard words
    // The block is still the manager's, so its owner releases it and the damage is reported then;
    // asking reports nothing.
    EXPECT_TRUE(TaggedHeap::IsAllocated(block));
    EXPECT_EQ(capture.console.text, "");
    TaggedHeap::Free(block);
    EXPECT_EQ(capture.console.text, text);
    EXPECT_EQ(MemoryManager::m_Total, total) << "released with the size the manager recorded";

    capture.console.text.clear();
    block = static_cast<char*>(TaggedHeap::Alloc(1000, __FILE__, __LINE__, false));
    memset(block, 0x21, 1000);
    // This time just the second guard word is overwritten, to show that each of them is checked.
    memset(block - 32, 0xFF, 4);
    snprintf(text, sizeof(text), TaggedHeap::kDamagedBlockMessage, static_cast<void*>(block), 1000ull);
    // Moving the block releases the old one, and that is where the damage is reported. The
    // contents are still copied, because the damage lies in front of them.
    char* moved = static_cast<char*>(TaggedHeap::ReAlloc(block, 2000, __FILE__, __LINE__));
    EXPECT_NE(capture.console.text.find(text), std::string::npos);
    EXPECT_TRUE(AllBytes(moved, 1000, 0x21));
    TaggedHeap::Free(moved);

    // An aligned block carved at an offset carries the marker; one that happens to start its heap
    // block carries none, so blocks are taken until one is carved at an offset.
    capture.console.text.clear();
    std::vector<char*> unmarked;
    char* aligned = nullptr;
    // Bounded, so that an allocator whose blocks all happen to start on a multiple of 256 ends in
    // the failed assertion below and not in an endless loop.
    while (aligned == nullptr && unmarked.size() < 64) {
        char* candidate = static_cast<char*>(TaggedHeap::AllocAligned(1000, 256, __FILE__, __LINE__, false));
        ASSERT_NE(candidate, nullptr);
        // A null header identifies a block carved at an offset: what lies directly in front of it
        // is the marker, not the header of its heap block.
        if (TaggedHeap::Header(candidate) == nullptr) {
            aligned = candidate;
        } else {
            // Held until the search ends. If it were released at once, the next request could get
            // the same address again and the search would make no progress.
            unmarked.push_back(candidate);
        }
    }
    for (char* other : unmarked) TaggedHeap::Free(other);
    ASSERT_NE(aligned, nullptr) << "no aligned block was carved at an offset";
    // The marker of a carved block starts 8 bytes in front of it. The release must still find the
    // heap block underneath, as the final total shows.
    memset(aligned - 8, 0, 4);
    TaggedHeap::Free(aligned);
    EXPECT_NE(capture.console.text.find("damaged guard words"), std::string::npos);
    EXPECT_EQ(MemoryManager::m_Total, total);
}

TEST_F(TaggedHeapTest, ReAllocOfAnUnknownBlockStopsTheProcess) {
    static StderrConsole console;
    static char notOurs[64];
    // The statement runs in a child process, so replacing dbg_csol does not affect the other
    // tests. The pattern is matched against the child's stderr, which is why the console used here
    // writes there. Free passes unknown memory on to the C library, but ReAlloc treats it as
    // fatal.
    EXPECT_DEATH(
        {
            dbg_csol = &console;
            TaggedHeap::ReAlloc(notOurs, 128, __FILE__, __LINE__);
        },
        "Why are we reallocing a block that we didn't alloc\\?!");
}

TEST_F(TaggedHeapTest, BucketLayerCountsFreeCells) {
    // Held over all the readings, so that another thread that needs the lock cannot change the
    // free lists between two of them.
    MutexLock lock(TaggedHeap::Lock());
    void* cell = TaggedHeap::Alloc(200, __FILE__, __LINE__, false);
    int64_t freeBytes = bucketFreeSize();
    int freeCells = bucketCheck("test");
    TaggedHeap::Free(cell);
    // A request of 200 bytes occupies a 256-byte cell, so releasing it adds 256 free bytes and one
    // free cell.
    EXPECT_EQ(bucketFreeSize(), freeBytes + 256);
    EXPECT_EQ(bucketCheck("test"), freeCells + 1);
    EXPECT_FALSE(g_bucketCheckFailed);
    int onStack = 0;
    // A false result tells the caller that the address lies in no bucket and nothing was released.
    EXPECT_FALSE(bucketFree(&onStack));
    EXPECT_EQ(bucketSize(&onStack), 0);
}

TEST_F(TaggedHeapTest, TheAllocationOperatorsZeroFillAndTagTheirBlocks) {
    if (MemoryManagerUsesSystemHeap())
        GTEST_SKIP() << "the operators use the C library (a sanitizer build without ZV_ENGINE_HEAP=1)";
    // 1000 and 3000 bytes are above the largest small class, so these blocks carry headers. Cells
    // have none, and Header would return null for them.
    char* tagged = new (__FILE__, __LINE__) char[1000];
    ASSERT_NE(TaggedHeap::Header(tagged), nullptr);
    EXPECT_EQ(TaggedHeap::Header(tagged)->line, 1774) << "the given file and line are not used";
    EXPECT_STREQ(TaggedHeap::Header(tagged)->file, "Runner/VA_Zideza/Platform/MemoryManager");
    delete[] tagged;
    void* plain = ::operator new(3000);
    // The plain, array and nothrow forms each leave a line number of their own (1768, 1774, 1781),
    // so the header tells which operator made a block.
    EXPECT_EQ(TaggedHeap::Header(plain)->line, 1768);
    ::operator delete(plain);
    void* quiet = ::operator new(3000, std::nothrow);
    EXPECT_EQ(TaggedHeap::Header(quiet)->line, 1781);
    ::operator delete(quiet);
}

// The manager's contract, the same for the engine allocator, the C-library form of sanitizer
// builds, and MemoryManager as this build serves it.
struct HeapUnderTest {
    const char* name;
    // The arguments are the size, the caller's file and line, and whether the block is to be
    // zeroed. The aligned form takes the alignment after the size.
    void* (*alloc)(size_t, const char*, int, bool);
    void* (*aligned)(size_t, size_t, const char*, int, bool);
    void* (*realloc)(void*, size_t, const char*, int);
    void (*release)(void*);
    int32_t (*size)(const void*);
    bool (*isAllocated)(const void*);
};

// Supplies the exact signature the realloc pointer in HeapUnderTest asks for. The other entries of
// the table below name the allocators' functions directly.
void* ManagerReAlloc(void* block, size_t size, const char* file, int line) {
    return MemoryManager::ReAlloc(block, size, file, line);
}

// Every test of this fixture runs once for each allocator in the list passed to
// INSTANTIATE_TEST_SUITE_P.
class HeapContractTest : public ::testing::TestWithParam<HeapUnderTest> {
protected:
    void SetUp() override { MemoryManager::Init(); }
};

// Only heap blocks count as allocated; the sizes the engine allocator serves from cells do not,
// whichever allocator serves them.
TEST_P(HeapContractTest, ZeroFillResizeAndRelease) {
    const HeapUnderTest& heap = GetParam();
    const struct {
        size_t size;
        bool heapBlock;
    } cases[] = {{1, false}, {24, false}, {512, false}, {513, true}, {16384, false}, {70000, true}};
    // Each size goes through the whole life of a block: allocated zeroed, filled, grown to size *
    // 2 + 8 and released by a resize to 0. For 24 the new size is 56, where the first 24 bytes
    // keep 0x6E and the other 32 are zero.
    for (const auto& c : cases) {
        size_t size = c.size;
        SCOPED_TRACE(size);
        unsigned char* block = static_cast<unsigned char*>(heap.alloc(size, __FILE__, __LINE__, true));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(AllBytes(block, size, 0));
        EXPECT_EQ(heap.isAllocated(block), c.heapBlock);
        // A lower bound, because an allocator may report the rounded size: a request of 24 bytes
        // gives 32 with the tagged heap.
        EXPECT_GE(heap.size(block), static_cast<int32_t>(size));
        memset(block, 0x6E, size);
        unsigned char* grown =
            static_cast<unsigned char*>(heap.realloc(block, size * 2 + 8, __FILE__, __LINE__));
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(AllBytes(grown, size, 0x6E));
        EXPECT_TRUE(AllBytes(grown + size, size + 8, 0));
        EXPECT_EQ(heap.realloc(grown, 0, __FILE__, __LINE__), nullptr);
        EXPECT_FALSE(heap.isAllocated(grown)) << "released";
    }
    EXPECT_EQ(heap.alloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(heap.realloc(nullptr, 0, __FILE__, __LINE__), nullptr);
    // Releasing null must do nothing, as with free.
    heap.release(nullptr);

    // 300 bytes aligned to 16 or 64 fit a 512-byte cell; aligned to 4096 they need a heap block.
    const struct {
        size_t alignment;
        bool heapBlock;
    } alignments[] = {{16, false}, {64, false}, {4096, true}};
    // The padding of alignment - 1 decides the outcome: 300 + 15 = 315 and 300 + 63 = 363 fit into
    // 512 bytes, while 300 + 4095 = 4395 does not.
    for (const auto& c : alignments) {
        SCOPED_TRACE(c.alignment);
        unsigned char* aligned =
            static_cast<unsigned char*>(heap.aligned(300, c.alignment, __FILE__, __LINE__, true));
        ASSERT_NE(aligned, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % c.alignment, 0u);
        EXPECT_TRUE(AllBytes(aligned, 300, 0));
        EXPECT_EQ(heap.isAllocated(aligned), c.heapBlock);
        heap.release(aligned);
    }
}

// The last argument names each instance after its allocator, so a failure shows which heap broke
// the contract. Names must be unique and made of characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Heaps, HeapContractTest,
    ::testing::Values(
        HeapUnderTest{"TaggedHeap", TaggedHeap::Alloc, TaggedHeap::AllocAligned, TaggedHeap::ReAlloc,
                      TaggedHeap::Free, TaggedHeap::GetSize, TaggedHeap::IsAllocated},
        HeapUnderTest{"SystemHeap", SystemHeap::Alloc, SystemHeap::AllocAligned, SystemHeap::ReAlloc,
                      SystemHeap::Free, SystemHeap::GetSize, SystemHeap::IsAllocated},
        HeapUnderTest{"MemoryManager", MemoryManager::Alloc, MemoryManager::AllocAligned, ManagerReAlloc,
                      MemoryManager::Free, MemoryManager::GetSize, MemoryManager::IsAllocated}),
    [](const ::testing::TestParamInfo<HeapUnderTest>& info) { return std::string(info.param.name); });

TEST(MemoryManagerTest, SetLengthAndTheCStyleEntryPoints) {
    void* block = nullptr;
    // SetLength works through the address of the caller's pointer: it stores the new block there,
    // and null once the length is 0, so no stale pointer remains.
    MemoryManager::SetLength(&block, 40, __FILE__, __LINE__);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllBytes(block, 40, 0));
    MemoryManager::SetLength(&block, 0, __FILE__, __LINE__);
    EXPECT_EQ(block, nullptr);

    EXPECT_EQ(zv_malloc(0), nullptr);
    EXPECT_EQ(zv_calloc(0, 10), nullptr);
    // (2^63 - 1) * 4 does not fit in 64 bits. The call has to refuse it, since a wrapped product
    // would no longer be the size the caller asked for.
    EXPECT_EQ(zv_calloc(SIZE_MAX / 2, 4), nullptr) << "the product overflows";
    unsigned char* zeroed = static_cast<unsigned char*>(zv_calloc(10, 30));
    EXPECT_TRUE(AllBytes(zeroed, 300, 0));
    zeroed = static_cast<unsigned char*>(zv_realloc(zeroed, 900));
    // Covers both parts: the 300 bytes carried over and the 600 that the resize added.
    EXPECT_TRUE(AllBytes(zeroed, 900, 0));
    zv_free(zeroed);
    char* copy = zv_strdup("copied text");
    EXPECT_STREQ(copy, "copied text");
    zv_free(copy);
    EXPECT_EQ(zv_strdup(nullptr), nullptr);
    zv_free(nullptr);
    void* raw = zv_malloc(700);  // larger than any cell but the 16384-byte one
    EXPECT_TRUE(MemoryManager::IsAllocated(raw));
    zv_free(raw);
}

TEST(MemoryManagerTest, OperatorNewOfZeroBytesGivesDistinctBlocks) {
    // C++ requires a non-null address for a size of 0, distinct from those of other live blocks.
    // MemoryManager::Alloc returns null for that size, so the operator cannot simply pass a zero
    // on.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete(b);
    int* array = new int[0];
    EXPECT_NE(array, nullptr);
    delete[] array;
}

TEST(MemoryManagerTest, NewBlocksAreZeroFilledEvenWhereMemoryIsReused) {
    // 24 bytes is a cell size and 600 a heap block size, so both ways of reusing memory are
    // covered. The 0xFF fill makes stale bytes show.
    for (size_t size : {size_t{24}, size_t{600}}) {
        void* dirty = ::operator new(size);
        memset(dirty, 0xFF, size);
        ::operator delete(dirty);
        void* block = ::operator new(size);
        EXPECT_TRUE(AllBytes(block, size, 0)) << size;
        ::operator delete(block);
    }
}

std::string g_hookLog;
void RecordingHook(const char* message, bool flag) {
    // Writes the flag into the log as well, so one string comparison checks both arguments of the
    // hook.
    g_hookLog += std::string("hook(") + (flag ? "true" : "false") + "): " + message;
}

// GoogleTest builds a new fixture object for each test, so each one starts with a fresh console
// capture and with RecordingHook as the handler. Tests that need another handler assign
// g_MMErrorHandler themselves.
class AllocationFailureTest : public ::testing::Test {
protected:
    void SetUp() override { g_hookLog.clear(); }
    ConsoleCapture capture;
    ScopedValue<MMErrorHandlerFunc> hook{g_MMErrorHandler, RecordingHook};
    // SIZE_MAX - 8 is 18446744073709551607, the number in the expected messages, and can never be
    // allocated. Being volatile, it is read at run time, so the compiler cannot treat the size as
    // a known constant.
    volatile size_t huge = SIZE_MAX - 8;
};

TEST_F(AllocationFailureTest, TheMemoryLinesComeFirstThenTheHookGetsTheMessage) {
    for (auto alloc : {TaggedHeap::Alloc, MemoryManager::Alloc}) {
        capture.console.text.clear();
        g_hookLog.clear();
        EXPECT_EQ(alloc(huge, __FILE__, __LINE__, false), nullptr);
        EXPECT_EQ(
            g_hookLog,
            "hook(true): Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n");
        EXPECT_TRUE(capture.console.text.starts_with("Total memory used = ")) << capture.console.text;
        EXPECT_NE(capture.console.text.find("\nPeak memory used = "), std::string::npos);
    }
    void* block = TaggedHeap::Alloc(1000, __FILE__, __LINE__, false);
    EXPECT_EQ(TaggedHeap::ReAlloc(block, huge, __FILE__, __LINE__), nullptr);
    TaggedHeap::Free(block);
    EXPECT_NE(g_hookLog.find("Attempting to allocate 18446744073709551607 bytes"), std::string::npos);
}

TEST_F(AllocationFailureTest, WithoutAHookFailureIsSilent) {
    g_MMErrorHandler = nullptr;
    // The hook also decides whether the memory lines appear: without one, the console stays empty
    // and null is the sole sign of failure.
    EXPECT_EQ(TaggedHeap::Alloc(huge, __FILE__, __LINE__, false), nullptr);
    EXPECT_EQ(capture.console.text, "");
}

TEST_F(AllocationFailureTest, TheFailedOldBlockStaysValid) {
    char* block = static_cast<char*>(TaggedHeap::Alloc(1000, __FILE__, __LINE__, false));
    memset(block, 0x44, 1000);
    // As with realloc, a failed resize returns null and leaves the old block with the caller, who
    // must keep the old pointer and still release it.
    EXPECT_EQ(TaggedHeap::ReAlloc(block, huge, __FILE__, __LINE__), nullptr);
    EXPECT_TRUE(AllBytes(block, 1000, 0x44));
    TaggedHeap::Free(block);
}

TEST_F(AllocationFailureTest, OperatorNewThrowsBadAllocAfterTheHook) {
    // The inner call throws before the delete is reached; the delete is there to release the block
    // if the allocation were to succeed.
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    EXPECT_NE(g_hookLog.find("Memory allocation failed"), std::string::npos);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
}

// The runner's hook raises a script error, which allocates its texts: when memory has run out
// those allocations fail too, and each failure would report again until the stack overflows.
// A failure during the report ends the process with a fixed text instead.
void HookThatAllocatesAndFails(const char*, bool) {
    volatile size_t huge = SIZE_MAX - 8;
    // Runs inside the first failure's report, so this request fails while that report is still
    // open.
    MemoryManager::Free(MemoryManager::Alloc(huge, __FILE__, __LINE__, false));
}

using AllocationFailureDeathTest = AllocationFailureTest;

TEST_F(AllocationFailureDeathTest, AFailureWhileReportingOneEndsWithAFixedText) {
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork, which suits a program that may have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_MMErrorHandler = HookThatAllocatesAndFails;
    // Requires a normal exit with code 1, so a crash from a stack overflow would not pass. The
    // anchors in the pattern allow no output before or after the fixed text.
    EXPECT_EXIT(MemoryManager::Alloc(huge, __FILE__, __LINE__, false), ::testing::ExitedWithCode(1),
                "^Memory allocation failed while reporting a failed allocation: out of memory\n$");
}

TEST_F(AllocationFailureTest, AReportThatEndsLetsTheNextFailureReportAgain) {
    // The hook may end the report by raising (a script error unwinds through the allocator).
    g_MMErrorHandler = [](const char* message, bool) {
        g_hookLog += message;
        throw std::runtime_error("script error");
    };
    // The second round is the point: if unwinding left the report marked as still open, this
    // failure would end the process with the fixed text instead of calling the hook.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(MemoryManager::Alloc(huge, __FILE__, __LINE__, false), std::runtime_error);
    }
    EXPECT_EQ(g_hookLog, std::string() +
                             "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n"
                             "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n");
}

TEST_F(AllocationFailureTest, OffTheMainThreadTheHookIsNotCalled) {
    bool threw = false;
    // Starts as a non-null value, so the check below passes only if the thread really stored null.
    void* result = reinterpret_cast<void*>(1);
    std::thread worker([&] {
        result = MemoryManager::Alloc(huge, __FILE__, __LINE__, false);
        // The exception has to be caught inside the thread, because one that leaves a thread's
        // function ends the process through std::terminate.
        try {
            ::operator delete(::operator new(huge));
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    });
    // After the join the thread's writes to result and threw are visible here and can be read
    // without a lock.
    worker.join();
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(threw);
    EXPECT_EQ(g_hookLog, "") << "a script error cannot unwind through another thread's frames";
    // The message that would have gone to the hook is written to the console instead, so the
    // failure is still reported.
    EXPECT_NE(capture.console.text.find(
                  "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n"),
              std::string::npos);
}

TEST(MemoryManagerTest, DumpMemoryReportsThroughTheCallbackAndTheReleaseConsole) {
    ConsoleCapture capture;
    struct Seen {
        std::string key;
        int64_t value = -1;
    } seen;
    // The callback has no captures, so it can be passed as a plain function pointer, and its
    // results go through the user pointer. The final true suppresses the console output.
    MemoryManager::DumpMemory(
        [](void* user, const char* key, int64_t value) {
            static_cast<Seen*>(user)->key = key;
            static_cast<Seen*>(user)->value = value;
        },
        &seen, true);
    EXPECT_EQ(seen.key, "totalUsed");
    EXPECT_EQ(capture.console.text, "") << "silent";
    // The callback is optional: without one, the figures still go to the console.
    MemoryManager::DumpMemory(nullptr, nullptr, false);
    EXPECT_TRUE(capture.console.text.starts_with("Total memory used = ")) << capture.console.text;
    EXPECT_NE(capture.console.text.find("MB\nPeak memory used = "), std::string::npos);
}

// Released bucket cells are subtracted from the bytes the C library has given out; the pages
// that hold them come from the C library's mapped blocks, so the total must count those too,
// and it is never below zero.
TEST(MemoryManagerTest, TheTotalInUseIsNeverNegative) {
    MemoryManager::Init();
    // 200000 cells of 64 bytes are 12.8 million bytes, which makes the amount subtracted for free
    // cells large enough to push a total that leaves out the mapped pages below zero.
    std::vector<void*> cells(200000);
    for (void*& cell : cells) cell = TaggedHeap::Alloc(64, __FILE__, __LINE__, false);
    for (void* cell : cells) TaggedHeap::Free(cell);
    // Negative from the start, so the test also fails if the callback is never called.
    int64_t total = -1;
    MemoryManager::DumpMemory(
        [](void* user, const char*, int64_t value) { *static_cast<int64_t*>(user) = value; }, &total, true);
    EXPECT_GE(total, 0);
    ConsoleCapture capture;
    MemoryManager::DumpMemory(nullptr, nullptr, false);
    EXPECT_FALSE(capture.console.text.starts_with("Total memory used = -")) << capture.console.text;
}

// The resident memory of this process in bytes.
int64_t ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    // The first field is the total size and the second the resident part, both counted in pages.
    // If they cannot be read, the result is negative, as it is when the file cannot be opened.
    if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(statm);
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// Freed heap memory stays resident for the next blocks up to the policy's bound and goes back to
// the system past it: 8 blocks of 1 MB freed are kept; of 256 freed, at most kHeapTrimThreshold
// stays. (A sanitizer's allocator, which serves malloc in sanitizer builds, takes no policy.)
TEST(MemoryManagerTest, FreedHeapMemoryIsKeptUpToItsBoundAndGivenBackPastIt) {
    // The symbol is looked up at run time, so the test builds and links the same way whether or
    // not a sanitizer is present.
    if (dlsym(RTLD_DEFAULT, "__sanitizer_get_allocated_size") != nullptr)
        GTEST_SKIP() << "a sanitizer's heap";
    MemoryManager::Init();
    // glibc unmaps a separately mapped block as soon as it is freed. The case that expects memory
    // to be kept therefore holds only if blocks of this size come from the heap proper.
    constexpr size_t kBlock = size_t{1} << 20;
    struct Case {
        size_t blocks;
        bool kept;
    };
    for (const Case& c : {Case{8, true}, Case{256, false}}) {
        std::vector<void*> blocks(c.blocks);
        malloc_trim(0);  // the heap's top starts with no free memory but glibc's pad
        int64_t before = ResidentBytes();
        for (void*& block : blocks) {
            block = malloc(kBlock);
            ASSERT_NE(block, nullptr);
            // Untouched pages do not count as resident, so each block has to be written before the
            // measurement.
            memset(block, 1, kBlock);
        }
        int64_t made = ResidentBytes();
        // Makes sure the blocks are visible in the figure before anything is concluded from it.
        // For 8 blocks at least 7.2 MB must have been added, and the missing tenth allows for
        // other changes in the process.
        ASSERT_GE(made - before, static_cast<int64_t>(c.blocks * kBlock) * 9 / 10) << c.blocks;
        for (void* block : blocks) free(block);
        int64_t freed = ResidentBytes();
        if (c.kept) {
            // One block's size is allowed as tolerance: of the 8 MB freed, at least 7 MB must
            // still be resident.
            EXPECT_GE(freed, made - static_cast<int64_t>(kBlock)) << c.blocks << " blocks freed are kept";
        } else {
            // Measured from the level before the allocations, because here the question is how
            // much of the 256 MB is left, with one block's size again as tolerance.
            EXPECT_LE(freed - before, int64_t{kHeapTrimThreshold} + static_cast<int64_t>(kBlock))
                << c.blocks << " blocks freed are given back but for the bound";
        }
    }
}

}  // namespace
