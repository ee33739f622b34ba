#include "runner/core/gc_context.h"

#include <cstdlib>

#include "runner/platform/memory_manager.h"

GCContext g_GCContext;
ZVObjectBase* g_pObjectGCFreeList[24] = {};
ZVObjectBase* g_pObjectGCFreeListTail[24] = {};

namespace {
// Doubles a capacity (from 1) for the arrays that grow with it.
int32_t Doubled(int32_t capacity) {
    return capacity == 0 ? 1 : capacity * 2;
}

template <typename T>
T* Resized(T* block, int32_t count) {
    void* grown =
        MemoryManager::ReAlloc(block, sizeof(T) * static_cast<size_t>(count), __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    return static_cast<T*>(grown);
}
}  // namespace

GCContext::~GCContext() {
    MemoryManager::Free(m_ppDecRef);
    MemoryManager::Free(m_pReturnCell);
    MemoryManager::Free(m_ppArrays);
}

void GCContext::AddRValToDecRef(RValue* cell, bool returnCell) {
    if (m_decRefCount >= m_decRefCapacity) {
        m_decRefCapacity = Doubled(m_decRefCapacity);
        m_ppDecRef = Resized(m_ppDecRef, m_decRefCapacity);
        m_pReturnCell = Resized(m_pReturnCell, m_decRefCapacity);
    }
    m_ppDecRef[m_decRefCount] = cell;
    m_pReturnCell[m_decRefCount] = returnCell ? 1 : 0;
    ++m_decRefCount;
}

void GCContext::AddArrayToFree(RefDynamicArrayOfRValue* array) {
    if (m_arrayCount >= m_arrayCapacity) {
        m_arrayCapacity = Doubled(m_arrayCapacity);
        m_ppArrays = Resized(m_ppArrays, m_arrayCapacity);
    }
    m_ppArrays[m_arrayCount++] = array;
}
