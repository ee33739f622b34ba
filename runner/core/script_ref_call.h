// Calling a method value (an object of kind OBJECT_KIND_SCRIPTREF).
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Runs the method with self and other and the argument cells, writing its result.
// Answers 0 when the call ran, 2 when a script exception is unwinding after it, and 1 when
// the method could not be run at all (so callers treat it as giving no result).
int Call_ScriptRef(ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* method, int argc,
                   RValue* args);
