// The JavaScript-like layer's calls that build objects: arguments objects, construction with
// `new`, the instance-of test, accessor properties, static variables, arrays from arguments,
// and the internal builtins (names framed by "@@") that InitJavaScriptFunctions registers.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;

// What the layer needs of the object floor; installed at start-up.
struct JSHooks {
    // The first instance that a selector (an instance id, an object index or a keyword) selects,
    // or null. Without it nothing is selected.
    ZVObjectBase* (*selectInstance)(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) = nullptr;
};
extern JSHooks g_JSHooks;

// Arguments objects: class "Arguments", own "length" = n (attributes 6), an element store in
// slot 1 of max(the callee's "length", n) cells (undefined beyond the n copies), and, when not
// strict, own "callee".
void CreateArgumentsObject(RValue* out, ZVObjectBase* callee, int argc, RValue* args, bool strict);
void JS_Argument_Get(ZVObjectBase* object, RValue* out, const char* name);
void JS_Argument_Put(ZVObjectBase* object, RValue* value, const char* name);

// Statics: the variable slot that links a static struct to its parent's statics (never copied),
// and the copy of a script's static variables into an instance's static struct.
int32_t StaticSlotIndex();
void ZVVQL_CopyStatic(ZVObjectBase* instance, ZVObjectBase* staticObject, ZVObjectBase* source);
// The first instance the id selects (through JSHooks::selectInstance), or null.
ZVObjectBase* ZVVQL_GetObject(ZVObjectBase* self, ZVObjectBase* other, int32_t id);

// The internal builtins.
void F_JSNewVQLObject(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_NewVQLArray(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSThis(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSGlobal(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSPrint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSError(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSNew(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSDelete(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSInstanceOf(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSNull(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSNullObject(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSOther(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSGetInstance(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSGlobalScope(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSNewObject(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JSNewProperty(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_CopyStatic(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// Registers the internal builtins, in their fixed order.
void InitJavaScriptFunctions();

// Message texts.
constexpr const char kJSInstanceOfNotObjectError[] =
    "Trying to look for instances of something which isn't an object";
constexpr const char kJSInstanceOfNotFunction2Error[] =
    "Trying to find instances of something which isn't a function (2)";
constexpr const char kJSInstanceOfNotFunction1Error[] =
    "Trying to find instances of something which isn't a function (1)";
constexpr const char kJSInstanceOfLeftError[] = "Left-hand side of instanceof is not an object";
constexpr const char kJSNotAConstructorError[] = "target function for 'new' must be a constructor";
constexpr const char kJSConstructNotFunctionError[] = "Trying to construct something that isn't a function";
constexpr const char kJSConstructNoConstructorError[] =
    "Trying to construct something that does not have a constructor";
constexpr const char kJSConstructNotObjectError[] = "Trying to construct something which isn't an object";
constexpr const char kJSInstanceOfNoLeftError[] = "lhs of instanceof does not exist";
constexpr const char kJSInstanceOfNoRightError[] = "rhs of instanceof does not exist";
constexpr const char kJSNoConstructorError[] = "Trying to find a constructor which does not exist";
constexpr const char kJSUnimplementedError[] = "unimplemented function";
