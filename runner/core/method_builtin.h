// The builtin "method": makes a method value from a target and a function.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Arguments: the bound target (undefined for none, or a struct) and the function (a method
// value, a builtin index or a script id 100000 + n). A builtin gives a function object around
// it; a script or a method value gives a method value bound to the target that carries the
// script's static struct.
//
// Minimal form: instance selectors as targets join when instances can be selected by id;
// until then such a target raises "Unable to find instance for id %d".
void F_Method(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
