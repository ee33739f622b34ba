// Variable access by target: on one object directly, or on the instances a target selects (an
// object index, an instance id, or -1 self, -2 other, -3 all, -4 noone, -5 global), or on a
// target given as a value (a struct or instance is that object; anything else is converted to a
// target number). Built-in instance variables (ids below g_nStartGlobalVariables) on an instance
// go to their getter and setter; on any other object their id is an ordinary variable.
//
// Two families: the compiled forms (ZVVQL_...) read and write slots directly, report nothing for
// a target that selects no instance, and write every selected instance; the error-reporting
// forms (Variable_GetValue, Variable_SetValue) use the direct access on each chosen instance, so
// getters, setters and the managed-object guard apply, and raise the messages below.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CInstance;
class ZVObjectBase;

struct VariableGetValueState {
    // Set by the error-reporting read (and Variable_GetObjectName) when no instance was found.
    bool instanceNotFound = false;
};
extern VariableGetValueState g_VariableGetValue;

// ---------------------------------------------------------------------------------------------
// One object

// The value starts unset. A built-in instance variable on an instance reads through its getter.
// Otherwise the id's cell on the object, else on its prototype; when neither has one, forWrite
// makes it on the object holding a new empty array, else the read fails (the value stays unset).
// The cell is read with GET_RValue(forWrite, grow) while its holder is g_pGetRValueContainer.
bool Variable_GetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value,
                              bool forWrite = false, bool grow = false);
// The managed-object guard first (rollback play). A built-in instance variable on an instance
// goes to its setter ("unable to set built in variable <name>" without one). Otherwise the
// object's own cell (made when missing; a property the prototype holds takes the write) stores
// the value with SET_RValue, the object named as the holder.
bool Variable_SetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value);

// ---------------------------------------------------------------------------------------------
// Compiled forms: slots only (no getters or setters), no error for a missing instance

// -5 the global struct; -3 every live instance of the room that has the slot (the last one read
// gives the value); -4 undefined; an object index its first live instance (then the object-change
// and activation queues); an instance id that instance. A target that selects no instance leaves
// the value as the caller preset it and succeeds. A failed read of an instance that was found
// raises "Variable Index [%d] out of range [%d] - %d.%d(%d,%d)" or "Variable Get %d (%d, %d)".
bool ZVVQL_Variable_GetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value,
                             bool forWrite = false, bool grow = false);
bool ZVVQL_Variable_GetValue_OBJTYPE(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* value,
                                     bool forWrite, bool grow);
bool ZVVQL_Variable_GetValue_INSTANCE_ID(int32_t instanceId, int32_t id, int32_t arrayIndex, RValue* value,
                                         bool forWrite, bool grow);
// A struct or instance value is read directly ("Unable to get variable %s from object %p\n", or
// the index message, when that fails); any other value as a target number.
bool ZVVQL_Variable_GetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value,
                             bool forWrite = false, bool grow = false);

// Writes every live instance the target selects: -3 the room's, an object index its own and
// those of the object-change queue, an instance id that instance. True (also when none was
// found); false for -5 and the other negative targets.
bool ZVVQL_Variable_SetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);
// A struct or instance value is written directly; any other value as a target number.
bool ZVVQL_Variable_SetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value);

// ---------------------------------------------------------------------------------------------
// Error-reporting forms

// The direct read on the first instance the target selects: -3 the room's first live instance,
// an object index its first live instance (then the two queues), an instance id that instance.
// Clears g_fInstanceNotFound first and sets it when no instance was found.
bool Variable_GetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value, bool forWrite = false,
                       bool grow = false);
bool Variable_GetValue_OBJTYPE(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* value,
                               bool forWrite, bool grow);
// The direct write on every live instance the target selects; "Unable to find any instance for
// object index '%d'" (-3 and instance ids) or "... '%d' name '%s'" (object indices) when none.
bool Variable_SetValue(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);
// A struct or instance value is written directly; a number (real, int32, int64, bool, reference)
// as a target number; any other value does nothing.
bool Variable_SetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value);

// ---------------------------------------------------------------------------------------------
// Instances and names

// The instance an object index or an instance id names (the activation queue's, then the object-
// change queue's, then the object's first live instance; for an id the instance whatever its
// flags). Raises "Unable to find any instance for object index '%d' name '%s'" and answers null
// when there is none.
CInstance* ZVVQL_FindInstance(int32_t target);
// For messages: the name of the first object the target selects (with self and other): an
// object's definition name, "function", "accessor", "struct" or a class name; "<unknown_object>"
// (and g_fInstanceNotFound set) when there is none. n is not used.
const char* Variable_GetObjectName(ZVObjectBase* object, ZVObjectBase* other, int32_t target, int32_t n);

constexpr const char kVariableNotFoundError[] = "Unable to find any instance for object index '%d'";
constexpr const char kVariableGetFromObjectError[] = "Unable to get variable %s from object %p\n";
constexpr const char kUnableToSetBuiltinError[] = "unable to set built in variable %s\n";
constexpr const char kManagedReadOnlyError[] =
    "Writing to variable '%s' in managed object '%s' which is read-only. %s";
constexpr const char kManagedUnmanagedReferenceError[] =
    "Writing reference to unmanaged object '%s' to variable '%s' in managed object '%s'.";
