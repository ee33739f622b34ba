/*
 * Maps script handles to structures and provides the storing, copying and nested destruction that
 * the structures share. A registry slot is empty when null, and a handle is just the index of its
 * slot, so a released handle is handed out again. Clearing a map or list runs under a
 * DsNestedSweep, which holds the lock, collects the nested structures named by marked values and
 * destroys them when the outermost sweep closes. All of this works on the one global state.
 */
#include "runner/data/ds_registry.h"

#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_sequences.h"
#include "runner/platform/memory_manager.h"

DataStructureState g_DataStructures;

namespace {
constexpr int32_t kRegistryGrowth = 16;
// Constant initialization lets static constructors in other files lock it, whatever order they run
// in.
constinit Mutex g_DsMutex("DsMutex");
}  // namespace

Mutex& DsMutex() {
    return g_DsMutex;
}

// Finding a slot does not reserve it: firstFree is set to the slot itself, so a second call before
// the caller fills it answers the same handle. With slots 0 and 2 live and used at 3, the answer
// is 1.
template <typename T>
int32_t DsRegistry<T>::FindFree() {
    // The used count may have been set back (tests reset the registries): nothing lies past it.
    for (int32_t i = firstFree < used ? firstFree : used; i < used; ++i) {
        if (slots[i] == nullptr) {
            firstFree = i;
            return i;
        }
    }
    if (used >= capacity) {
        int32_t grown = used + kRegistryGrowth;
        void* block =
            MemoryManager::ReAlloc(slots, sizeof(T*) * static_cast<size_t>(grown), __FILE__, __LINE__, true);
        if (block == nullptr) return -1;
        slots = static_cast<T**>(block);
        // Empty slots are recognized by null, so the added part of the array must be cleared
        // before it is searched.
        for (int32_t i = capacity; i < grown; ++i) slots[i] = nullptr;
        capacity = grown;
    }
    firstFree = used;
    return used++;
}

template <typename T>
int32_t DsRegistry<T>::Add(T* structure) {
    int32_t handle = FindFree();
    if (handle < 0) {
        // Add owns the structure from the moment it is called: without a slot it is deleted, and
        // the caller must not use it after a -1.
        delete structure;
        return -1;
    }
    slots[handle] = structure;
    return handle;
}

template <typename T>
int32_t DsRegistry<T>::CountLive(int32_t* highest) const {
    int32_t live = 0;
    int32_t top = -1;
    for (int32_t i = 0; i < used; ++i) {
        if (slots[i] != nullptr) {
            ++live;
            top = i;
        }
    }
    if (highest != nullptr) *highest = top;
    return live;
}

// The member bodies live in this file, so each kind needs its instantiation here for other files
// to link against.
template struct DsRegistry<CDS_Map>;
template struct DsRegistry<CDS_List>;
template struct DsRegistry<CDS_Stack>;
template struct DsRegistry<CDS_Queue>;
template struct DsRegistry<CDS_Grid>;
template struct DsRegistry<CDS_Priority>;

int32_t FindFreeDsMapIndex() {
    DS_AutoMutex lock;
    return g_DataStructures.maps.FindFree();
}

int32_t FindFreeDsListIndex() {
    return g_DataStructures.lists.FindFree();
}

namespace {
template <typename T>
int32_t CountEntries(const DsRegistry<T>& registry, int32_t* highest, int32_t* used) {
    int32_t live = registry.CountLive(highest);
    if (used != nullptr) *used = registry.used;
    return live;
}
}  // namespace

int32_t CountDsStackEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.stacks, highest, used);
}
int32_t CountDsQueueEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.queues, highest, used);
}
int32_t CountDsListEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.lists, highest, used);
}
int32_t CountDsMapEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.maps, highest, used);
}
int32_t CountDsPrioEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.priorities, highest, used);
}
int32_t CountDsGridEntries(int32_t* highest, int32_t* used) {
    return CountEntries(g_DataStructures.grids, highest, used);
}

CDS_Stack** GetTheStacks(int32_t* used) {
    // The array may contain null slots below the used count, and its address changes when FindFree
    // grows it.
    if (used != nullptr) *used = g_DataStructures.stacks.used;
    return g_DataStructures.stacks.slots;
}
CDS_Queue** GetTheQueues(int32_t* used) {
    if (used != nullptr) *used = g_DataStructures.queues.used;
    return g_DataStructures.queues.slots;
}
CDS_Priority** GetThePriorityQueues(int32_t* used) {
    if (used != nullptr) *used = g_DataStructures.priorities.used;
    return g_DataStructures.priorities.slots;
}
CDS_Grid** GetTheGrids(int32_t* used) {
    if (used != nullptr) *used = g_DataStructures.grids.used;
    return g_DataStructures.grids.slots;
}

// ---------------------------------------------------------------------------------------------
// Nested destruction

DsNestedSweep::DsNestedSweep(int32_t* ownStamp) {
    // The lock is held until the destructor. It must be recursive, because destroying a queued
    // structure opens another sweep on the same thread.
    DsMutex().Lock();
    DataStructureState& state = g_DataStructures;
    m_outermost = state.activeSweep == 0;
    // A fresh number for each outermost sweep makes old stamps stale without resetting them: a map
    // stamped 7 counts as not met in sweep 8.
    if (m_outermost) state.activeSweep = ++state.sweepCounter;
    // The structure being cleared counts as met: it is never destroyed through its own entries.
    *ownStamp = state.activeSweep;
}

void DsNestedSweep::OfferMarked(const RValue& value) {
    uint32_t marks = value.kind & DS_MARKS;
    DataStructureState& state = g_DataStructures;
    int32_t handle;
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            handle = ZVTruncToInt32(value.val);
            break;
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF:
            handle = value.val32;
            break;
        default:
            return;  // a mark on a value that names no handle
    }
    // A value with both marks is taken as a map. Stamping happens on queuing, so two entries that
    // name list 4 queue it once: the second finds the stamp already equal.
    if ((marks & DS_MARK_MAP) != 0) {
        if (CDS_Map* map = state.maps.Get(handle);
            map != nullptr && map->m_DestroyStamp != state.activeSweep) {
            map->m_DestroyStamp = state.activeSweep;
            state.pending.push_back({DS_KIND_MAP, handle});
        }
    } else if (CDS_List* list = state.lists.Get(handle);
               list != nullptr && list->m_DestroyStamp != state.activeSweep) {
        list->m_DestroyStamp = state.activeSweep;
        state.pending.push_back({DS_KIND_LIST, handle});
    }
}

DsNestedSweep::~DsNestedSweep() {
    DataStructureState& state = g_DataStructures;
    if (m_outermost) {
        // Each destruction may queue more (its own clear joins this sweep).
        while (!state.pending.empty()) {
            // The entry is copied and popped before the delete, because the structure's own clear
            // may push onto the same vector.
            DataStructureState::Pending next = state.pending.back();
            state.pending.pop_back();
            if (next.kind == DS_KIND_MAP) {
                CDS_Map* map = state.maps.Get(next.handle);
                if (map == nullptr) continue;
                // The slot is emptied before the delete, so the handle no longer finds the
                // structure while its destructor runs.
                state.maps.Release(next.handle);
                delete map;
            } else {
                CDS_List* list = state.lists.Get(next.handle);
                if (list == nullptr) continue;
                state.lists.Release(next.handle);
                delete list;
            }
        }
        // Reset only after the queue is empty; until then, clears started by the deletes see a
        // sweep in progress and join it.
        state.activeSweep = 0;
    }
    DsMutex().Unlock();
}

// ---------------------------------------------------------------------------------------------
// Values

void DS_StoreValueCounted(DS_GCProxy*& proxy, int32_t kind, void* structure, RValue* cell,
                          const RValue* value) {
    // The proxy has to exist before the copy, which runs with it as the holder. Once there is one,
    // later counted stores use it too, even for strings.
    if (proxy == nullptr && DS_NeedsProxy(*value)) proxy = new DS_GCProxy(kind, structure);
    if (proxy != nullptr) {
        ZVContextScope holder(proxy);
        COPY_RValue(cell, value);
    } else {
        COPY_RValue(cell, value);
    }
}

void DS_DetachProxy(DS_GCProxy*& proxy) {
    // The proxy is not deleted here, since freeing it is the collector's work. With the pointer
    // null, the next collected object stored makes a new proxy.
    if (proxy != nullptr) proxy->Detach();
    proxy = nullptr;
}

void DS_CopyOut(RValue* result, const RValue* stored) {
    COPY_RValue(result, stored);
    // Only the copy loses its marks; the stored cell keeps them, and a later sweep needs them to
    // find the nested structure.
    result->kind &= ~DS_MARKS;
}
