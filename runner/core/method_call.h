// Calls of method values from engine code.
#pragma once

#include "runner/core/rvalue.h"

// Calls a method value with self as both self and other and writes its result. Status as
// in the JavaScript-like layer: 0 done, 1 the value is not a callable struct, 2 a script
// exception is unwinding.
int Call_RValue(ZVObjectBase* self, RValue* result, const RValue* method, int argc, RValue* args);
