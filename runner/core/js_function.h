// Function objects of the JavaScript-like layer made around native builtins.
#pragma once

#include "runner/core/builtin_registry.h"

class ZVObjectBase;

// Class name of function objects.
constexpr const char kFunctionClassName[] = "Function";

// A new function object (a method value of class "Function" with the method prototype) that
// runs the native builtin; own "length" = the parameter count; object flag 4 marks it a
// constructor.
//
// Minimal form: the HasInstance and constructor hooks and the default property hooks are set
// by the object model when it exists.
ZVObjectBase* JS_SetupFunction(TRoutine builtin, int parameterCount, bool constructor);
