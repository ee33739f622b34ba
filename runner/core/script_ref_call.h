// Calling method values (object kind 3) and accessors.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Runs the method with self and other and the argument cells, writing its result. A method
// bound to a struct runs with that struct as self. A method made for a script takes its own
// "length" property as its parameter count: fewer arguments are padded with undefined. A
// native builtin gets the cells, a compiled function pointers to them; either runs with self on
// the context stack. Answers 0 when the call ran, 2 when a script exception is unwinding after
// it, and 1 when the method could not be run at all (not a method value, or a method with no
// code this system can run), leaving the result as the caller made it.
int Call_ScriptRef(ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* method, int argc,
                   RValue* args);

// Reads an accessor property of object: its getter runs with object as self and other. An
// accessor without a getter reads as undefined.
void Call_Accessor_Get(ZVObjectBase* object, RValue* out, RValue* accessor);
// Writes an accessor property of object: its setter runs with the value. An accessor without a
// setter makes the accessor value passed in undefined and stores nothing.
void Call_Accessor_Set(ZVObjectBase* object, RValue* value, RValue* accessor);

// The C function a function object may name in its "[[Call_Cpp_Builtin]]" pointer value: called
// with the object, 0, and the getter's out value or the setter's new value.
using PFUNC_CALL_CPP_BUILTIN = void (*)(ZVObjectBase* object, ZVObjectBase* other, RValue* value);

struct ScriptRefCallState {
    // Set while a thrown value travels to its handler in bytecode; every caller passes status 2 on.
    bool doExceptionUnwind = false;
};
extern ScriptRefCallState g_ScriptRefCall;

// Forgets the cached slot id of "length" (the parameter count of methods).
void JS_ForgetLengthSlot();
