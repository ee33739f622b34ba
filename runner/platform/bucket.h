// Size-class buckets: fixed-size cells carved from large pages that are never returned. The
// memory manager's eight classes (8 to 512 bytes and 16384 bytes) register their pages in a
// sorted page list and a page map, so a released cell finds its class without a header; the
// script runtime's own pools use the same template with InPageList false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runner/platform/page_map.h"

// A new page's cells are filled with this byte in debug builds only.
constexpr unsigned char kFreshCellByte = 0x78;
#ifdef NDEBUG
constexpr bool kFreshCellFill = false;
#else
constexpr bool kFreshCellFill = true;
#endif

// The cells of a page. A page of the manager's classes is carved aligned to its size: its
// 16-byte header takes the first cell (the first two of 8 bytes, and the first 16-byte cell is
// kept aligned past it), and the cells end where the page ends. A page from operator new is
// allocated with room to align its cells.
constexpr int BucketCellsPerPage(int cellSize, int pageSize, bool inPageList) {
    return inPageList ? (pageSize - (16 / cellSize * cellSize + cellSize)) / cellSize
                      : pageSize / cellSize - 1;
}

class CBucketBase {
public:
    constexpr CBucketBase() = default;

    // Clears the page list, the free list and the count of cells handed out.
    virtual void Init();
    // Counts the free cells that lie inside one of this bucket's pages, adding them to
    // checkCounter; a cell outside every page goes to printCheckFail.
    virtual int Check();
    virtual int GetSize() = 0;
    // Pushes the cell on the free list.
    virtual bool Free(void* cell);

    void* m_pPages = nullptr;     // first page; each page's first word links to the next
    void* m_pFreeList = nullptr;  // first free cell; each free cell's first word links to the next
    // First batch of kFreeBatchCells free cells linked through their first words (the last one's
    // link is null); a batch's first cell links to the next batch through its second word.
    void* m_pFreeBatches = nullptr;
    int32_t m_numUsed = 0;  // cells handed out
    int32_t m_numFree =
        0;  // cells free: on the free list or never handed out
            // The newest page's cells that were never handed out, from m_freshLow up to m_freshNext
    // (taken from the top down); in a debug build they still hold the page's fill bytes.
    uintptr_t m_freshNext = 0;
    uintptr_t m_freshLow = 0;

    // Pops a free cell, adding a page first when none is free; null when no page can be had.
    void* TakeCell(int cellSize, int pageSize, bool inPageList, bool clear) {
        if (m_pFreeList == nullptr && m_pFreeBatches != nullptr) m_pFreeList = UnbatchFirst();
        void* cell = m_pFreeList;
        if (cell != nullptr) {
            memcpy(&m_pFreeList, cell, sizeof(void*));
        } else {
            cell = TakeFreshCell(cellSize, pageSize, inPageList);
            if (cell == nullptr) return nullptr;
        }
        ++m_numUsed;
        --m_numFree;
        if (clear) memset(cell, 0, static_cast<size_t>(cellSize));
        return cell;
    }
    // Pushes the cell on the free list (what Free does, without the virtual call).
    void PushCell(void* cell) {
        memcpy(cell, &m_pFreeList, sizeof(void*));
        m_pFreeList = cell;
        --m_numUsed;
        ++m_numFree;
    }
    int CheckCells(int cellSize, int pageSize);
    // Takes the first batch off the batch list; its cells stay linked (the count is the caller's).
    void* UnbatchFirst() {
        void* batch = m_pFreeBatches;
        memcpy(&m_pFreeBatches, static_cast<char*>(batch) + sizeof(void*), sizeof(void*));
        return batch;
    }

private:
    // The next never-used cell of the newest page, adding a page when there is none; the
    // counts are left to the caller.
    void* TakeFreshCell(int cellSize, int pageSize, bool inPageList);
};

template <int CellSize, int PageSize, bool InPageList>
class CBucket : public CBucketBase {
public:
    static_assert((CellSize & (CellSize - 1)) == 0, "cells are aligned to their power-of-two size");
    static constexpr int kCellSize = CellSize;
    static constexpr int kPageSize = PageSize;
    static constexpr int kCellsPerPage = BucketCellsPerPage(CellSize, PageSize, InPageList);
    static constexpr size_t kPageRequest = InPageList ? PageSize : 16 + PageSize + CellSize;

    constexpr CBucket() = default;
    int GetSize() override { return CellSize; }
    int Check() override { return CheckCells(CellSize, PageSize); }
    void* Alloc(bool clear) { return TakeCell(CellSize, PageSize, InPageList, clear); }
};

// The manager's size classes.
extern CBucket<8, 131072, true> _8byte;
extern CBucket<16, 262144, true> _16byte;
extern CBucket<32, 262144, true> _32byte;
extern CBucket<64, 524288, true> _64byte;
extern CBucket<128, 524288, true> _128byte;
extern CBucket<256, 1048576, true> _256byte;
extern CBucket<512, 2097152, true> _512byte;
extern CBucket<16384, 262144, true> _16Kbyte;

// The script runtime's stack-page pool, counted by bucketFreeSize; set by the runtime when it
// creates the pool (null until then).
extern CBucketBase* g_pStackPagesBucket;
extern int checkCounter;

// The bucket layer. Callers hold the memory manager's lock, except where a function says otherwise.
// A cell for the size (classes up to 512 bytes and exactly 16384), or null: the size has no
// class, the buckets have not started, or no page could be had.
void* bucketAlloc(size_t size, bool clear);
// Returns a cell to its class; false when the block lies in no bucket page.
bool bucketFree(void* block);
// The cell size of the block's class, or 0 when it lies in no bucket page.
int bucketSize(const void* block);
// The class index (0..7, in size order; 7 is the 16384-byte class) for a request size, or -1.
inline int bucketClassFor(size_t size) {
    if (size <= 8) return 0;
    if (size <= 512) return 61 - __builtin_clzll(size - 1);  // 9..16 -> 1, ..., 257..512 -> 6
    if (size == 16384) return 7;
    return -1;
}
// The class index of the page holding the block, or -1 when it lies in no bucket page. Needs no
// lock (see page_map.h).
inline int bucketClassOf(const void* block) {
    uintptr_t value = PageMap::Find(block);
    return value == 0 ? -1 : static_cast<int>(value & PageMap::kClassBits);
}
// Pops a released cell of the class (counted as used), or null when its free list is empty; never
// touches a never-used cell or adds a page.
void* bucketTakeFree(int classIndex);
// Returns a cell to its class.
void bucketGive(int classIndex, void* cell);
// Free cells move between the buckets and the threads' caches in batches of this many, linked
// through their first words: taking a batch reads one cell, where taking its cells one at a time
// would follow the links through cells that a room's worth of other memory has pushed out of the
// cache. The 8-byte class has no room for a batch's second link and moves single cells.
constexpr int kFreeBatchCells = 32;
constexpr int kFirstBatchedClass = 1;
// Returns a batch of kFreeBatchCells released cells of the class (a batched class), linked from
// `first` to `last` through their first words; the last cell's link is overwritten.
void bucketGiveBatch(int classIndex, void* first, void* last);
// Takes a batch of kFreeBatchCells released cells of the class (counted as used), linked through
// their first words with a null link at the end; null when the class has no batch.
void* bucketTakeBatch(int classIndex);
// Walks every class's free list; the number of free cells found inside their pages. This and
// bucketFreeSize first return the calling thread's cached cells (see cell_cache.h).
int bucketCheck(const char* label);
// Bytes held in free cells of the eight classes and of the stack-page pool.
int64_t bucketFreeSize();
