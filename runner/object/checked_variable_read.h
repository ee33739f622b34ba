// The checked variable read of compiled game code: a read of another instance's variable that
// raises a script error when it fails.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// Reads the variable through Variable_GetValue (no array preparation). On failure it raises,
// by the cause: kVariableIndexOutOfRangeError (index, limit, selector, id, id, index),
// kVariableInstanceNotFoundError (selector and the object's name), else kVariableGetError
// (selector, id, index).
void ZVVQL_ErrCheck_Variable_GetValue(int32_t selector, int32_t id, int32_t arrayIndex, RValue* value);
// Through a target value: a struct or instance is read directly (no error); a number (real,
// int32, int64, bool, reference) as a selector with the errors above; any other value reads
// nothing.
void ZVVQL_ErrCheck_Variable_GetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value);

constexpr const char kVariableIndexOutOfRangeError[] = "Variable Index [%d] out of range [%d] - %d.%d(%d,%d)";
constexpr const char kVariableInstanceNotFoundError[] =
    "Unable to find any instance for object index '%d' name '%s'";
constexpr const char kVariableGetError[] = "Variable Get %d (%d, %d)";
