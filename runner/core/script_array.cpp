/*
 * Manages the storage of script arrays and their part in garbage collection. Marking queues the
 * elements, by runs when the array is long, and the per-run generation records let a collection
 * skip runs that hold nothing it collects. Freeing either finishes at once or, when a context is
 * given, leaves count changes and the final delete to the main thread.
 */
#include "runner/core/script_array.h"

#include <cstring>

#include "runner/core/gc_context.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/platform/memory_manager.h"

ScriptArrayState g_ScriptArray;

RefDynamicArrayOfRValue::RefDynamicArrayOfRValue() : ZVObjectBase(0, VALUE_UNSET) {
    m_kind = OBJECT_KIND_ARRAY;
    TakeSlot();
}

RefDynamicArrayOfRValue::~RefDynamicArrayOfRValue() {
    for (int32_t i = 0; i < length; ++i) {
        FREE_RValue(&m_Array[i]);
        RValue_SetUndefined(&m_Array[i]);
    }
    MemoryManager::Free(m_Array);
    m_Array = nullptr;
    length = 0;
}

bool RefDynamicArrayOfRValue::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // Elements are queued only when the base class accepts the mark; otherwise the array has
    // nothing more to add.
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    if (length <= kGCElementRun) {
        GCQueueCells(m_Array, length);
    } else if (m_gcGeneration > g_GC.maxGen && !m_runGenerations.empty()) {
        // A root older than the collected generations: only what it holds of theirs matters.
        GCQueueRememberedRuns(this);
    } else {
        GCQueueElementRuns(this);
    }
    return true;
}

void RefDynamicArrayOfRValue::NoteYoungerElement(int32_t index, int32_t generation) {
    // Short arrays are queued whole and need no records, but an array that already has records
    // keeps them up to date even when it is short.
    if (index < 0 || index >= length || (length <= kGCElementRun && m_runGenerations.empty())) return;
    size_t run = static_cast<size_t>(index / kGCElementRun);
    // Runs not recorded before may hold anything: they start as holding the youngest generation.
    size_t runs = static_cast<size_t>((length + kGCElementRun - 1) / kGCElementRun);
    if (m_runGenerations.size() < runs) m_runGenerations.resize(runs, 0);
    uint8_t held = generation < 0 ? 0 : static_cast<uint8_t>(generation);
    // The record only goes down here: a run holding generation 0 stays at 0 when an object of
    // generation 1 is stored in it.
    if (held < m_runGenerations[run]) m_runGenerations[run] = held;
}

void RefDynamicArrayOfRValue::NoteElementsRewritten() {
    // Zero stands for the youngest generation, so no run can be skipped on the strength of an
    // outdated record.
    if (!m_runGenerations.empty()) memset(m_runGenerations.data(), 0, m_runGenerations.size());
}

void RefDynamicArrayOfRValue::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void RefDynamicArrayOfRValue::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    for (int32_t i = 0; i < length; ++i) {
        RValue* element = &m_Array[i];
        uint32_t kind = element->Kind();
        if (context != nullptr && (kind == VALUE_STRING || kind == VALUE_ARRAY)) {
            // Reference counts belong to the main thread; the element stays as it is until then.
            context->AddRValToDecRef(element, false);
            continue;
        }
        FREE_RValue(element);
        RValue_SetUndefined(element);
    }
    // The queued entries still point into m_Array. With the length at 0 the destructor releases no
    // element a second time and just frees the storage.
    length = 0;
    if (context != nullptr) {
        // Deleted by the main thread after the decrements that point into the storage.
        context->AddArrayToFree(this);
    } else {
        delete this;
    }
}

bool RefDynamicArrayOfRValue::SetLength(int32_t newLength) {
    if (newLength <= length) return true;
    size_t bytes = sizeof(RValue) * static_cast<size_t>(newLength);
    void* grown = MemoryManager::ReAlloc(m_Array, bytes, __FILE__, __LINE__, true);
    // m_Array and length are assigned only after this test, so a failure leaves the array as it
    // was.
    if (grown == nullptr) return false;
    m_Array = static_cast<RValue*>(grown);
    // All-zero cells are the number 0.
    memset(static_cast<void*>(m_Array + length), 0, sizeof(RValue) * static_cast<size_t>(newLength - length));
    length = newLength;
    return true;
}

RefDynamicArrayOfRValue* ARRAY_RefAlloc() {
    RefDynamicArrayOfRValue* array = new RefDynamicArrayOfRValue();
    // The constructor leaves the count at 0; this one reference belongs to the caller.
    array->m_refCount = 1;
    return array;
}
