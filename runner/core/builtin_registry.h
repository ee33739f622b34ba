// The builtin table: records registered by name and called by index.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// Builtin signature: result, self, other, argument count, contiguous argument cells.
// Self and other are instances or structs.
typedef void (*TRoutine)(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

struct RFunction {
    char f_name[64];  // zero-terminated, at most 63 characters
    TRoutine f_routine;
    int32_t f_argnumb;  // -1: any number
    int32_t f_reserved;
};

// Record of the builtin being called; argument messages print its name.
extern RFunction* g_pFunction;
