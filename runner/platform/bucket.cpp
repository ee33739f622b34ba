#include "runner/platform/bucket.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/platform/cell_cache.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/page_map.h"
#include "runner/platform/tagged_heap.h"

constinit CBucket<8, 131072, true> _8byte;
constinit CBucket<16, 262144, true> _16byte;
constinit CBucket<32, 262144, true> _32byte;
constinit CBucket<64, 524288, true> _64byte;
constinit CBucket<128, 524288, true> _128byte;
constinit CBucket<256, 1048576, true> _256byte;
constinit CBucket<512, 2097152, true> _512byte;
constinit CBucket<16384, 262144, true> _16Kbyte;
CBucketBase* g_pStackPagesBucket = nullptr;
int checkCounter = 0;

namespace {

// The manager's pages are carved from regions of this size, aligned to it, which the system may
// back with huge pages: a room's worth of instances then needs a few address-translation entries
// instead of one per 4 KiB. Each page is aligned to its own size (a power of two, at most the
// region's), so its cells fill it exactly and it covers whole granules of the page map.
constexpr size_t kRegionBytes = size_t{2} << 20;
uintptr_t g_regionNext = 0;
uintptr_t g_regionEnd = 0;

struct SizeClass {
    CBucketBase* bucket;
    int cellSize;
    int pageSize;
};
// In size order; index 7 is the 16384-byte class.
const SizeClass kClasses[8] = {
    {&_8byte, 8, 131072},      {&_16byte, 16, 262144},     {&_32byte, 32, 262144},
    {&_64byte, 64, 524288},    {&_128byte, 128, 524288},   {&_256byte, 256, 1048576},
    {&_512byte, 512, 2097152}, {&_16Kbyte, 16384, 262144},
};

// Every page of the eight classes as (first byte, last byte), sorted; from the system allocator.
struct PageRange {
    uintptr_t first;
    uintptr_t last;
    CBucketBase* owner;  // the same as the page's word 1, kept here to spare a read of the page
};
PageRange* g_pages = nullptr;
int g_bucketNumPages = 0;
int pagedata_size = 0;
bool g_bucketsStarted = false;

static_assert(alignof(CBucketBase) > PageMap::kClassBits, "the class index fits below the address");

CBucketBase* PageOwner(const void* block) {
    return reinterpret_cast<CBucketBase*>(PageMap::Find(block) & ~PageMap::kClassBits);
}

// The index of the manager's class that the bucket serves, or -1.
int ClassIndexOf(const CBucketBase* bucket) {
    for (int index = 0; index < 8; ++index) {
        if (kClasses[index].bucket == bucket) return index;
    }
    return -1;
}

uintptr_t FirstCell(uintptr_t page, int cellSize) {
    return (page + 16) / cellSize * cellSize + cellSize;
}

bool InsertPage(uintptr_t first, uintptr_t last, CBucketBase* owner) {
    if (g_bucketNumPages + 1 >= pagedata_size) {
        int capacity = pagedata_size * 3 / 2;
        void* grown = realloc(g_pages, sizeof(PageRange) * capacity);
        if (grown == nullptr) return false;
        g_pages = static_cast<PageRange*>(grown);
        pagedata_size = capacity;
    }
    int index = ClassIndexOf(owner);
    if (index < 0) return false;
    uintptr_t taggedClass = reinterpret_cast<uintptr_t>(owner) | static_cast<uintptr_t>(index);
    if (!PageMap::Enter(first, last, taggedClass)) return false;
    int at = 0;
    while (at < g_bucketNumPages && g_pages[at].first < first) ++at;
    memmove(&g_pages[at + 1], &g_pages[at], sizeof(PageRange) * (g_bucketNumPages - at));
    g_pages[at] = PageRange{first, last, owner};
    ++g_bucketNumPages;
    return true;
}

bool StartBuckets() {
    if (!bucketsShouldInit) return false;
    g_pages = static_cast<PageRange*>(malloc(sizeof(PageRange) * 16));
    if (g_pages == nullptr) return false;
    pagedata_size = 16;
    for (const SizeClass& sizeClass : kClasses) sizeClass.bucket->Init();
    g_bucketsStarted = true;
    return true;
}

// A page of `bytes` (a power of two up to kRegionBytes) aligned to its size, from the current
// region or a new one; null when no region can be had. Counted in the manager's figures as the
// heap block it would otherwise be.
void* CarvePage(size_t bytes) {
    uintptr_t page = (g_regionNext + bytes - 1) & ~static_cast<uintptr_t>(bytes - 1);
    if (g_regionNext == 0 || page + bytes > g_regionEnd) {
        void* region = nullptr;
        if (posix_memalign(&region, kRegionBytes, kRegionBytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
        madvise(region, kRegionBytes, MADV_HUGEPAGE);  // a hint: without it the pages are small
#endif
        page = reinterpret_cast<uintptr_t>(region);
        g_regionEnd = page + kRegionBytes;
    }
    g_regionNext = page + bytes;
    TaggedHeap::CountStandardBlock(bytes);
    return reinterpret_cast<void*>(page);
}

// Gives back the page CarvePage handed out last, when nothing was carved after it.
void UncarvePage(void* memory, size_t bytes) {
    uintptr_t page = reinterpret_cast<uintptr_t>(memory);
    if (page + bytes != g_regionNext) return;
    g_regionNext = page;
    int64_t size = static_cast<int64_t>(bytes);
    MemoryManager::m_Total -= size;
    MemoryManager::m_InUse -= size;
    --MemoryManager::m_StandardCount;
    MemoryManager::m_StandardSize = static_cast<int32_t>(
        static_cast<uint32_t>(MemoryManager::m_StandardSize) - static_cast<uint32_t>(bytes));
}

const SizeClass* ClassFor(size_t size) {
    int index = bucketClassFor(size);
    return index < 0 ? nullptr : &kClasses[index];
}

}  // namespace

void CBucketBase::Init() {
    m_pPages = nullptr;
    m_pFreeList = nullptr;
    m_pFreeBatches = nullptr;
    m_numUsed = 0;
    m_freshNext = m_freshLow = 0;
}

bool CBucketBase::Free(void* cell) {
    PushCell(cell);
    return true;
}

int CBucketBase::Check() {
    return 0;
}

// A page is added only when no cell is free. Its cells are handed out from the highest down;
// they join the free list only once released, so a cell never used before still holds the fill
// bytes (no link word is written into it).
void* CBucketBase::TakeFreshCell(int cellSize, int pageSize, bool inPageList) {
    if (m_freshNext == 0) {
        // A carved page is aligned to its size and needs no room to align its cells; a page from
        // operator new does.
        size_t request =
            inPageList ? static_cast<size_t>(pageSize) : 16 + static_cast<size_t>(pageSize) + cellSize;
        // Not cleared on allocation: the page is zeroed and filled right below, and writing a
        // page of up to 2 MB twice is a noticeable part of a process's start.
        void* memory = inPageList ? CarvePage(request) : ::operator new(request, std::nothrow);
        if (memory == nullptr) {
            ReportAllocationFailure(request);
            return nullptr;
        }
        uintptr_t page = reinterpret_cast<uintptr_t>(memory);
        if (inPageList && !InsertPage(page, page + request - 1, this)) {
            UncarvePage(memory, request);
            ReportAllocationFailure(request);
            return nullptr;
        }
        memset(memory, 0, 16);
        // A debug build fills the page so that a cell read before it is written shows; a
        // release build leaves the bytes as they come (the first touch of each page is paid when
        // its cells are used, not all at once here).
        if (kFreshCellFill) memset(static_cast<char*>(memory) + 16, kFreshCellByte, request - 16);
        memcpy(memory, &m_pPages, sizeof(void*));
        CBucketBase* self = this;
        memcpy(static_cast<char*>(memory) + 8, &self, sizeof(self));
        m_pPages = memory;

        int cells = BucketCellsPerPage(cellSize, pageSize, inPageList);
        m_freshLow = FirstCell(page, cellSize);
        m_freshNext = m_freshLow + static_cast<uintptr_t>(cells - 1) * cellSize;
        m_numFree += cells;
    }
    void* cell = reinterpret_cast<void*>(m_freshNext);
    m_freshNext = m_freshNext == m_freshLow ? 0 : m_freshNext - cellSize;
    return cell;
}

namespace {

bool InsidePages(const void* cell, void* pages, int pageSize) {
    uintptr_t address = reinterpret_cast<uintptr_t>(cell);
    for (void* page = pages; page != nullptr;) {
        uintptr_t start = reinterpret_cast<uintptr_t>(page) + 16;
        if (address >= start && address < start + pageSize) return true;
        memcpy(&page, page, sizeof(void*));
    }
    return false;
}

// Counts the cells of a list into `count`; false (reported) at a cell outside the pages, where
// the list is broken and is not followed further.
bool CountList(void* cell, void* pages, int cellSize, int pageSize, int& count) {
    for (; cell != nullptr; memcpy(&cell, cell, sizeof(void*))) {
        if (!InsidePages(cell, pages, pageSize)) {
            printCheckFail(cell, cellSize, count);
            return false;
        }
        ++count;
    }
    return true;
}

}  // namespace

int CBucketBase::CheckCells(int cellSize, int pageSize) {
    int count = m_freshNext == 0 ? 0 : static_cast<int>((m_freshNext - m_freshLow) / cellSize) + 1;
    bool intact = CountList(m_pFreeList, m_pPages, cellSize, pageSize, count);
    for (void* batch = m_pFreeBatches; intact && batch != nullptr;) {
        intact = CountList(batch, m_pPages, cellSize, pageSize, count);
        memcpy(&batch, static_cast<char*>(batch) + sizeof(void*), sizeof(void*));
    }
    checkCounter += count;
    return count;
}

void* bucketAlloc(size_t size, bool clear) {
    if (!g_bucketsStarted && !StartBuckets()) return nullptr;
    const SizeClass* sizeClass = ClassFor(size);
    if (sizeClass == nullptr) return nullptr;
    return sizeClass->bucket->TakeCell(sizeClass->cellSize, sizeClass->pageSize, true, clear);
}

bool bucketFree(void* block) {
    CBucketBase* owner = PageOwner(block);
    if (owner == nullptr) return false;
    owner->PushCell(block);
    return true;
}

int bucketSize(const void* block) {
    CBucketBase* owner = PageOwner(block);
    return owner == nullptr ? 0 : owner->GetSize();
}

void* bucketTakeFree(int classIndex) {
    const SizeClass& sizeClass = kClasses[classIndex];
    if (sizeClass.bucket->m_pFreeList == nullptr && sizeClass.bucket->m_pFreeBatches == nullptr)
        return nullptr;
    return sizeClass.bucket->TakeCell(sizeClass.cellSize, sizeClass.pageSize, true, false);
}

void bucketGive(int classIndex, void* cell) {
    kClasses[classIndex].bucket->PushCell(cell);
}

void bucketGiveBatch(int classIndex, void* first, void* last) {
    CBucketBase* bucket = kClasses[classIndex].bucket;
    const void* end = nullptr;
    memcpy(last, &end, sizeof(void*));
    memcpy(static_cast<char*>(first) + sizeof(void*), &bucket->m_pFreeBatches, sizeof(void*));
    bucket->m_pFreeBatches = first;
    bucket->m_numUsed -= kFreeBatchCells;
    bucket->m_numFree += kFreeBatchCells;
}

void* bucketTakeBatch(int classIndex) {
    CBucketBase* bucket = kClasses[classIndex].bucket;
    if (bucket->m_pFreeBatches == nullptr) return nullptr;
    void* batch = bucket->UnbatchFirst();
    bucket->m_numUsed += kFreeBatchCells;
    bucket->m_numFree -= kFreeBatchCells;
    return batch;
}

int bucketCheck(const char*) {
    CellCache::Flush();  // the calling thread's cached cells count as free here
    MutexLock lock(TaggedHeap::Lock());
    checkCounter = 0;
    for (const SizeClass& sizeClass : kClasses) sizeClass.bucket->Check();
    return checkCounter;
}

int64_t bucketFreeSize() {
    CellCache::Flush();  // the calling thread's cached cells count as free here
    MutexLock lock(TaggedHeap::Lock());
    int64_t bytes = 0;
    for (const SizeClass& sizeClass : kClasses) {
        bytes += static_cast<int64_t>(sizeClass.bucket->m_numFree) * sizeClass.cellSize;
    }
    if (g_pStackPagesBucket != nullptr) {
        bytes += static_cast<int64_t>(g_pStackPagesBucket->m_numFree) * g_pStackPagesBucket->GetSize();
    }
    return bytes;
}
