#include "runner/core/array_access.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/memory_manager.h"

ArrayAccessState g_ArrayAccess;

namespace {

constexpr int32_t kPropertySlots = 3;
constexpr const char kPropertyClassName[] = "Property";

// Where writes that have no element go (a negative index, a refused write): nothing reads it.
RValue g_arrayScratchCell = {{0}, 0, VALUE_UNDEFINED};

RValue* ScratchCell() {
    FREE_RValue(&g_arrayScratchCell);  // what the last refused write left there
    RValue_SetUndefined(&g_arrayScratchCell);
    return &g_arrayScratchCell;
}

// Ends the memory-tracking context also when a script error leaves the write.
class MemLogContext {
public:
    explicit MemLogContext(const char* name) { memLogPushContext(name); }
    ~MemLogContext() { memLogPopContext(); }
    MemLogContext(const MemLogContext&) = delete;
    MemLogContext& operator=(const MemLogContext&) = delete;
};

ZVObjectBase* ReadContainer() {
    return g_ArrayAccess.getRValueContainer != nullptr ? g_ArrayAccess.getRValueContainer
                                                       : g_GlobalObjects.global;
}

void SetOutOfRange(int32_t index, int32_t limit) {
    g_ArrayAccess.indexOutOfRange = true;
    g_ArrayAccess.indexOutOfRange1 = index;
    g_ArrayAccess.indexOutOfRange2 = 0;
    g_ArrayAccess.maxIndexRange1 = limit;
    g_ArrayAccess.maxIndexRange2 = -1;
}

// Makes the cell (holding nothing counted) an array value of a new empty record.
RefDynamicArrayOfRValue* NewArrayIn(RValue* cell) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    cell->pRefArray = array;
    cell->flags = 0;
    cell->kind = VALUE_ARRAY;
    return array;
}

// Grows to index + 1 elements; false when the index is beyond what an array can hold or no
// memory can be had.
bool GrowTo(RefDynamicArrayOfRValue* array, int32_t index) {
    return index < INT32_MAX && array->SetLength(index + 1);
}

// Before a write: an array that another owner also references is replaced by a copy of
// the current owner's.
RefDynamicArrayOfRValue* SeparateForWrite(RValue* value) {
    RefDynamicArrayOfRValue* array = value->pRefArray;
    if (g_ScriptArray.copyOnWriteEnabled && array->m_Owner != g_ScriptArray.currentArrayOwner &&
        array->m_refCount != 1) {
        array = CopyRefArrayAndUnref(array, g_ScriptArray.currentArrayOwner);
        value->pRefArray = array;
        DeterminePotentialRoot(GetContextStackTopOrGlobal(), array);
    }
    return array;
}

RValue IndexArgument(int32_t index) {
    RValue argument;
    argument.val64 = index;  // sign-extended
    argument.flags = 0;
    argument.kind = VALUE_INT64;
    return argument;
}

// The object a property's getter or setter runs on: its bound object, else self.
ZVObjectBase* PropertyTarget(ZVObjectBase* property, ZVObjectBase* self) {
    ZVObjectBase* bound = static_cast<ZVObjectBase*>(property->m_slotArray[0].ptr);
    return bound != nullptr ? bound : self;
}

PFUNC_PROPERTY PropertyRoutine(ZVObjectBase* property, int32_t slot) {
    return reinterpret_cast<PFUNC_PROPERTY>(property->m_slotArray[slot].ptr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Copies

RefDynamicArrayOfRValue* CopyRefArrayAndUnref(RefDynamicArrayOfRValue* array, int64_t owner) {
    if (array == nullptr) return nullptr;
    RefDynamicArrayOfRValue* copy = ARRAY_RefAlloc();
    copy->m_Owner = owner;
    if (!copy->SetLength(array->length)) {
        // No memory for the elements: the copy stays empty rather than half filled.
        --array->m_refCount;
        return copy;
    }
    {
        ZVContextScope holder(copy);
        for (int32_t i = 0; i < array->length; ++i) {
            const RValue& source = array->m_Array[i];
            RValue& element = copy->m_Array[i];
            element.kind = source.kind;
            element.flags = source.flags;
            if (KIND_IsCounted(source.kind)) {
                COPY_RValue_do__Post(&element, &source);
            } else {
                element.val64 = source.val64;
            }
        }
    }
    --array->m_refCount;
    return copy;
}

void DEEP_COPY_RValue(RValue* dest, const RValue* src) {
    dest->kind = src->kind;
    dest->flags = src->flags;
    switch (src->Kind()) {
        case VALUE_STRING:
            dest->pRefString = src->pRefString;
            if (dest->pRefString != nullptr) dest->pRefString->inc();
            break;
        case VALUE_ARRAY:
            dest->pRefArray = CopyRefArrayAndUnref(src->pRefArray, g_ScriptArray.currentArrayOwner);
            break;
        case VALUE_INT32:
            dest->val64 = 0;
            dest->val32 = src->val32;
            break;
        default:
            dest->val64 = src->val64;
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Property values

bool RValue_IsProperty(const RValue* value) {
    return value->Kind() == VALUE_STRUCT && value->pObj != nullptr &&
           value->pObj->m_kind == OBJECT_KIND_PROPERTY;
}

ZVObjectBase* CreateProperty(ZVObjectBase* bound, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter) {
    ZVObjectBase* property = ZVObjectBase::Alloc(kPropertySlots, VALUE_UNSET, OBJECT_KIND_PROPERTY, false);
    if (property->m_slotArray == nullptr) {
        property->m_slotArray = static_cast<RValue*>(
            MemoryManager::Alloc(sizeof(RValue) * kPropertySlots, __FILE__, __LINE__, true));
        if (property->m_slotArray == nullptr) std::abort();  // the failure hook has reported it
        property->m_slotCapacity = kPropertySlots;
    }
    property->m_numSlots = kPropertySlots;
    property->m_className = kPropertyClassName;
    property->m_pPrototype = nullptr;
    property->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    // The object model's get-own, delete and define hooks join here once it provides them.
    void* routines[kPropertySlots] = {bound, reinterpret_cast<void*>(getter),
                                      reinterpret_cast<void*>(setter)};
    for (int32_t i = 0; i < kPropertySlots; ++i) {
        property->m_slotArray[i].ptr = routines[i];
        property->m_slotArray[i].flags = 0;
        property->m_slotArray[i].kind = VALUE_PTR;
    }
    return property;
}

void RValue_AssignProperty(RValue* value, ZVObjectBase* bound, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter) {
    // The old payload is released: a string or array it held would otherwise never be.
    FREE_RValue(value);
    value->flags = 0;
    value->kind = VALUE_STRUCT;
    value->pObj = CreateProperty(bound, getter, setter);
}

void GET_RValue_Property(RValue* result, RValue* source, ZVObjectBase* self, int32_t index) {
    if (!RValue_IsProperty(source)) {
        COPY_RValue(result, source);
        return;
    }
    ZVObjectBase* property = source->pObj;
    PFUNC_PROPERTY getter = PropertyRoutine(property, 1);
    if (getter == nullptr) {
        ZVErrorC(kUnableToGetPropertyError);
        return;
    }
    ZVObjectBase* target = PropertyTarget(property, self);
    if (target == nullptr) {
        ZVErrorC(kNullSelfPropertyError);
        return;
    }
    RValue argument = IndexArgument(index);
    RValue* arguments[1] = {&argument};
    getter(target, target, *result, 1, arguments);
    // Array, struct or accessor results are held by whatever is being written.
    if (((1u << (result->kind & 31)) & 0x844u) != 0) {
        if (result->Kind() == VALUE_ARRAY) {
            DeterminePotentialRoot(GetContextStackTop(), result->pRefArray);
        } else {
            DeterminePotentialRoot(GetContextStackTop(), result->pObj);
        }
    }
}

void SET_RValue_Property(RValue* target, RValue* value, ZVObjectBase* self, int32_t index) {
    if (!RValue_IsProperty(target)) {
        if (target == value) return;
        COPY_RValue(target, value);
        return;
    }
    ZVObjectBase* property = target->pObj;
    PFUNC_PROPERTY setter = PropertyRoutine(property, 2);
    if (setter == nullptr) {
        ZVErrorC(kUnableToSetPropertyError);
        return;
    }
    ZVObjectBase* object = PropertyTarget(property, self);
    if (object == nullptr) {
        ZVErrorC(kNullSelfPropertyError);
        return;
    }
    ZVRValue scratch(0);  // released when the setter has left something counted in it
    RValue argument = IndexArgument(index);
    RValue* arguments[2] = {value, &argument};
    setter(object, object, scratch, 1, arguments);
}

// ---------------------------------------------------------------------------------------------
// Element access

bool GET_RValue(RValue* result, RValue* source, ZVObjectBase* self, int32_t index, bool create,
                bool forWrite) {
    bool hasIndex = index != ARRAY_INDEX_NO_INDEX;
    if (source->Kind() != VALUE_ARRAY) {
        if (hasIndex && create) {
            FREE_RValue(source);
            DeterminePotentialRoot(ReadContainer(), NewArrayIn(source));
        } else {
            if (hasIndex && !RValue_IsProperty(source)) ZVErrorC(kNotAnArrayError);
            GET_RValue_Property(result, source, self, index);
            return true;
        }
    } else if (!hasIndex) {
        if (source->pRefArray != nullptr) Array_SetOwner(source->pRefArray);
        COPY_RValue(result, source);
        return true;
    }

    RefDynamicArrayOfRValue* array = source->pRefArray;
    if (array != nullptr) Array_SetOwner(array);
    if (index >= 0 && array != nullptr) {
        if (create && forWrite) {
            if (index >= array->length) GrowTo(array, index);
            if (g_ScriptArray.copyOnWriteEnabled && array->m_Owner != g_ScriptArray.currentArrayOwner) {
                array = CopyRefArrayAndUnref(array, g_ScriptArray.currentArrayOwner);
                source->pRefArray = array;
                DeterminePotentialRoot(ReadContainer(), array);
            }
        }
        if (index < array->length) {
            RValue* element = &array->m_Array[index];
            if (!create) {
                GET_RValue_Property(result, element, self, index);
                g_ArrayAccess.arraySetContainer = nullptr;
                return true;
            }
            if (element->Kind() != VALUE_ARRAY) {
                FREE_RValue(element);
                DeterminePotentialRoot(array, NewArrayIn(element), element);
            }
            FREE_RValue(result);
            result->ptr = element;
            result->flags = 0;
            result->kind = VALUE_PTR;
            g_ArrayAccess.arraySetContainer = array;
            return true;
        }
    }
    SetOutOfRange(index, array != nullptr ? array->length : 0);
    FREE_RValue(result);
    result->val = 0.0;
    result->flags = 0;
    result->kind = VALUE_NUMBER;
    return false;
}

void SET_RValue(RValue* target, RValue* value, ZVObjectBase* self, int32_t index) {
    bool hasIndex = index != ARRAY_INDEX_NO_INDEX;
    bool isArray = target->Kind() == VALUE_ARRAY;
    if ((!isArray && !hasIndex) || RValue_IsProperty(target)) {
        SET_RValue_Property(target, value, self, index);
        return;
    }
    if (isArray && !hasIndex) {
        if (value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr) Array_SetOwner(value->pRefArray);
        COPY_RValue(target, value);
        return;
    }
    if (isArray && target->pRefArray != nullptr) {
        Array_SetOwner(SeparateForWrite(target));
        SET_RValue_Array(target, value, self, index);
        return;
    }
    // Any other target becomes an array. A value that is the target itself is kept first.
    ZVRValue kept;
    if (value == target) {
        COPY_RValue(&kept, value);
        value = &kept;
    }
    FREE_RValue(target);
    RefDynamicArrayOfRValue* array = NewArrayIn(target);
    DeterminePotentialRoot(GetContextStackTopOrGlobal(), array);
    Array_SetOwner(array);
    SET_RValue_Array(target, value, self, index);
}

void SET_RValue_Array(RValue* target, RValue* value, ZVObjectBase* self, int32_t index) {
    MemLogContext memLog("Array Set Value");
    RefDynamicArrayOfRValue* array = target->pRefArray;
    if ((array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0) {
        ZVErrorC(kImmutableArrayError);
        return;
    }
    if (index >= array->length) {
        // The value may be an element of this array: keep it addressed across the growth.
        RValue* elements = array->m_Array;
        bool inside = elements != nullptr && value >= elements && value < elements + array->length;
        ptrdiff_t offset = inside ? value - elements : 0;
        if (!GrowTo(array, index)) {
            SetOutOfRange(index, array->length);
            return;
        }
        if (inside) value = array->m_Array + offset;
    }
    if (index < 0) {
        SetOutOfRange(index, array->length);
        return;
    }
    ZVContextScope holder(array);
    SET_RValue_Property(&array->m_Array[index], value, self, index);
}

RValue* ARRAY_RVAL_RValue(RValue* value, int32_t index) {
    if (value->Kind() == VALUE_UNSET) {
        ZVErrorC(kUnsetArrayArgumentError);
        return nullptr;
    }
    if (value->Kind() != VALUE_ARRAY || value->pRefArray == nullptr) return nullptr;
    RefDynamicArrayOfRValue* array = value->pRefArray;
    return index >= 0 && index < array->length ? &array->m_Array[index] : nullptr;
}

RValue* ARRAY_LVAL_RValue(RValue* value, int32_t index) {
    if (value->Kind() != VALUE_ARRAY || value->pRefArray == nullptr) {
        FREE_RValue(value);
        RefDynamicArrayOfRValue* array = NewArrayIn(value);
        array->m_Owner = g_ScriptArray.currentArrayOwner;
        DeterminePotentialRoot(GetContextStackTopOrGlobal(), array);
    } else {
        SeparateForWrite(value);
    }
    RefDynamicArrayOfRValue* array = value->pRefArray;
    if ((array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0) {
        ZVErrorC(kImmutableArrayError);
        return ScratchCell();
    }
    if (index < 0) {
        SetOutOfRange(index, array->length);
        return ScratchCell();
    }
    if (index >= array->length && !GrowTo(array, index)) {
        SetOutOfRange(index, array->length);
        return ScratchCell();
    }
    return &array->m_Array[index];
}
