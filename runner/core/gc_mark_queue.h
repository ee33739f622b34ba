// The marking's per-reference step, inline for the collector's own tracing loops (the object
// base's and the array's Mark4GC, the work-list walk); AddGCRefObj and AddGCRefRValue are the
// same steps out of line for the other floors' objects.
#pragma once

#include <cstdint>

#include "runner/core/gc_generations.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"

// The offset of the object's cache line that holds what the marking reads (its flags, stamp,
// generation and slot): fetched ahead of the read.
constexpr int32_t kGCFieldsOffset = 96;
inline void GCPrefetchFields(const ZVObjectBase* object) {
    __builtin_prefetch(reinterpret_cast<const char*>(object) + kGCFieldsOffset);
}

// An object's variables hang from it in a chain of scattered blocks: the object, its variable
// map, the map's entries, the value cells the entries name. A walk over many objects fetches
// each link of an object some objects ahead of reading it, one link per stage, each stage a
// number of objects behind the previous one so that the link it reads has arrived.
inline void GCPrefetchVariableMap(const ZVObjectBase* object) {
    if (object->m_pNamedVars != nullptr) __builtin_prefetch(object->m_pNamedVars);
}
inline void GCPrefetchMapEntries(const ZVObjectBase* object) {
    if (object->m_pNamedVars == nullptr) return;
    const char* elements = reinterpret_cast<const char*>(object->m_pNamedVars->m_elements);
    __builtin_prefetch(elements);
    __builtin_prefetch(elements + 64);  // a small map's eight entries span two lines
}
inline void GCPrefetchCells(const ZVObjectBase* object) {
    const ZVObjectBase::NamedVarMap* map = object->m_pNamedVars;
    if (map == nullptr) return;
    for (int32_t i = 0; i < map->m_curSize; ++i) {
        if (map->m_elements[i].hash != 0) __builtin_prefetch(map->m_elements[i].v);
    }
}

// Makes room for more work-list entries (doubling); the list is kept between collections.
void GrowGCRefs();

// Queues an object as AddGCRefObj does.
inline void GCQueueObject(ZVObjectBase* object, bool ignoreGeneration) {
    if (object == nullptr || (object->m_flags & OBJECT_FLAG_GC_QUEUED) != 0) return;
    if (object->m_markStamp >= ZVObjectBase::ms_currentCounter) return;
    if (!ignoreGeneration && object->m_gcGeneration > g_GC.maxGen) return;
    object->m_flags |= OBJECT_FLAG_GC_QUEUED;
    if (g_GC.numRefs >= g_GC.maxRefs) GrowGCRefs();
    g_GC.refs[g_GC.numRefs++] = GCRefEntry{object, false, ignoreGeneration};
}

// Whether a cell of this kind holds a collected object (array, struct or accessor): one test
// of a bit, so the cells of numbers, strings and the rest cost a load and a branch.
inline bool GCKindHoldsObject(uint32_t kind) {
    constexpr uint32_t kHolding = (1u << VALUE_ARRAY) | (1u << VALUE_STRUCT) | (1u << VALUE_ACCESSOR);
    return kind < 32 && ((kHolding >> kind) & 1u) != 0;
}

// The collected object a cell of such a kind holds (null when none).
inline ZVObjectBase* GCHeldObject(const RValue* cell) {
    return cell->Kind() == VALUE_ARRAY ? static_cast<ZVObjectBase*>(cell->pRefArray) : cell->pObj;
}

// Queues the object a cell holds as AddGCRefRValue does.
inline void GCQueueCell(const RValue* cell) {
    if (GCKindHoldsObject(cell->Kind())) GCQueueObject(GCHeldObject(cell), false);
}

// Queues the objects a run of cells holds, fetching each held object's header a few cells
// ahead: the cells are read in order, the objects they hold lie anywhere.
inline void GCQueueCells(const RValue* cells, int32_t count);

// A long array's elements are traced a run of this many at a time, each run a work-list entry of
// its own, so that a budgeted step may stop between runs instead of reading every object a
// large array holds at once.
constexpr int32_t kGCElementRun = 1024;

inline void GCQueueElementRuns(RefDynamicArrayOfRValue* array) {
    for (int32_t first = 0; first < array->length; first += kGCElementRun) {
        if (g_GC.numRefs >= g_GC.maxRefs) GrowGCRefs();
        g_GC.refs[g_GC.numRefs++] = GCRefEntry{array, false, false, false, first};
    }
}

// The runs of an array reached as a root while older than the collected generations that may
// hold an object of those generations (by the array's record; a run past the record may hold
// anything).
inline void GCQueueRememberedRuns(RefDynamicArrayOfRValue* array) {
    const std::vector<uint8_t>& held = array->m_runGenerations;
    size_t run = 0;
    for (int32_t first = 0; first < array->length; first += kGCElementRun, ++run) {
        if (run < held.size() && held[run] > g_GC.maxGen) continue;
        if (g_GC.numRefs >= g_GC.maxRefs) GrowGCRefs();
        g_GC.refs[g_GC.numRefs++] = GCRefEntry{array, false, false, true, first};
    }
}

// The youngest generation among the objects the cells hold that are younger than `holder`;
// RefDynamicArrayOfRValue::kNoYoungerElement when none is.
inline uint8_t GCYoungestHeld(const RValue* cells, int32_t count, int32_t holder) {
    int32_t youngest = holder;
    for (int32_t i = 0; i < count; ++i) {
        if (!GCKindHoldsObject(cells[i].Kind())) continue;
        const ZVObjectBase* object = GCHeldObject(&cells[i]);
        if (object != nullptr && object->m_gcGeneration < youngest) youngest = object->m_gcGeneration;
    }
    return youngest < holder ? static_cast<uint8_t>(youngest < 0 ? 0 : youngest)
                             : RefDynamicArrayOfRValue::kNoYoungerElement;
}

// Processes a work-list entry; answers the references it tested (an object: one; a run of
// elements: each element). A run reads the array as it is now: elements stored since the array
// was marked went through the write barrier, and a shortened array ends the run early.
inline int32_t GCProcessEntry(const GCRefEntry& entry, uint32_t* bitmap, int32_t slotCount) {
    if (entry.isValue) {
        GCQueueCell(static_cast<const RValue*>(entry.pointer));
        return 1;
    }
    if (entry.firstElement >= 0) {
        auto* array = static_cast<RefDynamicArrayOfRValue*>(entry.pointer);
        int32_t end = array->length - entry.firstElement < kGCElementRun ? array->length
                                                                         : entry.firstElement + kGCElementRun;
        if (end <= entry.firstElement) return 1;
        ++g_GC.elementRunsTraced;
        GCQueueCells(array->m_Array + entry.firstElement, end - entry.firstElement);
        if (entry.remembered) {
            // The objects were read just now: their headers are still in the cache.
            size_t run = static_cast<size_t>(entry.firstElement / kGCElementRun);
            if (run < array->m_runGenerations.size())
                array->m_runGenerations[run] = GCYoungestHeld(
                    array->m_Array + entry.firstElement, end - entry.firstElement, array->m_gcGeneration);
        }
        return end - entry.firstElement;
    }
    ZVObjectBase* object = static_cast<ZVObjectBase*>(entry.pointer);
    g_GC.ignoreGen = entry.ignoreGeneration;
    object->Mark4GC(bitmap, slotCount);
    object->m_flags &= ~OBJECT_FLAG_GC_QUEUED;
    return 1;
}

inline void GCQueueCells(const RValue* cells, int32_t count) {
    constexpr int32_t kAhead = 16;
    for (int32_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const RValue& ahead = cells[i + kAhead];
            if (GCKindHoldsObject(ahead.Kind()) && ahead.pObj != nullptr)
                GCPrefetchFields(GCHeldObject(&ahead));
        }
        GCQueueCell(&cells[i]);
    }
}
