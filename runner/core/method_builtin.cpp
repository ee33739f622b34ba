#include "runner/core/method_builtin.h"

#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/js_function.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/core/write_barrier.h"

namespace {

void SetStruct(RValue& result, ZVObjectBase* object) {
    FREE_RValue(&result);
    result.pObj = object;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}

}  // namespace

void F_Method(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc < 2) return;
    ZVObjectBase* target = nullptr;
    uint32_t targetKind = args[0].Kind();
    if (targetKind == VALUE_STRUCT) {
        target = args[0].pObj;
    } else if (targetKind != VALUE_UNDEFINED) {
        ZVError("Unable to find instance for id %d", INT32_RValue(&args[0]));
        return;
    }

    const RValue& function = args[1];
    if (function.Kind() == VALUE_STRUCT && function.pObj != nullptr &&
        function.pObj->m_kind == OBJECT_KIND_SCRIPTREF) {
        const CScriptRef* source = static_cast<const CScriptRef*>(function.pObj);
        RValue made;
        made.flags = 0;
        ZVSetScriptRef(&made, source->m_callCompiled, target);
        CScriptRef* ref = static_cast<CScriptRef*>(made.pObj);
        ref->m_callScript = source->m_callScript;
        ref->m_callBuiltin = source->m_callBuiltin;
        if (ref->m_pStatic == nullptr) ref->m_pStatic = source->m_pStatic;
        if (ref->m_functionName == nullptr) ref->m_functionName = source->m_functionName;
        SetStruct(result, ref);
        return;
    }

    int32_t id = INT32_RValue(&function);
    if (id >= 0 && id < the_numb) {
        ZVObjectBase* made =
            JS_SetupFunction(the_functions[id].f_routine, the_functions[id].f_argnumb, false);
        static_cast<CScriptRef*>(made)->m_functionName = the_functions[id].f_name;
        SetStruct(result, made);
        return;
    }
    if (id >= SCRIPT_ID_BASE) {
        CScript* script = Script_Data(id - SCRIPT_ID_BASE);
        if (script == nullptr || script->s_pFunc == nullptr) return;
        RValue made;
        made.flags = 0;
        ZVSetScriptRef(&made, script->s_pFunc->pScriptFunc, target);
        SetStruct(result, made.pObj);
    }
}
