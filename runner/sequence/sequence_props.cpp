/*
 * Moves values between script cells and the native objects behind sequence properties. A property
 * routine gets its index through GetterIndex or SetterIndex, then either refuses it with
 * RefuseIndex or uses it to pick one element. The number and object writers free what the result
 * held before they fill in the value, flags and kind. Object lists leave as arrays through
 * SetObjectArray and come back through ArrayOfObjects, which yields either a full list of the
 * wanted kind or none.
 */
#include "runner/sequence/sequence_props.h"

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/write_barrier.h"

namespace seqprops {

namespace {
// A null cell or one that is not numeric counts as no index, so it acts as a plain read or write.
// Fractions are cut towards zero: 2.9 gives 2.
int64_t IndexOf(const RValue* index) {
    if (index == nullptr) return ARRAY_INDEX_NO_INDEX;
    switch (index->Kind()) {
        case VALUE_INT64:
            return index->val64;
        case VALUE_INT32:
            return index->val32;
        case VALUE_NUMBER:
            return static_cast<int64_t>(index->val);
        default:
            return ARRAY_INDEX_NO_INDEX;
    }
}

void StoreStruct(RValue& cell, ZVObjectBase* object) {
    cell.pObj = object;
    cell.flags = 0;
    cell.kind = VALUE_STRUCT;
}
}  // namespace

int64_t GetterIndex(int argc, RValue** args) {
    return argc >= 1 ? IndexOf(args[0]) : ARRAY_INDEX_NO_INDEX;
}

// argc is not consulted, so a non-null args must have two slots.
int64_t SetterIndex(int, RValue** args) {
    // The property machinery hands a setter the value and then the index, and counts one argument.
    return args != nullptr ? IndexOf(args[1]) : ARRAY_INDEX_NO_INDEX;
}

bool RefuseIndex(int64_t index) {
    if (!Indexed(index)) return false;
    ZVErrorC(kNotAnArray);
    return true;
}

ZVObjectBase* ObjectOfKind(const RValue* value, int32_t kind) {
    if (value == nullptr || value->Kind() != VALUE_STRUCT || value->pObj == nullptr) return nullptr;
    return value->pObj->m_kind == kind ? value->pObj : nullptr;
}

void SetReal(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

void SetInt32(RValue& result, int32_t value) {
    FREE_RValue(&result);
    result.val64 = 0;
    result.val32 = value;
    result.flags = 0;
    result.kind = VALUE_INT32;
}

void SetObjectOrMinusOne(RValue& result, ZVObjectBase* object) {
    if (object == nullptr) {
        SetReal(result, -1.0);
        return;
    }
    FREE_RValue(&result);
    StoreStruct(result, object);
}

void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text != nullptr ? text : "");
}

RefDynamicArrayOfRValue* SetArray(RValue& result, int32_t length) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    array->SetLength(length);
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    return array;
}

// DeterminePotentialRoot is called for each stored object because the new array now refers to it
// and the collector has to learn of that.
void SetObjectArray(RValue& result, const std::vector<ZVObjectBase*>& objects) {
    RefDynamicArrayOfRValue* array = SetArray(result, static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        StoreStruct(array->m_Array[i], objects[i]);
        DeterminePotentialRoot(array, objects[i]);
    }
}

void SetObjectElement(RValue& result, const std::vector<ZVObjectBase*>& objects, int64_t index,
                      const char* outOfRange) {
    auto count = static_cast<int64_t>(objects.size());
    // With 3 elements the accepted indices are 0 to 2; index 3 or -1 raises the error and leaves
    // the result as it was.
    if (index < 0 || index >= count) {
        ZVError(outOfRange, static_cast<int32_t>(index), static_cast<int32_t>(count));
        return;
    }
    FREE_RValue(&result);
    StoreStruct(result, objects[static_cast<size_t>(index)]);
}

double Real(const RValue* value) {
    return value->Kind() == VALUE_NUMBER ? value->val : REAL_RValue_Ex(value);
}

bool ArrayOfObjects(const RValue* value, int32_t kind, const char* invalidText, BadEntryReport badEntry,
                    std::vector<ZVObjectBase*>& elements) {
    elements.clear();
    if (value == nullptr || value->Kind() != VALUE_ARRAY || value->pRefArray == nullptr) return false;
    const RefDynamicArrayOfRValue* array = value->pRefArray;
    if (array->length > 0 && array->m_Array == nullptr) {
        ZVErrorC(invalidText);
        return false;
    }
    for (int32_t i = 0; i < array->length; ++i) {
        ZVObjectBase* object = ObjectOfKind(&array->m_Array[i], kind);
        if (object == nullptr) {
            // Entries gathered so far are dropped before the report, so a mixed array never yields
            // part of a list.
            elements.clear();
            badEntry(i);
            return false;
        }
        elements.push_back(object);
    }
    return true;
}

}  // namespace seqprops
