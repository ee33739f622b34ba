// Reading a variable of the instances that an object index or instance selector denotes, and
// of one given object.
//
// Minimal form of the runner core's variable access, used until the runner core builds it:
// plain reads only (no array preparation), and the self and other selectors select nothing,
// because natively compiled code reads its own self's and other's variables directly and no
// interpreter record is running to name them.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Set by Variable_GetValue when no instance matched the selector (cleared on every call).
extern bool g_fInstanceNotFound;

// One object's variable: the destination starts unset; a built-in variable id (below the global
// group) on an instance goes through the built-in's getter; any other id reads the object's own
// cell, else its prototype's, through GET_RValue. False when the variable is not there or the
// read failed (an out-of-range index sets the array access's out-of-range globals).
bool Variable_GetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value,
                              bool prepareArray, bool flag);

// The variable of the first instance the selector denotes: -5 the global struct; -3 the first
// live instance of the current room; 0 to 99999 the first live instance of that object; 100000
// and above the instance with that identity unless it is marked or provisionally destroyed.
// False on failure: g_fIndexOutOfRange (array access) for a bad index, g_fInstanceNotFound when
// no instance matched.
bool Variable_GetValue(int32_t selector, int32_t id, int32_t arrayIndex, RValue* value, bool prepareArray,
                       bool flag);
