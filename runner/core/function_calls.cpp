#include "runner/core/function_calls.h"

#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/extension_functions.h"
#include "runner/core/method_builtin.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"

FunctionCallsState g_FunctionCalls;

namespace {

// Argument cells of a call, on the stack for the usual counts.
constexpr int kInlineArguments = 16;

class ArgumentCells {
public:
    explicit ArgumentCells(int argc)
        : m_cells(argc <= kInlineArguments
                      ? m_inline
                      : static_cast<RValue*>(ZVAlloc(sizeof(RValue) * static_cast<size_t>(argc)))) {}
    ~ArgumentCells() {
        if (m_cells != m_inline) ZVFree(m_cells);
    }
    ArgumentCells(const ArgumentCells&) = delete;
    ArgumentCells& operator=(const ArgumentCells&) = delete;
    RValue* Cells() { return m_cells; }

private:
    RValue m_inline[kInlineArguments];
    RValue* m_cells;
};

// Copies made with the value copy rule, released (and set undefined) when the call is over.
class ArgumentCopies : public ArgumentCells {
public:
    ArgumentCopies(int argc, ZVRValue** args) : ArgumentCells(argc), m_count(argc) {
        RValue* cells = Cells();
        for (int i = 0; i < argc; ++i) {
            cells[i].kind = args[i]->kind;
            cells[i].flags = args[i]->flags;
            cells[i].val64 = args[i]->val64;
            if (KIND_IsCounted(cells[i].kind)) COPY_RValue_do__Post(&cells[i], args[i]);
        }
    }
    ~ArgumentCopies() {
        RValue* cells = Cells();
        for (int i = 0; i < m_count; ++i) {
            FREE_RValue(&cells[i]);
            RValue_SetUndefined(&cells[i]);
        }
    }

private:
    int m_count;
};

// Keeps the record of the builtin being called in g_pFunction, restoring the caller's after
// the call, also when a script exception passes.
class CurrentBuiltin {
public:
    explicit CurrentBuiltin(RFunction* record) : m_saved(g_BuiltinRegistry.function) {
        g_BuiltinRegistry.function = record;
    }
    ~CurrentBuiltin() { g_BuiltinRegistry.function = m_saved; }
    CurrentBuiltin(const CurrentBuiltin&) = delete;
    CurrentBuiltin& operator=(const CurrentBuiltin&) = delete;

private:
    RFunction* m_saved;
};

void ReleaseToUndefined(RValue* value) {
    FREE_RValue(value);
    RValue_SetUndefined(value);
}

// What the caller's result held, released only once the call is over: the result may be one of
// the arguments (s = f(s)), or hold the array an argument is an element of (a = f(a[0])), and
// the callee reads its arguments after the result has been reset. Released also when a script
// exception passes.
class HeldResult {
public:
    explicit HeldResult(RValue& result) : m_held(result) {}
    ~HeldResult() { FREE_RValue(&m_held); }
    HeldResult(const HeldResult&) = delete;
    HeldResult& operator=(const HeldResult&) = delete;

private:
    RValue m_held;  // a bitwise copy: the reference the result held passes to it
};

// Runs a call into a fresh cell and moves its value into result afterwards, releasing what
// result held then. The callee never sees result, so an argument that is result (or lives in
// what result holds) keeps its value for the whole call.
template <typename Call>
ZVRValue& CallIntoFresh(ZVRValue& result, const RValue& start, Call call) {
    RValue fresh = start;
    struct FreshGuard {  // a script exception leaves result as it was and releases the partial
        RValue* cell;
        ~FreshGuard() {
            if (cell != nullptr) FREE_RValue(cell);
        }
    } guard{&fresh};
    call(static_cast<ZVRValue&>(fresh));
    guard.cell = nullptr;
    HeldResult held(result);
    static_cast<RValue&>(result) = fresh;
    return result;
}

RValue UndefinedValue() {
    RValue value;
    RValue_SetUndefined(&value);
    return value;
}

RValue NumberZero() {
    RValue value;
    value.val = 0.0;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}

bool IsNumberLike(uint32_t kind) {
    kind &= KIND_MASK;
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

bool NamesBuiltinOrScript(int32_t id) {
    return (id >= 0 && id < g_BuiltinRegistry.the_numb) ||
           (id >= SCRIPT_ID_BASE && Script_Data(id - SCRIPT_ID_BASE) != nullptr);
}

void BuildScriptCache() {
    g_FunctionCalls.ppScriptArray =
        static_cast<CScript**>(ZVAlloc(sizeof(CScript*) * static_cast<size_t>(g_Scripts.Script_Main_number)));
    memset(static_cast<void*>(g_FunctionCalls.ppScriptArray), 0,
           sizeof(CScript*) * static_cast<size_t>(g_Scripts.Script_Main_number));
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        CScript* script = g_Scripts.Script_Main_items[i];
        if (script == nullptr) continue;
        int32_t index = script->Index();
        if (index < g_Scripts.Script_Main_number) g_FunctionCalls.ppScriptArray[index] = script;
    }
}

// The ids of the callable scheme that are not builtin indices: scripts and extension
// functions go their own way; anything else names no function.
ZVRValue& CallNotABuiltin(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc, int index,
                          ZVRValue** args, const char* recordName) {
    if (index >= EXTENSION_ID_BASE) {
        if (Extension_Function_GetKind(index - EXTENSION_ID_BASE) == EXTENSION_CALL_DLL)
            return ZVVQL_CallExtensionFunction(self, other, result, argc, index, args);
    } else if (index >= SCRIPT_ID_BASE) {
        if (Script_Data(index - SCRIPT_ID_BASE) != nullptr)
            return ZVVQL_CallScriptFunction(self, other, result, argc, index, args);
    }
    ReleaseToUndefined(&result);
    if (recordName != nullptr)
        ZVError(kUnboundBuiltinError, recordName, index);
    else
        ZVError(kUnknownBuiltinIndexError, index);
    return result;
}

}  // namespace

ZVRValue& ZVVQL_CallLegacyFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   int index, ZVRValue** args, const char* recordName) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(g_BuiltinRegistry.the_numb)) [[unlikely]]
        return CallNotABuiltin(self, other, result, argc, index, args, recordName);
    RFunction* record = &g_BuiltinRegistry.the_functions[index];
    if (argc < 0) argc = 0;
    ArgumentCells cells(argc);
    RValue* copies = cells.Cells();
    for (int i = 0; i < argc; ++i) copies[i] = *args[i];  // bitwise: no references taken
    HeldResult held(result);  // keeps the arguments' payloads alive when they are result's
    RValue_SetUndefined(&result);
    CurrentBuiltin current(record);
    ProfileScope profiled(TYPE_FUNCTION, index);
    record->f_routine(result, self, other, argc, copies);
    return result;
}

ZVRValue& ZVVQL_CallMethod(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                           const ZVRValue& method, ZVRValue** args) {
    ZVRValue made;  // the method value made from a function id
    const RValue* value = &method;
    if (IsNumberLike(method.kind)) {
        int32_t id = INT32_RValue(&method);
        if (!NamesBuiltinOrScript(id)) {
            ZVError(kInvalidFunctionIndexError, id);
            return result;
        }
        RValue function;
        function.val = id;
        function.flags = 0;
        function.kind = VALUE_NUMBER;
        Method_Make(made, nullptr, function);
        value = &made;
    }
    if (value->Kind() != VALUE_STRUCT || value->pObj == nullptr ||
        value->pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
        ZVErrorC(kNotAMethodError);
        return result;
    }
    CScriptRef* ref = static_cast<CScriptRef*>(value->pObj);
    if (ref->m_callCompiled != nullptr) {
        if (ref->m_boundThis.Kind() == VALUE_STRUCT) self = ref->m_boundThis.pObj;
        return CallIntoFresh(result, UndefinedValue(),
                             [&](ZVRValue& fresh) { ref->m_callCompiled(self, other, fresh, argc, args); });
    }
    if (argc < 0) argc = 0;
    ArgumentCopies copies(argc, args);
    return CallIntoFresh(result, UndefinedValue(), [&](ZVRValue& fresh) {
        Call_ScriptRef(self, other, &fresh, ref, argc, copies.Cells());
    });
}

ZVRValue& ZVVQL_CallScriptFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                   int scriptId, ZVRValue** args) {
    if (g_Scripts.Script_Main_number <= 0) return result;
    if (g_FunctionCalls.ppScriptArray == nullptr) BuildScriptCache();
    int32_t index = scriptId >= SCRIPT_ID_BASE ? scriptId - SCRIPT_ID_BASE : scriptId;
    if (index < 0 || index >= g_Scripts.Script_Main_number) return result;
    CScript* script = g_FunctionCalls.ppScriptArray[index];
    if (script == nullptr) return result;
    if (script->Index() >= g_Scripts.Script_Main_number || script->s_pFunc == nullptr ||
        script->s_pFunc->pScriptFunc == nullptr) {
        ReleaseToUndefined(&result);
        static_cast<RValue&>(result) = NumberZero();
        return result;
    }
    PFUNC_ZVC_SCRIPT function = script->s_pFunc->pScriptFunc;
    ProfileScope profiled(TYPE_SCRIPT, script->CodeIndex());
    return CallIntoFresh(result, NumberZero(),
                         [&](ZVRValue& fresh) { function(self, other, fresh, argc, args); });
}

ZVRValue& ZVVQL_CallExtensionFunction(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                                      int id, ZVRValue** args) {
    if (argc < 0) argc = 0;
    ArgumentCopies copies(argc, args);
    Extension_Call_DLL_Function(self, other, id - EXTENSION_ID_BASE, argc, copies.Cells(), &result);
    return result;
}

bool RValue_IsCallable(const RValue* value) {
    if (value == nullptr) return false;
    uint32_t kind = value->Kind();
    if (kind == VALUE_STRUCT) return value->pObj != nullptr && value->pObj->m_kind == OBJECT_KIND_SCRIPTREF;
    if (!IsNumberLike(kind)) return false;
    return NamesBuiltinOrScript(INT32_RValue(value));
}

void ZVSetInstance(RValue* value) {
    value->kind = VALUE_STRUCT;
    value->pObj = ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
}

void ZVSetScriptRef(RValue* value) {
    value->kind = VALUE_STRUCT;
    value->pObj = new CScriptRef(g_ObjectBase.instanceVariables, VALUE_UNSET);
}

void ZVSetScriptRef(RValue* value, PFUNC_ZVC_SCRIPT function, ZVObjectBase* bound) {
    ZVSetScriptRef(value);
    CScriptRef* ref = static_cast<CScriptRef*>(value->pObj);
    if (bound != nullptr) {
        NoteHeldAsValue(bound);
        ref->m_boundThis.pObj = bound;
        ref->m_boundThis.flags = 0;
        ref->m_boundThis.kind = VALUE_STRUCT;
        DeterminePotentialRoot(ref, bound);
    }
    ref->m_callCompiled = function;
    for (int32_t i = 0; i < Script_Number(); ++i) {
        CScript* script = Script_Data(i);
        if (script == nullptr || script->s_pFunc == nullptr || script->s_pFunc->pScriptFunc != function)
            continue;
        if (script->s_index & SCRIPT_INDEX_FLAG) ref->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
        if (script->s_pStaticObject == nullptr) script->s_pStaticObject = Code_CreateStatic(script->s_name);
        ref->m_pStatic = script->s_pStaticObject;
        // Named after its script so that its text form says which function it runs.
        if (ref->m_functionName == nullptr) ref->m_functionName = script->s_name;
        break;
    }
}

void F_VQL_Method_toString(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    const char* name = nullptr;
    if (self != nullptr && self->m_kind == OBJECT_KIND_SCRIPTREF)
        name = static_cast<CScriptRef*>(self)->m_functionName;
    if (name != nullptr && name[0] != '\0')
        ZVCreateJoinedString(&result, "function ", name);
    else
        ZVCreateString(&result, "function");
}

void ZVVQL_ResetScriptCache() {
    ZVFree(g_FunctionCalls.ppScriptArray);
    g_FunctionCalls.ppScriptArray = nullptr;
}
