/*
 * Lets engine code fill maps and queues by integer handle, and empties the registries when the
 * game ends. The map adders wrap their value in an RValue and go through AddPair, which resolves
 * the handle and inserts under the data-structure lock. Queue calls resolve a handle through
 * QueueOf, which raises an error when no queue is there. The variadic calls read fixed groups of
 * arguments, so a number must be passed as a double: an int in its place would be misread.
 */
#include "runner/data/ds_helpers.h"

#include <cstdarg>

#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"

DsHelpersState g_DsHelpers;

namespace {

// Callers still test the result, so that none goes on with a null queue if ZVError returns.
CDS_Queue* QueueOf(int32_t handle) {
    CDS_Queue* queue = g_DataStructures.queues.Get(handle);
    if (queue == nullptr) ZVError("%s", kDsMissingHandleError);
    return queue;
}

// True means that the handle and key were usable, not that a pair went in: the result of Add is
// dropped, so a key already present also gives true.
bool AddPair(int32_t handle, const char* key, const RValue& value) {
    if (key == nullptr || handle < 0) return false;
    // Held from the look-up to the end of the insertion, so that the map cannot be destroyed
    // between the two by a thread that takes the same lock.
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(handle);
    if (map == nullptr) return false;
    RValue keyValue;
    ZVSetString(&keyValue, key);
    map->Add(&keyValue, &value);
    FREE_RValue(&keyValue);
    return true;
}
}  // namespace

int32_t CreateDsMap(int count, ...) {
    auto* map = new CDS_Map();
    va_list entries;
    va_start(entries, count);
    for (int i = 0; i < count; ++i) {
        const char* key = va_arg(entries, const char*);
        double number = va_arg(entries, double);
        const char* text = va_arg(entries, const char*);
        // A null key skips the entry after its three arguments are read, which keeps the later
        // ones aligned. (2, "id", 5.0, null, "name", 0.0, "x") gives id 5 and name "x".
        if (key != nullptr) map->Add(key, number, text);
    }
    va_end(entries);
    DS_AutoMutex lock;
    return g_DataStructures.maps.Add(map);
}

CDS_Map* GetDsMap(int32_t handle) {
    DS_AutoMutex lock;
    return g_DataStructures.maps.Get(handle);
}

bool AddToDsMap(int32_t handle, const char* key, double value) {
    RValue number = {{value}, 0, VALUE_NUMBER};
    return AddPair(handle, key, number);
}

bool AddToDsMap(int32_t handle, const char* key, const char* value) {
    RValue text;
    ZVSetString(&text, value);
    bool added = AddPair(handle, key, text);
    // The local reference is dropped whether or not the pair went in.
    FREE_RValue(&text);
    return added;
}

bool AddBoolToDsMap(int32_t handle, const char* key, bool value) {
    RValue boolean = {{value ? 1.0 : 0.0}, 0, VALUE_BOOL};
    return AddPair(handle, key, boolean);
}

namespace {
// Deletes the structure of a handle, emptying its slot after; a handle never handed out raises
// the error.
template <typename T>
void DestroyHandle(DsRegistry<T>& registry, int32_t handle) {
    // FreeAllDataStructures holds this lock already when it gets here, so the same thread must be
    // able to take it twice.
    DS_AutoMutex lock;
    if (handle < 0 || handle >= registry.used) {
        ZVError("%s", kDsMissingHandleError);
        return;
    }
    // An empty slot is a structure destroyed earlier: nothing happens and no error is raised.
    if (T* structure = registry.slots[handle]) {
        delete structure;
        registry.Release(handle);
    }
}
}  // namespace

void DestroyDsMap(int32_t handle) {
    DestroyHandle(g_DataStructures.maps, handle);
}

void DestroyDsList(int32_t handle) {
    DestroyHandle(g_DataStructures.lists, handle);
}

int32_t DsQueueCreate() {
    return g_DataStructures.queues.Add(new CDS_Queue());
}

void DsQueueEnqueue(int32_t handle, int count, ...) {
    if (handle < 0) return;
    CDS_Queue* queue = QueueOf(handle);
    if (queue == nullptr) return;
    va_list entries;
    va_start(entries, count);
    for (int i = 0; i < count; ++i) {
        double number = va_arg(entries, double);
        const char* text = va_arg(entries, const char*);
        RValue value = {{number}, 0, VALUE_NUMBER};
        if (text != nullptr) ZVSetString(&value, text);
        queue->Enqueue(&value);
        // Drops the reference ZVSetString made for this entry; the next pass builds a fresh value.
        FREE_RValue(&value);
    }
    va_end(entries);
}

void DsQueueEnqueuePtr(int32_t handle, int count, ...) {
    if (handle < 0) return;
    CDS_Queue* queue = QueueOf(handle);
    if (queue == nullptr) return;
    va_list entries;
    va_start(entries, count);
    for (int i = 0; i < count; ++i) {
        double number = va_arg(entries, double);
        void* pointer = va_arg(entries, void*);
        RValue value = {{number}, 0, VALUE_NUMBER};
        if (pointer != nullptr) {
            value.ptr = pointer;
            value.kind = VALUE_PTR;
        }
        queue->Enqueue(&value);
    }
    va_end(entries);
}

void DsQueueDequeue(int32_t handle, RValue& out) {
    if (handle < 0) return;
    CDS_Queue* queue = QueueOf(handle);
    if (queue == nullptr) return;
    // Done before the queue is read, so the old content of out is gone even when the queue proves
    // empty and out becomes undefined.
    FREE_RValue(&out);
    RValue* slot = queue->Dequeue();
    if (slot == nullptr) {
        RValue_SetUndefined(&out);
        return;
    }
    out = *slot;  // the value moves out; the slot keeps no reference
    // Without this reset both out and the slot would own the one reference.
    slot->val64 = 0;
    slot->flags = 0;
    slot->kind = VALUE_NUMBER;
}

int32_t DsQueueSize(int32_t handle) {
    if (handle < 0) return 0;
    CDS_Queue* queue = QueueOf(handle);
    return queue != nullptr ? queue->Size() : 0;
}

void DsQueueClear(int32_t handle) {
    if (handle < 0) return;
    if (CDS_Queue* queue = QueueOf(handle)) queue->Clear();
}

namespace {
template <typename T>
void DeleteAll(DsRegistry<T>& registry) {
    for (int32_t i = 0; i < registry.used; ++i) {
        T* structure = registry.slots[i];
        registry.Release(i);
        delete structure;
    }
}
}  // namespace

void FreeAllDataStructures() {
    DS_AutoMutex lock;
    for (int32_t i = 0; i < g_DataStructures.maps.used; ++i) {
        // Slots are tested again on each pass, because destroying one map may also destroy maps
        // and lists that its values name.
        if (g_DataStructures.maps.slots[i] != nullptr) DestroyDsMap(i);
    }
    for (int32_t i = 0; i < g_DataStructures.lists.used; ++i) {
        if (g_DataStructures.lists.slots[i] != nullptr) DestroyDsList(i);
    }
    DeleteAll(g_DataStructures.stacks);
    DeleteAll(g_DataStructures.queues);
    DeleteAll(g_DataStructures.priorities);
    DeleteAll(g_DataStructures.grids);
    g_DsHelpers.HTTP_AsyncLoad = -1;
}
