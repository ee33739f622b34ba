/*
 * Lets native code use the script maps and lists through int handles and plain C values. The map
 * functions and the create and clear calls wrap their arguments in a Cells, run a builtin routine
 * on it, and release both the result and the cells. The list adders and getters look the list up
 * in g_DataStructures and work on it directly. The F_DsMapAdd_Internal overloads run no builtin:
 * they add to the map itself under DS_AutoMutex and report whether the pair went in.
 */
#include "runner/builtins/native_ds_functions.h"

#include <initializer_list>

#include "runner/builtins/ds_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"

namespace {

// Argument cells for a builtin: numbers, 64-bit integers, texts, pointers; texts released after.
struct Cells {
    // Takes over the values it is given, since the destructor releases them. There is room for
    // four cells, so pass no more than that.
    explicit Cells(std::initializer_list<RValue> values) : count(static_cast<int>(values.size())) {
        int i = 0;
        for (const RValue& value : values) cells[i++] = value;
    }
    ~Cells() {
        for (int i = 0; i < count; ++i) FREE_RValue(&cells[i]);
    }
    // A copy would hold the same texts and release them a second time.
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;
    RValue cells[4];
    int count;
};

RValue Number(double value) {
    return RValue{{value}, 0, VALUE_NUMBER};
}

RValue Int64(int64_t value) {
    RValue cell{};
    // The integer keeps its own kind because a double is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992.
    cell.val64 = value;
    cell.kind = VALUE_INT64;
    return cell;
}

RValue Text(const char* text) {
    RValue cell;
    ZVSetString(&cell, text != nullptr ? text : "");
    return cell;
}

RValue Pointer(void* pointer) {
    RValue cell{};
    cell.ptr = pointer;
    cell.kind = VALUE_PTR;
    return cell;
}

// Runs a builtin with the cells; its result (released by the caller).
RValue Run(TRoutine routine, Cells& cells) {
    RValue result;
    // Starts as undefined, so a routine that sets nothing still leaves a cell that can be
    // released.
    RValue_SetUndefined(&result);
    routine(result, nullptr, nullptr, cells.count, cells.cells);
    return result;
}

// The temporary Cells lives to the end of the caller's full expression, so its texts outlast both
// the routine and the release of the result.
void RunAndRelease(TRoutine routine, Cells&& cells) {
    RValue result = Run(routine, cells);
    FREE_RValue(&result);
}

int RunForHandle(TRoutine routine) {
    Cells none{};
    RValue result = Run(routine, none);
    int handle = static_cast<int>(result.val);
    FREE_RValue(&result);
    return handle;
}

// The list of a handle, or null after the missing-handle error.
CDS_List* ListOf(int list) {
    CDS_List* found = g_DataStructures.lists.Get(list);
    if (found == nullptr) ZVError("Data structure with index does not exist.");
    return found;
}

// Adds the pair only when the key is new, under the lock.
bool AddNew(int map, const RValue& key, const RValue& value) {
    // The lock spans lookup and add, so the map found is still the one added to. A missing map
    // gives false without an error.
    DS_AutoMutex lock;
    CDS_Map* target = GetDsMap(map);
    return target != nullptr && target->Add(&key, &value);
}

bool AddNewReleasing(int map, RValue key, RValue value) {
    bool added = AddNew(map, key, value);
    // Both cells are released whether or not the pair was added, so the callers hand them over and
    // free nothing.
    FREE_RValue(&key);
    FREE_RValue(&value);
    return added;
}

}  // namespace

extern "C" {

int dsMapCreate() {
    DS_AutoMutex lock;
    return RunForHandle(F_DsMapCreate);
}

void dsMapClear(int map) {
    RunAndRelease(F_DsMapClear, Cells{Number(map)});
}

void dsMapAddInt(int map, const char* key, int value) {
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), Number(value)});
}

void dsMapAddDouble(int map, const char* key, double value) {
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), Number(value)});
}

void dsMapAddInt64(int map, const char* key, int64_t value) {
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), Int64(value)});
}

void dsMapAddString(int map, const char* key, const char* value) {
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), Text(value)});
}

void dsMapAddPtr(int map, const char* key, void* value) {
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), Pointer(value)});
}

void dsMapAddList(int map, const char* key, int list) {
    RunAndRelease(F_DsMapAddList, Cells{Number(map), Text(key), Number(list)});
}

void dsMapAddRValue(int map, const char* key, RValue* value) {
    RValue copy;
    RValue_SetUndefined(&copy);
    // The cells release what they hold, so they get a copy and the caller keeps its own value. A
    // null pointer adds undefined.
    if (value != nullptr) COPY_RValue(&copy, value);
    RunAndRelease(F_DsMapAdd, Cells{Number(map), Text(key), copy});
}

int dsListCreate() {
    DS_AutoMutex lock;
    return RunForHandle(F_DsListCreate);
}

void dsListClear(int list) {
    DS_AutoMutex lock;
    RunAndRelease(F_DsListClear, Cells{Number(list)});
}

void dsListAddInt(int list, int value) {
    if (CDS_List* target = ListOf(list)) {
        RValue cell = Number(value);
        target->Add(&cell);
    }
}

void dsListAddInt64(int list, int64_t value) {
    if (CDS_List* target = ListOf(list)) {
        RValue cell = Int64(value);
        target->Add(&cell);
    }
}

void dsListAddDouble(int list, double value) {
    if (CDS_List* target = ListOf(list)) {
        RValue cell = Number(value);
        target->Add(&cell);
    }
}

void dsListAddString(int list, const char* value) {
    if (CDS_List* target = ListOf(list)) {
        RValue cell = Text(value);
        target->Add(&cell);
        FREE_RValue(&cell);
    }
}

void dsListAddMap(int list, int map) {
    // Held across the add and the mark, because Size() - 1 is the new entry only while nobody else
    // appends: a list of 3 grows to 4 and position 3 is marked.
    DS_AutoMutex lock;
    CDS_List* target = ListOf(list);
    if (target == nullptr) return;
    RValue cell = Number(map);
    target->Add(&cell);
    RunAndRelease(F_DsListMarkAsMap, Cells{Number(list), Number(target->Size() - 1)});
}

const char* dsListGetValueString(int list, int position) {
    CDS_List* target = ListOf(list);
    const RValue* entry = target != nullptr ? target->GetValue(position) : nullptr;
    // A missing list, a position without an entry and an entry that is not a text all give null.
    if (entry == nullptr || entry->Kind() != VALUE_STRING || entry->pRefString == nullptr) return nullptr;
    return RefString_Text(entry->pRefString);
}

double dsListGetValueDouble(int list, int position) {
    CDS_List* target = ListOf(list);
    const RValue* entry = target != nullptr ? target->GetValue(position) : nullptr;
    // Only entries of the plain number kind are read; others, including those from dsListAddInt64,
    // give 0.0.
    return entry != nullptr && entry->Kind() == VALUE_NUMBER ? entry->val : 0.0;
}

int dsListGetSize(int list) {
    CDS_List* target = ListOf(list);
    return target != nullptr ? target->Size() : 0;
}
}

bool F_DsMapAdd_Internal(int map, const char* key, double value) {
    return AddNewReleasing(map, Text(key), Number(value));
}

// The unnamed bool only selects this overload. With three parameters it would make a call with an
// int value ambiguous between double and int64_t.
bool F_DsMapAdd_Internal(int map, const char* key, int64_t value, bool) {
    return AddNewReleasing(map, Text(key), Int64(value));
}

bool F_DsMapAdd_Internal(int map, const char* key, RValue* value) {
    RValue copy;
    RValue_SetUndefined(&copy);
    if (value != nullptr) COPY_RValue(&copy, value);
    return AddNewReleasing(map, Text(key), copy);
}

bool F_DsMapAdd_Internal(int map, const char* key, const char* value) {
    return AddNewReleasing(map, Text(key), Text(value));
}

bool F_DsMapAdd_Internal(int map, double key, double value) {
    return AddNewReleasing(map, Number(key), Number(value));
}

bool F_DsMapAdd_Internal(int map, double key, const char* value) {
    return AddNewReleasing(map, Number(key), Text(value));
}
