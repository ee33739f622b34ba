// Control of the interpreter: branches, calls of builtins, scripts, extension functions and method
// values, the frames of bytecode calls, returns and exit.
#include <cstdint>
#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/extension_functions.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/local_args.h"
#include "runner/core/method_builtin.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/stack_trace.h"
#include "runner/core/string_nursery.h"
#include "runner/core/value_text.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/console.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_frames.h"
#include "runner/vm/vm_internal.h"

namespace {

// The n arguments at sp as a value array the engine may address: where sp is not 8-byte aligned
// they move 4 bytes down first.
RValue* AlignedArguments(unsigned char* sp, int n) {
    if ((reinterpret_cast<uintptr_t>(sp) & 7) == 0) return reinterpret_cast<RValue*>(sp);
    // Stack entries come in multiples of 4 bytes, so a misaligned sp becomes 8-byte aligned 4
    // bytes lower. The ranges overlap, hence memmove. Callers keep the old sp, because the result
    // slot is counted from there.
    memmove(sp - 4, sp, 16 * static_cast<size_t>(n));
    return reinterpret_cast<RValue*>(sp - 4);
}

// Replaces the n arguments at sp (now at `args`) by the result: the deepest argument's slot becomes
// the top. Nothing is written while a thrown value unwinds.
unsigned char* ReplaceArguments(unsigned char* sp, RValue* args, int n, RValue& result, VMExec* exec) {
    // The arguments are released from where they lie now, while the slot arithmetic uses the sp
    // from before the alignment move.
    VM_FreeEntries(reinterpret_cast<unsigned char*>(args), n);
    if (g_ScriptRefCall.doExceptionUnwind) {
        FREE_RValue(&result);
        return sp + 16 * n;
    }
    if (g_VMOptions.debugTrace) {
        char* text = ZVValueToText(&result);
        dbg_csol->Output("result == %s\n", text != nullptr ? text : "");
        ZVFree(text);
    }
    (void)exec;
    // With two arguments the result goes to sp + 16; with none it goes to sp - 16, which pushes a
    // new entry.
    unsigned char* top = sp + 16 * n - 16;
    StackPut(top, result);
    return top;
}

unsigned char* CallBuiltin(int32_t index, int n, unsigned char* sp, VMExec* exec, bool holdNullContext) {
    if (index < 0 || index >= g_BuiltinRegistry.the_numb) {
        VMError(exec, "DoCall :: Execution Engine type error");
        return sp;
    }
    RFunction* function = &g_BuiltinRegistry.the_functions[index];
    RValue* args = AlignedArguments(sp, n);
    // A routine that sets no result thus returns undefined.
    RValue result = UndefinedValue();
    {
        ProfileScope profiled(TYPE_FUNCTION, index);
        // The destructor puts the state back on every way out of the block, a C++ exception
        // included. The routine may itself run builtins or bytecode, which change the current
        // function and the current run.
        struct Restore {
            RFunction* function;
            VMExec* exec;
            ~Restore() {
                g_BuiltinRegistry.function = function;
                g_VmBuffer.currentExec = exec;
                NurseryReset();
            }
        } restore{g_BuiltinRegistry.function, exec};
        g_BuiltinRegistry.function = function;
        SZVStackTrace trace(function->f_name, -1);
        // The depth is read before the null context is pushed, so restoring it drops that entry
        // and anything the routine left above it.
        int32_t depth = g_Contexts.top;
        if (holdNullContext) PushContextStack(nullptr);
        struct Context {
            int32_t depth;
            ~Context() { g_Contexts.top = depth; }
        } context{depth};
        function->f_routine(result, exec->pSelf, exec->pOther, n, args);
    }
    return ReplaceArguments(sp, args, n, result, exec);
}

unsigned char* CallExtension(int32_t index, int n, unsigned char* sp, VMExec* exec) {
    RValue* args = AlignedArguments(sp, n);
    RValue result = UndefinedValue();
    Extension_Call_DLL_Function(exec->pSelf, exec->pOther, index, n, args, &result);
    // The extension may have led into another run, so this one is made current again before its
    // stack is touched.
    g_VmBuffer.currentExec = exec;
    return ReplaceArguments(sp, args, n, result, exec);
}

unsigned char* CallScriptIndex(int32_t function, int n, unsigned char* sp, VMExec* exec) {
    if (function == 499999) {
        // The script's function index is argument 0's value.
        if (n < 1) {
            VMError(exec, "call to non-existent script\n");
            return sp;
        }
        // Argument 0 is read, released and popped, so a call with three arguments passes two to
        // the script.
        RValue first = StackValue(sp);
        function = INT32_RValue(&first);
        FREE_RValue(&first);
        sp += 16;
        --n;
    }
    // An index below the script range gives a null script, which DoCallScript reports as an error.
    CScript* script = function >= SCRIPT_ID_BASE ? Script_Data(function - SCRIPT_ID_BASE) : nullptr;
    return DoCallScript(script, n, sp, exec, nullptr, nullptr);
}

// A call of a value (callv): the callee on top, the target below it, then the n arguments.
unsigned char* CallValue(int n, unsigned char* sp, VMExec* exec) {
    if (sp + 16 > exec->pBP) {
        VMError(exec, "DoCall :: Execution Engine type error");
        return sp;
    }
    ZVRValue callee;
    // The callee moves into an owner that releases it on return; the target stays a raw value and
    // is released by hand below.
    static_cast<RValue&>(callee) = StackValue(sp);
    RValue target = StackValue(sp + 16);
    unsigned char* argsAt = sp + 32;
    // A number may name a builtin or a script. It is wrapped into a method value without a bound
    // object, so the rest handles one kind of callee.
    if (VM_IsNumberKind(callee.Kind())) {
        int32_t number = INT32_RValue(&callee);
        bool valid = (number >= 0 && number < g_BuiltinRegistry.the_numb) ||
                     (number > 99999 && Script_Data(number - SCRIPT_ID_BASE) != nullptr);
        if (!valid) {
            ZVError(kJSInvalidHandlerIndexError, number);
            return sp;
        }
        RValue function = MakeNumber(number);
        ZVRValue method;
        Method_Make(method, nullptr, function);
        COPY_RValue(&callee, &method);
    }
    if (callee.Kind() != VALUE_STRUCT || callee.pObj == nullptr ||
        callee.pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
        // The ignoreBadReferences switch silences the type error only; an unset callee still
        // raises its reference error.
        if (callee.Kind() == VALUE_UNSET) {
            JSThrowReferenceError("Invalid callv target");
        } else if (!g_VMOptions.ignoreBadReferences) {
            JSThrowTypeError("Invalid callv target #2");
        }
        // The target stays on top.
        return sp + 16;
    }
    // The running self is the default: it stays when the target is neither an object nor a number,
    // or when the number finds no object.
    ZVObjectBase* self = exec->pSelf;
    uint32_t kind = target.Kind();
    if ((kind == VALUE_STRUCT || kind == VALUE_PTR) && target.pObj != nullptr) {
        self = target.pObj;
    } else if (VM_IsNumberKind(kind)) {
        ZVObjectBase* found = ZVVQL_GetObject(exec->pSelf, exec->pOther, INT32_RValue(&target));
        if (found != nullptr) self = found;
    }
    FREE_RValue(&target);
    // The released target is overwritten so the slot holds no dead reference. This must come
    // before AlignedArguments, which may write into the last 4 bytes of this slot.
    StackPut(sp + 16, UndefinedValue());
    RValue* args = AlignedArguments(argsAt, n);
    RValue result = UndefinedValue();
    int status;
    {
        ZVContextScope context(nullptr);
        status = Call_ScriptRef(self, exec->pOther, &result, callee.pObj, n, args);
    }
    g_VmBuffer.currentExec = exec;
    // An exception already unwinding is kept; the type error is raised only for a failure that
    // threw nothing.
    if (status == JS_STATUS_FAILED && !g_ScriptRefCall.doExceptionUnwind)
        JSThrowTypeError("Invalid callv target #1");
    // The callee and target go with the arguments: the result takes the deepest slot.
    return ReplaceArguments(argsAt, args, n, result, exec);
}

}  // namespace

ZV_VM_HANDLER(DoBranch) {
    (void)operand;
    // The distance is in words counted from prevOffs, so 3 words lead to prevOffs + 12.
    VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
    return sp;
}

ZV_VM_HANDLER(DoBranchTrue) {
    (void)operand;
    int32_t value = StackGet<int32_t>(sp);
    if (value != 0) VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
    // The 4-byte condition is popped whether or not the jump is taken, so both paths go on with
    // the same stack height.
    return sp + 4;
}

ZV_VM_HANDLER(DoBranchFalse) {
    (void)operand;
    int32_t value = StackGet<int32_t>(sp);
    if (value == 0) VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
    return sp + 4;
}

ZV_VM_HANDLER(DoCall) {
    int n = static_cast<int>(word & 0xFFFF);
    eVM_Type type = VM_Type1(word);
    if (type == eVMT_Int) {
        int32_t function = StackGet<int32_t>(operand);
        // The operand's range selects the callee: below SCRIPT_ID_BASE a builtin, up to and
        // including EXTENSION_ID_BASE a script, above it an extension function, whose index
        // therefore starts at 1.
        if (function < SCRIPT_ID_BASE) return CallBuiltin(function, n, sp, exec, false);
        if (function <= EXTENSION_ID_BASE) return CallScriptIndex(function, n, sp, exec);
        return CallExtension(function - EXTENSION_ID_BASE, n, sp, exec);
    }
    if (type == eVMT_Variable) return CallValue(n, sp, exec);
    VMError(exec, "DoCall :: Execution Engine type error");
    return sp;
}

ZV_VM_HANDLER(DoCallLibrary) {
    // Unlike DoCall, this runs the builtin with a null context pushed for its duration.
    return CallBuiltin(StackGet<int32_t>(operand), static_cast<int>(word & 0xFFFF), sp, exec, true);
}

ZV_VM_HANDLER(DoCallVQL) {
    return CallScriptIndex(StackGet<int32_t>(operand), static_cast<int>(word & 0xFFFF), sp, exec);
}

unsigned char* DoCallScript(CScript* script, int argc, unsigned char* sp, VMExec* exec, ZVObjectBase* locals,
                            ZVObjectBase*) {
    if (script == nullptr) {
        VMError(exec, "call to non-existent script\n");
        return sp;
    }
    CCode* code = script->s_code;
    // A script without bytecode acts as an empty one: its arguments are released and undefined
    // takes the deepest slot, just as a real call's result would.
    if (code == nullptr || code->i_pVM == nullptr) {
        VM_FreeEntries(sp, argc);
        unsigned char* top = sp + 16 * argc - 16;
        StackPut(top, UndefinedValue());
        return top;
    }
    return VM_EnterCode(code, argc, sp, exec, locals);
}

unsigned char* PerformReturn(unsigned char*, VMExec* exec) {
    return VM_LeaveFrame(exec);
}

ZV_VM_HANDLER(DoRet) {
    (void)operand;
    eVM_Type type = VM_Type1(word);
    // A short return type has no value on the stack, so undefined is pushed and then handled like
    // any returned value.
    if (type == eVMT_Short) {
        sp -= 16;
        StackPut(sp, UndefinedValue());
        type = eVMT_Variable;
    }
    // The returned entry as a whole value: callers always take a 16-byte result.
    RValue value = UndefinedValue();
    if (type == eVMT_Variable) {
        value = StackValue(sp);
        sp += 16;
    } else if (type <= eVMT_String) {
        boxType(value, type, sp);
        sp += StackWidth(type);
    }
    // A negative call depth means the frame records are damaged, so the program stops at once.
    if (exec->retCount < 0) __builtin_trap();
    if (exec->retCount == 0) {
        // In the outermost code, moving the position to the end of the buffer ends the run. The
        // offset map must therefore have an entry for the word just past the last instruction. The
        // value is left on top as the run's result.
        exec->offs = exec->bufferSize;
        exec->index = exec->offsetMap[exec->bufferSize / 4];
        sp -= 16;
        StackPut(sp, value);
        return sp;
    }
    // The value was lifted off first because leaving the frame moves the stack back to the
    // caller's position; the result is then pushed there.
    unsigned char* top = PerformReturn(sp, exec) - 16;
    StackPut(top, value);
    return top;
}

ZV_VM_HANDLER(DoExit) {
    (void)word;
    (void)operand;
    // Leaving a nested call without a value still gives the caller undefined, since it expects one
    // result. The outermost code ends without pushing anything.
    if (exec->retCount > 0) {
        unsigned char* top = PerformReturn(sp, exec) - 16;
        StackPut(top, UndefinedValue());
        return top;
    }
    exec->offs = exec->bufferSize;
    exec->index = exec->offsetMap[exec->bufferSize / 4];
    return sp;
}
