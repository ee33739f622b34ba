// Results of builtins: the caller presets a builtin's result to undefined; these store the
// builtin's answer into it.
#pragma once

#include <cstdint>

#include "runner/core/errors.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"

// High half of an instance reference value; the low half holds the id.
constexpr uint32_t kInstanceRefTag = 0x7FF80000u;
// Makes result an instance reference to the id.
void SetInstanceRef(RValue& result, int32_t id);
// Makes result the number (the builtins' numeric results).
void SetNumber(RValue& result, double value);
// Makes result the number, releasing what it held.
inline void SetReal(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}
// Makes result a bool (kind 13).
inline void SetBool(RValue& result, bool value) {
    FREE_RValue(&result);
    result.val = value ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

// Argument-count checks: true when the count is the wanted one, else false after the script
// error: the message as given, or "<name>() - wrong number of arguments".
inline bool CheckArgCountOr(int argc, int wanted, const char* message) {
    if (argc == wanted) return true;
    ZVError("%s", message);
    return false;
}
inline bool CheckArgCount(int argc, int wanted, const char* name) {
    if (argc == wanted) return true;
    ZVError("%s() - wrong number of arguments", name);
    return false;
}
