// Arrays and property access through values: creation, copy-on-write, element reads and writes,
// and the property values through which a cell stands for a getter and setter pair.
//
// Arrays have value semantics for scripts: writing to an array that another owner also
// references first copies it. g_CurrentArrayOwner (script_array.h) names the owner of the
// writes being made; compiled code sets it before its array writes.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"

class RefDynamicArrayOfRValue;

// The index value meaning "no index": the access is to the value itself.
constexpr int32_t ARRAY_INDEX_NO_INDEX = INT32_MIN;

struct ArrayAccessState {
    // The container named to the write barrier for an array made during a read; the global struct
    // when null.
    ZVObjectBase* getRValueContainer = nullptr;
    // The array whose element GET_RValue last handed out for writing; cleared by plain reads.
    RefDynamicArrayOfRValue* arraySetContainer = nullptr;
    // Out-of-range access: set (true, the index, 0) with the limit (the length, or 0 for no array)
    // and -1; read by the variable-access callers for their messages.
    bool indexOutOfRange = false;
    int32_t indexOutOfRange1 = 0;
    int32_t indexOutOfRange2 = 0;
    int32_t maxIndexRange1 = 0;
    int32_t maxIndexRange2 = 0;
};
extern ArrayAccessState g_ArrayAccess;

// A copy of the array (count 1, the given owner) with every element copied by the value copy
// rule (nested arrays and structs shared); the source loses one reference. Null for null.
RefDynamicArrayOfRValue* CopyRefArrayAndUnref(RefDynamicArrayOfRValue* array, int64_t owner);
// Copies into an empty destination; an array becomes a copy owned by the current owner.
void DEEP_COPY_RValue(RValue* dest, const RValue* src);

// Reads the value (no index) or element index of source into result: true when something was
// delivered. With create, a missing array is made and the element is handed out as a pointer
// value for writing (with forWrite, growing and copying the array first).
bool GET_RValue(RValue* result, RValue* source, ZVObjectBase* self, int32_t index, bool create = false,
                bool forWrite = false);
// Stores value into target, or into element index of the array target holds (made when needed).
void SET_RValue(RValue* target, RValue* value, ZVObjectBase* self, int32_t index);
// Stores value into element index of the array record target holds.
void SET_RValue_Array(RValue* target, RValue* value, ZVObjectBase* self, int32_t index);
// The element for reading, or null; "ARRAY argument is unset" for an unset value.
RValue* ARRAY_RVAL_RValue(RValue* value, int32_t index);
// The element for writing: the value becomes an array, is copied and grown as needed. For a
// negative index, an immutable array or an array that cannot grow it answers a scratch cell
// that nothing reads, so the write lands nowhere.
RValue* ARRAY_LVAL_RValue(RValue* value, int32_t index);

// A new property object: slot 0 the bound object, 1 the getter, 2 the setter.
ZVObjectBase* CreateProperty(ZVObjectBase* bound, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter);
// Makes the value a property value (its old payload released first).
void RValue_AssignProperty(RValue* value, ZVObjectBase* bound, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter);
// Whether the cell holds a property value.
bool RValue_IsProperty(const RValue* value);
// Reads a cell that may be a property value (its getter runs) into result.
void GET_RValue_Property(RValue* result, RValue* source, ZVObjectBase* self, int32_t index);
// Writes a cell that may be a property value (its setter runs).
void SET_RValue_Property(RValue* target, RValue* value, ZVObjectBase* self, int32_t index);

// Message texts.
constexpr const char kNotAnArrayError[] = "trying to index a variable which is not an array";
constexpr const char kUnableToGetPropertyError[] = "Unable to get property";
constexpr const char kUnableToSetPropertyError[] = "Unable to set property";
constexpr const char kNullSelfPropertyError[] = "Dynamically bound property called with NULL self";
constexpr const char kImmutableArrayError[] = "Unable to write to immutable array";
constexpr const char kUnsetArrayArgumentError[] = "ARRAY argument is unset";
