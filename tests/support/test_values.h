// Test support: script values of every kind, built directly, released by ZVRValue.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"

namespace test_values {

// A value of the given kind with the raw 64-bit payload.
inline ZVRValue Cell(uint32_t kind, int64_t payload = 0) {
    RValue value;
    value.val64 = payload;
    value.flags = 0;
    value.kind = kind;
    return ZVRValue(value);
}
inline ZVRValue Num(double d) {
    ZVRValue value = Cell(VALUE_NUMBER);
    value.val = d;
    return value;
}
inline ZVRValue Undefined() {
    return Cell(VALUE_UNDEFINED);
}
inline ZVRValue Unset() {
    return Cell(VALUE_UNSET);
}
// A string value that owns a copy of the text.
inline ZVRValue Str(const char* text) {
    ZVRValue value;
    ZVCreateString(&value, text);
    return value;
}
// A string value whose holder is missing.
inline ZVRValue TextlessString() {
    return Cell(VALUE_STRING);
}
// The upper half of the payload holds garbage, as it may in the engine: it must not be read.
inline ZVRValue Int32(int32_t n) {
    return Cell(VALUE_INT32, static_cast<int64_t>((uint64_t{0x5A5A5A5A} << 32) | static_cast<uint32_t>(n)));
}
inline ZVRValue Int64(int64_t n) {
    return Cell(VALUE_INT64, n);
}
inline ZVRValue Bool(double payload) {
    ZVRValue value = Cell(VALUE_BOOL);
    value.val = payload;
    return value;
}
// A reference: the identity in the low 32 bits under a tag.
inline ZVRValue Ref(int32_t id, uint32_t tag = 0x7FF80000) {
    return Cell(VALUE_REF,
                static_cast<int64_t>((static_cast<uint64_t>(tag) << 32) | static_cast<uint32_t>(id)));
}
inline ZVRValue Ptr(void* address) {
    ZVRValue value = Cell(VALUE_PTR);
    value.ptr = address;
    return value;
}
inline ZVRValue StructOf(ZVObjectBase* object) {
    NoteHeldAsValue(object);
    ZVRValue value = Cell(VALUE_STRUCT);
    value.pObj = object;
    return value;
}
// An array value without a reference count (null: an array value without its record).
inline ZVRValue ArrayOf(RefDynamicArrayOfRValue* array) {
    ZVRValue value = Cell(VALUE_ARRAY);
    value.pRefArray = array;
    return value;
}
// A value holding a new empty array (the value takes the array's first reference).
inline ZVRValue NewArray() {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_refCount = 0;
    RValue value;
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    return ZVRValue(value);
}
// A value holding a new array of copies of the elements; it owns the array's one reference.
inline ZVRValue Array(std::initializer_list<RValue> elements) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->SetLength(static_cast<int32_t>(elements.size()));
    int32_t i = 0;
    for (const RValue& element : elements) COPY_RValue(&array->m_Array[i++], &element);
    ZVRValue value;
    value.pRefArray = array;
    value.kind = VALUE_ARRAY;
    return value;
}
// A struct without members or class (objects are left to the collector).
inline ZVObjectBase* NewStruct() {
    return ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
}
// A struct of class "Object" without members, as the script's struct literal makes it.
inline ZVObjectBase* NewObjectStruct() {
    return JS_StandardBuiltInObjectConstructor("Object", nullptr);
}
// A method value's object.
inline ZVObjectBase* NewMethod() {
    return ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_SCRIPTREF, false);
}
// The text of a string value, or a marker for anything else.
inline std::string TextOf(const RValue& value) {
    if (value.Kind() != VALUE_STRING) return "<not a string>";
    const char* text = RefString_Text(value.pRefString);
    return text ? text : "<no text>";
}

}  // namespace test_values
