/*
 * Reads and writes game variables, picking the runtime call from whether an object is given, which
 * selector the target number is and whether the id is a built-in. A given object takes precedence
 * over the target. Reads through a target clear two shared failure flags, run the lookup and turn
 * a failed or unset result into the error those flags point to. Built-ins accessed by id take one
 * path for the global group and another for the rest, without that check.
 */
#include "runner/interface/zv_access.h"

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/stack_trace.h"
#include "runner/core/variable_registry.h"
#include "runner/object/checked_variable_read.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/variable_get_value.h"

namespace {

void NoteLine(int line) {
    if (SZVStackTrace::s_pStart != nullptr) SZVStackTrace::s_pStart->line = line;
}

RValue Unset() {
    RValue value;
    value.val64 = 0;
    value.flags = 0;
    value.kind = VALUE_UNSET;
    return value;
}

// Takes a value read into a plain cell (its reference passes to the result).
ZVRValue Take(RValue& read) {
    ZVRValue value;
    static_cast<RValue&>(value) = read;
    // Resetting the source leaves the result as the one holder of the reference.
    read = Unset();
    return value;
}

bool IsBuiltinId(int32_t id) {
    return id >= 0 && id <= BUILTIN_VARIABLE_ID_LIMIT;
}

bool IsGlobalBuiltin(int32_t id) {
    return id >= g_BuiltinVariables.startGlobalVariables && id <= BUILTIN_VARIABLE_ID_LIMIT;
}

void RaiseNotSet(ZVObjectBase* object, int32_t target, int32_t id, int32_t arrayIndex) {
    const char* where = object == g_GlobalObjects.global ? "global"
                        : object != nullptr ? Variable_GetObjectName(object, object, SELECTOR_SELF, 0)
                                            : Variable_GetObjectName(nullptr, nullptr, target, 0);
    ZVError(kVariableNotSetError, where, Code_Variable_Find_Name(0, id), id, arrayIndex);
}

// The messages of a failed or unset read, by its cause.
ZVRValue Checked(bool read, RValue& value, ZVObjectBase* object, int32_t target, int32_t id,
                 int32_t arrayIndex) {
    // A lookup can report success and still deliver an unset cell, so both are tested.
    if (read && value.Kind() != VALUE_UNSET) return Take(value);
    if (g_VariableGetValue.instanceNotFound) {
        ZVError(kVariableInstanceNotFoundError, target, Object_Name(target));
    } else if (g_ArrayAccess.indexOutOfRange) {
        ZVError(kVariableIndexOutOfRangeError, g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1,
                target, id, id, arrayIndex);
    } else {
        RaiseNotSet(object, target, id, arrayIndex);
    }
    // If ZVError returns, the caller receives the cell as the read left it, possibly unset.
    return Take(value);
}

}  // namespace

void ZVRaiseVariableNotSet(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line) {
    NoteLine(line);
    RaiseNotSet(object, SELECTOR_SELF, id, arrayIndex);
}

const RValue* ZVFirstInstanceCell(int32_t target, int32_t id) {
    // Negative selectors, instance ids and variable ids below the ordinary range are left to the
    // general read.
    if (target < 0 || target >= kFirstInstanceId || id < VARIABLE_ID_BASE) return nullptr;
    CObjectKF* definition = Object_Data(target);
    if (definition == nullptr) return nullptr;
    SInstanceListNode* node = definition->m_InstancesRecursive.m_pFirst;
    // Just the first list entry is tried: when it is not live, the search does not move on to the
    // next.
    if (node == nullptr || node->m_pObj == nullptr || !node->m_pObj->IsLive()) return nullptr;
    ZVObjectBase::NamedVarMap* map = node->m_pObj->m_pNamedVars;
    if (map == nullptr) return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = map->FindElement(id);
    if (element == nullptr) return nullptr;
    const RValue* cell = element->v;
    uint32_t kind = cell->Kind();
    if (kind == VALUE_UNSET || kind == VALUE_ARRAY || kind == VALUE_STRUCT) return nullptr;
    // This points into the instance's own variable map, not at a copy, so it is valid only as long
    // as that cell is.
    return cell;
}

ZVRValue ZVReadThroughTarget(int32_t target, ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line) {
    NoteLine(line);
    RValue value = Unset();
    // Both flags outlive a single read; without this reset an earlier failure could pick the wrong
    // message in Checked.
    g_ArrayAccess.indexOutOfRange = false;
    g_VariableGetValue.instanceNotFound = false;
    if (object != nullptr) {
        bool read = Variable_GetValue_Direct(object, id, arrayIndex, &value);
        return Checked(read, value, object, SELECTOR_SELF, id, arrayIndex);
    }
    // Answered before any lookup, so reading through noone raises no instance error.
    if (target == SELECTOR_NOONE) {
        RValue_SetUndefined(&value);
        return Take(value);
    }
    if (target == SELECTOR_ALL && !IsBuiltinId(id)) {
        bool read = ZVVQL_Variable_GetValue(target, id, arrayIndex, &value);
        return Checked(read, value, nullptr, target, id, arrayIndex);
    }
    bool read = Variable_GetValue(target, id, arrayIndex, &value);
    return Checked(read, value, nullptr, target, id, arrayIndex);
}

void ZVWriteThroughTarget(int32_t target, ZVObjectBase* object, int32_t id, int32_t arrayIndex,
                          const RValue& value, int line) {
    NoteLine(line);
    RValue copy = value;  // the writes only read it
    if (object != nullptr) {
        Variable_SetValue_Direct(object, id, arrayIndex, &copy);
    } else if (target == SELECTOR_GLOBAL) {
        // The target is tested before the id, so a built-in id with the global target also goes to
        // the global struct.
        Variable_SetValue_Direct(g_GlobalObjects.global, id, arrayIndex, &copy);
    } else if (IsBuiltinId(id)) {
        Variable_SetValue(target, id, arrayIndex, &copy);
    } else {
        ZVVQL_Variable_SetValue(target, id, arrayIndex, &copy);
    }
}

ZVObjectBase* ZVHolderThroughTarget(int32_t target, ZVObjectBase* object, int line) {
    NoteLine(line);
    if (object != nullptr) return object;
    if (target == SELECTOR_GLOBAL) return g_GlobalObjects.global;
    return ZVVQL_FindInstance(target);
}

ZVRValue ZVReadBuiltin(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line) {
    NoteLine(line);
    RValue value = Unset();
    if (IsGlobalBuiltin(id)) {
        Variable_GetBuiltIn_Direct(object, id, arrayIndex, &value);
    } else {
        Variable_GetValue_Direct(object, id, arrayIndex, &value);
    }
    // The calls' return values are not looked at, so a read that stores nothing hands back the
    // unset value made above and raises no error here.
    return Take(value);
}

void ZVWriteBuiltin(ZVObjectBase* object, int32_t id, int32_t arrayIndex, const RValue& value, int line) {
    NoteLine(line);
    RValue copy = value;
    if (!IsGlobalBuiltin(id)) {
        Variable_SetValue_Direct(object, id, arrayIndex, &copy);
        return;
    }
    // The range test must come first because the id indexes the table: the global group is bounded
    // by the id limit, not by the number of registered entries.
    if (id >= g_BuiltinVariables.builtin_numb || builtin_variables[id].setter == nullptr) {
        ZVError(kUnableToSetBuiltinError, Variable_BuiltIn_Find_Name(id));
        return;
    }
    Variable_SetBuiltIn_Direct(object, id, arrayIndex, &copy);
}
