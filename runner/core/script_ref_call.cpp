/*
 * Runs method values and the getters and setters of accessor properties. A call picks its target
 * from the method's fields, which may be a game script, a native builtin or a compiled function,
 * and adapts the arguments to the form that target expects. Game scripts may get extra undefined
 * arguments up to the method's "length". Targets run inside a context scope for self, and the
 * status of a plain call comes from the shared unwind flag, read after the target returns.
 * Accessors follow a similar path but return no status.
 */
#include "runner/core/script_ref_call.h"

#include <optional>

#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_object.h"
#include "runner/core/local_args.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vars_table.h"
#include "runner/core/vm_exec.h"
#include "runner/core/zv_rvalue.h"

ScriptRefCallState g_ScriptRefCall;

namespace {

// Up to this many pointers fit in the object itself; a call with 17 arguments allocates its table.
constexpr int kInlineArguments = 16;
constexpr const char kCallCppBuiltin[] = "[[Call_Cpp_Builtin]]";

struct ScriptRefCallFileState {
    // The slot id of "length", found once.
    int32_t lengthSlot = -1;
};
ScriptRefCallFileState g_scriptRefCallFile;

int32_t LengthSlot() {
    // A negative id means not looked up yet. JS_ForgetLengthSlot restores that state, and the next
    // use looks the name up again.
    if (g_scriptRefCallFile.lengthSlot < 0)
        g_scriptRefCallFile.lengthSlot = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "length");
    return g_scriptRefCallFile.lengthSlot;
}

// Pointers to argument cells, on the stack for the usual counts.
class ArgumentPointers {
public:
    // The pointers refer to the caller's cells, not to copies, so the cells must outlive this
    // object. With argc 0 the loop does not run and args may be null.
    ArgumentPointers(int argc, RValue* args)
        : m_pointers(argc <= kInlineArguments
                         ? m_inline
                         : static_cast<ZVRValue**>(ZVAlloc(sizeof(ZVRValue*) * static_cast<size_t>(argc)))) {
        for (int i = 0; i < argc; ++i) m_pointers[i] = static_cast<ZVRValue*>(&args[i]);
    }
    ~ArgumentPointers() {
        if (m_pointers != m_inline) ZVFree(m_pointers);
    }
    // A copy would point into the other object's inline table, or free the same heap table twice.
    ArgumentPointers(const ArgumentPointers&) = delete;
    ArgumentPointers& operator=(const ArgumentPointers&) = delete;
    ZVRValue** Get() { return m_pointers; }

private:
    ZVRValue* m_inline[kInlineArguments];
    ZVRValue** m_pointers;
};

// The arguments padded with undefined to the parameter count (bitwise copies of the given ones).
class PaddedArguments {
public:
    // With one argument and a count of 3, the cells are the argument followed by two undefined
    // values. With four arguments and a count of 2, nothing is allocated and the caller's cells
    // are used directly.
    PaddedArguments(int argc, RValue* args, int count)
        : m_cells(count > argc ? static_cast<RValue*>(ZVAlloc(sizeof(RValue) * static_cast<size_t>(count)))
                               : args) {
        if (m_cells == args) return;
        for (int i = 0; i < count; ++i) {
            if (i < argc) {
                m_cells[i] = args[i];
            } else {
                RValue_SetUndefined(&m_cells[i]);
            }
        }
        m_padded = true;
    }
    ~PaddedArguments() {
        // Frees the memory without releasing the cells: the copies took no references, and the
        // originals still belong to the caller.
        if (m_padded) ZVFree(m_cells);
    }
    PaddedArguments(const PaddedArguments&) = delete;
    PaddedArguments& operator=(const PaddedArguments&) = delete;
    RValue* Cells() { return m_cells; }

private:
    RValue* m_cells;
    bool m_padded = false;
};

// The compiled function of a script, or null.
PFUNC_ZVC_SCRIPT ScriptFunction(const CScript* script) {
    return script != nullptr && script->s_pFunc != nullptr ? script->s_pFunc->pScriptFunc : nullptr;
}

// The bytecode entry of a script, or null (a compiled script, or no interpreter).
CCode* BytecodeOf(const CScript* script) {
    // A script counts as bytecode only when it has both a code entry and VM data for it; the
    // installed exec hook is checked last.
    if (script == nullptr || script->s_code == nullptr || script->s_code->i_pVM == nullptr) return nullptr;
    return g_VMHooks.exec != nullptr ? script->s_code : nullptr;
}

// Runs a bytecode script with its own locals, linked to the method's captured scope; the locals
// are freed afterwards unless the code keeps them.
void RunBytecode(CCode* code, CScriptRef* method, ZVObjectBase* self, ZVObjectBase* other, RValue* result,
                 int argc, RValue* args) {
    // Without a struct in m_scope the locals get no outer scope.
    ZVObjectBase* scope = method->m_scope.Kind() == VALUE_STRUCT ? method->m_scope.pObj : nullptr;
    ZVObjectBase* locals = ZVAllocLocals(code->i_locals, scope);
    ZVContextScope context(self);
    ProfileScope profiled(TYPE_SCRIPT, code->i_CodeIndex);
    // Declared after the two scopes, so it is destroyed before them: the locals are freed while
    // self's context is still in place. Either flag in the code entry leaves the locals alive.
    struct Release {
        ZVObjectBase* locals;
        bool keep;
        ~Release() {
            if (!keep) ZVFreeLocals(locals);
        }
    } release{locals, (code->i_flags & (CODE_FLAG_KEEPS_LOCALS | CODE_FLAG_ARGUMENTS_OBJECT)) != 0};
    g_VMHooks.exec(code, self, other, result, locals, argc, args);
}

// The method's own "length" as a parameter count (0 when absent or not a number).
int ParameterCount(CScriptRef* method) {
    if (method->m_pNamedVars == nullptr) return 0;
    // Looks in the method's own named variables, not in its prototype.
    ZVObjectBase::NamedVarMap::Element* element = method->m_pNamedVars->FindElement(LengthSlot());
    if (element == nullptr) return 0;
    const RValue* length = element->v;
    switch (length->Kind()) {
        case VALUE_NUMBER:
            // The range is tested before the cast, so it cannot overflow. A length of 3.7 gives 3,
            // while 65536, a negative number or NaN gives 0, which means no padding.
            return length->val > 0 && length->val < 65536 ? static_cast<int>(length->val) : 0;
        case VALUE_INT32:
            return length->val32 > 0 && length->val32 < 65536 ? length->val32 : 0;
        case VALUE_INT64:
            return length->val64 > 0 && length->val64 < 65536 ? static_cast<int>(length->val64) : 0;
        default:
            return 0;
    }
}

int Status() {
    // The flag tells a script that threw from one that finished; it has to be read after the call.
    return g_ScriptRefCall.doExceptionUnwind ? JS_STATUS_THROWING : JS_STATUS_DONE;
}

// The function object an accessor slot holds, or null (the slot is neither unset nor a function).
CScriptRef* AccessorFunction(const RValue& slot) {
    // Both kinds are accepted for the slot, but the object's own kind must confirm that it is a
    // method value before the cast below.
    uint32_t kind = slot.Kind();
    if ((kind != VALUE_ACCESSOR && kind != VALUE_STRUCT) || slot.pObj == nullptr ||
        slot.pObj->m_kind != OBJECT_KIND_SCRIPTREF)
        return nullptr;
    return static_cast<CScriptRef*>(slot.pObj);
}

// Runs an accessor's function on the object: its code, else its native builtin, else the C
// function its "[[Call_Cpp_Builtin]]" names. `value` is the getter's out value (no argument)
// or the setter's new value (one argument).
void RunAccessor(ZVObjectBase* object, CScriptRef* function, RValue* value, bool setter) {
    // Bytecode is tried first here, whereas Call_ScriptRef prefers a script's compiled function.
    // RunBytecode opens its own context and profile scopes, so this branch comes before the ones
    // below.
    if (CCode* code = BytecodeOf(function->m_callScript)) {
        int argc = setter ? 1 : 0;
        if (setter) {
            // What a setter returns has no receiver, so it goes into a temporary that is released
            // afterwards.
            RValue discarded;
            RValue_SetUndefined(&discarded);
            RunBytecode(code, function, object, object, &discarded, argc, value);
            FREE_RValue(&discarded);
        } else {
            RunBytecode(code, function, object, object, value, 0, nullptr);
        }
        return;
    }
    ZVContextScope scope(object);
    // Optional because only a function with a script has a code index to profile; when started,
    // the scope lasts to the end of this function.
    std::optional<ProfileScope> profiled;
    if (function->m_callScript != nullptr) profiled.emplace(TYPE_SCRIPT, function->m_callScript->CodeIndex());
    int argc = setter ? 1 : 0;
    RValue* args = setter ? value : nullptr;
    // The method's own compiled function wins over the one reached through its script.
    PFUNC_ZVC_SCRIPT compiled = function->m_callCompiled != nullptr ? function->m_callCompiled
                                                                    : ScriptFunction(function->m_callScript);
    if (compiled != nullptr) {
        ZVRValue result;
        ArgumentPointers pointers(argc, args);
        compiled(object, object, result, argc, pointers.Get());
        // The result is built apart from the out cell, then copied with COPY_RValue, which
        // releases what the cell held. A setter's result is not copied, so its new value stays as
        // passed.
        if (!setter) COPY_RValue(value, &result);
        return;
    }
    if (function->m_callBuiltin != nullptr) {
        if (setter) {
            RValue discarded;
            RValue_SetUndefined(&discarded);
            function->m_callBuiltin(discarded, object, object, argc, args);
            FREE_RValue(&discarded);
        } else {
            function->m_callBuiltin(*value, object, object, 0, nullptr);
        }
        return;
    }
    if (function->m_pNamedVars == nullptr) return;
    // Last resort: the function pointer is kept as a pointer value in a named variable, and a
    // missing, null or differently typed one means nothing is run.
    RValue* cell = function->FindValue(kCallCppBuiltin);
    if (cell != nullptr && cell->Kind() == VALUE_PTR && cell->ptr != nullptr)
        reinterpret_cast<PFUNC_CALL_CPP_BUILTIN>(cell->ptr)(object, nullptr, value);
}

}  // namespace

void JS_ForgetLengthSlot() {
    g_scriptRefCallFile.lengthSlot = -1;
}

// JS_STATUS_FAILED means that no target was run and the result was not touched. Otherwise the
// status says whether the call ended normally or is unwinding an exception.
int Call_ScriptRef(ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* method, int argc,
                   RValue* args) {
    if (method == nullptr || method->m_kind != OBJECT_KIND_SCRIPTREF) return JS_STATUS_FAILED;
    CScriptRef* ref = static_cast<CScriptRef*>(method);
    // A bound struct replaces the caller's self for every kind of target; other is passed on
    // unchanged.
    if (ref->m_boundThis.Kind() == VALUE_STRUCT && ref->m_boundThis.pObj != nullptr)
        self = ref->m_boundThis.pObj;
    if (argc < 0) argc = 0;

    // A method with a script never falls through to the other targets: if the script has neither
    // form of code, the call fails here.
    if (ref->m_callScript != nullptr) {
        // The script's code is a compiled function here: it gets the declared parameters.
        PFUNC_ZVC_SCRIPT function = ScriptFunction(ref->m_callScript);
        CCode* bytecode = function == nullptr ? BytecodeOf(ref->m_callScript) : nullptr;
        if (function == nullptr && bytecode == nullptr) return JS_STATUS_FAILED;
        int count = ParameterCount(ref);
        PaddedArguments padded(argc, args, count);
        // The larger of the two counts, so extra arguments are kept: 1 given and 3 declared makes
        // 3, 4 given and 2 declared makes 4.
        int n = count > argc ? count : argc;
        if (bytecode != nullptr) {
            RunBytecode(bytecode, ref, self, other, result, n, padded.Cells());
            return Status();
        }
        // Points into the padded cells, so it must be declared after them and is destroyed first.
        ArgumentPointers pointers(n, padded.Cells());
        ZVContextScope context(self);  // self holds what the call stores
        ProfileScope profiled(TYPE_SCRIPT, ref->m_callScript->CodeIndex());
        function(self, other, static_cast<ZVRValue&>(*result), n, pointers.Get());
        return Status();
    }
    if (ref->m_callBuiltin != nullptr) {
        ZVContextScope context(self);
        // Builtins take contiguous cells and the count as given; no undefined values are added to
        // reach "length".
        ref->m_callBuiltin(*result, self, other, argc, args);
        return Status();
    }
    if (ref->m_callCompiled != nullptr) {
        // Compiled functions take an array of pointers, again without padding, because the
        // parameter count is read only for game scripts.
        ArgumentPointers pointers(argc, args);
        ZVContextScope context(self);
        ref->m_callCompiled(self, other, static_cast<ZVRValue&>(*result), argc, pointers.Get());
        return Status();
    }
    return JS_STATUS_FAILED;
}

void Call_Accessor_Get(ZVObjectBase* object, RValue* out, RValue* accessor) {
    // Anything that is not an accessor leaves the out cell as it was.
    if (!JS_IsAccessorValue(accessor)) return;
    // Slot 0 of the accessor object holds the getter and slot 1 the setter.
    const RValue& getter = accessor->pObj->m_slotArray[0];
    if (getter.Kind() == VALUE_UNSET) {
        // A property with a setter but no getter reads as undefined, and the old content of the
        // out cell is released first.
        FREE_RValue(out);
        RValue_SetUndefined(out);
        return;
    }
    CScriptRef* function = AccessorFunction(getter);
    if (function == nullptr) return;
    RunAccessor(object, function, out, false);
}

void Call_Accessor_Set(ZVObjectBase* object, RValue* value, RValue* accessor) {
    if (!JS_IsAccessorValue(accessor)) return;
    const RValue& setter = accessor->pObj->m_slotArray[1];
    if (setter.Kind() == VALUE_UNSET) {
        // The caller's accessor value says that nothing was stored.
        accessor->val64 = 0;
        accessor->kind = VALUE_UNDEFINED;
        return;
    }
    // A setter that is not a function stores nothing.
    CScriptRef* function = AccessorFunction(setter);
    if (function == nullptr) return;
    // The new value is passed in place as the setter's single argument and is not released here.
    RunAccessor(object, function, value, true);
}
