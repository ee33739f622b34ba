#include "runner/core/context_stack.h"

#include <cstdlib>

#include "runner/core/gc_generations.h"
#include "runner/core/gc_state.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

ContextStack g_Contexts;

void PushContextStack(ZVObjectBase* object) {
    if (!g_GC.enabled) return;
    if (g_Contexts.top >= g_Contexts.max) GrowContextStack();
    g_Contexts.stack[g_Contexts.top++] = object;
}

void GrowContextStack() {
    int32_t capacity = g_Contexts.max == 0 ? 1 : g_Contexts.max * 2;
    void* grown = MemoryManager::ReAlloc(
        g_Contexts.stack, sizeof(ZVObjectBase*) * static_cast<size_t>(capacity), __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // out of memory: the failure hook has reported it
    g_Contexts.stack = static_cast<ZVObjectBase**>(grown);
    g_Contexts.max = capacity;
}

ZVObjectBase* GetContextStackTopOrGlobal() {
    ZVObjectBase* top = GetContextStackTop();
    return top != nullptr ? top : g_GlobalObjects.global;
}

void ZVStoreValue(ZVObjectBase* holder, RValue* cell, const RValue& value) {
    ZVContextScope scope(holder);
    COPY_RValue(cell, &value);
}

void CheckStoreHolder(ZVObjectBase* holder) {
    if (!g_GC.enabled || holder == nullptr || GetContextStackTop() == holder) return;
#ifndef NDEBUG
    ZV_ASSERT(GetContextStackTop() == holder);  // a store into a collected object names its holder
#endif
    // Conservative: whatever younger object the holder comes to hold is then reached from the
    // root maps of the younger generations.
    if (holder->m_kind == OBJECT_KIND_ARRAY)
        static_cast<RefDynamicArrayOfRValue*>(holder)->NoteElementsRewritten();
    for (int32_t generation = 0; generation < holder->m_gcGeneration && generation < GC_GENERATIONS;
         ++generation) {
        if (!g_GCGens[generation].IsRoot(holder)) g_GCGens[generation].AddRoot(holder);
    }
}
