// The out-of-line side of the game-code interface's variable helpers: reads and writes of a
// variable through a target (obj.v, id.v, all.v, global.v, value.v) and of built-in variables
// by id. Each notes the C++ line it is called from in the newest stack-trace record first.
#pragma once

#include <cstdint>

#include "runner/core/zv_rvalue.h"

class ZVObjectBase;

// Message of a checked read of a variable that the selected instance does not hold, or holds
// unset: the target's name, the variable's name, its id and the index.
constexpr const char kVariableNotSetError[] = "Variable %s.%s(%d, %d) not set before reading it.";

// The checked read of obj.v (object given: that object; else the target number). A built-in id
// reads through its getter. Raises "Unable to find any instance for object index '%d' name '%s'"
// when no instance is selected, the index message for an element out of range, and
// kVariableNotSetError for a variable that is not set; noone.v reads undefined; all.v reads the
// last instance that has the variable.
ZVRValue ZVReadThroughTarget(int32_t target, ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line);
// The common case of that read, for the inline side of the interface: the cell of an ordinary
// variable (no element) of the first instance of an object index, when that instance is the
// first of the object's list, is live and holds the variable set to a plain value (no array or
// struct); null in every other case, which the general read handles.
const RValue* ZVFirstInstanceCell(int32_t target, int32_t id);
// The write of obj.v = value: an ordinary variable on every live instance selected (nothing when
// none), global.v on the global struct; a built-in id through the error-reporting write (setters,
// and the not-found error).
void ZVWriteThroughTarget(int32_t target, ZVObjectBase* object, int32_t id, int32_t arrayIndex,
                          const RValue& value, int line);
// The instance that holds obj.v for a store below its first element: the given object, the
// global struct for global, else the instance the target names (null after the not-found error).
ZVObjectBase* ZVHolderThroughTarget(int32_t target, ZVObjectBase* object, int line);

// The error of a read of a variable of one object (self's, a struct's, the global struct's) that
// was never set: kVariableNotSetError naming the object and the variable, with the statement's
// line noted first.
void ZVRaiseVariableNotSet(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line);

// A built-in variable by id: the global group through the direct built-in entries; an instance
// built-in through the direct access (getters and setters on instances, ordinary variables on
// structs). A write of a built-in without setter raises "unable to set built in variable %s".
ZVRValue ZVReadBuiltin(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line);
void ZVWriteBuiltin(ZVObjectBase* object, int32_t id, int32_t arrayIndex, const RValue& value, int line);
