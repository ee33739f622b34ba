// The data-structure builtins (stacks, queues, lists, maps, priority queues, grids), their fast
// paths for compiled code, and the registrar that adds the 136 names in their fixed order.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;
class CDS_List;

// Registers ds_set_precision, ds_exists, then the stack, queue, list, map, priority-queue and
// grid names.
void InitDataStructuresFunctions();
// Points "ds_grid_set" and "ds_grid_get" at their bounds-checking forms in debug mode, at the
// fast forms otherwise.
void Setup_SetupDataStructureFunctions(bool debug);

// For other builtins: the list behind a handle (null, after the missing-handle error, for an
// invalid one) and a list's size (0 for an invalid handle).
CDS_List* F_DsListGetCDS(int32_t handle);
int32_t F_DsListSize_Internal(int32_t handle);

// Fast paths for compiled code.
bool ZVVQL_ds_map_add(int32_t handle, const RValue& key, const RValue& value);
int32_t ZVVQL_ds_grid_create(int32_t width, int32_t height);
void ZVVQL_ds_grid_destroy(const RValue& handle);
void ZVVQL_ds_grid_set(int32_t handle, int32_t x, int32_t y, const RValue& value);
RValue& ZVVQL_ds_grid_get(RValue& result, int32_t handle, int32_t x, int32_t y);
// ds_grid_get for a caller that reads the value before any script code runs or the grid changes:
// a string cell is answered in place (no reference taken and none dropped), any other value is
// copied into `copy` as ds_grid_get gives it (the same errors and messages either way).
const RValue& ZVVQL_ds_grid_get_read(RValue& copy, int32_t handle, int32_t x, int32_t y);
// The cells of a grid for a reader that fills a new grid whole, cell (x, y) at x + y * width:
// null when the handle names no grid or the grid has no cells (its size was refused or below 1).
// A new grid's cells hold the number 0; a string or a number written over one is stored as
// ds_grid_set stores it (neither needs the grid's proxy).
RValue* ZVVQL_ds_grid_cells(int32_t handle);
int32_t ZVVQL_ds_stack_create();
void ZVVQL_ds_stack_push(int count, RValue** args);
// The popped value (kept until the next pop), or a shared undefined value when empty.
RValue* ZVVQL_ds_stack_pop(int32_t handle);

// The builtin signature; a builtin may leave any of its parameters unused.
#define ZV_DS_BUILTIN(name)                                                         \
    void name([[maybe_unused]] RValue& result, [[maybe_unused]] ZVObjectBase* self, \
              [[maybe_unused]] ZVObjectBase* other, [[maybe_unused]] int argc,      \
              [[maybe_unused]] RValue* args)

// ds_exists, ds_set_precision
ZV_DS_BUILTIN(F_DsExists);
ZV_DS_BUILTIN(F_DsSetPrecision);
// Stacks
ZV_DS_BUILTIN(F_DsStackCreate);
ZV_DS_BUILTIN(F_DsStackDestroy);
ZV_DS_BUILTIN(F_DsStackClear);
ZV_DS_BUILTIN(F_DsStackCopy);
ZV_DS_BUILTIN(F_DsStackSize);
ZV_DS_BUILTIN(F_DsStackEmpty);
ZV_DS_BUILTIN(F_DsStackPush);
ZV_DS_BUILTIN(F_DsStackPop);
ZV_DS_BUILTIN(F_DsStackTop);
ZV_DS_BUILTIN(F_DsStackWrite);
ZV_DS_BUILTIN(F_DsStackRead);
// Queues
ZV_DS_BUILTIN(F_DsQueueCreate);
ZV_DS_BUILTIN(F_DsQueueDestroy);
ZV_DS_BUILTIN(F_DsQueueClear);
ZV_DS_BUILTIN(F_DsQueueCopy);
ZV_DS_BUILTIN(F_DsQueueSize);
ZV_DS_BUILTIN(F_DsQueueEmpty);
ZV_DS_BUILTIN(F_DsQueueEnqueue);
ZV_DS_BUILTIN(F_DsQueueDequeue);
ZV_DS_BUILTIN(F_DsQueueHead);
ZV_DS_BUILTIN(F_DsQueueTail);
ZV_DS_BUILTIN(F_DsQueueWrite);
ZV_DS_BUILTIN(F_DsQueueRead);
// Lists
ZV_DS_BUILTIN(F_DsListCreate);
ZV_DS_BUILTIN(F_DsListDestroy);
ZV_DS_BUILTIN(F_DsListClear);
ZV_DS_BUILTIN(F_DsListCopy);
ZV_DS_BUILTIN(F_DsListSize);
ZV_DS_BUILTIN(F_DsListEmpty);
ZV_DS_BUILTIN(F_DsListAdd);
ZV_DS_BUILTIN(F_DsListInsert);
ZV_DS_BUILTIN(F_DsListReplace);
ZV_DS_BUILTIN(F_DsListDelete);
ZV_DS_BUILTIN(F_DsListFindIndex);
ZV_DS_BUILTIN(F_DsListFindValue);
ZV_DS_BUILTIN(F_DsListIsMap);
ZV_DS_BUILTIN(F_DsListIsList);
ZV_DS_BUILTIN(F_DsListMarkAsList);
ZV_DS_BUILTIN(F_DsListMarkAsMap);
ZV_DS_BUILTIN(F_DsListSort);
ZV_DS_BUILTIN(F_DsListShuffle);
ZV_DS_BUILTIN(F_DsListWrite);
ZV_DS_BUILTIN(F_DsListRead);
ZV_DS_BUILTIN(F_DsListSet);
ZV_DS_BUILTIN(F_DsListSetPost);
ZV_DS_BUILTIN(F_DsListSetPre);
// Maps
ZV_DS_BUILTIN(F_DsMapCreate);
ZV_DS_BUILTIN(F_DsMapDestroy);
ZV_DS_BUILTIN(F_DsMapClear);
ZV_DS_BUILTIN(F_DsMapCopy);
ZV_DS_BUILTIN(F_DsMapSize);
ZV_DS_BUILTIN(F_DsMapEmpty);
ZV_DS_BUILTIN(F_DsMapAdd);
ZV_DS_BUILTIN(F_DsMapSet);
ZV_DS_BUILTIN(F_DsMapSetPre);
ZV_DS_BUILTIN(F_DsMapSetPost);
ZV_DS_BUILTIN(F_DsMapAddList);
ZV_DS_BUILTIN(F_DsMapAddMap);
ZV_DS_BUILTIN(F_DsMapReplace);
ZV_DS_BUILTIN(F_DsMapReplaceList);
ZV_DS_BUILTIN(F_DsMapReplaceMap);
ZV_DS_BUILTIN(F_DsMapDelete);
ZV_DS_BUILTIN(F_DsMapExists);
ZV_DS_BUILTIN(F_DsMapKeysToArray);
ZV_DS_BUILTIN(F_DsMapValuesToArray);
ZV_DS_BUILTIN(F_DsMapFindValue);
ZV_DS_BUILTIN(F_DsMapIsMap);
ZV_DS_BUILTIN(F_DsMapIsList);
ZV_DS_BUILTIN(F_DsMapFindPrevious);
ZV_DS_BUILTIN(F_DsMapFindNext);
ZV_DS_BUILTIN(F_DsMapFindFirst);
ZV_DS_BUILTIN(F_DsMapFindLast);
ZV_DS_BUILTIN(F_DsMapWrite);
ZV_DS_BUILTIN(F_DsMapRead);
// The device identifier as a ZVStrDup text, and the 80-character device tag of the map files
// made from an identifier.
char* ZVUDID();
void MakeSecureMapTag(const char* identifier, char tag[81]);
ZV_DS_BUILTIN(F_DsMapSecureSave);
ZV_DS_BUILTIN(F_DsMapSecureLoad);
ZV_DS_BUILTIN(F_DsMapSecureLoadBuffer);
ZV_DS_BUILTIN(F_DsMapSecureSaveBuffer);
// Priority queues
ZV_DS_BUILTIN(F_DsPriorityCreate);
ZV_DS_BUILTIN(F_DsPriorityDestroy);
ZV_DS_BUILTIN(F_DsPriorityClear);
ZV_DS_BUILTIN(F_DsPriorityCopy);
ZV_DS_BUILTIN(F_DsPrioritySize);
ZV_DS_BUILTIN(F_DsPriorityEmpty);
ZV_DS_BUILTIN(F_DsPriorityAdd);
ZV_DS_BUILTIN(F_DsPriorityChangePriority);
ZV_DS_BUILTIN(F_DsPriorityFindPriority);
ZV_DS_BUILTIN(F_DsPriorityDeleteValue);
ZV_DS_BUILTIN(F_DsPriorityDeleteMin);
ZV_DS_BUILTIN(F_DsPriorityFindMin);
ZV_DS_BUILTIN(F_DsPriorityDeleteMax);
ZV_DS_BUILTIN(F_DsPriorityFindMax);
ZV_DS_BUILTIN(F_DsPriorityWrite);
ZV_DS_BUILTIN(F_DsPriorityRead);
// Grids
ZV_DS_BUILTIN(F_DsGridCreate);
ZV_DS_BUILTIN(F_DsGridDestroy);
ZV_DS_BUILTIN(F_DsGridCopy);
ZV_DS_BUILTIN(F_DsGridResize);
ZV_DS_BUILTIN(F_DsGridWidth);
ZV_DS_BUILTIN(F_DsGridHeight);
ZV_DS_BUILTIN(F_DsGridClear);
ZV_DS_BUILTIN(F_DsGridSet);
ZV_DS_BUILTIN(F_DsGridSetDebug);
ZV_DS_BUILTIN(F_DsGridSetPre);
ZV_DS_BUILTIN(F_DsGridSetPost);
ZV_DS_BUILTIN(F_DsGridAdd);
ZV_DS_BUILTIN(F_DsGridMultiply);
ZV_DS_BUILTIN(F_DsGridSetRegion);
ZV_DS_BUILTIN(F_DsGridAddRegion);
ZV_DS_BUILTIN(F_DsGridMultiplyRegion);
ZV_DS_BUILTIN(F_DsGridSetDisk);
ZV_DS_BUILTIN(F_DsGridAddDisk);
ZV_DS_BUILTIN(F_DsGridMultiplyDisk);
ZV_DS_BUILTIN(F_DsGridSetGridRegion);
ZV_DS_BUILTIN(F_DsGridAddGridRegion);
ZV_DS_BUILTIN(F_DsGridMultiplyGridRegion);
ZV_DS_BUILTIN(F_DsGridGet);
ZV_DS_BUILTIN(F_DsGridGetDebug);
ZV_DS_BUILTIN(F_DsGridGetSum);
ZV_DS_BUILTIN(F_DsGridGetMax);
ZV_DS_BUILTIN(F_DsGridGetMin);
ZV_DS_BUILTIN(F_DsGridGetMean);
ZV_DS_BUILTIN(F_DsGridGetDiskSum);
ZV_DS_BUILTIN(F_DsGridGetDiskMax);
ZV_DS_BUILTIN(F_DsGridGetDiskMin);
ZV_DS_BUILTIN(F_DsGridGetDiskMean);
ZV_DS_BUILTIN(F_DsGridValueExists);
ZV_DS_BUILTIN(F_DsGridValueX);
ZV_DS_BUILTIN(F_DsGridValueY);
ZV_DS_BUILTIN(F_DsGridValueDiskExists);
ZV_DS_BUILTIN(F_DsGridValueDiskX);
ZV_DS_BUILTIN(F_DsGridValueDiskY);
ZV_DS_BUILTIN(F_DsGridShuffle);
ZV_DS_BUILTIN(F_DsGridWrite);
ZV_DS_BUILTIN(F_DsGridRead);
ZV_DS_BUILTIN(F_DsGridSort);
