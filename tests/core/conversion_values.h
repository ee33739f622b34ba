// Values of every kind for the conversion, argument and text tests.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/instance.h"
#include "runner/object/object_base.h"
#include "runner/object/script_array.h"

namespace conversion_values {

inline RValue Make(uint32_t kind, int64_t bits = 0) {
    RValue value;
    value.val64 = bits;
    value.flags = 0;
    value.kind = kind;
    return value;
}

inline RValue Num(double d) {
    RValue value = Make(VALUE_NUMBER);
    value.val = d;
    return value;
}

inline RValue Bool(double d) {
    RValue value = Make(VALUE_BOOL);
    value.val = d;
    return value;
}

// int32 and ref leave the upper half of the payload as garbage would: it must not be read.
inline RValue Int32(int32_t n) {
    RValue value = Make(VALUE_INT32, int64_t{0x5A5A5A5A} << 32);
    value.val32 = n;
    return value;
}

inline RValue Ref(int32_t n) {
    RValue value = Make(VALUE_REF, int64_t{0x7FF80000} << 32);
    value.val32 = n;
    return value;
}

inline RValue Int64(int64_t n) {
    return Make(VALUE_INT64, n);
}

inline RValue Ptr(void* p) {
    RValue value = Make(VALUE_PTR);
    value.ptr = p;
    return value;
}

inline RValue Undefined() {
    return Make(VALUE_UNDEFINED);
}

inline RValue Unset() {
    return Make(VALUE_UNSET);
}

inline RValue StructOf(ZVObjectBase* object) {
    RValue value = Make(VALUE_STRUCT);
    value.pObj = object;
    return value;
}

// A plain struct without members (objects are kept until exit).
inline ZVObjectBase* NewStruct() {
    return JS_StandardBuiltInObjectConstructor("Object", nullptr);
}

// A method value's object: callable, but not runnable until method calls exist.
inline ZVObjectBase* NewMethodObject() {
    return ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_SCRIPTREF, false);
}

// A string value that owns a copy of the text.
inline ZVRValue Str(const char* text) {
    ZVRValue value;
    ZVCreateString(&value, text);
    return value;
}

// A string value whose holder is null.
inline RValue StrWithoutHolder() {
    return Make(VALUE_STRING);
}

// An array value holding copies of the elements; it owns the array's one reference.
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

inline RValue ArrayWithoutRecord() {
    return Make(VALUE_ARRAY);
}

}  // namespace conversion_values
