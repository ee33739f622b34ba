// Function objects of the JavaScript-like layer: method values (object kind 3) of class
// "Function" made around native builtins, accessor objects made around a getter and a setter
// builtin, the instance-of test of functions and the standard constructors.
#pragma once

#include "runner/core/builtin_registry.h"

class ZVObjectBase;
struct RValue;

// Class name of function objects.
constexpr const char kFunctionClassName[] = "Function";

// A new function object running the native builtin: the method prototype, class "Function",
// the default hooks, extensible, the HasInstance hook; with the constructor flag, object flag 4
// and the standard object constructor as its constructor hook. Own "length" = the parameter
// count (attributes 0).
ZVObjectBase* JS_SetupFunction(TRoutine builtin, int parameterCount, bool constructor);
// A new accessor object whose slots 0 and 1 hold function objects around the getter and the
// setter (no parameters, not constructors).
ZVObjectBase* JS_SetupProperty(TRoutine getter, TRoutine setter);

// The instance-of test of a function: 1 when the function's slot 0 struct is on the value's
// prototype chain, 0 when not (or the value is no struct), 2 when slot 0 holds no struct.
int HasInstance(ZVObjectBase* function, RValue* value);

// The result becomes a new struct with the standard set-up.
void JS_StandardBuiltInObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                         RValue* args);
// The result becomes a new function object (method prototype, class "Function", default hooks).
void JS_StandardScriptRefConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                     RValue* args);
// Self is the function F: a new struct with the standard set-up whose prototype is F's slot 0
// (when a struct); F's code runs on it with the call's arguments; the result is the struct.
void F_JSObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
