/*
 * Releases and copies value cells according to their kind. A full copy releases the destination,
 * writes kind and flags, then lets the payload step add the reference and pass arrays and structs
 * to the write barrier. Strings and arrays carry counts, structs are left to the collector, and
 * other payloads are copied as plain bits.
 */
#include "runner/core/rvalue.h"

#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/write_barrier.h"

void FREE_RValue__Pre(RValue* value) {
    switch (value->Kind()) {
        case VALUE_STRING:
            if (value->pRefString != nullptr) {
                value->pRefString->dec();
                value->pRefString = nullptr;
            }
            break;
        case VALUE_ARRAY:
            // Arrays are freed by the collector; the count only serves copy-on-write.
            if (RefDynamicArrayOfRValue* array = value->pRefArray) {
                // The pointer stays in the cell, unlike a string's, so the caller must overwrite
                // or drop the cell afterwards.
                --array->m_refCount;
                Array_SetOwner(array);
            }
            break;
        case VALUE_PTR:
            if ((value->flags & RVFLAG_OWNED) != 0 && value->ptr != nullptr) {
                delete static_cast<RValueOwnedObject*>(value->ptr);
                value->ptr = nullptr;
            }
            break;
        default:  // structs belong to the collector
            break;
    }
}

void COPY_RValue_do__Post(RValue* dest, const RValue* src) {
    switch (src->Kind()) {
        case VALUE_STRING:
            dest->pRefString = src->pRefString;
            if (dest->pRefString != nullptr) dest->pRefString->inc();
            break;
        case VALUE_ARRAY:
            dest->pRefArray = src->pRefArray;
            if (RefDynamicArrayOfRValue* array = dest->pRefArray) {
                ++array->m_refCount;
                Array_SetOwner(array);
                // The barrier is told both the object and the cell that now holds it, so it has to
                // run after the pointer is stored.
                DeterminePotentialRoot(GetContextStackTop(), array, dest);
            }
            break;
        case VALUE_STRUCT:
            dest->pObj = src->pObj;
            if (dest->pObj != nullptr) DeterminePotentialRoot(GetContextStackTop(), dest->pObj, dest);
            break;
        default:
            // Copies all eight bytes, whichever union member is in use.
            dest->val64 = src->val64;
            break;
    }
}

void RValue_ReleasePayload(RValue value) {
    FREE_RValue__Pre(&value);
}

int64_t RValue_CopyPayload(RValue value) {
    RValue copy = value;
    COPY_RValue_do__Post(&copy, &value);
    return copy.val64;
}

void COPY_RValue(RValue* dest, const RValue* src) {
    if (dest == src) return;
    // Both kinds must be uncounted for the plain copy: a number written over a string still has to
    // release that string.
    if (!KIND_IsCounted(dest->kind) && !KIND_IsCounted(src->kind)) {
        *dest = *src;
        return;
    }
    // The source may live inside what the destination holds: keep a snapshot, and keep an
    // array source referenced while the destination is released.
    RValue snapshot = *src;
    bool isArray = snapshot.Kind() == VALUE_ARRAY && snapshot.pRefArray != nullptr;
    // With both cells holding one array of count 2, the count goes to 3 here, 2 after the release,
    // 1 after the decrement below, and back to 2 in the payload copy.
    if (isArray) ++snapshot.pRefArray->m_refCount;
    FREE_RValue(dest);
    if (isArray) --snapshot.pRefArray->m_refCount;
    dest->kind = snapshot.kind;
    dest->flags = snapshot.flags;
    COPY_RValue_do__Post(dest, &snapshot);
}
