// Calls made by compiled game code: builtins by index, method values, game scripts and
// extension functions; the callable test; and the creation of struct and method values.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"

class CScript;
struct ZVRValue;

// A compiled game function: self, other, result, argument count, argument pointers; answers
// the result.
using PFUNC_ZVC_SCRIPT = ZVRValue& (*)(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                       ZVRValue** args);

// Calls the builtin with that index with the arguments. A valid index runs the builtin; an id
// of 100000 and up runs the game script it names and one of 500000 and up the extension
// function it names; any other id (an unbound record's -1, a garbage number) raises a script
// error naming the record (`recordName`, the builtin record's name, when given). The argument
// cells are handed to the builtin as bitwise copies; result is released first.
ZVRValue& ZVVQL_CallLegacyFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   int index, ZVRValue** args, const char* recordName = nullptr);
// Calls a method value (or a function id held as a number) with the arguments.
ZVRValue& ZVVQL_CallMethod(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                           const ZVRValue& method, ZVRValue** args);
// Calls the game script with that id (100000 + index, or the index itself). An id that names
// no script leaves result unchanged; otherwise result starts as the number 0.
ZVRValue& ZVVQL_CallScriptFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   int scriptId, ZVRValue** args);
// Calls the extension function with that id (500000 + number) through its native call record;
// result becomes the number 0 when the record cannot be called.
ZVRValue& ZVVQL_CallExtensionFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                      int id, ZVRValue** args);

// Whether a value can be called: a method value, or a number naming a builtin or a script.
bool RValue_IsCallable(const RValue* value);

// Makes the value a new empty struct (kind set, flags and old payload left as they are).
void ZVSetInstance(RValue* value);
// Makes the value a new method value.
void ZVSetScriptRef(RValue* value);
// Makes the value a new method value running the compiled function, bound to `bound` when
// given; a game script with that function gives it its static struct.
void ZVSetScriptRef(RValue* value, PFUNC_ZVC_SCRIPT function, ZVObjectBase* bound);

// The toString of methods: "function", and " <name>" when self is a named method.
void F_VQL_Method_toString(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

struct FunctionCallsState {
    // Script call cache: entry i is the script with index i; built at the first script call.
    CScript** ppScriptArray = nullptr;
};
extern FunctionCallsState g_FunctionCalls;
// Forgets the cache (the script table changed).
void ZVVQL_ResetScriptCache();

// Message texts of the calls.
constexpr const char kInvalidFunctionIndexError[] =
    "attempting to call invalid function with script index %d";
constexpr const char kNotAMethodError[] = "argument is not a method, unable to call";
constexpr const char kUnboundBuiltinError[] =
    "unable to call builtin \"%s\": it names no function (index %d)";
constexpr const char kUnknownBuiltinIndexError[] =
    "unable to call builtin with index %d: it names no function";
