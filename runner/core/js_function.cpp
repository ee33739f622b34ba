#include "runner/core/js_function.h"

#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref.h"

ZVObjectBase* JS_SetupFunction(TRoutine builtin, int parameterCount, bool constructor) {
    RValue value;
    value.flags = 0;
    ZVSetScriptRef(&value);
    CScriptRef* function = static_cast<CScriptRef*>(value.pObj);
    function->m_pPrototype = GetMethodPrototype();
    function->m_className = kFunctionClassName;
    function->m_flags |= 1;  // extensible
    if (constructor) function->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
    function->m_callBuiltin = builtin;
    function->Add("length", static_cast<double>(parameterCount), 0);
    return function;
}
