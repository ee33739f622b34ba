#include "runner/core/value_pool.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/gc_context.h"

constinit CRValueBucket g_RValueBucket;
ValuePoolState g_ValuePool;

namespace {
RValue* NextOf(RValue* cell) {
    RValue* next;
    memcpy(&next, static_cast<const void*>(cell), sizeof(RValue*));
    return next;
}
void Link(RValue* cell, RValue* next) {
    memcpy(static_cast<void*>(cell), &next, sizeof(RValue*));
}
}  // namespace

RValue* GetRValue() {
    if (RValue* cell = g_ValuePool.RValueFreeList) {
        g_ValuePool.RValueFreeList = NextOf(cell);
        g_ValuePool.numRValueFreeList.fetch_sub(1, std::memory_order_relaxed);
        return cell;
    }
    RValue* cell = static_cast<RValue*>(g_RValueBucket.Alloc(false));
    if (cell == nullptr) std::abort();  // out of memory: the failure hook has reported it
    return cell;
}

void FreeRValue(RValue* cell, GCContext* context) {
    if (context != nullptr) {
        // Counted when the context's cells join the pool (CompleteGCContext): the count is shared
        // with the main thread, and touching it for every cell would make the two threads
        // contend for it.
        Link(cell, context->m_pFreedHead);
        if (context->m_pFreedHead == nullptr) context->m_pFreedTail = cell;
        context->m_pFreedHead = cell;
        ++context->m_freedCount;
        return;
    }
    Link(cell, g_ValuePool.RValueFreeList);
    g_ValuePool.RValueFreeList = cell;
    g_ValuePool.numRValueFreeList.fetch_add(1, std::memory_order_relaxed);
}

int64_t GetRValueFreeSize() {
    return (static_cast<int64_t>(g_RValueBucket.m_numFree) +
            g_ValuePool.numRValueFreeList.load(std::memory_order_relaxed)) *
           16;
}
