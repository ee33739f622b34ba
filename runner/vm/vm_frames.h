// The frames of bytecode calls: laying one for a call of a code entry's bytecode, and taking it
// down on return. Inline, so that the release loop's quick call and return take them without a
// call of their own; the handlers reach them through DoCallScript and PerformReturn.
#pragma once

#include <cstdint>
#include <cstring>

#include "runner/core/code_entry.h"
#include "runner/core/local_args.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/script_array.h"
#include "runner/platform/console.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

// Saved positions are distances from the end of the stack block (see VMFrame).
inline int32_t VM_DistanceFromEnd(const VMExec* exec, const void* at) {
    return static_cast<int32_t>(exec->pStack + exec->stackSize - static_cast<const unsigned char*>(at));
}
inline unsigned char* VM_FromEnd(const VMExec* exec, int32_t distance) {
    return exec->pStack + exec->stackSize - distance;
}

// Releases the count entries at `at`, leaving them undefined.
inline void VM_FreeEntries(unsigned char* at, int count) {
    for (int i = 0; i < count; ++i) {
        RValue value = StackValue(at + 16 * i);
        FREE_RValue(&value);
        StackPut(at + 16 * i, UndefinedValue());
    }
}

// Makes the buffer the running one: its bytes, its size and its prepared tables (made now when it
// has none). The bytes and tables of a buffer are not replaced while code in it runs, so a call or
// return that stays in the running buffer need not set them again.
[[gnu::always_inline]] inline void VM_RunBuffer(VMExec* exec, VMBuffer* buffer) {
    if (buffer->m_pConvertedBuffer == nullptr) buffer->convertBuffer();
    exec->pBuffer = buffer;
    exec->pCode = buffer->m_pBuffer;
    exec->bufferSize = buffer->m_size;
    exec->handlers = buffer->m_pConvertedBuffer;
    exec->offsetMap = buffer->m_pJumpBuffer;
}

// Lays the frame of a call of the code's bytecode (it has some) with its argc arguments at sp and
// makes it the running code: the new stack pointer (the frame). `locals` (or null) is the locals
// object the call runs with. `plain`: the caller has found no trace or debug output on and the code
// no constructor, and sp has passed the loop's check of the stack's reserve; and it sets the
// argument globals (Argument, g_ArgumentCount) from the run itself before other code reads them.
[[gnu::always_inline]] inline unsigned char* VM_EnterCode(CCode* code, int argc, unsigned char* sp,
                                                          VMExec* exec, ZVObjectBase* locals,
                                                          bool plain = false) {
    if (!plain && g_VMOptions.trace)
        dbg_csol->Output("script call = %s\n", code->i_pName != nullptr ? code->i_pName : "");
    if (!plain && sp - exec->pStack < kVMStackReserve) sp = VM_EnsureStack(exec, sp);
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
    if (!plain && g_VMOptions.debugTrace && code->i_str != nullptr) dbg_csol->Output("%s\n", code->i_str);

    auto* frame = reinterpret_cast<VMFrame*>(sp - sizeof(VMFrame));
    // What the call changes is saved; the rest of the frame is not read.
    frame->tryList = nullptr;
    frame->flags = 0;
    frame->magic = kVMFrameMagic;
    frame->savedOffs = exec->offs;
    frame->savedArgumentCount = exec->argumentCount;
    frame->savedBP = VM_DistanceFromEnd(exec, exec->pBP);
    frame->savedLocalsGiven = exec->localsGiven;
    frame->savedArguments = exec->pArgs != nullptr ? VM_DistanceFromEnd(exec, exec->pArgs) : -1;
    frame->reserved = pad;
    frame->savedSelf = exec->pSelf;
    frame->savedOther = exec->pOther;
    frame->savedCode = exec->pCCode;
    frame->savedBuffer = exec->pBuffer;
    frame->savedLocals = exec->pLocals;

    exec->pCCode = code;
    exec->pBP = reinterpret_cast<unsigned char*>(frame);
    exec->pArgs = reinterpret_cast<RValue*>(sp);
    exec->argumentCount = argc;
    if (!plain && (code->i_flags & CODE_FLAG_CONSTRUCTOR) != 0) {
        // Only a constructor's return puts self's prototype back.
        frame->flags = kVMFrameConstructor;
        frame->savedPrototype = exec->pSelf != nullptr ? exec->pSelf->m_pPrototype : nullptr;
        if (exec->pSelf != nullptr) exec->pSelf->m_pPrototype = code->GetStatic();
    }
    if (code->i_pVM != exec->pBuffer) VM_RunBuffer(exec, code->i_pVM);
    if (code->i_offset == 0) {
        // The start of a buffer is always a target inside it (the first instruction, or the end of
        // an empty buffer): what VM_JumpTo gives, without its checks. The handler's entry is set
        // by the loop before each handler runs.
        exec->offs = 0;
    } else {
        VM_JumpTo(exec, code->i_offset);
    }
    if (!plain) {
        g_ScriptArguments.count = argc;
        g_ScriptArguments.values = exec->pArgs;
    }
    g_ScriptArray.currentArrayOwner = reinterpret_cast<int64_t>(exec->pSelf);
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
    if (g_ProfilerSwitches.profile) {
        g_Profiler.Push(TYPE_SCRIPT, code->i_CodeIndex);
        frame->flags |= kVMFrameProfiled;
    }
    return reinterpret_cast<unsigned char*>(frame);
}

// Takes down the running call's frame and gives the caller's code back: the stack pointer just past
// the call's arguments (where the caller takes its result). Without `argumentGlobals` the caller
// sets Argument and g_ArgumentCount from the run itself before other code reads them.
[[gnu::always_inline]] inline unsigned char* VM_LeaveFrame(VMExec* exec, bool argumentGlobals = true) {
    auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
    if (frame->magic != kVMFrameMagic) __builtin_trap();
    --exec->retCount;
    if (frame->flags != 0) [[unlikely]] {
        if ((frame->flags & kVMFrameProfiled) != 0) g_Profiler.Pop();
        if ((frame->flags & kVMFrameConstructor) != 0 && exec->pSelf != nullptr)
            exec->pSelf->m_pPrototype = frame->savedPrototype;
    }
    int32_t argc = exec->argumentCount;
    unsigned char* args = exec->pBP + sizeof(VMFrame);
    if (exec->localsGiven == 0 && exec->pLocals != nullptr) ZVFreeLocals(exec->pLocals);

    exec->pSelf = frame->savedSelf;
    exec->pOther = frame->savedOther;
    exec->pCCode = frame->savedCode;
    exec->offs = frame->savedOffs;
    exec->pBP = VM_FromEnd(exec, frame->savedBP);
    exec->pLocals = frame->savedLocals;
    exec->localsGiven = frame->savedLocalsGiven;
    if (frame->savedBuffer != exec->pBuffer) VM_RunBuffer(exec, frame->savedBuffer);
    if (frame->tryList != nullptr) VM_FreeTryList(frame);
    frame->magic = 0;
    VM_FreeEntries(args, argc);
    if (frame->savedArguments >= 0) {
        exec->pArgs = reinterpret_cast<RValue*>(VM_FromEnd(exec, frame->savedArguments));
    } else {
        // No argument array, so no arguments: the quick forms bound argument reads by the count.
        if (frame->savedArgumentCount > 0) __builtin_trap();
        exec->pArgs = nullptr;
    }
    exec->argumentCount = frame->savedArgumentCount;
    if (argumentGlobals) {
        g_ScriptArguments.values = exec->pArgs;
        g_ScriptArguments.count = exec->argumentCount;
    }
    g_ScriptArray.currentArrayOwner = reinterpret_cast<int64_t>(exec->pSelf);
    ++g_VMCounters.returns;
    return args + 16 * argc + frame->reserved;
}
