// The ds_stack, ds_queue, ds_priority and ds_list builtins, and ds_exists and ds_set_precision.
#include "runner/builtins/ds_builtin_support.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/ds_value_ops.h"
#include "runner/platform/console.h"

using namespace ds_builtins;

namespace {

bool LegacyArgument(int argc, RValue* args) {
    return argc > 2 && ZVGetInt32(args, 2) > 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Common

ZV_DS_BUILTIN(F_DsExists) {
    int32_t handle = ZVGetInt32(args, 0);
    int32_t kind = ZVGetInt32(args, 1);
    DS_AutoMutex lock;
    bool exists = false;
    switch (kind) {
        case DS_KIND_MAP:
            exists = g_DataStructures.maps.Get(handle) != nullptr;
            break;
        case DS_KIND_LIST:
            exists = g_DataStructures.lists.Get(handle) != nullptr;
            break;
        case DS_KIND_STACK:
            exists = g_DataStructures.stacks.Get(handle) != nullptr;
            break;
        case DS_KIND_QUEUE:
            exists = g_DataStructures.queues.Get(handle) != nullptr;
            break;
        case DS_KIND_GRID:
            exists = g_DataStructures.grids.Get(handle) != nullptr;
            break;
        case DS_KIND_PRIORITY:
            exists = g_DataStructures.priorities.Get(handle) != nullptr;
            break;
        default:
            break;
    }
    SetReal(result, exists ? 1 : 0);
}

ZV_DS_BUILTIN(F_DsSetPrecision) {
    DS_SetPrecision(ZVGetReal(args, 0));
}

// ---------------------------------------------------------------------------------------------
// Stacks

ZV_DS_BUILTIN(F_DsStackCreate) {
    SetReal(result, g_DataStructures.stacks.Add(new CDS_Stack()));
}
ZV_DS_BUILTIN(F_DsStackDestroy) {
    Destroy(g_DataStructures.stacks, args, false);
}
ZV_DS_BUILTIN(F_DsStackClear) {
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) stack->Clear();
}
ZV_DS_BUILTIN(F_DsStackCopy) {
    CDS_Stack* destination = Check(g_DataStructures.stacks, args, 0);
    if (destination == nullptr) return;
    if (CDS_Stack* source = Check(g_DataStructures.stacks, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsStackSize) {
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) SetReal(result, stack->Size());
}
ZV_DS_BUILTIN(F_DsStackEmpty) {
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) SetReal(result, stack->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsStackPush) {
    if (argc < 2) {
        ZVError("%s", kDsMissingHandleError);
        return;
    }
    CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0);
    if (stack == nullptr) return;
    for (int i = 1; i < argc; ++i) stack->Push(&args[i]);
}
ZV_DS_BUILTIN(F_DsStackPop) {
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) TakeOut(result, stack->Pop());
}
ZV_DS_BUILTIN(F_DsStackTop) {
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) CopyOut(result, stack->Top());
}
ZV_DS_BUILTIN(F_DsStackWrite) {
    WriteText(result, g_DataStructures.stacks, args);
}
ZV_DS_BUILTIN(F_DsStackRead) {
    const char* text = ZVGetString(args, 1);
    bool legacy = LegacyArgument(argc, args);
    if (CDS_Stack* stack = Check(g_DataStructures.stacks, args, 0)) stack->ReadFromString(text, legacy);
}

// ---------------------------------------------------------------------------------------------
// Queues

ZV_DS_BUILTIN(F_DsQueueCreate) {
    SetReal(result, g_DataStructures.queues.Add(new CDS_Queue()));
}
ZV_DS_BUILTIN(F_DsQueueDestroy) {
    Destroy(g_DataStructures.queues, args, false);
}
ZV_DS_BUILTIN(F_DsQueueClear) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) queue->Clear();
}
ZV_DS_BUILTIN(F_DsQueueCopy) {
    CDS_Queue* destination = Check(g_DataStructures.queues, args, 0);
    if (destination == nullptr) return;
    if (CDS_Queue* source = Check(g_DataStructures.queues, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsQueueSize) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) SetReal(result, queue->Size());
}
ZV_DS_BUILTIN(F_DsQueueEmpty) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) SetReal(result, queue->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsQueueEnqueue) {
    CDS_Queue* queue = Check(g_DataStructures.queues, args, 0);
    if (queue == nullptr) return;
    for (int i = 1; i < argc; ++i) queue->Enqueue(&args[i]);
}
ZV_DS_BUILTIN(F_DsQueueDequeue) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) TakeOut(result, queue->Dequeue());
}
ZV_DS_BUILTIN(F_DsQueueHead) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) CopyOut(result, queue->Head());
}
ZV_DS_BUILTIN(F_DsQueueTail) {
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) CopyOut(result, queue->Tail());
}
ZV_DS_BUILTIN(F_DsQueueWrite) {
    WriteText(result, g_DataStructures.queues, args);
}
ZV_DS_BUILTIN(F_DsQueueRead) {
    const char* text = ZVGetString(args, 1);
    bool legacy = LegacyArgument(argc, args);
    if (CDS_Queue* queue = Check(g_DataStructures.queues, args, 0)) queue->ReadFromString(text, legacy);
}

// ---------------------------------------------------------------------------------------------
// Priority queues

ZV_DS_BUILTIN(F_DsPriorityCreate) {
    SetReal(result, g_DataStructures.priorities.Add(new CDS_Priority()));
}
ZV_DS_BUILTIN(F_DsPriorityDestroy) {
    Destroy(g_DataStructures.priorities, args, false);
}
ZV_DS_BUILTIN(F_DsPriorityClear) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->Clear();
}
ZV_DS_BUILTIN(F_DsPriorityCopy) {
    CDS_Priority* destination = Check(g_DataStructures.priorities, args, 0);
    if (destination == nullptr) return;
    if (CDS_Priority* source = Check(g_DataStructures.priorities, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsPrioritySize) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) SetReal(result, queue->Size());
}
ZV_DS_BUILTIN(F_DsPriorityEmpty) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0))
        SetReal(result, queue->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsPriorityAdd) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->Add(&args[1], &args[2]);
}
ZV_DS_BUILTIN(F_DsPriorityChangePriority) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->Change(&args[1], &args[2]);
}
ZV_DS_BUILTIN(F_DsPriorityFindPriority) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0))
        CopyOut(result, queue->Find(&args[1]));
}
ZV_DS_BUILTIN(F_DsPriorityDeleteValue) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->Delete(&args[1]);
}
ZV_DS_BUILTIN(F_DsPriorityDeleteMin) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->DeleteMin(&result);
}
ZV_DS_BUILTIN(F_DsPriorityFindMin) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) CopyOut(result, queue->FindMin());
}
ZV_DS_BUILTIN(F_DsPriorityDeleteMax) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) queue->DeleteMax(&result);
}
ZV_DS_BUILTIN(F_DsPriorityFindMax) {
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0)) CopyOut(result, queue->FindMax());
}
ZV_DS_BUILTIN(F_DsPriorityWrite) {
    WriteText(result, g_DataStructures.priorities, args);
}
ZV_DS_BUILTIN(F_DsPriorityRead) {
    const char* text = ZVGetString(args, 1);
    bool legacy = argc > 2 && ZVGetBool(args, 2);
    if (CDS_Priority* queue = Check(g_DataStructures.priorities, args, 0))
        queue->ReadFromString(text, legacy);
}

// ---------------------------------------------------------------------------------------------
// Lists

CDS_List* F_DsListGetCDS(int32_t handle) {
    CDS_List* list = g_DataStructures.lists.Get(handle);
    if (list == nullptr) ZVError("%s", kDsMissingHandleError);
    return list;
}

int32_t F_DsListSize_Internal(int32_t handle) {
    CDS_List* list = F_DsListGetCDS(handle);
    return list != nullptr ? list->Size() : 0;
}

ZV_DS_BUILTIN(F_DsListCreate) {
    DS_AutoMutex lock;
    SetReal(result, g_DataStructures.lists.Add(new CDS_List()));
}
ZV_DS_BUILTIN(F_DsListDestroy) {
    Destroy(g_DataStructures.lists, args, true);
}
ZV_DS_BUILTIN(F_DsListClear) {
    DS_AutoMutex lock;
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Clear();
}
ZV_DS_BUILTIN(F_DsListCopy) {
    CDS_List* destination = Check(g_DataStructures.lists, args, 0);
    if (destination == nullptr) return;
    if (CDS_List* source = Check(g_DataStructures.lists, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsListSize) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) SetReal(result, list->Size());
}
ZV_DS_BUILTIN(F_DsListEmpty) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) SetReal(result, list->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsListAdd) {
    if (argc < 2) {
        ZVError("%s", kDsMissingHandleError);
        return;
    }
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    for (int i = 1; i < argc; ++i) list->Add(&args[i]);
}
ZV_DS_BUILTIN(F_DsListInsert) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Insert(ZVGetInt32(args, 1), &args[2]);
}
ZV_DS_BUILTIN(F_DsListReplace) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Replace(ZVGetInt32(args, 1), &args[2]);
}
ZV_DS_BUILTIN(F_DsListDelete) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Delete(ZVGetInt32(args, 1));
}
ZV_DS_BUILTIN(F_DsListFindIndex) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) SetReal(result, list->Find(&args[1]));
}
ZV_DS_BUILTIN(F_DsListFindValue) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0))
        CopyOut(result, list->GetValue(ZVGetInt32(args, 1)));
}

namespace {
void IsMarked(RValue& result, RValue* args, uint32_t mark) {
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    if (const RValue* entry = list->GetValue(ZVGetInt32(args, 1))) SetBool(result, (entry->kind & mark) != 0);
}

void MarkAs(RValue& result, RValue* args, uint32_t mark) {
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    RValue* entry = list->GetValue(ZVGetInt32(args, 1));
    if (entry == nullptr) {
        SetReal(result, -1);
        return;
    }
    entry->kind |= mark;
    CopyOut(result, entry);
}
}  // namespace

ZV_DS_BUILTIN(F_DsListIsMap) {
    IsMarked(result, args, DS_MARK_MAP);
}
ZV_DS_BUILTIN(F_DsListIsList) {
    IsMarked(result, args, DS_MARK_LIST);
}
ZV_DS_BUILTIN(F_DsListMarkAsList) {
    MarkAs(result, args, DS_MARK_LIST);
}
ZV_DS_BUILTIN(F_DsListMarkAsMap) {
    MarkAs(result, args, DS_MARK_MAP);
}
ZV_DS_BUILTIN(F_DsListSort) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Sort(ZVGetBool(args, 1));
}
ZV_DS_BUILTIN(F_DsListShuffle) {
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->Shuffle();
}
ZV_DS_BUILTIN(F_DsListWrite) {
    WriteText(result, g_DataStructures.lists, args);
}
ZV_DS_BUILTIN(F_DsListRead) {
    const char* text = ZVGetString(args, 1);
    bool legacy = LegacyArgument(argc, args);
    if (CDS_List* list = Check(g_DataStructures.lists, args, 0)) list->ReadFromString(text, legacy);
}
ZV_DS_BUILTIN(F_DsListSet) {
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    int32_t position = ZVGetInt32(args, 1);
    if (position < 0) {
        rel_csol->Output("LIST %d index is negative (%d)\n", ZVGetInt32(args, 0), position);
        return;
    }
    list->Set(position, &args[2], nullptr);
}
ZV_DS_BUILTIN(F_DsListSetPost) {
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    list->Set(ZVGetInt32(args, 1), &args[2], &result);
    result.kind &= ~DS_MARKS;
}
ZV_DS_BUILTIN(F_DsListSetPre) {
    CDS_List* list = Check(g_DataStructures.lists, args, 0);
    if (list == nullptr) return;
    list->Set(ZVGetInt32(args, 1), &args[2], nullptr);
    CopyOut(result, &args[2]);
}

// ---------------------------------------------------------------------------------------------
// Fast paths of stacks

int32_t ZVVQL_ds_stack_create() {
    return g_DataStructures.stacks.Add(new CDS_Stack());
}

void ZVVQL_ds_stack_push(int count, RValue** args) {
    if (count < 2) {
        ZVError("%s", kDsMissingHandleError);
        return;
    }
    CDS_Stack* stack = g_DataStructures.stacks.Get(ZVGetInt32(args[0], 0));
    if (stack == nullptr) {
        ZVError("%s", kDsMissingHandleError);
        return;
    }
    for (int i = 1; i < count; ++i) stack->Push(args[i]);
}

RValue* ZVVQL_ds_stack_pop(int32_t handle) {
    static RValue popped = {{0}, 0, VALUE_UNDEFINED};
    static RValue undefined = {{0}, 0, VALUE_UNDEFINED};
    RValue_SetUndefined(&undefined);  // whatever a caller did with it last time
    CDS_Stack* stack = g_DataStructures.stacks.Get(handle);
    if (stack == nullptr) {
        ZVError("%s", kDsMissingHandleError);
        return &undefined;
    }
    RValue* slot = stack->Pop();
    if (slot == nullptr) return &undefined;
    TakeOut(popped, slot);
    return &popped;
}
