// What the property routines of the sequence objects share. A getter is handed the array index
// the script gave (an int64, ARRAY_INDEX_NO_INDEX for a plain read) as its one argument; a setter
// the value and then the index. Scalar properties refuse an index; array properties answer a new
// array of struct values (a copy: changing it changes nothing) or, with an index, one element;
// array setters replace the whole content.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"

class RefDynamicArrayOfRValue;

namespace seqprops {

constexpr char kNotAnArray[] = "trying to index a property which is not an array";
constexpr char kIndexOutOfRange[] = "trying to access index %d from an array with %d elements";

// The index a getter or a setter was handed.
int64_t GetterIndex(int argc, RValue** args);
int64_t SetterIndex(int argc, RValue** args);
inline bool Indexed(int64_t index) {
    return index != ARRAY_INDEX_NO_INDEX;
}
// Raises the scalar refusal when an index was given; true when it did.
bool RefuseIndex(int64_t index);

// The object the routine runs on, when self is one of the kind (else the routine does nothing:
// the prototype read on its own, say).
template <typename T>
T* SelfAs(ZVObjectBase* self, int32_t kind) {
    return self != nullptr && self->m_kind == kind ? static_cast<T*>(self) : nullptr;
}
// The object a struct value holds when it is of the kind, else null.
ZVObjectBase* ObjectOfKind(const RValue* value, int32_t kind);

void SetReal(RValue& result, double value);
void SetInt32(RValue& result, int32_t value);
// A struct value holding the object; the number -1 for none.
void SetObjectOrMinusOne(RValue& result, ZVObjectBase* object);
// A new string with the text (empty for none).
void SetText(RValue& result, const char* text);
// A new array of `length` numbers (0) as the result.
RefDynamicArrayOfRValue* SetArray(RValue& result, int32_t length);
// A new array of struct values holding the objects, in order.
void SetObjectArray(RValue& result, const std::vector<ZVObjectBase*>& objects);
// The element an indexed read of an object list asks for, or the refusal (a format with the index
// and the list's size) when the index lies outside the list.
void SetObjectElement(RValue& result, const std::vector<ZVObjectBase*>& objects, int64_t index,
                      const char* outOfRange = kIndexOutOfRange);

// The number a setter was handed (a number is used as it stands).
double Real(const RValue* value);

// The elements an array setter was handed. Answers false, changing nothing, for a value that is
// not an array (the setter then does nothing); raises `invalidText` for a non-empty array
// without element storage; otherwise fills `elements` with the objects the struct values hold,
// raising through `badEntry` (the index of the first element that is not an object of `kind`)
// and answering false when one is not.
using BadEntryReport = void (*)(int32_t index);
bool ArrayOfObjects(const RValue* value, int32_t kind, const char* invalidText, BadEntryReport badEntry,
                    std::vector<ZVObjectBase*>& elements);

}  // namespace seqprops
