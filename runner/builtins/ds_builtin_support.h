// Helpers shared by the data-structure builtin files.
#pragma once

#include <cstdint>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_registry.h"

namespace ds_builtins {

using ::SetBool;
using ::SetReal;

// The structure of the handle argument, or null after the missing-handle error.
template <typename T>
T* Check(const DsRegistry<T>& registry, const RValue* args, int index) {
    T* structure = registry.Get(ZVGetInt32(args, index));
    if (structure == nullptr) ZVError("%s", kDsMissingHandleError);
    return structure;
}

// Destroys the structure of a handle and empties its slot. With `quietWhenEmpty` an empty slot
// inside the used count does nothing; any other invalid handle raises the missing-handle error.
template <typename T>
void Destroy(DsRegistry<T>& registry, const RValue* args, bool quietWhenEmpty) {
    int32_t handle = ZVGetInt32(args, 0);
    T* structure = registry.Get(handle);
    if (structure == nullptr) {
        if (!(quietWhenEmpty && handle >= 0 && handle < registry.used)) ZVError("%s", kDsMissingHandleError);
        return;
    }
    delete structure;
    registry.Release(handle);
}

// Hands a structure's text form to the result as a string.
inline void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text != nullptr ? text : "");
    ZVFree(const_cast<char*>(text));
}

// Hands the text form of the structure of the handle (argument 0) to the result.
template <typename T>
void WriteText(RValue& result, const DsRegistry<T>& registry, const RValue* args) {
    if (T* structure = Check(registry, args, 0)) {
        const char* text = nullptr;
        structure->WriteToString(text);
        SetText(result, text);
    }
}

// Moves a value out of a slot the container no longer counts: the result takes it over and the
// slot keeps no reference.
inline void TakeOut(RValue& result, RValue* slot) {
    FREE_RValue(&result);
    if (slot == nullptr) {
        RValue_SetUndefined(&result);
        return;
    }
    result = *slot;
    result.kind &= ~DS_MARKS;
    slot->val64 = 0;
    slot->flags = 0;
    slot->kind = VALUE_NUMBER;
}

// A copy of a stored value for the script (marks off), or undefined for none.
inline void CopyOut(RValue& result, const RValue* stored) {
    if (stored == nullptr) {
        FREE_RValue(&result);
        RValue_SetUndefined(&result);
        return;
    }
    DS_CopyOut(&result, stored);
}

}  // namespace ds_builtins
