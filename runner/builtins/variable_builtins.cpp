// The variable builtins: test, read, write, remove and list variables by name on the global
// struct, on instances and on structs.
#include "runner/builtins/variable_builtins.h"

#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/value_pool.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/object/instance.h"
#include "runner/object/variable_get_value.h"
#include "runner/object/with_obj_iterator.h"

namespace {

constexpr const char kInternalNameError[] = "illegal to use internal names (names that start with @@)";

// ---------------------------------------------------------------------------------------------
// Targets, names and ids

// A struct or instance value is the object; any other value a selector whose first object (with
// the caller's self and other) is the target. Null when it selects nothing.
ZVObjectBase* TargetObject(ZVObjectBase* self, ZVObjectBase* other, const RValue* args, int index) {
    // A struct value may carry a null pObj, which goes back as null just as an empty selection
    // does, so callers need one test for both.
    const RValue& target = args[index];
    if (target.Kind() == VALUE_STRUCT) return target.pObj;
    WithObjIterator it(ZVGetInt32(args, index), self, other, false);
    return *it;
}

// The built-in id of a registered name, else the name's slot in the variable-name table; -1 for
// an unknown name. With alloc an unknown name is added to the table.
int32_t VariableId(const char* name, bool alloc) {
    // The built-in table is asked first, so a built-in name gets no slot of its own here, even
    // with alloc. Passing false for alloc keeps a mere lookup from growing the name table.
    if (name == nullptr) return -1;
    int32_t builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return builtin;
    return alloc ? Code_Variable_FindAlloc_Slot_From_Name(nullptr, name)
                 : Code_Variable_Find_Slot_From_Name(nullptr, name);
}

// Ids from 0 up to, but not including, startGlobalVariables; the global get and set leave these
// alone. The lower bound keeps -1, an unknown name, out of the group.
bool IsInstanceGroup(int32_t id) {
    return id >= 0 && id < g_BuiltinVariables.startGlobalVariables;
}

// An ordinary variable (and a global-group built-in name) on an object other than the global
// struct: read and written in the object's cells, with no getter, setter or guard.
bool IsPlainSlot(ZVObjectBase* object, int32_t id) {
    // Both halves matter: an ordinary id on the global struct still goes through the direct
    // access, and so does a low built-in id on any object.
    return id > g_BuiltinVariables.startGlobalVariables && object != g_GlobalObjects.global;
}

// Finds the object's own cell without making one. Ids inside the slot array are answered from it,
// whatever the cell holds, and the rest from the named map: with m_numSlots 8, ids 0 to 7 are
// array cells and id 8 is looked up in the map. Null means there is no cell, which differs from a
// cell holding an unset value.
RValue* OwnCell(ZVObjectBase* object, int32_t id) {
    if (object->m_slotArray != nullptr && id >= 0 && id < object->m_numSlots) return &object->m_slotArray[id];
    if (object->m_pNamedVars == nullptr) return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = object->m_pNamedVars->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// Goes one step up only: the prototype's own prototype is not searched. Use it for reading, since
// a store through the answer could land in the prototype's cell instead of the object's.
RValue* OwnOrPrototypeCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = OwnCell(object, id);
    if (cell == nullptr && object->m_pPrototype != nullptr) cell = OwnCell(object->m_pPrototype, id);
    return cell;
}

// Overwrites the fields without freeing, so the value must hold nothing counted at this point. The
// unset kind lets the readers below tell a missing variable from one that was set to undefined.
void SetUnset(RValue* value) {
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

// A bool is kept as the number 1.0 or 0.0 in val; the kind alone tells it from a real.
void SetBool(RValue& result, bool value) {
    result.val = value ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

// Last step of the getters, so that a script receives undefined for a missing variable and not the
// unset mark.
void UnsetToUndefined(RValue* value) {
    if (value->Kind() == VALUE_UNSET) RValue_SetUndefined(value);
}

// Reads the variable into result (which holds nothing counted): a plain slot from its cell, any
// other id through the direct access (built-in getters on instances).
void ReadVariable(ZVObjectBase* object, int32_t id, RValue* result) {
    if (IsPlainSlot(object, id)) {
        // Unset first, so that a missing cell leaves a result the caller can recognise.
        SetUnset(result);
        if (RValue* cell = OwnOrPrototypeCell(object, id))
            GET_RValue(result, cell, object, ARRAY_INDEX_NO_INDEX);
        return;
    }
    Variable_GetValue_Direct(object, id, ARRAY_INDEX_NO_INDEX, result);
}

// Chooses between cell and direct access by the same test as ReadVariable, so a value is stored
// where a later read looks for it.
void WriteVariable(ZVObjectBase* object, int32_t id, RValue* value) {
    if (IsPlainSlot(object, id)) {
        // The object stays the context until the return, which covers both the making of a missing
        // cell and the store.
        ZVContextScope holder(object);
        // The prototype is left out on purpose here: writing a variable the object only inherits
        // makes a cell of its own, which hides the prototype's from then on.
        RValue* cell = OwnCell(object, id);
        if (cell == nullptr) cell = object->InternalGetZVVar(id);
        SET_RValue(cell, value, object, ARRAY_INDEX_NO_INDEX);
        return;
    }
    Variable_SetValue_Direct(object, id, ARRAY_INDEX_NO_INDEX, value);
}

// The second character is looked at only when the first is '@', so an empty name is not read past
// its terminator. "@@x" is internal, "@x" is not.
bool IsInternalName(const char* name) {
    return name != nullptr && name[0] == '@' && name[1] == '@';
}

// Steps shared by the setting builtins: the internal-name check, the target and the id (an
// unknown name added). False when there is nothing to write.
bool PrepareWrite(ZVObjectBase* self, ZVObjectBase* other, RValue* args, ZVObjectBase** object, int32_t* id) {
    // The name check and the target come before VariableId, because that call may add the name to
    // the table: a refused write or one without a target leaves the table as it was. The outputs
    // may be only partly filled on false, so callers must not use them then.
    const char* name = ZVGetString(args, 1);
    if (IsInternalName(name)) {
        ZVError(kInternalNameError);
        return false;
    }
    *object = TargetObject(self, other, args, 0);
    if (*object == nullptr) return false;
    *id = VariableId(name, true);
    return *id >= 0;
}

// Whether the object has the variable: an instance reads it (getters included) and it must be
// set; any other object needs a cell for the id, on itself or its prototype, or else one under
// the name's slot in the variable-name table.
bool HasVariable(ZVObjectBase* object, const char* name) {
    int32_t id = VariableId(name, false);
    if (id < 0) return false;
    // An instance is asked through the direct access because its built-in variables may have a
    // getter and no cell. The value is fetched only for its kind and must be freed before the
    // answer.
    if (object->m_kind == OBJECT_KIND_INSTANCE) {
        RValue value;
        SetUnset(&value);
        bool read = Variable_GetValue_Direct(object, id, ARRAY_INDEX_NO_INDEX, &value);
        bool set = value.Kind() != VALUE_UNSET;
        FREE_RValue(&value);
        return read && set;
    }
    if (OwnOrPrototypeCell(object, id) != nullptr) return true;
    // A built-in name resolves to its built-in id above, yet a struct may hold the same name under
    // an ordinary slot, so that slot is tried as well. For a name that is not built in, both
    // lookups use the same id and the second finds nothing new.
    int32_t slot = Code_Variable_Find_Slot_From_Name(nullptr, name);
    return slot >= 0 && OwnOrPrototypeCell(object, slot) != nullptr;
}

// Anything that is not an instance passes, since only instances have a live state; the kind test
// must come first to make the cast valid.
bool IsLiveInstance(ZVObjectBase* object) {
    return object->m_kind != OBJECT_KIND_INSTANCE || static_cast<CInstance*>(object)->IsLive();
}

}  // namespace

// -------------------------------------------------------------------------------------------------
// Global variables

void F_VariableGlobalExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Stands as the answer for an unknown name or when there is no global struct yet.
    SetBool(result, false);
    int32_t id = VariableId(ZVGetString(args, 0), false);
    if (id < 0 || g_GlobalObjects.global == nullptr) return;
    RValue value;
    bool read = Variable_GetValue_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &value);
    SetBool(result, read && value.Kind() != VALUE_UNSET);
    FREE_RValue(&value);
}

void F_VariableGlobalGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetUnset(&result);
    int32_t id = VariableId(ZVGetString(args, 0), false);
    // A name in the instance group is not read from the global struct, so like an unknown name it
    // ends up undefined.
    if (!IsInstanceGroup(id) && id >= 0 && g_GlobalObjects.global != nullptr)
        Variable_GetValue_Direct(g_GlobalObjects.global, id, ARRAY_INDEX_NO_INDEX, &result);
    UnsetToUndefined(&result);
}

// Built-in and ordinary names part ways here: an ordinary name gets a slot, made if needed, and
// goes through Variable_Global_SetVar, while a built-in goes through the direct access. A built-in
// of the instance group is ignored without an error.
void F_VariableGlobalSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* name = ZVGetString(args, 0);
    if (name == nullptr) return;
    int32_t builtin = Variable_BuiltIn_Find(name);
    if (builtin < 0) {
        Variable_Global_SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), ARRAY_INDEX_NO_INDEX,
                               &args[1]);
    } else if (!IsInstanceGroup(builtin)) {
        Variable_SetValue_Direct(g_GlobalObjects.global, builtin, ARRAY_INDEX_NO_INDEX, &args[1]);
    }
}

// -------------------------------------------------------------------------------------------------
// Instances and structs

void F_VariableInstanceExists(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    SetBool(result, false);
    const char* name = ZVGetString(args, 1);
    // A struct value is tested by itself and never reaches the iterator; its object may be null,
    // which counts as not having the variable.
    if (args[0].Kind() == VALUE_STRUCT) {
        SetBool(result, args[0].pObj != nullptr && HasVariable(args[0].pObj, name));
        return;
    }
    // Unlike the getter, which looks at the first selected object only, this answers true when any
    // live one has the variable. Instances that are no longer live are passed over.
    for (WithObjIterator it(ZVGetInt32(args, 0), self, other, false); *it != nullptr; it.Next()) {
        ZVObjectBase* object = *it;
        if (IsLiveInstance(object) && HasVariable(object, name)) {
            SetBool(result, true);
            return;
        }
    }
}

// The name is looked up without alloc, so reading an unknown variable does not add it. A missing
// target, name or value all give undefined.
void F_VariableInstanceGet(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    SetUnset(&result);
    ZVObjectBase* object = TargetObject(self, other, args, 0);
    int32_t id = VariableId(ZVGetString(args, 1), false);
    if (object != nullptr && id >= 0) ReadVariable(object, id, &result);
    UnsetToUndefined(&result);
}

void F_VariableInstanceSet(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    ZVObjectBase* object = nullptr;
    int32_t id = -1;
    if (PrepareWrite(self, other, args, &object, &id)) WriteVariable(object, id, &args[2]);
}

// Answers the new value, as a prefix increment would. It is copied from the argument and not read
// back, so a setter that alters the value does not show in the result.
void F_VariableStructSetPre(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    ZVObjectBase* object = nullptr;
    int32_t id = -1;
    if (!PrepareWrite(self, other, args, &object, &id)) return;
    WriteVariable(object, id, &args[2]);
    COPY_RValue(&result, &args[2]);
}

// Answers the value from before the write, as a postfix increment would, so the old value must be
// copied out before WriteVariable replaces it.
void F_VariableStructSetPost(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    ZVObjectBase* object = nullptr;
    int32_t id = -1;
    if (!PrepareWrite(self, other, args, &object, &id)) return;
    if (IsPlainSlot(object, id)) {
        // The cell is made (unset) when missing, so the previous value may be unset.
        RValue* cell = OwnCell(object, id);
        if (cell == nullptr) cell = object->InternalGetZVVar(id);
        SetUnset(&result);
        COPY_RValue(&result, cell);
    } else {
        Variable_GetValue_Direct(object, id, ARRAY_INDEX_NO_INDEX, &result);
    }
    // The cell made above is found again here, so the write does not make a second one.
    WriteVariable(object, id, &args[2]);
}

// Counts the entries of the named map only; cells in the slot array are not included. No target
// gives -1, while a target without a map gives 0.
void F_VariableInstanceNamesCount(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int,
                                  RValue* args) {
    ZVObjectBase* object = TargetObject(self, other, args, 0);
    int32_t count = -1;
    if (object != nullptr) count = object->m_pNamedVars != nullptr ? object->m_pNamedVars->m_numUsed : 0;
    result.val = count;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// The array is placed in the result, given its owner and reported as a potential root before any
// name goes in. A missing target or map therefore still yields a valid, empty array.
void F_VariableInstanceGetNames(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    Array_SetOwner(array);
    DeterminePotentialRoot(GetContextStackTopOrGlobal(), array);
    ZVObjectBase* object = TargetObject(self, other, args, 0);
    if (object == nullptr || object->m_pNamedVars == nullptr) return;
    for (ZVObjectBase::NamedVarMap::Element& element : *object->m_pNamedVars) {
        // Grows by one for each name: with two names stored, index is 2 and the length becomes 3
        // before element 2 is written. If growing fails, the names gathered so far are the answer.
        int32_t index = array->length;
        if (!array->SetLength(index + 1)) return;
        ZVSetString(&array->m_Array[index], Code_Variable_Find_Name(0, element.k));
    }
}

// Packs the plain C arguments into the three values the builtin expects, so that compiled code
// gets the same checks and write path as a script call.
void ZVVQL_variable_struct_set(ZVObjectBase* self, ZVObjectBase* other, RValue* target, const char* name,
                               RValue* value) {
    RValue args[3];
    args[0] = *target;
    RValue_SetUndefined(&args[1]);
    // The string header lives on this stack frame and points at the caller's name without copying
    // it, so neither may be kept beyond the call. The constant bit goes into the length word, and
    // a null name has length 0.
    RefString holder{name, 1, ZVStringLengthWord(name != nullptr ? strlen(name) : 0) | kConstantStringBit};
    args[1].pRefString = &holder;
    args[1].kind = VALUE_STRING;
    args[2] = *value;
    RValue result;
    RValue_SetUndefined(&result);
    F_VariableInstanceSet(result, self, other, 3, args);
}

// Removes from the object's named map only; slot-array cells and the prototype's variables stay.
// An unknown name or a missing entry is quietly ignored.
void ZVVQL_variable_struct_remove(ZVObjectBase* self, ZVObjectBase* other, RValue* target, const char* name) {
    RValue args[1] = {*target};
    ZVObjectBase* object = TargetObject(self, other, args, 0);
    int32_t id = VariableId(name, false);
    if (object == nullptr || id < 0 || object->m_pNamedVars == nullptr) return;
    ZVObjectBase::NamedVarMap::Element* element = object->m_pNamedVars->FindElement(id);
    // The same fallback as in HasVariable: a built-in name may be stored under its ordinary slot.
    if (element == nullptr) {
        int32_t slot = Code_Variable_Find_Slot_From_Name(nullptr, name);
        if (slot >= 0) element = object->m_pNamedVars->FindElement(slot);
    }
    if (element == nullptr) return;
    // Key and cell are taken out first because the element belongs to the map and must not be used
    // after Delete. The cell is emptied while still linked, then unlinked, and only then handed to
    // FreeRValue, so the map at no time points to a released cell.
    int32_t key = element->k;
    RValue* cell = element->v;
    FREE_RValue(cell);
    RValue_SetUndefined(cell);
    object->m_pNamedVars->Delete(key);
    FreeRValue(cell);
}

void F_VariableStructRemove(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    ZVVQL_variable_struct_remove(self, other, &args[0], ZVGetString(args, 1));
}

// -------------------------------------------------------------------------------------------------
// Registration

void InitVariableFunctions() {
    // The number is the argument count. Most struct names share the instance function, so a change
    // to one of those functions alters both families; only set_pre, set_post and remove have their
    // own.
    Function_Add("variable_global_exists", F_VariableGlobalExists, 1, false);
    Function_Add("variable_global_get", F_VariableGlobalGet, 1, false);
    Function_Add("variable_global_set", F_VariableGlobalSet, 2, false);
    Function_Add("variable_instance_exists", F_VariableInstanceExists, 2, false);
    Function_Add("variable_instance_get", F_VariableInstanceGet, 2, false);
    Function_Add("variable_instance_set", F_VariableInstanceSet, 3, false);
    Function_Add("variable_instance_get_names", F_VariableInstanceGetNames, 1, false);
    Function_Add("variable_instance_names_count", F_VariableInstanceNamesCount, 1, false);
    Function_Add("variable_struct_exists", F_VariableInstanceExists, 2, false);
    Function_Add("variable_struct_get", F_VariableInstanceGet, 2, false);
    Function_Add("variable_struct_set", F_VariableInstanceSet, 3, false);
    Function_Add("variable_struct_set_pre", F_VariableStructSetPre, 3, false);
    Function_Add("variable_struct_set_post", F_VariableStructSetPost, 3, false);
    Function_Add("variable_struct_get_names", F_VariableInstanceGetNames, 1, false);
    Function_Add("variable_struct_names_count", F_VariableInstanceNamesCount, 1, false);
    Function_Add("variable_struct_remove", F_VariableStructRemove, 2, false);
}
