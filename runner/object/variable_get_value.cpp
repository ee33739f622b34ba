#include "runner/object/variable_get_value.h"

#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/object/checked_variable_read.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/object/with_obj_iterator.h"

VariableGetValueState g_VariableGetValue;

namespace {

// Flags that hide an instance named by its identity: marked, or destroyed provisionally.
constexpr uint32_t kHiddenByIdFlags = INSTANCE_MARKED | INSTANCE_PROVISIONALLY_DEAD;

// ---------------------------------------------------------------------------------------------
// Cells

// The object's own cell of the id without making one, or null.
RValue* OwnCell(ZVObjectBase* object, int32_t id) {
    if (object->m_slotArray != nullptr && id >= 0 && id < object->m_numSlots) return &object->m_slotArray[id];
    if (object->m_pNamedVars == nullptr) return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = object->m_pNamedVars->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// The object's own cell, else its prototype's, or null.
RValue* FindCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = OwnCell(object, id);
    if (cell == nullptr && object->m_pPrototype != nullptr) cell = OwnCell(object->m_pPrototype, id);
    return cell;
}

// The object's own cell, made (unset) when missing.
RValue* MakeCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = OwnCell(object, id);
    return cell != nullptr ? cell : object->InternalGetZVVar(id);
}

// A new own cell holding a new empty array, the object named as its holder.
RValue* MakeArrayCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = MakeCell(object, id);
    ZVContextScope holder(object);
    FREE_RValue(cell);
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    cell->pRefArray = array;
    cell->flags = 0;
    cell->kind = VALUE_ARRAY;
    Array_SetOwner(array);
    DeterminePotentialRoot(object, array);
    return cell;
}

// GET_RValue on a cell with its holder made the read container for the call.
bool ReadCell(RValue* value, RValue* cell, ZVObjectBase* holder, ZVObjectBase* self, int32_t arrayIndex,
              bool forWrite, bool grow) {
    ZVObjectBase* saved = g_ArrayAccess.getRValueContainer;
    g_ArrayAccess.getRValueContainer = holder;
    bool read = GET_RValue(value, cell, self, arrayIndex, forWrite, grow);
    g_ArrayAccess.getRValueContainer = saved;
    return read;
}

// The slot read of one object (the direct read and the compiled forms): own cell, else the
// prototype's; when neither exists, forWrite makes it holding a new empty array. False when there
// is no slot.
bool ReadSlot(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value, bool forWrite, bool grow) {
    RValue* cell = OwnCell(object, id);
    ZVObjectBase* holder = object;
    if (cell == nullptr && object->m_pPrototype != nullptr) {
        cell = OwnCell(object->m_pPrototype, id);
        holder = object->m_pPrototype;
    }
    if (cell == nullptr) {
        if (!forWrite) return false;
        cell = MakeArrayCell(object, id);
        holder = object;
    }
    return ReadCell(value, cell, holder, object, arrayIndex, forWrite, grow);
}

// The slot write of the compiled forms: the cell made when missing, the instance named as holder.
void WriteSlot(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value) {
    ZVContextScope holder(object);
    SET_RValue(MakeCell(object, id), value, object, arrayIndex);
}

bool IsBuiltinInstanceVariable(ZVObjectBase* object, int32_t id) {
    return object->m_kind == OBJECT_KIND_INSTANCE && id >= 0 && id <= BUILTIN_VARIABLE_ID_LIMIT &&
           id < g_BuiltinVariables.startGlobalVariables;
}

// ---------------------------------------------------------------------------------------------
// Instances

bool IsLive(const CInstance* instance) {
    return instance->IsLive();
}

// The first live instance of the object's instances (its own and its descendants'), or null.
CInstance* FirstLiveOfObject(int32_t objectIndex) {
    CObjectKF* object = Object_Data(objectIndex);
    if (object == nullptr) return nullptr;
    for (SInstanceListNode* node = object->m_InstancesRecursive.m_pFirst; node != nullptr;
         node = node->m_pNext) {
        if (node->m_pObj != nullptr && IsLive(node->m_pObj)) return node->m_pObj;
    }
    return nullptr;
}

// The first live instance of a queue whose object (or an ancestor) has the index, or null.
CInstance* FirstLiveOfQueue(const CInstanceQueue& queue, int32_t objectIndex) {
    for (CInstance* instance : queue) {
        if (IsLive(instance) && InstanceOfObject(instance, objectIndex)) return instance;
    }
    return nullptr;
}

// The instance an object index selects for a read: its first live instance, else the first live
// matching one of the object-change queue, then of the activation queue.
CInstance* FirstForRead(int32_t objectIndex) {
    if (CInstance* instance = FirstLiveOfObject(objectIndex)) return instance;
    if (CInstance* instance = FirstLiveOfQueue(g_InstanceChangeArray, objectIndex)) return instance;
    return FirstLiveOfQueue(g_InstanceActivateDeactive, objectIndex);
}

// The instance with the id, unless it is destroyed or destroyed provisionally.
CInstance* VisibleById(int32_t id) {
    CInstance* instance = CInstance::Find(id);
    return instance != nullptr && (instance->m_Instflags & kHiddenByIdFlags) == 0 ? instance : nullptr;
}

const char* ObjectNameOrNull(int32_t objectIndex) {
    return Object_Exists(objectIndex) ? Object_Name(objectIndex) : "(null)";
}

// ---------------------------------------------------------------------------------------------
// Errors

void RaiseReadError(int32_t target, int32_t id, int32_t arrayIndex) {
    if (g_ArrayAccess.indexOutOfRange) {
        ZVError(kVariableIndexOutOfRangeError, g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1,
                target, id, id, arrayIndex);
    } else {
        // A target of -1 would name the interpreter's self; natively compiled code has none running.
        ZVError(kVariableGetError, target, id, arrayIndex);
    }
}

// A read's status flags describe that read alone.
void ClearReadStatus() {
    g_ArrayAccess.indexOutOfRange = false;
    g_VariableGetValue.instanceNotFound = false;
}

const char* VariableName(int32_t id) {
    return Code_Variable_Find_Name(0, id);
}

const char* DefinitionName(const CInstance* instance) {
    const char* name = instance->m_pObject != nullptr ? instance->m_pObject->GetName() : nullptr;
    return name != nullptr ? name : "<undefined>";
}

// Rollback play: writes into managed instances are refused while the guard is up, and so are
// references to unmanaged instances. True when the write may go on.
bool ManagedWriteAllowed(ZVObjectBase* object, int32_t id, const RValue* value) {
    if (!g_RollbackRunnerState.enableManagedObjects || object->m_kind != OBJECT_KIND_INSTANCE) return true;
    CInstance* instance = static_cast<CInstance*>(object);
    if (instance->m_pObject == nullptr || (instance->m_pObject->m_Flags & OBJECT_FLAG_MANAGED) == 0)
        return true;
    if (g_RollbackRunnerState.managedObjectGuard > 0) {
        ZVError(kManagedReadOnlyError, VariableName(id), DefinitionName(instance),
                g_RollbackRunnerState.managedObjectGuardError != nullptr
                    ? g_RollbackRunnerState.managedObjectGuardError
                    : "");
        return false;
    }
    if (value->Kind() == VALUE_REF && value->val32 >= 0) {
        CInstance* referenced = CInstance::Find(value->val32);
        if (referenced != nullptr && (referenced->m_Instflags & INSTANCE_MANAGED) == 0) {
            ZVError(kManagedUnmanagedReferenceError, DefinitionName(referenced), VariableName(id),
                    DefinitionName(instance));
            return false;
        }
    }
    return true;
}

bool IsTargetNumberKind(uint32_t kind) {
    kind &= KIND_MASK;
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL ||
           kind == VALUE_REF;
}

}  // namespace

// -------------------------------------------------------------------------------------------------
// One object

bool Variable_GetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value,
                              bool forWrite, bool grow) {
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
    if (object == nullptr) return false;
    if (IsBuiltinInstanceVariable(object, id))
        return Variable_GetBuiltIn_Direct(object, id, arrayIndex, value);
    return ReadSlot(object, id, arrayIndex, value, forWrite, grow);
}

bool Variable_SetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value) {
    if (object == nullptr) return false;
    if (!ManagedWriteAllowed(object, id, value)) return true;
    if (IsBuiltinInstanceVariable(object, id)) {
        if (id >= g_BuiltinVariables.builtin_numb || builtin_variables[id].setter == nullptr) {
            ZVError(kUnableToSetBuiltinError, Variable_BuiltIn_Find_Name(id));
            return false;
        }
        return Variable_SetBuiltIn_Direct(object, id, arrayIndex, value);
    }
    ZVContextScope holder(object);
    RValue* cell = OwnCell(object, id);
    if (cell == nullptr && object->m_pPrototype != nullptr) {
        RValue* inherited = OwnCell(object->m_pPrototype, id);
        if (inherited != nullptr && RValue_IsProperty(inherited)) cell = inherited;
    }
    if (cell == nullptr) cell = MakeCell(object, id);
    SET_RValue(cell, value, object, arrayIndex);
    return true;
}

// -------------------------------------------------------------------------------------------------
// Compiled forms

bool ZVVQL_Variable_GetValue_OBJTYPE(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* value,
                                     bool forWrite, bool grow) {
    CInstance* instance = FirstForRead(objectIndex);
    if (instance == nullptr) return true;  // the value stays as the caller preset it
    return ReadSlot(instance, id, arrayIndex, value, forWrite, grow);
}

bool ZVVQL_Variable_GetValue_INSTANCE_ID(int32_t instanceId, int32_t id, int32_t arrayIndex, RValue* value,
                                         bool forWrite, bool grow) {
    CInstance* instance = VisibleById(instanceId);
    if (instance == nullptr) return true;
    return ReadSlot(instance, id, arrayIndex, value, forWrite, grow);
}

bool ZVVQL_Variable_GetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value, bool forWrite,
                             bool grow) {
    ClearReadStatus();
    bool read = false;
    if (target == SELECTOR_GLOBAL) {
        return Variable_GetValue_Direct(g_GlobalObjects.global, id, arrayIndex, value, forWrite, grow);
    } else if (target == SELECTOR_ALL) {
        if (g_RunnerState.runRoom == nullptr) return false;
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (!IsLive(instance)) continue;
            RValue* cell = FindCell(instance, id);
            if (cell == nullptr) continue;
            // Each instance that has the slot is read in turn; the last one gives the value.
            RValue next;
            next.val64 = 0;
            next.flags = 0;
            next.kind = VALUE_UNSET;
            if (ReadCell(&next, cell, instance, instance, arrayIndex, false, false)) {
                FREE_RValue(value);
                *value = next;
                read = true;
            } else {
                FREE_RValue(&next);
            }
        }
    } else if (target == SELECTOR_NOONE) {
        FREE_RValue(value);
        RValue_SetUndefined(value);
        return true;
    } else if (target >= 0 && target < kFirstInstanceId) {
        read = ZVVQL_Variable_GetValue_OBJTYPE(target, id, arrayIndex, value, forWrite, grow);
    } else if (target >= kFirstInstanceId) {
        read = ZVVQL_Variable_GetValue_INSTANCE_ID(target, id, arrayIndex, value, forWrite, grow);
    }
    if (!read) RaiseReadError(target, id, arrayIndex);
    return read;
}

bool ZVVQL_Variable_GetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value,
                             bool forWrite, bool grow) {
    if (target.Kind() != VALUE_STRUCT) {
        return ZVVQL_Variable_GetValue(INT32_RValue(&target), id, arrayIndex, value, forWrite, grow);
    }
    ZVObjectBase* object = target.pObj;
    ClearReadStatus();
    if (Variable_GetValue_Direct(object, id, arrayIndex, value, forWrite, grow)) return true;
    if (g_ArrayAccess.indexOutOfRange) {
        int32_t owner = object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE
                            ? static_cast<CInstance*>(object)->i_objectindex
                            : -1;
        ZVError(kVariableIndexOutOfRangeError, g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1,
                owner, id, id, arrayIndex);
    } else {
        ZVError(kVariableGetFromObjectError, VariableName(id), static_cast<void*>(object));
    }
    return false;
}

bool ZVVQL_Variable_SetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target == SELECTOR_ALL) {
        if (g_RunnerState.runRoom == nullptr) return true;
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (IsLive(instance)) WriteSlot(instance, id, arrayIndex, value);
        }
        return true;
    }
    if (target >= 0 && target < kFirstInstanceId) {
        if (CObjectKF* object = Object_Data(target)) {
            for (SInstanceListNode* node = object->m_InstancesRecursive.m_pFirst; node != nullptr;
                 node = node->m_pNext) {
                if (node->m_pObj != nullptr && IsLive(node->m_pObj))
                    WriteSlot(node->m_pObj, id, arrayIndex, value);
            }
        }
        for (CInstance* instance : g_InstanceChangeArray) {
            if (IsLive(instance) && InstanceOfObject(instance, target))
                WriteSlot(instance, id, arrayIndex, value);
        }
        return true;
    }
    if (target >= kFirstInstanceId) {
        if (CInstance* instance = VisibleById(target)) WriteSlot(instance, id, arrayIndex, value);
        return true;
    }
    return false;
}

bool ZVVQL_Variable_SetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target.Kind() == VALUE_STRUCT) return Variable_SetValue_Direct(target.pObj, id, arrayIndex, value);
    return ZVVQL_Variable_SetValue(INT32_RValue(&target), id, arrayIndex, value);
}

// -------------------------------------------------------------------------------------------------
// Error-reporting forms

bool Variable_GetValue_OBJTYPE(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* value,
                               bool forWrite, bool grow) {
    CInstance* instance = FirstForRead(objectIndex);
    if (instance == nullptr) {
        g_VariableGetValue.instanceNotFound = true;
        return false;
    }
    return Variable_GetValue_Direct(instance, id, arrayIndex, value, forWrite, grow);
}

bool Variable_GetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value, bool forWrite,
                       bool grow) {
    ClearReadStatus();
    if (target == SELECTOR_ALL) {
        CInstance* first = nullptr;
        for (CInstance* instance = g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_Active.m_pFirst
                                                                    : nullptr;
             instance != nullptr; instance = instance->m_pNext) {
            if (IsLive(instance)) {
                first = instance;
                break;
            }
        }
        if (first != nullptr) return Variable_GetValue_Direct(first, id, arrayIndex, value, forWrite, grow);
    } else if (target == SELECTOR_GLOBAL) {
        return Variable_GetValue_Direct(g_GlobalObjects.global, id, arrayIndex, value, forWrite, grow);
    } else if (target >= 0 && target < kFirstInstanceId) {
        return Variable_GetValue_OBJTYPE(target, id, arrayIndex, value, forWrite, grow);
    } else if (target >= kFirstInstanceId) {
        if (CInstance* instance = VisibleById(target))
            return Variable_GetValue_Direct(instance, id, arrayIndex, value, forWrite, grow);
    }
    g_VariableGetValue.instanceNotFound = true;
    return false;
}

bool Variable_SetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    bool result = false;
    if (target == SELECTOR_ALL) {
        if (g_RunnerState.runRoom == nullptr) return false;
        bool found = false;
        for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
             instance = instance->m_pNext) {
            if (!IsLive(instance)) continue;
            found = true;
            result = Variable_SetValue_Direct(instance, id, arrayIndex, value);
        }
        if (!found) ZVError(kVariableNotFoundError, target);
        return result;
    }
    if (target >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(target);
        if (instance == nullptr) {
            ZVError(kVariableNotFoundError, target);
            return false;
        }
        if ((instance->m_Instflags & kHiddenByIdFlags) != 0) return false;
        return Variable_SetValue_Direct(instance, id, arrayIndex, value);
    }
    if (target < 0) return false;
    // An object index: its live instances, then those of the two queues that match it. An
    // instance of the queues counts as found even when it is not live.
    bool found = false;
    if (CObjectKF* object = Object_Data(target)) {
        for (SInstanceListNode* node = object->m_InstancesRecursive.m_pFirst; node != nullptr;
             node = node->m_pNext) {
            if (node->m_pObj == nullptr || !IsLive(node->m_pObj)) continue;
            found = true;
            result = Variable_SetValue_Direct(node->m_pObj, id, arrayIndex, value);
        }
    }
    for (const CInstanceQueue* queue : {&g_InstanceChangeArray, &g_InstanceActivateDeactive}) {
        for (CInstance* instance : *queue) {
            if (!InstanceOfObject(instance, target)) continue;
            found = true;
            if (IsLive(instance)) result = Variable_SetValue_Direct(instance, id, arrayIndex, value);
        }
    }
    if (!found) ZVError(kVariableInstanceNotFoundError, target, ObjectNameOrNull(target));
    return result;
}

bool Variable_SetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target.Kind() == VALUE_STRUCT) return Variable_SetValue_Direct(target.pObj, id, arrayIndex, value);
    if (!IsTargetNumberKind(target.kind)) return false;
    return Variable_SetValue(INT32_RValue(&target), id, arrayIndex, value);
}

// -------------------------------------------------------------------------------------------------
// Instances and names

CInstance* ZVVQL_FindInstance(int32_t target) {
    if (target >= 0 && target < kFirstInstanceId && FirstLiveOfObject(target) != nullptr) {
        if (CInstance* instance = FirstLiveOfQueue(g_InstanceActivateDeactive, target)) return instance;
        if (CInstance* instance = FirstLiveOfQueue(g_InstanceChangeArray, target)) return instance;
        return FirstLiveOfObject(target);
    }
    if (target >= 0) {
        if (CInstance* instance = CInstance::Find(target)) return instance;
    }
    ZVError(kVariableInstanceNotFoundError, target, ObjectNameOrNull(target));
    return nullptr;
}

const char* Variable_GetObjectName(ZVObjectBase* object, ZVObjectBase* other, int32_t target, int32_t) {
    WithObjIterator it(target, object, other, false);
    ZVObjectBase* first = *it;
    if (first == nullptr) {
        g_VariableGetValue.instanceNotFound = true;
        return "<unknown_object>";
    }
    if (first->m_kind == OBJECT_KIND_SCRIPTREF) return "function";
    if (first->m_kind == OBJECT_KIND_ACCESSOR) return "accessor";
    if (first->m_kind == OBJECT_KIND_INSTANCE) {
        CObjectKF* definition = static_cast<CInstance*>(first)->m_pObject;
        const char* name = definition != nullptr ? definition->GetName() : nullptr;
        if (name != nullptr) return name;
        g_VariableGetValue.instanceNotFound = true;
        return "<unknown_object>";
    }
    const char* className = first->m_className;
    if (className == nullptr) {
        g_VariableGetValue.instanceNotFound = true;
        return "<unknown_object>";
    }
    constexpr const char kScriptPrefix[] = "vql_Script_";
    if (strncmp(className, kScriptPrefix, sizeof(kScriptPrefix) - 1) == 0)
        className += sizeof(kScriptPrefix) - 1;
    if (strncmp(className, "___struct___", 12) == 0) return "struct";
    return className;
}
