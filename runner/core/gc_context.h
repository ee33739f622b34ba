// The record of what the collector's thread may not do itself while it frees objects:
// string and array reference counts belong to the main thread, and so do the value pool's and
// the arrays' memory. The main thread completes these lists once the thread is idle.
#pragma once

#include <cstdint>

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

    RValue* m_pFreedHead = nullptr;  // cells released on the thread, linked through their first 8 bytes
    RValue* m_pFreedTail = nullptr;  // the first cell put on that list; null when empty
    RValue** m_ppDecRef = nullptr;
    uint8_t* m_pReturnCell = nullptr;  // per decrement entry: 1 = return the cell to the pool
    int32_t m_decRefCapacity = 0;
    int32_t m_decRefCount = 0;
    RefDynamicArrayOfRValue** m_ppArrays = nullptr;
    int32_t m_arrayCapacity = 0;
    int32_t m_arrayCount = 0;
};

// The one context, used by the collector's thread.
extern GCContext g_GCContext;

// Objects of the pooled kinds freed on the collector's thread, per kind (linked through
// m_pFreeNext), waiting to join the main free lists.
extern ZVObjectBase* g_pObjectGCFreeList[24];
extern ZVObjectBase* g_pObjectGCFreeListTail[24];
