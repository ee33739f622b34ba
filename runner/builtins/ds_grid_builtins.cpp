// The ds_grid builtins and the registrar of every data-structure builtin.
#include "runner/builtins/ds_builtin_support.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_value_ops.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

using namespace ds_builtins;

namespace {

// Writes one line to the release console and raises no script error. Writing cell (10,2) of a 10
// by 5 grid with handle 3 gives "Grid 3, index out of bounds writing [10,2] - size is [10,5]".
void OutOfBounds(const char* access, int32_t handle, int32_t x, int32_t y, const CDS_Grid* grid) {
    rel_csol->Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", handle, access, x, y,
                     grid->GetWidth(), grid->GetHeight());
}

// The cell check of the set and get forms: the handle check, then (with messages in debug mode)
// the bounds. Answers the grid when the cell lies inside it.
CDS_Grid* CheckCell(int32_t handle, int32_t x, int32_t y, bool messages, const char* access) {
    CDS_Grid* grid = g_DataStructures.grids.Get(handle);
    if (grid == nullptr) {
        // The missing-handle error is raised whatever `messages` says; the flag silences only the
        // bounds line below.
        ZVError("%s", kDsMissingHandleError);
        return nullptr;
    }
    // Callers use the coordinates directly on the returned grid, so this test has to come before
    // any access to a cell. A null answer therefore covers both a bad handle and a bad cell, and
    // callers need only one test.
    if (!grid->Inside(x, y)) {
        if (messages) OutOfBounds(access, handle, x, y, grid);
        return nullptr;
    }
    return grid;
}

// A write that fails the check is dropped and the grid stays as it was. The value is passed by
// pointer, so the same path serves script arguments and the compiled-code entry point.
void SetCell(int32_t handle, int32_t x, int32_t y, const RValue* value, bool messages) {
    if (CDS_Grid* grid = CheckCell(handle, x, y, messages, "writing")) grid->Set(x, y, value);
}

// What ds_grid_get gives for a checked cell: a copy of the cell, or undefined when the check
// found none.
void CopyCell(RValue& result, const CDS_Grid* grid, int32_t x, int32_t y) {
    if (grid != nullptr) {
        // CopyOut takes the marks off the stored value, so the script never sees the container's
        // own bookkeeping bits.
        CopyOut(result, grid->Cell(x, y));
    } else {
        // The result may already hold a value, which has to be released before it is overwritten
        // with undefined.
        FREE_RValue(&result);
        RValue_SetUndefined(&result);
    }
}

// The result is replaced on every path: with the cell's copy, or with undefined when the handle or
// the cell fails the check.
void GetCell(RValue& result, int32_t handle, int32_t x, int32_t y, bool messages) {
    CopyCell(result, CheckCell(handle, x, y, messages, "reading"), x, y);
}

// Shared body of the set, add and multiply region builtins; `operation` is the only difference
// between them. The arguments are the handle, four integers and the value, so the value sits at
// index 5 and the table below registers these names with 6 arguments.
void Region(RValue* args, int operation) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        grid->Region_Operation(operation, ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                               ZVGetInt32(args, 4), &args[5]);
    }
}

// The disk counterpart of Region. Its three geometry arguments are read as reals, so fractions
// reach the grid, and with one argument fewer than a region the value moves to index 4.
void Disk(RValue* args, int operation) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        grid->Disk_Operation(operation, ZVGetReal(args, 1), ZVGetReal(args, 2), ZVGetReal(args, 3), &args[4]);
    }
}

// Applies a part of one grid to another. Argument 0 is the grid that changes and argument 1 the
// one that is read; the six integers after them go to Grid_Operation in script order.
void GridRegion(RValue* args, int operation) {
    CDS_Grid* destination = Check(g_DataStructures.grids, args, 0);
    // Returning here means that when both handles are bad only the destination is reported.
    if (destination == nullptr) return;
    CDS_Grid* source = Check(g_DataStructures.grids, args, 1);
    if (source == nullptr) return;
    destination->Grid_Operation(operation, source, ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                                ZVGetInt32(args, 4), ZVGetInt32(args, 5), ZVGetInt32(args, 6),
                                ZVGetInt32(args, 7));
}

using RegionQuery = void (CDS_Grid::*)(RValue*, int32_t, int32_t, int32_t, int32_t) const;
using DiskQuery = void (CDS_Grid::*)(RValue*, double, double, double) const;
using RegionSearch = void (CDS_Grid::*)(RValue*, int32_t, int32_t, int32_t, int32_t, const RValue*) const;
using DiskSearch = void (CDS_Grid::*)(RValue*, double, double, double, const RValue*) const;

// The four Query overloads are told apart by the type of the member pointer, so a builtin just
// names the CDS_Grid method and the compiler picks the matching argument layout. This one reads
// four integers after the handle. In each overload a bad handle raises the error and leaves the
// result as the caller set it.
void Query(RValue& result, RValue* args, RegionQuery query) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        (grid->*query)(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                       ZVGetInt32(args, 4));
    }
}
// Disk form: three reals after the handle and no value to search for.
void Query(RValue& result, RValue* args, DiskQuery query) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        (grid->*query)(&result, ZVGetReal(args, 1), ZVGetReal(args, 2), ZVGetReal(args, 3));
    }
}
// Region search: the value looked for follows the handle and four integers, at index 5, and is
// passed by pointer to the argument itself.
void Query(RValue& result, RValue* args, RegionSearch search) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        (grid->*search)(&result, ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                        ZVGetInt32(args, 4), &args[5]);
    }
}
// Disk search: the value follows the handle and three reals, at index 4. A method with a different
// signature matches none of the overloads and fails to compile.
void Query(RValue& result, RValue* args, DiskSearch search) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        (grid->*search)(&result, ZVGetReal(args, 1), ZVGetReal(args, 2), ZVGetReal(args, 3), &args[4]);
    }
}
}  // namespace

// Goes through the compiled-code entry point, so both ways of creating a grid share one path. The
// handle is given to the script as a real.
ZV_DS_BUILTIN(F_DsGridCreate) {
    SetReal(result, ZVVQL_ds_grid_create(ZVGetInt32(args, 0), ZVGetInt32(args, 1)));
}
// With false for quietWhenEmpty, destroying the same handle twice raises the missing-handle error
// the second time, provided the slot has not been reused in between.
ZV_DS_BUILTIN(F_DsGridDestroy) {
    Destroy(g_DataStructures.grids, args, false);
}
// Both handles are checked before Assign runs, so a bad source leaves the destination untouched.
ZV_DS_BUILTIN(F_DsGridCopy) {
    CDS_Grid* destination = Check(g_DataStructures.grids, args, 0);
    if (destination == nullptr) return;
    if (CDS_Grid* source = Check(g_DataStructures.grids, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsGridResize) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0))
        grid->Resize(ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}
// For a bad handle no size is written: the result keeps what the caller put there.
ZV_DS_BUILTIN(F_DsGridWidth) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) SetReal(result, grid->GetWidth());
}
ZV_DS_BUILTIN(F_DsGridHeight) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) SetReal(result, grid->GetHeight());
}
ZV_DS_BUILTIN(F_DsGridClear) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) grid->Clear(&args[1]);
}
// The form without bounds messages: a write outside the grid is dropped silently, though a bad
// handle still raises its error. Setup_SetupDataStructureFunctions decides whether the script name
// reaches this form or the debug one.
ZV_DS_BUILTIN(F_DsGridSet) {
    SetCell(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), &args[3], false);
}
ZV_DS_BUILTIN(F_DsGridSetDebug) {
    SetCell(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), &args[3], true);
}
// Stores the value and answers the new value, as a pre-assignment expression needs. Messages are
// on here in both modes, because Setup_SetupDataStructureFunctions swaps only the plain set and
// get.
ZV_DS_BUILTIN(F_DsGridSetPre) {
    int32_t x = ZVGetInt32(args, 1);
    int32_t y = ZVGetInt32(args, 2);
    if (CDS_Grid* grid = CheckCell(ZVGetInt32(args, 0), x, y, true, "writing")) {
        grid->Set(x, y, &args[3]);
        // The answer is copied from the argument, not read back from the cell. When the check
        // fails, the result is not written at all.
        CopyOut(result, &args[3]);
    }
}
// Stores the value but answers what the cell held before: if it held 3 and 7 is written, the
// result is 3 and the cell ends as 7.
ZV_DS_BUILTIN(F_DsGridSetPost) {
    int32_t x = ZVGetInt32(args, 1);
    int32_t y = ZVGetInt32(args, 2);
    if (CDS_Grid* grid = CheckCell(ZVGetInt32(args, 0), x, y, true, "writing")) {
        // The old value must be copied out before Set, which replaces it in the cell.
        CopyOut(result, grid->Cell(x, y));
        grid->Set(x, y, &args[3]);
    }
}
// Only the handle is checked here; the coordinates go to Cell_Operation as given, without
// CheckCell. The handle number is passed along as well as the grid.
ZV_DS_BUILTIN(F_DsGridAdd) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        grid->Cell_Operation(ZVGetInt32(args, 0), DS_OPERATION_ADD, ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                             &args[3]);
    }
}
ZV_DS_BUILTIN(F_DsGridMultiply) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) {
        grid->Cell_Operation(ZVGetInt32(args, 0), DS_OPERATION_MULTIPLY, ZVGetInt32(args, 1),
                             ZVGetInt32(args, 2), &args[3]);
    }
}
// The nine builtins from here to the grid-region forms differ only in the helper they call and the
// operation code they pass. The argument layout lives in the helper, so a change there affects all
// three operations at once.
ZV_DS_BUILTIN(F_DsGridSetRegion) {
    Region(args, DS_OPERATION_SET);
}
ZV_DS_BUILTIN(F_DsGridAddRegion) {
    Region(args, DS_OPERATION_ADD);
}
ZV_DS_BUILTIN(F_DsGridMultiplyRegion) {
    Region(args, DS_OPERATION_MULTIPLY);
}
ZV_DS_BUILTIN(F_DsGridSetDisk) {
    Disk(args, DS_OPERATION_SET);
}
ZV_DS_BUILTIN(F_DsGridAddDisk) {
    Disk(args, DS_OPERATION_ADD);
}
ZV_DS_BUILTIN(F_DsGridMultiplyDisk) {
    Disk(args, DS_OPERATION_MULTIPLY);
}
ZV_DS_BUILTIN(F_DsGridSetGridRegion) {
    GridRegion(args, DS_OPERATION_SET);
}
ZV_DS_BUILTIN(F_DsGridAddGridRegion) {
    GridRegion(args, DS_OPERATION_ADD);
}
ZV_DS_BUILTIN(F_DsGridMultiplyGridRegion) {
    GridRegion(args, DS_OPERATION_MULTIPLY);
}
ZV_DS_BUILTIN(F_DsGridGet) {
    GetCell(result, ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), false);
}
ZV_DS_BUILTIN(F_DsGridGetDebug) {
    GetCell(result, ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), true);
}
// From here to the disk searches each builtin only names its CDS_Grid method. The pointer's type
// selects the Query overload, and with it how many arguments are read and whether they are
// integers or reals.
ZV_DS_BUILTIN(F_DsGridGetSum) {
    Query(result, args, &CDS_Grid::Get_Sum);
}
ZV_DS_BUILTIN(F_DsGridGetMax) {
    Query(result, args, &CDS_Grid::Get_Max);
}
ZV_DS_BUILTIN(F_DsGridGetMin) {
    Query(result, args, &CDS_Grid::Get_Min);
}
ZV_DS_BUILTIN(F_DsGridGetMean) {
    Query(result, args, &CDS_Grid::Get_Mean);
}
ZV_DS_BUILTIN(F_DsGridGetDiskSum) {
    Query(result, args, &CDS_Grid::Get_Disk_Sum);
}
ZV_DS_BUILTIN(F_DsGridGetDiskMax) {
    Query(result, args, &CDS_Grid::Get_Disk_Max);
}
ZV_DS_BUILTIN(F_DsGridGetDiskMin) {
    Query(result, args, &CDS_Grid::Get_Disk_Min);
}
ZV_DS_BUILTIN(F_DsGridGetDiskMean) {
    Query(result, args, &CDS_Grid::Get_Disk_Mean);
}
ZV_DS_BUILTIN(F_DsGridValueExists) {
    Query(result, args, &CDS_Grid::Value_Exists);
}
ZV_DS_BUILTIN(F_DsGridValueX) {
    Query(result, args, &CDS_Grid::Value_X);
}
ZV_DS_BUILTIN(F_DsGridValueY) {
    Query(result, args, &CDS_Grid::Value_Y);
}
ZV_DS_BUILTIN(F_DsGridValueDiskExists) {
    Query(result, args, &CDS_Grid::Value_Disk_Exists);
}
ZV_DS_BUILTIN(F_DsGridValueDiskX) {
    Query(result, args, &CDS_Grid::Value_Disk_X);
}
ZV_DS_BUILTIN(F_DsGridValueDiskY) {
    Query(result, args, &CDS_Grid::Value_Disk_Y);
}
ZV_DS_BUILTIN(F_DsGridShuffle) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) grid->Shuffle();
}
// WriteText takes the text the grid produces, copies it into the result as a string and frees it,
// so nothing is left for this builtin to release.
ZV_DS_BUILTIN(F_DsGridWrite) {
    WriteText(result, g_DataStructures.grids, args);
}
ZV_DS_BUILTIN(F_DsGridRead) {
    const char* text = ZVGetString(args, 1);
    // The count is tested before args[2] is touched, since the third argument may be absent. Only
    // a value above 0 turns legacy reading on.
    bool legacy = argc > 2 && ZVGetInt32(args, 2) > 0;
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0)) grid->ReadFromString(text, legacy);
}
// The third argument is reduced to a sign for Sort: true becomes 1, false becomes -1.
ZV_DS_BUILTIN(F_DsGridSort) {
    if (CDS_Grid* grid = Check(g_DataStructures.grids, args, 0))
        grid->Sort(ZVGetInt32(args, 1), ZVGetBool(args, 2) ? 1 : -1);
}

// The registry slot holds the new grid until Destroy deletes it and releases the handle. A refused
// size still yields a handle, to a grid without cells, so a returned handle does not prove that
// there are cells to write.
int32_t ZVVQL_ds_grid_create(int32_t width, int32_t height) {
    return g_DataStructures.grids.Add(new CDS_Grid(width, height));
}

// The single value is passed as if it were an argument array; that works because Destroy reads
// index 0 and nothing further.
void ZVVQL_ds_grid_destroy(const RValue& handle) {
    Destroy(g_DataStructures.grids, &handle, false);
}

// The debug option is read on each call here, whereas the script name is bound to one form when
// Setup_SetupDataStructureFunctions runs.
void ZVVQL_ds_grid_set(int32_t handle, int32_t x, int32_t y, const RValue& value) {
    SetCell(handle, x, y, &value, g_CommandLineOptions.debugMode);
}

// Returns the same object it was given, so the call can be used directly inside an expression.
RValue& ZVVQL_ds_grid_get(RValue& result, int32_t handle, int32_t x, int32_t y) {
    GetCell(result, handle, x, y, g_CommandLineOptions.debugMode);
    return result;
}

// Saves the reference counting of a string copy. The caller must read the returned reference and
// not `copy`, which is left untouched when the string is answered in place. That reference points
// into the grid, so it must not be kept across a change to the cell.
const RValue& ZVVQL_ds_grid_get_read(RValue& copy, int32_t handle, int32_t x, int32_t y) {
    CDS_Grid* grid = CheckCell(handle, x, y, g_CommandLineOptions.debugMode, "reading");
    // A stored string carries no marks: its cell holds it exactly as the copy would.
    if (grid != nullptr && grid->Cell(x, y)->kind == VALUE_STRING) return *grid->Cell(x, y);
    // Other kinds may carry marks that have to come off, so they take the copying path. A failed
    // check also lands here, with a null grid, and makes `copy` undefined.
    CopyCell(copy, grid, x, y);
    return copy;
}

// Unlike the other entry points, this one raises no error for a bad handle; the caller has to test
// for null. The array still belongs to the grid and must not be freed or used after the grid is
// destroyed.
RValue* ZVVQL_ds_grid_cells(int32_t handle) {
    CDS_Grid* grid = g_DataStructures.grids.Get(handle);
    return grid != nullptr ? grid->m_pCells : nullptr;
}

// Rebinds names that are already registered, so it belongs after the loop in
// InitDataStructuresFunctions. Calling it again with the other flag switches both names over.
void Setup_SetupDataStructureFunctions(bool debug) {
    Function_Replace("ds_grid_set", debug ? F_DsGridSetDebug : F_DsGridSet);
    Function_Replace("ds_grid_get", debug ? F_DsGridGetDebug : F_DsGridGet);
}

// ---------------------------------------------------------------------------------------------
// Registration

namespace {
// One row of the registration table. The names are string literals, which live as long as the
// program, so the pointers stay valid after registration.
struct DsBuiltin {
    const char* name;
    TRoutine function;
    int32_t arguments;
};

// Rows are registered from top to bottom, so inserting or moving one shifts the position of those
// after it. The last number must agree with the arguments its function reads: ds_grid_set_region
// has 6 because Region reads up to args[5]. ds_grid_set and ds_grid_get are listed with their
// debug forms, which the setup call after registration replaces outside debug mode.
const DsBuiltin kDataStructureBuiltins[] = {
    {"ds_set_precision", F_DsSetPrecision, 1},
    {"ds_exists", F_DsExists, 2},
    {"ds_stack_create", F_DsStackCreate, 0},
    {"ds_stack_destroy", F_DsStackDestroy, 1},
    {"ds_stack_clear", F_DsStackClear, 1},
    {"ds_stack_copy", F_DsStackCopy, 2},
    {"ds_stack_size", F_DsStackSize, 1},
    {"ds_stack_empty", F_DsStackEmpty, 1},
    {"ds_stack_push", F_DsStackPush, -1},
    {"ds_stack_pop", F_DsStackPop, 1},
    {"ds_stack_top", F_DsStackTop, 1},
    {"ds_stack_write", F_DsStackWrite, 1},
    {"ds_stack_read", F_DsStackRead, 2},
    {"ds_queue_create", F_DsQueueCreate, 0},
    {"ds_queue_destroy", F_DsQueueDestroy, 1},
    {"ds_queue_clear", F_DsQueueClear, 1},
    {"ds_queue_copy", F_DsQueueCopy, 2},
    {"ds_queue_size", F_DsQueueSize, 1},
    {"ds_queue_empty", F_DsQueueEmpty, 1},
    {"ds_queue_enqueue", F_DsQueueEnqueue, -1},
    {"ds_queue_dequeue", F_DsQueueDequeue, 1},
    {"ds_queue_head", F_DsQueueHead, 1},
    {"ds_queue_tail", F_DsQueueTail, 1},
    {"ds_queue_write", F_DsQueueWrite, 1},
    {"ds_queue_read", F_DsQueueRead, 2},
    {"ds_list_create", F_DsListCreate, 0},
    {"ds_list_destroy", F_DsListDestroy, 1},
    {"ds_list_clear", F_DsListClear, 1},
    {"ds_list_copy", F_DsListCopy, 2},
    {"ds_list_size", F_DsListSize, 1},
    {"ds_list_empty", F_DsListEmpty, 1},
    {"ds_list_add", F_DsListAdd, -1},
    {"ds_list_insert", F_DsListInsert, 3},
    {"ds_list_replace", F_DsListReplace, 3},
    {"ds_list_delete", F_DsListDelete, 2},
    {"ds_list_find_index", F_DsListFindIndex, 2},
    {"ds_list_find_value", F_DsListFindValue, 2},
    {"ds_list_is_map", F_DsListIsMap, 2},
    {"ds_list_is_list", F_DsListIsList, 2},
    {"ds_list_mark_as_list", F_DsListMarkAsList, 2},
    {"ds_list_mark_as_map", F_DsListMarkAsMap, 2},
    {"ds_list_sort", F_DsListSort, 2},
    {"ds_list_shuffle", F_DsListShuffle, 1},
    {"ds_list_write", F_DsListWrite, 1},
    {"ds_list_read", F_DsListRead, 2},
    {"ds_list_set", F_DsListSet, 3},
    {"ds_list_set_post", F_DsListSetPost, 3},
    {"ds_list_set_pre", F_DsListSetPre, 3},
    {"ds_map_create", F_DsMapCreate, 0},
    {"ds_map_destroy", F_DsMapDestroy, 1},
    {"ds_map_clear", F_DsMapClear, 1},
    {"ds_map_copy", F_DsMapCopy, 2},
    {"ds_map_size", F_DsMapSize, 1},
    {"ds_map_empty", F_DsMapEmpty, 1},
    {"ds_map_add", F_DsMapAdd, 3},
    {"ds_map_set", F_DsMapSet, 3},
    {"ds_map_set_pre", F_DsMapSetPre, 3},
    {"ds_map_set_post", F_DsMapSetPost, 3},
    {"ds_map_add_list", F_DsMapAddList, 3},
    {"ds_map_add_map", F_DsMapAddMap, 3},
    {"ds_map_replace", F_DsMapReplace, 3},
    {"ds_map_replace_list", F_DsMapReplaceList, 3},
    {"ds_map_replace_map", F_DsMapReplaceMap, 3},
    {"ds_map_delete", F_DsMapDelete, 2},
    {"ds_map_exists", F_DsMapExists, 2},
    {"ds_map_keys_to_array", F_DsMapKeysToArray, -1},
    {"ds_map_values_to_array", F_DsMapValuesToArray, -1},
    {"ds_map_find_value", F_DsMapFindValue, 2},
    {"ds_map_is_map", F_DsMapIsMap, 2},
    {"ds_map_is_list", F_DsMapIsList, 2},
    {"ds_map_find_previous", F_DsMapFindPrevious, 2},
    {"ds_map_find_next", F_DsMapFindNext, 2},
    {"ds_map_find_first", F_DsMapFindFirst, 1},
    {"ds_map_find_last", F_DsMapFindLast, 1},
    {"ds_map_write", F_DsMapWrite, 1},
    {"ds_map_read", F_DsMapRead, 2},
    {"ds_map_secure_save", F_DsMapSecureSave, 2},
    {"ds_map_secure_load", F_DsMapSecureLoad, 1},
    {"ds_map_secure_load_buffer", F_DsMapSecureLoadBuffer, 1},
    {"ds_map_secure_save_buffer", F_DsMapSecureSaveBuffer, 2},
    {"ds_priority_create", F_DsPriorityCreate, 0},
    {"ds_priority_destroy", F_DsPriorityDestroy, 1},
    {"ds_priority_clear", F_DsPriorityClear, 1},
    {"ds_priority_copy", F_DsPriorityCopy, 2},
    {"ds_priority_size", F_DsPrioritySize, 1},
    {"ds_priority_empty", F_DsPriorityEmpty, 1},
    {"ds_priority_add", F_DsPriorityAdd, 3},
    {"ds_priority_change_priority", F_DsPriorityChangePriority, 3},
    {"ds_priority_find_priority", F_DsPriorityFindPriority, 2},
    {"ds_priority_delete_value", F_DsPriorityDeleteValue, 2},
    {"ds_priority_delete_min", F_DsPriorityDeleteMin, 1},
    {"ds_priority_find_min", F_DsPriorityFindMin, 1},
    {"ds_priority_delete_max", F_DsPriorityDeleteMax, 1},
    {"ds_priority_find_max", F_DsPriorityFindMax, 1},
    {"ds_priority_write", F_DsPriorityWrite, 1},
    {"ds_priority_read", F_DsPriorityRead, 2},
    {"ds_grid_create", F_DsGridCreate, 2},
    {"ds_grid_destroy", F_DsGridDestroy, 1},
    {"ds_grid_copy", F_DsGridCopy, 2},
    {"ds_grid_resize", F_DsGridResize, 3},
    {"ds_grid_width", F_DsGridWidth, 1},
    {"ds_grid_height", F_DsGridHeight, 1},
    {"ds_grid_clear", F_DsGridClear, 2},
    {"ds_grid_set", F_DsGridSetDebug, 4},
    {"ds_grid_set_pre", F_DsGridSetPre, 4},
    {"ds_grid_set_post", F_DsGridSetPost, 4},
    {"ds_grid_add", F_DsGridAdd, 4},
    {"ds_grid_multiply", F_DsGridMultiply, 4},
    {"ds_grid_set_region", F_DsGridSetRegion, 6},
    {"ds_grid_add_region", F_DsGridAddRegion, 6},
    {"ds_grid_multiply_region", F_DsGridMultiplyRegion, 6},
    {"ds_grid_set_disk", F_DsGridSetDisk, 5},
    {"ds_grid_add_disk", F_DsGridAddDisk, 5},
    {"ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5},
    {"ds_grid_set_grid_region", F_DsGridSetGridRegion, 8},
    {"ds_grid_add_grid_region", F_DsGridAddGridRegion, 8},
    {"ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8},
    {"ds_grid_get", F_DsGridGetDebug, 3},
    {"ds_grid_get_sum", F_DsGridGetSum, 5},
    {"ds_grid_get_max", F_DsGridGetMax, 5},
    {"ds_grid_get_min", F_DsGridGetMin, 5},
    {"ds_grid_get_mean", F_DsGridGetMean, 5},
    {"ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4},
    {"ds_grid_get_disk_max", F_DsGridGetDiskMax, 4},
    {"ds_grid_get_disk_min", F_DsGridGetDiskMin, 4},
    {"ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4},
    {"ds_grid_value_exists", F_DsGridValueExists, 6},
    {"ds_grid_value_x", F_DsGridValueX, 6},
    {"ds_grid_value_y", F_DsGridValueY, 6},
    {"ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5},
    {"ds_grid_value_disk_x", F_DsGridValueDiskX, 5},
    {"ds_grid_value_disk_y", F_DsGridValueDiskY, 5},
    {"ds_grid_shuffle", F_DsGridShuffle, 1},
    {"ds_grid_write", F_DsGridWrite, 1},
    {"ds_grid_read", F_DsGridRead, 2},
    {"ds_grid_sort", F_DsGridSort, 3},
};
// Stops the build when a row is added or lost by accident; it cannot notice two rows that have
// changed places.
static_assert(std::size(kDataStructureBuiltins) == 136);
}  // namespace

// Adds the names in table order and then settles which set and get forms apply. The command-line
// options must already be filled in by then, because debugMode is read here.
void InitDataStructuresFunctions() {
    for (const DsBuiltin& builtin : kDataStructureBuiltins) {
        Function_Add(builtin.name, builtin.function, builtin.arguments, false);
    }
    Setup_SetupDataStructureFunctions(g_CommandLineOptions.debugMode);
}
