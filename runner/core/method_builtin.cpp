/*
 * Turns a script or builtin reference into a method value. Method_Make resolves its argument
 * through an existing method value or through a number; a builtin index is wrapped and returned at
 * once, while a script goes on to MakeScriptMethod, which builds the object, attaches the static
 * struct, binds the target and records what to run. Paths that find no script return before result
 * is touched.
 */
#include "runner/core/method_builtin.h"

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/function_calls.h"
#include "runner/core/js_function.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/write_barrier.h"

namespace {

constexpr int32_t kIndexFlagBit = 1 << 24;
constexpr int32_t kIndexMask = 0x00FFFFFF;

// The script a method value runs: its own, else the one whose compiled entry it calls.
CScript* ScriptOfMethod(const CScriptRef* method) {
    if (method->m_callScript != nullptr) return method->m_callScript;
    if (method->m_callCompiled != nullptr) return Script_FindCallZVC(method->m_callCompiled);
    return nullptr;
}

// The script's static struct, shared with its code object; made, named after the script, when
// neither has one.
ZVObjectBase* StaticOfScript(CScript* script) {
    CCode* code = script->s_code;
    if (script->s_pStaticObject != nullptr) {
        // The script's struct wins: when both sides hold one, the code object's pointer is
        // overwritten, so statics stay one object.
        if (code != nullptr) code->i_pStatic = script->s_pStaticObject;
    } else if (code != nullptr && code->i_pStatic != nullptr) {
        script->s_pStaticObject = code->i_pStatic;
    } else {
        script->s_pStaticObject = Code_CreateStatic(script->s_name);
        if (code != nullptr) code->i_pStatic = script->s_pStaticObject;
    }
    return script->s_pStaticObject;
}

void MakeScriptMethod(RValue& result, ZVObjectBase* target, CScript* script) {
    ZVObjectBase* staticObject = StaticOfScript(script);
    RValue made;
    made.flags = 0;
    ZVSetScriptRef(&made);
    CScriptRef* method = static_cast<CScriptRef*>(made.pObj);
    method->m_className = kMethodClassName;
    DeterminePotentialRoot(method, method->m_pPrototype);
    method->m_functionName = script->s_name;
    method->m_pStatic = staticObject;
    if (script->s_index & SCRIPT_INDEX_FLAG) method->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
    if (target != nullptr) {
        NoteHeldAsValue(target);
        method->m_boundThis.pObj = target;
        method->m_boundThis.flags = 0;
        method->m_boundThis.kind = VALUE_STRUCT;
        DeterminePotentialRoot(method, target);
    }
    // A code object takes precedence over a compiled entry. ScriptOfMethod reads the two fields in
    // the same order, so a method made here can be resolved back to its script.
    if (script->s_code != nullptr) {
        method->m_callScript = script;
    } else if (script->s_pFunc != nullptr) {
        method->m_callCompiled = script->s_pFunc->pScriptFunc;
    }
    SetStruct(result, method);
}

}  // namespace

void Method_Make(RValue& result, ZVObjectBase* target, const RValue& function) {
    CScript* script = nullptr;
    if (function.Kind() == VALUE_STRUCT) {
        ZVObjectBase* object = function.pObj;
        if (object == nullptr || object->m_kind != OBJECT_KIND_SCRIPTREF) return;
        script = ScriptOfMethod(static_cast<const CScriptRef*>(object));
    } else {
        int32_t index = INT32_RValue(&function);
        // The builtin test works on the masked index and comes before the bit 24 test, so 16777221
        // (bit 24 plus 5) still picks builtin 5 when the table is that long.
        if (index != -1 && (index & kIndexMask) < g_BuiltinRegistry.the_numb) {
            const RFunction& record = g_BuiltinRegistry.the_functions[index & kIndexMask];
            ZVObjectBase* made = JS_SetupFunction(record.f_routine, record.f_argnumb, false);
            static_cast<CScriptRef*>(made)->m_functionName = record.f_name;
            SetStruct(result, made);
            return;
        }
        // Reached with a masked index past the builtin table, or with -1, which has bit 24 set and
        // so ends here too.
        if (index & kIndexFlagBit) return;
        script =
            index >= SCRIPT_ID_BASE ? Script_Data(index - SCRIPT_ID_BASE) : Script_FindCompileIndex(index);
    }
    if (script == nullptr) return;
    MakeScriptMethod(result, target, script);
}
