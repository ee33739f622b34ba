// The record of what the collector's thread may not do itself while it frees objects:
// string and array reference counts belong to the main thread, and so do the value pool's and
// the arrays' memory. The main thread completes these lists once the thread is idle.
#pragma once

#include <cstdint>

#include "runner/core/gc_state.h"

struct RValue;
class RefDynamicArrayOfRValue;
class ZVObjectBase;

class GCContext {
public:
    GCContext() = default;
    ~GCContext();
    GCContext(const GCContext&) = delete;
    GCContext& operator=(const GCContext&) = delete;

    // A cell whose string or array reference must be dropped on the main thread; with
    // returnCell it goes back to the value pool afterwards.
    void AddRValToDecRef(RValue* cell, bool returnCell);
    // An array whose memory the main thread deletes after the decrements (they may point into it).
    void AddArrayToFree(RefDynamicArrayOfRValue* array);
    // A block (an object's slot array) freed on the main thread after the decrements, for the
    // same reason.
    void AddBlockToFree(void* block);

    RValue* m_pFreedHead = nullptr;  // cells released on the thread, linked through their first 8 bytes
    RValue* m_pFreedTail = nullptr;  // the first cell put on that list; null when empty
    int32_t m_freedCount = 0;        // cells on that list
    RValue** m_ppDecRef = nullptr;
    uint8_t* m_pReturnCell = nullptr;  // per decrement entry: 1 = return the cell to the pool
    int32_t m_decRefCapacity = 0;
    int32_t m_decRefCount = 0;
    RefDynamicArrayOfRValue** m_ppArrays = nullptr;
    int32_t m_arrayCapacity = 0;
    int32_t m_arrayCount = 0;
    void** m_ppBlocks = nullptr;
    int32_t m_blockCapacity = 0;
    int32_t m_blockCount = 0;
};

// Completes what a context recorded (main thread; for the collector's context only while its
// thread is idle): drops the listed string and array references from the last entry to the
// first (the cells become unset, and those marked go back to the value pool), then deletes the
// listed arrays and frees the listed blocks, and returns the freed cells to the pool in one
// splice. The context is empty afterwards. With keepArrays the arrays stay listed (and
// allocated): a sweep handed to the thread in parts keeps them until its last part is done, as
// an object of a later part may still drop a reference to one of them.
void CompleteGCContext(GCContext* context, bool keepArrays = false);
// Deletes the arrays a context lists (after every reference into them has been dropped).
void DeleteGCContextArrays(GCContext* context);

// The one context, used by the collector's thread.
extern GCContext g_GCContext;
// The thread's free lists of pooled objects, per kind, are in g_GC.
