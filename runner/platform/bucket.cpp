#include "runner/platform/bucket.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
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

const char* const kPageTag = "Runner/VA_Zideza/Platform/MemoryManager";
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

uintptr_t FirstCell(uintptr_t page, int cellSize) {
    return (page + 16) / cellSize * cellSize + cellSize;
}

// The bucket page holding the block, or null. A branch-free binary search: released blocks
// come in no predictable order.
const PageRange* FindPage(const void* block) {
    uintptr_t address = reinterpret_cast<uintptr_t>(block);
    int count = g_bucketNumPages;
    if (count == 0) return nullptr;
    int low = 0;
    while (count > 1) {
        int half = count / 2;
        low += half & -static_cast<int>(g_pages[low + half - 1].last < address);
        count -= half;
    }
    const PageRange* page = &g_pages[low];
    return page->first <= address && address <= page->last ? page : nullptr;
}

bool InsertPage(uintptr_t first, uintptr_t last, CBucketBase* owner) {
    if (g_bucketNumPages + 1 >= pagedata_size) {
        int capacity = pagedata_size * 3 / 2;
        void* grown = realloc(g_pages, sizeof(PageRange) * capacity);
        if (grown == nullptr) return false;
        g_pages = static_cast<PageRange*>(grown);
        pagedata_size = capacity;
    }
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
    if (size <= 8) return &kClasses[0];
    if (size <= 512) {
        int bits = 64 - __builtin_clzll(size - 1);  // size 9..16 -> 4, ..., 257..512 -> 9
        return &kClasses[bits - 3];
    }
    if (size == 16384) return &kClasses[7];
    return nullptr;
}

}  // namespace

void CBucketBase::Init() {
    m_pPages = nullptr;
    m_pFreeList = nullptr;
    m_numUsed = 0;
    m_freshNext = m_freshLow = 0;
}

bool CBucketBase::Free(void* cell) {
    memcpy(cell, &m_pFreeList, sizeof(void*));
    m_pFreeList = cell;
    --m_numUsed;
    ++m_numFree;
    return true;
}

int CBucketBase::Check() {
    return 0;
}

// A page is added only when no cell is free. Its cells are handed out from the highest down;
// they join the free list only once released, so a cell never used before still holds the fill
// bytes (no link word is written into it).
void* CBucketBase::TakeCell(int cellSize, int pageSize, bool inPageList, bool clear) {
    void* cell;
    if (m_pFreeList != nullptr) {
        cell = m_pFreeList;
        memcpy(&m_pFreeList, cell, sizeof(void*));
    } else {
        if (m_freshNext == 0) {
            size_t request = 16 + static_cast<size_t>(pageSize) + cellSize;
            void* memory = inPageList ? TaggedHeap::_Alloc(request, kPageTag, kPageTagLine, true)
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
            memset(static_cast<char*>(memory) + 16, 0x78, request - 16);
            memcpy(memory, &m_pPages, sizeof(void*));
            CBucketBase* self = this;
            memcpy(static_cast<char*>(memory) + 8, &self, sizeof(self));
            m_pPages = memory;

            int cells = pageSize / cellSize - 1;
            m_freshLow = FirstCell(page, cellSize);
            m_freshNext = m_freshLow + static_cast<uintptr_t>(cells - 1) * cellSize;
            m_numFree += cells;
        }
        cell = reinterpret_cast<void*>(m_freshNext);
        m_freshNext = m_freshNext == m_freshLow ? 0 : m_freshNext - cellSize;
    }
    ++m_numUsed;
    --m_numFree;
    if (clear) memset(cell, 0, cellSize);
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
    const PageRange* page = FindPage(block);
    if (page == nullptr) return false;
    return page->owner->Free(block);
}

int bucketSize(const void* block) {
    const PageRange* page = FindPage(block);
    return page == nullptr ? 0 : page->owner->GetSize();
}

bool bucketIsCell(const void* block) {
    const PageRange* found = FindPage(block);
    if (found == nullptr) return false;
    uintptr_t page = found->first;
    CBucketBase* owner = found->owner;
    int cellSize = owner->GetSize();
    for (const SizeClass& sizeClass : kClasses) {
        if (sizeClass.bucket != owner) continue;
        uintptr_t first = FirstCell(page, cellSize);
        uintptr_t address = reinterpret_cast<uintptr_t>(block);
        uintptr_t end = first + static_cast<uintptr_t>(sizeClass.pageSize / cellSize - 1) * cellSize;
        return address >= first && address < end && (address - first) % cellSize == 0;
    }
    return false;
}

int bucketCheck(const char*) {
    MutexLock lock(TaggedHeap::Lock());
    checkCounter = 0;
    for (const SizeClass& sizeClass : kClasses) sizeClass.bucket->Check();
    return checkCounter;
}

int64_t bucketFreeSize() {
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
