// The data-structure registries: one per kind of structure (maps, lists, stacks, queues, grids,
// priority queues), each a growable array of container pointers indexed by handle. Scripts hold
// handles, never the structures; the lowest free handle is reused first. Also the one lock of
// the map and list registries, the marks of nested structures and the sweep that destroys the
// nested structures of a cleared map or list once each.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/platform/mutex.h"

class CDS_Map;
class CDS_List;
class CDS_Stack;
class CDS_Queue;
class CDS_Grid;
class CDS_Priority;
class DS_GCProxy;

// Kind numbers (ds_exists, and the kind of a structure's collector proxy).
enum : int32_t {
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

// Marks in the kind word of a number stored in a list or map: the handle of a nested map or list.
constexpr uint32_t DS_MARK_MAP = 0x80000000u;
constexpr uint32_t DS_MARK_LIST = 0x40000000u;
constexpr uint32_t DS_MARKS = DS_MARK_MAP | DS_MARK_LIST;

constexpr const char kDsMissingHandleError[] = "Data structure with index does not exist.";

template <typename T>
struct DsRegistry {
    int32_t capacity = 0;
    T** slots = nullptr;
    int32_t used = 0;       // one more than the highest handle ever handed out; never goes down
    int32_t firstFree = 0;  // no slot below this handle is empty: the search for one starts here

    // The live structure of a handle, or null.
    T* Get(int32_t handle) const { return handle >= 0 && handle < used ? slots[handle] : nullptr; }
    // The lowest empty slot below the used count, else a new slot (growing by 16).
    int32_t FindFree();
    // Stores the structure at FindFree() and answers the handle (-1 when no memory).
    int32_t Add(T* structure);
    // Empties the slot of a handle (its structure is the caller's to delete). Every slot is
    // emptied here, so that the search for the lowest empty one need not start at 0.
    void Release(int32_t handle) {
        slots[handle] = nullptr;
        if (handle < firstFree) firstFree = handle;
    }
    // Number of live slots; highest live handle (-1 for none).
    int32_t CountLive(int32_t* highest) const;
};

struct DataStructureState {
    DsRegistry<CDS_Map> maps;
    DsRegistry<CDS_List> lists;
    DsRegistry<CDS_Stack> stacks;
    DsRegistry<CDS_Queue> queues;
    DsRegistry<CDS_Grid> grids;
    DsRegistry<CDS_Priority> priorities;
    // Nested destruction: the stamp of the sweep in progress (0 for none), the last stamp
    // handed out, and the structures the sweep has still to destroy.
    int32_t activeSweep = 0;
    int32_t sweepCounter = 0;
    struct Pending {
        int32_t kind;
        int32_t handle;
    };
    std::vector<Pending> pending;
};
extern DataStructureState g_DataStructures;

// The recursive lock "DsMutex" of the map and list registries.
Mutex& DsMutex();
class DS_AutoMutex {
public:
    DS_AutoMutex() { DsMutex().Lock(); }
    ~DS_AutoMutex() { DsMutex().Unlock(); }
    DS_AutoMutex(const DS_AutoMutex&) = delete;
    DS_AutoMutex& operator=(const DS_AutoMutex&) = delete;
};

// Map and list handles for callers that store the new structure themselves: FindFreeDsMapIndex
// takes the lock, FindFreeDsListIndex expects the caller to hold it.
int32_t FindFreeDsMapIndex();
int32_t FindFreeDsListIndex();

// Live-slot counts for the debug report: highest live handle and used count by out-argument.
int32_t CountDsStackEntries(int32_t* highest, int32_t* used);
int32_t CountDsQueueEntries(int32_t* highest, int32_t* used);
int32_t CountDsListEntries(int32_t* highest, int32_t* used);
int32_t CountDsMapEntries(int32_t* highest, int32_t* used);
int32_t CountDsPrioEntries(int32_t* highest, int32_t* used);
int32_t CountDsGridEntries(int32_t* highest, int32_t* used);
// The slot arrays and used counts, for the collector and the debugger.
CDS_Stack** GetTheStacks(int32_t* used);
CDS_Queue** GetTheQueues(int32_t* used);
CDS_Priority** GetThePriorityQueues(int32_t* used);
CDS_Grid** GetTheGrids(int32_t* used);

// The sweep that destroys nested maps and lists. A map's or list's Clear opens one (or joins the
// one in progress), names its own stamp so it is never destroyed through its own entries, and
// offers every stored value: a marked value naming a live map or list not yet met in this sweep
// is queued. The outermost sweep destroys the queued structures one after the other when it
// closes (their own clears join it), so nesting of any depth needs no recursion.
class DsNestedSweep {
public:
    explicit DsNestedSweep(int32_t* ownStamp);
    ~DsNestedSweep();
    DsNestedSweep(const DsNestedSweep&) = delete;
    DsNestedSweep& operator=(const DsNestedSweep&) = delete;
    // Queues the nested structure a marked value names.
    void Offer(const RValue& value) {
        if ((value.kind & DS_MARKS) != 0) OfferMarked(value);
    }

private:
    void OfferMarked(const RValue& value);
    bool m_outermost;
};

// Whether a value refers to a collected object (array, struct or accessor), so that the
// structure that stores it needs a collector proxy.
inline bool DS_NeedsProxy(const RValue& value) {
    uint32_t kind = value.Kind();
    return kind == VALUE_ARRAY || kind == VALUE_STRUCT || kind == VALUE_ACCESSOR;
}

// Stores a counted copy of the value (marks included) into the cell, creating the structure's
// proxy when the value needs one, with the proxy named as the holder of the store.
void DS_StoreValueCounted(DS_GCProxy*& proxy, int32_t kind, void* structure, RValue* cell,
                          const RValue* value);
// Numbers and the other plain kinds: a copy of the payload and the kind word is the counted copy
// (copied as the two 8-byte halves values are usually built from).
inline bool DS_IsPlain(const RValue& value) {
    return !KIND_IsCounted(value.kind) && value.Kind() != VALUE_ACCESSOR;
}
inline void DS_CopyPlain(RValue* cell, const RValue* value) {
    cell->val64 = value->val64;
    cell->flags = value->flags;
    cell->kind = value->kind;
}
inline void DS_StoreValue(DS_GCProxy*& proxy, int32_t kind, void* structure, RValue* cell,
                          const RValue* value) {
    if (DS_IsPlain(*value) && !KIND_IsCounted(cell->kind)) {
        DS_CopyPlain(cell, value);
        return;
    }
    DS_StoreValueCounted(proxy, kind, structure, cell, value);
}
// The same into a cell known to hold nothing counted. A string needs no proxy: its copy is one
// more reference to its holder.
inline void DS_InitValue(DS_GCProxy*& proxy, int32_t kind, void* structure, RValue* cell,
                         const RValue* value) {
    if (DS_IsPlain(*value)) {
        DS_CopyPlain(cell, value);
        return;
    }
    if (value->Kind() == VALUE_STRING) {
        DS_CopyPlain(cell, value);
        if (cell->pRefString != nullptr) cell->pRefString->inc();
        return;
    }
    DS_StoreValueCounted(proxy, kind, structure, cell, value);
}
// Releases a cell and leaves the given kind (undefined or the number 0).
inline void DS_ReleaseCell(RValue* cell, uint32_t kind) {
    FREE_RValue(cell);
    cell->val64 = 0;
    cell->flags = 0;
    cell->kind = kind;
}
// Detaches and forgets a structure's proxy.
void DS_DetachProxy(DS_GCProxy*& proxy);
// A copy of a stored value for a script: marks masked off.
void DS_CopyOut(RValue* result, const RValue* stored);
