/*
 * Creates and destroys the reference-counted records behind script arrays; each record that
 * ARRAY_RefAlloc hands out is also entered in a process-wide list.
 */
#include "runner/object/script_array.h"

#include <vector>

#include "runner/core/ref_string.h"

int64_t g_CurrentArrayOwner = 0;

// Until the collector exists no array is freed; the list keeps every array reachable.
static std::vector<RefDynamicArrayOfRValue*>& AllArrays() {
    // Allocated on first use and not deleted, so the list outlasts the destructors of static
    // objects at exit.
    static std::vector<RefDynamicArrayOfRValue*>* arrays = new std::vector<RefDynamicArrayOfRValue*>();
    return *arrays;
}

RefDynamicArrayOfRValue::RefDynamicArrayOfRValue() : ZVObjectBase(0, VALUE_UNSET) {
    m_kind = OBJECT_KIND_ARRAY;
}

RefDynamicArrayOfRValue::~RefDynamicArrayOfRValue() {
    // The elements give up what they hold before their block goes.
    for (int32_t i = 0; i < length; ++i) FREE_RValue(&m_Array[i]);
    ZVFree(m_Array);
}

RefDynamicArrayOfRValue* ARRAY_RefAlloc(int32_t length) {
    RefDynamicArrayOfRValue* array = new RefDynamicArrayOfRValue();
    array->m_refCount = 1;
    // A length of zero or less leaves m_Array null and length 0.
    if (length > 0) {
        array->m_Array = static_cast<RValue*>(ZVAlloc(sizeof(RValue) * length));
        for (int32_t i = 0; i < length; ++i) RValue_SetUndefined(&array->m_Array[i]);
        array->length = length;
    }
    AllArrays().push_back(array);
    return array;
}
