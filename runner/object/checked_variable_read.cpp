#include "runner/object/checked_variable_read.h"

#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/object/object_definition.h"
#include "runner/object/variable_get_value.h"

void ZVVQL_ErrCheck_Variable_GetValue(int32_t selector, int32_t id, int32_t arrayIndex, RValue* value) {
    // The read fills a fresh cell: the destination's old value is released only afterwards, as
    // the variable read may be the one the destination held.
    RValue read;
    RValue_SetUndefined(&read);
    bool found = Variable_GetValue(selector, id, arrayIndex, &read, false, false);
    FREE_RValue(value);
    *value = read;
    if (found) return;
    if (g_ArrayAccess.indexOutOfRange) {
        ZVError(kVariableIndexOutOfRangeError, g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1,
                selector, id, id, arrayIndex);
    } else if (g_VariableGetValue.instanceNotFound) {
        ZVError(kVariableInstanceNotFoundError, selector, Object_Name(selector));
    } else {
        // Self would be named by the running interpreter record's instance id; compiled code has
        // none, so the selector is reported as given.
        ZVError(kVariableGetError, selector, id, arrayIndex);
    }
}

void ZVVQL_ErrCheck_Variable_GetValue(const RValue& target, int32_t id, int32_t arrayIndex, RValue* value) {
    switch (target.Kind()) {
        case VALUE_STRUCT: {
            RValue read;
            RValue_SetUndefined(&read);
            Variable_GetValue_Direct(target.pObj, id, arrayIndex, &read);
            FREE_RValue(value);
            *value = read;
            return;
        }
        case VALUE_NUMBER:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            ZVVQL_ErrCheck_Variable_GetValue(INT32_RValue(&target), id, arrayIndex, value);
            return;
        default:
            return;
    }
}
