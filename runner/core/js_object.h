// The JavaScript-like property model of structs and the other script-visible objects: every
// property is a value cell whose flags carry three attributes (1 enumerable, 2 configurable,
// 4 writable); a property may be an accessor (a cell holding a struct of object kind accessor
// whose slot 0 is the getter and slot 1 the setter); objects have a prototype chain, and
// reading, defining and deleting a property go through three hooks per object. Also the Array
// objects (class "Array", their elements in an element store held in slot 1) and the shared
// prototype of plain structs.
//
// Status codes of define: 1 the property is as described, 0 rejected, 2 rejected with the
// throw flag (the caller raises its own message).
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_ref.h"

// Attribute sets of the model.
enum : uint32_t {
    JS_ATTRIBUTES_PUT = 7,      // enumerable, configurable, writable: a property made by a put
    JS_ATTRIBUTES_ELEMENT = 6,  // configurable, writable: array elements
};

// Class names.
constexpr const char kJSObjectClassName[] = "Object";
constexpr const char kJSArrayClassName[] = "Array";
constexpr const char kJSArgumentsClassName[] = "Arguments";
constexpr const char kJSStructPrototypeClassName[] = "[[Object]]";

struct JsObjectState {
    // The shared prototype of plain structs (made by the first JS_GenericObjectConstructor), the
    // standard object prototype and the Array prototype (never made in this system: the standard
    // set-up then gives no prototype), and the method prototype (GetMethodPrototype, script_ref.h).
    ZVObjectBase* VQLPrototype = nullptr;
    ZVObjectBase* ZVJSStandardBuiltInObjectPrototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_Array_Prototype = nullptr;
    ZVObjectBase* JS_Standard_Builtin_Function_Prototype = nullptr;
};
extern JsObjectState g_JsObject;
// Forgets the prototypes above and the cached slot id of "length" (game end: the objects are
// freed by the next full collection).
void JS_ForgetPrototypes();

// The default hooks.
void JS_DefaultGetOwnProperty(ZVObjectBase* object, RValue* out, const char* name);
bool JS_DeleteProperty(ZVObjectBase* object, RValue* out, const char* name, bool strict);
int JS_DefineOwnProperty_Internal(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise);

// Class "Object", the standard object prototype, extensible, the three default hooks.
void JS_StandardObjectSetup(ZVObjectBase* object);
// A new struct with the standard set-up.
ZVObjectBase* JS_NewStandardObject();

// Property access. Results of the get-own and get walks are borrowed copies of the property's
// cell (no reference taken: the caller must not release them) or an unset value.
void JS_GetOwnProperty(ZVObjectBase* object, RValue* out, const char* name);
void JS_GetProperty(ZVObjectBase* object, RValue* out, const char* name);
bool JS_HasProperty(ZVObjectBase* object, const char* name);
// Get: the property through the chain, an accessor read through its getter. The out value is
// released first and receives a counted copy; false (out undefined) when nothing was found.
bool F_JS_Object_Get(ZVObjectBase* object, RValue* out, const char* name);
bool JS_CanPut(ZVObjectBase* object, const char* name);
void JS_Object_Put(ZVObjectBase* object, RValue* value, const char* name, bool raise);
// Define through the object's define hook (JS_DefineOwnProperty_Internal when it has none).
int JS_DefineOwnProperty(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise);
int JS_DefineOwnPropertyRV(ZVObjectBase* object, RValue* name, RValue* descriptor, bool raise);

// Descriptors. ToPropertyDescriptor answers 0, or 1 when the value does not describe a
// property; the out value holds counted references (the caller releases it).
int F_JS_ToPropertyDescriptor(RValue* out, RValue* value);
void F_JS_FromPropertyDescriptor(RValue* out, RValue* descriptor);
bool JS_IsDataDescriptor(const RValue* descriptor);
bool JS_IsAccessorDescriptor(const RValue* descriptor);
bool JS_IsGenericDescriptor(const RValue* descriptor);

// Whether the value holds an accessor object; a new accessor object (two unset slots).
bool JS_IsAccessorValue(const RValue* value);
ZVObjectBase* JS_NewAccessorObject();
// Stores a function object in slot 0 (getter) or 1 (setter) of an accessor object.
void JS_SetAccessorFunction(ZVObjectBase* accessor, int32_t slot, ZVObjectBase* function);

// Array objects.
void JS_Array_Put(ZVObjectBase* object, RValue* value, const char* name);
int JS_Array_DefineOwnProperty(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise);
void JS_Array_GetOwnProperty(ZVObjectBase* object, RValue* out, const char* name);
int JSArrayPut(RValue* array, RValue* index, RValue* value);
int JSArrayGet(RValue* array, RValue* index, RValue* out);
// Writes element index of an element store (grown as needed) with attributes 6.
void SetArrayEntry(ZVObjectBase* store, int32_t index, RValue* value);
// A new Array object with an empty element store (class "Array", the Array hooks).
ZVObjectBase* JS_NewArrayObject();
// The element store of an Array or Arguments object (slot 1), or null.
ZVObjectBase* JS_ElementStore(ZVObjectBase* object);
void F_JS_Array_isArray(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JS_Array_getLength(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_JS_Array_setLength(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// The set-up of the structs engine builtins make (the struct held in result): class "Object",
// extensible, the default hooks and the shared struct prototype.
void JS_GenericObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                 RValue* args);

// Gives an object a slot array of at least `count` cells, the new ones unset (slot 0 of error
// and function objects, slot 1 of Array and Arguments objects).
void JS_EnsureSlots(ZVObjectBase* object, int32_t count);

// Whether a name is an array index: ASCII digits only (the empty name included).
bool JS_IsIndexName(const char* name);
// Whether the object's class name is the given one.
bool JS_HasClass(const ZVObjectBase* object, const char* className);

// Message texts.
constexpr const char kJSDeleteNonConfigurableError[] =
    "Trying to delete a non-configurable variable in a strict mode script.";
constexpr const char kJSBothAccessorsError[] = "these are both accessors i guess??";
constexpr const char kJSNoMessageError[] = "NoMessage";
