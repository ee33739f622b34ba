/*
 * Checks that the value is a struct holding a callable object, then hands over to Call_ScriptRef
 * and returns its status unchanged.
 */
#include "runner/core/method_call.h"

#include "runner/core/js_conversions.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref_call.h"

int Call_RValue(ZVObjectBase* self, RValue* result, const RValue* method, int argc, RValue* args) {
    if (method->Kind() != VALUE_STRUCT || !JS_IsCallable_Object(method->pObj)) return JS_STATUS_FAILED;
    return Call_ScriptRef(self, self, result, method->pObj, argc, args);
}
