#include "runner/platform/bucket.h"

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

constexpr int kPageTagLine = 1768;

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

const SizeClass* ClassFor(size_t size) {
    int index = bucketClassFor(size);
    return index < 0 ? nullptr : &kClasses[index];
}

}  // namespace

void CBucketBase::Init() {
    m_pPages = nullptr;
    m_pFreeList = nullptr;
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
        size_t request = 16 + static_cast<size_t>(pageSize) + cellSize;
        // Not cleared on allocation: the page is zeroed and filled right below, and writing a
        // page of up to 2 MB twice is a noticeable part of a process's start.
        void* memory = inPageList ? TaggedHeap::_Alloc(request, kMemoryManagerTag, kPageTagLine, false)
                                  : ::operator new(request, std::nothrow);
        if (memory == nullptr) {
            ReportAllocationFailure(request);
            return nullptr;
        }
        uintptr_t page = reinterpret_cast<uintptr_t>(memory);
        if (inPageList && !InsertPage(page, page + request - 1, this)) {
            TaggedHeap::Free(memory);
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

        int cells = pageSize / cellSize - 1;
        m_freshLow = FirstCell(page, cellSize);
        m_freshNext = m_freshLow + static_cast<uintptr_t>(cells - 1) * cellSize;
        m_numFree += cells;
    }
    void* cell = reinterpret_cast<void*>(m_freshNext);
    m_freshNext = m_freshNext == m_freshLow ? 0 : m_freshNext - cellSize;
    return cell;
}

int CBucketBase::CheckCells(int cellSize, int pageSize) {
    int count = m_freshNext == 0 ? 0 : static_cast<int>((m_freshNext - m_freshLow) / cellSize) + 1;
    for (void* cell = m_pFreeList; cell != nullptr;) {
        uintptr_t address = reinterpret_cast<uintptr_t>(cell);
        bool inside = false;
        for (void* page = m_pPages; page != nullptr && !inside;) {
            uintptr_t start = reinterpret_cast<uintptr_t>(page) + 16;
            inside = address >= start && address < start + pageSize;
            memcpy(&page, page, sizeof(void*));
        }
        if (!inside) {
            // The list is broken beyond this point: do not follow it.
            printCheckFail(cell, cellSize, count);
            break;
        }
        ++count;
        memcpy(&cell, cell, sizeof(void*));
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
    if (sizeClass.bucket->m_pFreeList == nullptr) return nullptr;
    return sizeClass.bucket->TakeCell(sizeClass.cellSize, sizeClass.pageSize, true, false);
}

void bucketGive(int classIndex, void* cell) {
    kClasses[classIndex].bucket->PushCell(cell);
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
