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
#include "runner/vm/vm_internal.h"

namespace {

int32_t DistanceFromEnd(const VMExec* exec, const void* at) {
    return static_cast<int32_t>(exec->pStack + exec->stackSize - static_cast<const unsigned char*>(at));
}
unsigned char* FromEnd(const VMExec* exec, int32_t distance) {
    return exec->pStack + exec->stackSize - distance;
}

void FreeEntries(unsigned char* at, int count) {
    for (int i = 0; i < count; ++i) {
        RValue value = StackValue(at + 16 * i);
        FREE_RValue(&value);
        StackPut(at + 16 * i, UndefinedValue());
    }
}

// The n arguments at sp as a value array the engine may address: where sp is not 8-byte aligned
// they move 4 bytes down first.
RValue* AlignedArguments(unsigned char* sp, int n) {
    if ((reinterpret_cast<uintptr_t>(sp) & 7) == 0) return reinterpret_cast<RValue*>(sp);
    memmove(sp - 4, sp, 16 * static_cast<size_t>(n));
    return reinterpret_cast<RValue*>(sp - 4);
}

// Replaces the n arguments at sp (now at `args`) by the result: the deepest argument's slot becomes
// the top. Nothing is written while a thrown value unwinds.
unsigned char* ReplaceArguments(unsigned char* sp, RValue* args, int n, RValue& result, VMExec* exec) {
    FreeEntries(reinterpret_cast<unsigned char*>(args), n);
    if (g_fDoExceptionUnwind) {
        FREE_RValue(&result);
        return sp + 16 * n;
    }
    if (g_fVMDebug) {
        char* text = ZVValueToText(&result);
        dbg_csol->Output("result == %s\n", text != nullptr ? text : "");
        ZVFree(text);
    }
    (void)exec;
    unsigned char* top = sp + 16 * n - 16;
    StackPut(top, result);
    return top;
}

unsigned char* CallBuiltin(int32_t index, int n, unsigned char* sp, VMExec* exec, bool holdNullContext) {
    if (index < 0 || index >= the_numb) {
        VMError(exec, "DoCall :: Execution Engine type error");
        return sp;
    }
    RFunction* function = &the_functions[index];
    RValue* args = AlignedArguments(sp, n);
    RValue result = UndefinedValue();
    {
        ProfileScope profiled(TYPE_FUNCTION, index);
        struct Restore {
            RFunction* function;
            VMExec* exec;
            ~Restore() {
                g_pFunction = function;
                g_pCurrentExec = exec;
                NurseryReset();
            }
        } restore{g_pFunction, exec};
        g_pFunction = function;
        SZVStackTrace trace(function->f_name, -1);
        int32_t depth = g_ContextStackTop;
        if (holdNullContext) PushContextStack(nullptr);
        struct Context {
            int32_t depth;
            ~Context() { g_ContextStackTop = depth; }
        } context{depth};
        function->f_routine(result, exec->pSelf, exec->pOther, n, args);
    }
    return ReplaceArguments(sp, args, n, result, exec);
}

unsigned char* CallExtension(int32_t index, int n, unsigned char* sp, VMExec* exec) {
    RValue* args = AlignedArguments(sp, n);
    RValue result = UndefinedValue();
    Extension_Call_DLL_Function(exec->pSelf, exec->pOther, index, n, args, &result);
    g_pCurrentExec = exec;
    return ReplaceArguments(sp, args, n, result, exec);
}

unsigned char* CallScriptIndex(int32_t function, int n, unsigned char* sp, VMExec* exec) {
    if (function == 499999) {
        // The script's function index is argument 0's value.
        if (n < 1) {
            VMError(exec, "call to non-existent script\n");
            return sp;
        }
        RValue first = StackValue(sp);
        function = INT32_RValue(&first);
        FREE_RValue(&first);
        sp += 16;
        --n;
    }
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
    static_cast<RValue&>(callee) = StackValue(sp);
    RValue target = StackValue(sp + 16);
    unsigned char* argsAt = sp + 32;
    if (VM_IsNumberKind(callee.Kind())) {
        int32_t number = INT32_RValue(&callee);
        bool valid = (number >= 0 && number < the_numb) ||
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
        if (callee.Kind() == VALUE_UNSET) {
            JSThrowReferenceError("Invalid callv target");
        } else if (!g_VMOptions.ignoreBadReferences) {
            JSThrowTypeError("Invalid callv target #2");
        }
        // The target stays on top.
        return sp + 16;
    }
    ZVObjectBase* self = exec->pSelf;
    uint32_t kind = target.Kind();
    if ((kind == VALUE_STRUCT || kind == VALUE_PTR) && target.pObj != nullptr) {
        self = target.pObj;
    } else if (VM_IsNumberKind(kind)) {
        ZVObjectBase* found = ZVVQL_GetObject(exec->pSelf, exec->pOther, INT32_RValue(&target));
        if (found != nullptr) self = found;
    }
    FREE_RValue(&target);
    StackPut(sp + 16, UndefinedValue());
    RValue* args = AlignedArguments(argsAt, n);
    RValue result = UndefinedValue();
    int status;
    {
        ZVContextScope context(nullptr);
        status = Call_ScriptRef(self, exec->pOther, &result, callee.pObj, n, args);
    }
    g_pCurrentExec = exec;
    if (status == JS_STATUS_FAILED && !g_fDoExceptionUnwind) JSThrowTypeError("Invalid callv target #1");
    // The callee and target go with the arguments: the result takes the deepest slot.
    return ReplaceArguments(argsAt, args, n, result, exec);
}

}  // namespace

ZV_VM_HANDLER(DoBranch) {
    (void)operand;
    VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
    return sp;
}

ZV_VM_HANDLER(DoBranchTrue) {
    (void)operand;
    int32_t value = StackGet<int32_t>(sp);
    if (value != 0) VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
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
        if (function < SCRIPT_ID_BASE) return CallBuiltin(function, n, sp, exec, false);
        if (function <= EXTENSION_ID_BASE) return CallScriptIndex(function, n, sp, exec);
        return CallExtension(function - EXTENSION_ID_BASE, n, sp, exec);
    }
    if (type == eVMT_Variable) return CallValue(n, sp, exec);
    VMError(exec, "DoCall :: Execution Engine type error");
    return sp;
}

ZV_VM_HANDLER(DoCallLibrary) {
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
    if (code == nullptr || code->i_pVM == nullptr) {
        FreeEntries(sp, argc);
        unsigned char* top = sp + 16 * argc - 16;
        StackPut(top, UndefinedValue());
        return top;
    }
    if (g_fVMTrace) dbg_csol->Output("script call = %s\n", code->i_pName != nullptr ? code->i_pName : "");
    if (sp - exec->pStack < kVMStackReserve) sp = VM_EnsureStack(exec, sp);
    int32_t declared = code->i_args;
    if (argc < declared) {
        int32_t missing = declared - argc;
        memmove(sp - 16 * missing, sp, 16 * static_cast<size_t>(argc));
        sp -= 16 * missing;
        for (int32_t i = argc; i < declared; ++i) StackPut(sp + 16 * i, UndefinedValue());
        argc = declared;
    }
    // Frames sit at 8-byte boundaries; the shift is remembered so the result lands where the caller
    // expects it.
    int32_t pad = 0;
    if ((reinterpret_cast<uintptr_t>(sp) & 7) != 0) {
        memmove(sp - 4, sp, 16 * static_cast<size_t>(argc));
        sp -= 4;
        pad = 4;
    }
    if (g_fVMDebug && code->i_str != nullptr) dbg_csol->Output("%s\n", code->i_str);

    auto* frame = reinterpret_cast<VMFrame*>(sp - sizeof(VMFrame));
    // What the call changes is saved; the rest of the frame is not read.
    frame->tryList = nullptr;
    frame->reserved2 = nullptr;
    frame->magic = kVMFrameMagic;
    frame->savedOffs = exec->offs;
    frame->savedArgumentCount = exec->argumentCount;
    frame->savedBP = DistanceFromEnd(exec, exec->pBP);
    frame->savedLocalsGiven = exec->localsGiven;
    frame->savedArguments = exec->pArgs != nullptr ? DistanceFromEnd(exec, exec->pArgs) : -1;
    frame->reserved = pad;
    frame->savedSelf = exec->pSelf;
    frame->savedOther = exec->pOther;
    frame->savedCode = exec->pCCode;
    frame->savedBuffer = exec->pBuffer;
    frame->savedLocals = exec->pLocals;

    VMBuffer* buffer = code->i_pVM;
    exec->pCCode = code;
    exec->pBuffer = buffer;
    exec->pCode = buffer->m_pBuffer;
    exec->bufferSize = buffer->m_size;
    exec->pBP = reinterpret_cast<unsigned char*>(frame);
    exec->pArgs = reinterpret_cast<RValue*>(sp);
    exec->argumentCount = argc;
    if ((code->i_flags & CODE_FLAG_CONSTRUCTOR) != 0) {
        // Only a constructor's return puts self's prototype back.
        frame->savedPrototype = exec->pSelf != nullptr ? exec->pSelf->m_pPrototype : nullptr;
        if (exec->pSelf != nullptr) exec->pSelf->m_pPrototype = code->GetStatic();
    }
    if (buffer->m_pConvertedBuffer == nullptr) buffer->convertBuffer();
    exec->handlers = buffer->m_pConvertedBuffer;
    exec->offsetMap = buffer->m_pJumpBuffer;
    VM_JumpTo(exec, code->i_offset);
    g_ArgumentCount = argc;
    Argument = exec->pArgs;
    g_CurrentArrayOwner = reinterpret_cast<int64_t>(exec->pSelf);
    if ((code->i_flags & CODE_FLAG_NO_LOCALS) != 0) {
        exec->pLocals = nullptr;
        exec->localsGiven = 1;
    } else if (locals != nullptr) {
        exec->pLocals = locals;
        exec->localsGiven = 1;
    } else {
        exec->pLocals = nullptr;
        exec->localsGiven = kVMLocalsOwed;
    }
    ++exec->retCount;
    if (g_bProfile) {
        g_Profiler.Push(TYPE_SCRIPT, code->i_CodeIndex);
        frame->reserved2 = frame;
    }
    return reinterpret_cast<unsigned char*>(frame);
}

unsigned char* PerformReturn(unsigned char*, VMExec* exec) {
    auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
    if (frame->magic != kVMFrameMagic) __builtin_trap();
    --exec->retCount;
    if (frame->reserved2 != nullptr) g_Profiler.Pop();
    if (exec->pCCode != nullptr && (exec->pCCode->i_flags & CODE_FLAG_CONSTRUCTOR) != 0 &&
        exec->pSelf != nullptr)
        exec->pSelf->m_pPrototype = frame->savedPrototype;
    int32_t argc = exec->argumentCount;
    unsigned char* args = exec->pBP + sizeof(VMFrame);
    if (exec->localsGiven == 0 && exec->pLocals != nullptr) ZVFreeLocals(exec->pLocals);

    exec->pSelf = frame->savedSelf;
    exec->pOther = frame->savedOther;
    exec->pCCode = frame->savedCode;
    exec->offs = frame->savedOffs;
    exec->pBP = FromEnd(exec, frame->savedBP);
    exec->pLocals = frame->savedLocals;
    exec->localsGiven = frame->savedLocalsGiven;
    VMBuffer* buffer = frame->savedBuffer;
    exec->pBuffer = buffer;
    exec->pCode = buffer->m_pBuffer;
    exec->bufferSize = buffer->m_size;
    if (buffer->m_pConvertedBuffer == nullptr) buffer->convertBuffer();
    exec->handlers = buffer->m_pConvertedBuffer;
    exec->offsetMap = buffer->m_pJumpBuffer;
    if (frame->tryList != nullptr) VM_FreeTryList(frame);
    frame->magic = 0;
    FreeEntries(args, argc);
    exec->pArgs = frame->savedArguments >= 0 ? reinterpret_cast<RValue*>(FromEnd(exec, frame->savedArguments))
                                             : nullptr;
    exec->argumentCount = frame->savedArgumentCount;
    Argument = exec->pArgs;
    g_ArgumentCount = exec->argumentCount;
    g_CurrentArrayOwner = reinterpret_cast<int64_t>(exec->pSelf);
    ++g_VMCounters.returns;
    return args + 16 * argc + frame->reserved;
}

ZV_VM_HANDLER(DoRet) {
    (void)operand;
    eVM_Type type = VM_Type1(word);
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
    if (exec->retCount < 0) __builtin_trap();
    if (exec->retCount == 0) {
        exec->offs = exec->bufferSize;
        exec->index = exec->offsetMap[exec->bufferSize / 4];
        sp -= 16;
        StackPut(sp, value);
        return sp;
    }
    unsigned char* top = PerformReturn(sp, exec) - 16;
    StackPut(top, value);
    return top;
}

ZV_VM_HANDLER(DoExit) {
    (void)word;
    (void)operand;
    if (exec->retCount > 0) {
        unsigned char* top = PerformReturn(sp, exec) - 16;
        StackPut(top, UndefinedValue());
        return top;
    }
    exec->offs = exec->bufferSize;
    exec->index = exec->offsetMap[exec->bufferSize / 4];
    return sp;
}
