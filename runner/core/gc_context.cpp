/*
 * Gathers releases that have to wait and carries them out in one pass. Cells, arrays and memory
 * blocks queue up in a context's growing lists; CompleteGCContext then drops what the cells hold,
 * deletes the arrays unless told to keep them, frees the blocks and hands the chain of freed cells
 * to the value pool. Draining resets the counts but not the capacities, so a context can be filled
 * again without growing its lists anew.
 */
#include "runner/core/gc_context.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/core/value_pool.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

GCContext g_GCContext;

namespace {
// Doubles a capacity (from 1) for the arrays that grow with it.
int32_t Doubled(int32_t capacity) {
    return capacity == 0 ? 1 : capacity * 2;
}

// Moves elements as raw bytes, so it suits only plain types such as the pointers and flags kept
// here. Callers need no null check, as failure ends the program.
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
    MemoryManager::Free(m_ppBlocks);
}

// The cell and flag lists run in parallel under one capacity, so both must grow together. The flag
// makes CompleteGCContext also give back the cell itself.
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

void GCContext::AddBlockToFree(void* block) {
    if (block == nullptr) return;
    if (m_blockCount >= m_blockCapacity) {
        m_blockCapacity = Doubled(m_blockCapacity);
        m_ppBlocks = Resized(m_ppBlocks, m_blockCapacity);
    }
    m_ppBlocks[m_blockCount++] = block;
}

void DeleteGCContextArrays(GCContext* context) {
    for (int32_t i = context->m_arrayCount - 1; i >= 0; --i) {
        RefDynamicArrayOfRValue* array = context->m_ppArrays[i];
        if (array == nullptr) {
            dbg_csol->Output("NULL array found in free list\n");
            AssertFailed("false", __FILE__, __LINE__);
            continue;
        }
        delete array;
    }
    context->m_arrayCount = 0;
}

void CompleteGCContext(GCContext* context, bool keepArrays) {
    for (int32_t i = context->m_decRefCount - 1; i >= 0; --i) {
        RValue* cell = context->m_ppDecRef[i];
        switch (cell->Kind()) {
            case VALUE_STRING:
                FREE_RValue(cell);
                break;
            case VALUE_ARRAY:
                // Only the count drops here, even to zero; deletion goes through the array list.
                if (cell->pRefArray != nullptr) --cell->pRefArray->m_refCount;
                break;
            default:
                dbg_csol->Output("Invalid rval found in decref list\n");
                AssertFailed("false", __FILE__, __LINE__);
                break;
        }
        // Emptied before FreeRValue sees the cell, so the reference just dropped is not released
        // twice.
        cell->val64 = 0;
        cell->flags = 0;
        cell->kind = VALUE_UNSET;
        if (context->m_pReturnCell[i] == 1) FreeRValue(cell, context);
    }
    // When kept, the arrays stay queued with their count until DeleteGCContextArrays runs.
    if (!keepArrays) DeleteGCContextArrays(context);
    for (int32_t i = context->m_blockCount - 1; i >= 0; --i) MemoryManager::Free(context->m_ppBlocks[i]);
    if (context->m_pFreedHead != nullptr) {
        // The freed cells join the front of the pool's recycled list in one splice.
        RValue* next = g_ValuePool.RValueFreeList;
        // The link occupies the tail cell's first bytes: freed A, B before recycled C, D becomes
        // A, B, C, D.
        memcpy(static_cast<void*>(context->m_pFreedTail), &next, sizeof(RValue*));
        g_ValuePool.RValueFreeList = context->m_pFreedHead;
        g_ValuePool.numRValueFreeList.fetch_add(context->m_freedCount, std::memory_order_relaxed);
    }
    context->m_pFreedHead = nullptr;
    context->m_pFreedTail = nullptr;
    context->m_freedCount = 0;
    context->m_decRefCount = 0;
    context->m_blockCount = 0;
}
