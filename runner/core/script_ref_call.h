// Calling a method value (an object of kind OBJECT_KIND_SCRIPTREF).
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Runs the method with self and other and the argument cells, writing its result. A method
// bound to a struct runs with that struct as self. A native builtin gets the cells; a compiled
// function gets pointers to them; either runs with self on the context stack.
// Answers 0 when the call ran, 2 when a script exception is unwinding after it, and 1 when
// the method could not be run at all (a method whose code exists only as bytecode: this
// system runs no bytecode), leaving the result as the caller made it.
int Call_ScriptRef(ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* method, int argc,
                   RValue* args);
