#include "runner/object/checked_variable_read.h"

#include "runner/core/array_access.h"
#include "runner/core/errors.h"
#include "runner/object/object_definition.h"
#include "runner/object/variable_get_value.h"

void ZVVQL_ErrCheck_Variable_GetValue(int32_t selector, int32_t id, int32_t arrayIndex, RValue* value) {
    if (Variable_GetValue(selector, id, arrayIndex, value, false, false)) return;
    if (g_fIndexOutOfRange) {
        ZVError(kVariableIndexOutOfRangeError, g_nIndexOutOfRange1, g_nMaxIndexRange1, selector, id, id,
                arrayIndex);
    } else if (g_fInstanceNotFound) {
        ZVError(kVariableInstanceNotFoundError, selector, Object_Name(selector));
    } else {
        // Self would be named by the running interpreter record's instance id; compiled code has
        // none, so the selector is reported as given.
        ZVError(kVariableGetError, selector, id, arrayIndex);
    }
}
