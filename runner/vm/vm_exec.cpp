// The interpreter's runs: the stack-block pool, VM::Exec, the release and debug loops, stack
// growth, the try records of frames and the search for a handler across frames and runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/gc_generations.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/local_args.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/string_nursery.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/with_iterator.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_fast_path.h"
#include "runner/vm/vm_frames.h"
#include "runner/vm/vm_internal.h"

VMOptions g_VMOptions;
VMCounters g_VMCounters;
VmExecState g_VmExec;
VMDebuggerLink g_VMDebugger;
VMStepState g_VMStep;
VMPatchStrings g_VMPatchStrings;

namespace {

// The stack-block pool: chunks cut into 32 KiB pages, never given back to the system.
constexpr size_t kPageBytes = 32768;
constexpr size_t kChunkBytes = 1081360;
constexpr int32_t kPagesPerChunk = 31;
constexpr int32_t kInitialStack = 16384;
constexpr int32_t kStackGrowth = 16384;
constexpr int32_t kStackReserve = kVMStackReserve;

struct StackPool {
    std::vector<unsigned char*> chunks;
    std::vector<unsigned char*> freePages;
    int32_t pagesInUse = 0;

    unsigned char* Take() {
        if (freePages.empty()) {
            auto* chunk = static_cast<unsigned char*>(::operator new(kChunkBytes));
            memset(chunk, 0x78, kChunkBytes);
            chunks.push_back(chunk);
            uintptr_t start = (reinterpret_cast<uintptr_t>(chunk) + kPageBytes - 1) & ~(kPageBytes - 1);
            for (int32_t i = kPagesPerChunk - 1; i >= 0; --i)
                freePages.push_back(reinterpret_cast<unsigned char*>(start + i * kPageBytes));
        }
        unsigned char* page = freePages.back();
        freePages.pop_back();
        ++pagesInUse;
        return page;
    }
    void Give(unsigned char* page) {
        freePages.push_back(page);
        --pagesInUse;
    }
};
StackPool& Pool() {
    static StackPool* pool = new StackPool();
    return *pool;
}

void CheckFrame(const VMFrame* frame) {
    if (frame->magic != kVMFrameMagic) __builtin_trap();
}

void ReleaseLocals(VMExec& exec) {
    if (exec.localsGiven == 0 && exec.pLocals != nullptr) ZVFreeLocals(exec.pLocals);
    exec.pLocals = nullptr;
}

// Resumes the run that caught a thrown value: the stack pointer of the handler with the value on
// top.
unsigned char* Resume(VMExec& exec) {
    auto* sp = static_cast<unsigned char*>(g_JSException.exceptionSP) - 16;
    StackPut(sp, g_JSException.exceptionVar);
    RValue_SetUndefined(&g_JSException.exceptionVar);
    g_ScriptRefCall.doExceptionUnwind = false;
    g_ScriptArguments.count = g_JSException.caughtArgCount;
    g_ScriptArguments.values = g_JSException.caughtArg;
    exec.pArgs = g_ScriptArguments.values;
    exec.argumentCount = g_ScriptArguments.count;
    return sp;
}

// The frame that holds the first try record of a run, from its current frame outwards, or null.
VMFrame* FrameWithTry(VMExec* exec) {
    if (exec->pBP == nullptr) return nullptr;
    auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
    for (int32_t i = 0; i <= exec->retCount; ++i) {
        CheckFrame(frame);
        if (frame->tryList != nullptr) return frame;
        if (frame->savedBP < 0 || frame->savedBuffer == nullptr) break;
        frame = reinterpret_cast<VMFrame*>(exec->pStack + exec->stackSize - frame->savedBP);
    }
    return nullptr;
}

VMTryRecord* FirstTryRecord() {
    for (VMExec* exec = g_VmBuffer.currentExec; exec != nullptr; exec = exec->pPrev) {
        if (VMFrame* frame = FrameWithTry(exec)) return frame->tryList;
    }
    return nullptr;
}

// The handler search of a thrown value (see js_errors.h).
bool FindHandler() {
    for (VMExec* exec = g_VmBuffer.currentExec; exec != nullptr; exec = exec->pPrev) {
        if (exec->pBP == nullptr) continue;
        auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
        CheckFrame(frame);
        while (exec->retCount > 0 && frame->tryList == nullptr) {
            PerformReturn(exec->pBP, exec);
            frame = reinterpret_cast<VMFrame*>(exec->pBP);
            CheckFrame(frame);
        }
        g_JSException.exceptionSP = exec->pBP;
        g_ScriptRefCall.doExceptionUnwind = true;
        VMTryRecord* record = frame->tryList;
        if (record == nullptr) continue;
        int32_t target = record->catchTarget != -1 ? record->catchTarget : record->finallyTarget;
        if (target == -1) continue;
        // The record is consumed: a catch or finally runs once for it.
        frame->tryList = record->pNext;
        VM_JumpTo(exec, target);
        exec->pSelf = record->pSelf;
        exec->pOther = record->pOther;
        unsigned char* end = exec->pStack + exec->stackSize;
        g_JSException.caughtExec = exec;
        g_JSException.exceptionSP = end - record->stackOffset;
        g_JSException.caughtArgCount = record->argumentCount;
        g_JSException.caughtArg = reinterpret_cast<RValue*>(end - record->argumentOffset);
        delete record;
        return true;
    }
    g_ScriptRefCall.doExceptionUnwind = false;
    return false;
}

void TryHook(int32_t catchTarget, int32_t finallyTarget, RValue* args) {
    VMExec* exec = g_VmBuffer.currentExec;
    if (exec == nullptr || exec->pBP == nullptr) return;
    auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
    CheckFrame(frame);
    auto* record = new VMTryRecord();
    record->pNext = frame->tryList;
    record->pSelf = exec->pSelf;
    record->pOther = exec->pOther;
    // Distances from the end of the stack block, so the record survives the block's growth.
    record->stackOffset = VM_DistanceFromEnd(exec, reinterpret_cast<unsigned char*>(args) + 32);
    record->catchTarget = catchTarget;
    record->finallyTarget = finallyTarget;
    record->argumentCount = exec->argumentCount;
    record->argumentOffset = exec->pArgs != nullptr ? VM_DistanceFromEnd(exec, exec->pArgs) : 0;
    frame->tryList = record;
}

void TryUnhook() {
    VMExec* exec = g_VmBuffer.currentExec;
    if (exec == nullptr || exec->pBP == nullptr) return;
    auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
    VMTryRecord* record = frame->tryList;
    if (record == nullptr) return;
    exec->pSelf = record->pSelf;
    exec->pOther = record->pOther;
    frame->tryList = record->pNext;
    delete record;
}

// A native script exception raised by an instruction: thrown on as a script exception when a try
// record with a catch or finally part is open; true when this run then continues (sp set), false
// when another run takes it (this loop ends). Rethrows when nothing takes it.
bool CatchNative(VMExec& exec, const ZVVQLException& exception, unsigned char*& sp) {
    VMTryRecord* record = FirstTryRecord();
    if (record == nullptr || (record->catchTarget == -1 && record->finallyTarget == -1)) return false;
    ZVThrow(exception.Value());
    if (g_ScriptRefCall.doExceptionUnwind && g_JSException.caughtExec == &exec) {
        sp = Resume(exec);
        return true;
    }
    exec.offs = exec.bufferSize;
    return true;
}

// Releases what a checked outside block held on its stack when an error or an exception stopped it
// at the instruction at `at`: the entries below those the instruction took, or all of them when it
// never ran. Nothing for a run stopped elsewhere (inside a called script).
void ReleaseHeld(VMExec& exec, int32_t at, bool ran) {
    const VMHeldEntries* held = g_VmExec.VMOutsideHeld;
    if (held == nullptr || exec.pCode != held->code || exec.pBP == nullptr || at < 0 || (at & 3) != 0 ||
        static_cast<size_t>(at / 4) >= held->all.size())
        return;
    const std::vector<VMHeldEntry>& entries =
        ran ? held->below[static_cast<size_t>(at / 4)] : held->all[static_cast<size_t>(at / 4)];
    for (const VMHeldEntry& entry : entries) {
        unsigned char* where = exec.pBP - entry.distance;
        if (entry.kind == 0) {
            if (RefString* holder = StackGet<RefString*>(where)) holder->dec();
            StackPut<RefString*>(where, nullptr);
        } else if (entry.kind == 1) {
            RValue value = StackValue(where);
            FREE_RValue(&value);
            StackPut(where, UndefinedValue());
        } else {
            SWithIterator it = StackGet<SWithIterator>(where);
            ZVVQL_DeleteWithIterator(&it, &exec.pSelf, &exec.pOther);
        }
    }
}

void Trace(const char* format, const char* name) {
    dbg_csol->Output(format, name != nullptr ? name : "");
}

}  // namespace

void VM_FreeTryList(VMFrame* frame) {
    VMTryRecord* record = frame->tryList;
    while (record != nullptr) {
        VMTryRecord* next = record->pNext;
        delete record;
        record = next;
    }
    frame->tryList = nullptr;
}

unsigned char* VM_EnsureStack(VMExec* exec, unsigned char* sp) {
    if (sp - exec->pStack >= kStackReserve) return sp;
    int32_t newSize = exec->stackSize + kStackGrowth;
    auto* block = static_cast<unsigned char*>(
        MemoryManager::Alloc(static_cast<size_t>(newSize), __FILE__, __LINE__, false));
    memcpy(block + kStackGrowth, exec->pStack, static_cast<size_t>(exec->stackSize));
    unsigned char* old = exec->pStack;
    unsigned char* oldEnd = old + exec->stackSize;
    ptrdiff_t shift = block + kStackGrowth - old;
    auto moved = [&](auto* pointer) {
        auto* bytes = reinterpret_cast<unsigned char*>(pointer);
        return bytes >= old && bytes <= oldEnd ? reinterpret_cast<decltype(pointer)>(bytes + shift) : pointer;
    };
    sp += shift;
    exec->pBP = moved(exec->pBP);
    exec->pArgs = moved(exec->pArgs);
    g_ScriptArguments.values = moved(g_ScriptArguments.values);
    bool pooled = old == exec->pageBlock;
    exec->pStack = block;
    exec->stackSize = newSize;
    if (pooled) {
        Pool().Give(old);
    } else {
        MemoryManager::Free(old);
    }
    return sp;
}

namespace vm_fast {

namespace {

// The quick form of each opcode (kQuickLeave: the handlers run it).
constexpr uint8_t kOpcodeForms[32] = {
    kQuickPush,        kQuickPushLocal, kQuickLeave, kQuickLeave, kQuickPushImmediate, kQuickPop,
    kQuickLeave,       kQuickConv,      kQuickMul,   kQuickLeave, kQuickLeave,         kQuickMod,
    kQuickAdd,         kQuickSub,       kQuickLeave, kQuickLeave, kQuickLeave,         kQuickLeave,
    kQuickLeave,       kQuickLeave,     kQuickLeave, kQuickSet,   kQuickBranch,        kQuickBranchTrue,
    kQuickBranchFalse, kQuickCall,      kQuickLeave, kQuickLeave, kQuickRet,           kQuickLeave,
    kQuickLeave,       kQuickLeave};

// The byte size the quick form of each entry of kOpcodeForms takes its instruction to have (0: any);
// an instruction of another size is the handlers'.
constexpr int32_t FormBytes(uint8_t form) {
    switch (form) {
        case kQuickPushImmediate:
        case kQuickConv:
        case kQuickMul:
        case kQuickMod:
        case kQuickAdd:
        case kQuickSub:
        case kQuickSet:
        case kQuickBranch:
        case kQuickBranchTrue:
        case kQuickBranchFalse:
            return 4;
        case kQuickPushLocal:
        case kQuickPop:
            return kRunPushBytes;
        case kQuickCall:
            return 8;  // the call word and the script's number
        default:
            return 0;
    }
}

// The words of up to four instructions from `offs`, each only when it lies wholly in the buffer
// with exactly the size a run gives it.
struct RunWords {
    uint32_t words[4] = {};
    int32_t count = 0;
};
RunWords ReadRun(const unsigned char* code, int32_t offs, int32_t size) {
    static constexpr int32_t kSizes[4] = {kRunPushBytes, kRunPushBytes, 4, 0};
    RunWords run;
    for (int32_t i = 0; i < 4 && offs + 4 <= size; ++i) {
        uint32_t word = StackGet<uint32_t>(code + offs);
        int32_t bytes = VM_InstructionSize(word);
        if (bytes > size - offs || (kSizes[i] != 0 && bytes != kSizes[i])) break;
        run.words[i] = word;
        run.count = i + 1;
        offs += bytes;
    }
    return run;
}

bool IsOperator(uint32_t opcode) {
    return opcode == eVMO_Add || opcode == eVMO_Sub || opcode == eVMO_Mul || opcode == eVMO_Mod;
}

// The pair starting at `offs`, or kQuickLeave: two instructions lying wholly in the buffer.
uint8_t PairAt(const unsigned char* code, int32_t offs, int32_t size) {
    const uint32_t first = StackGet<uint32_t>(code + offs);
    int32_t next = offs + VM_InstructionSize(first);
    if (next + 4 > size) return kQuickLeave;
    const uint32_t second = StackGet<uint32_t>(code + next);
    if (VM_InstructionSize(second) > size - next) return kQuickLeave;
    bool returns = VM_Opcode(second) == eVMO_Ret && VM_Type1(second) == eVMT_Variable;
    // Each instruction of the size its quick form takes.
    if (VM_Opcode(first) == eVMO_Push && VM_Type1(first) == eVMT_Variable && VM_Immediate(first) == -13 &&
        next == offs + kRunPushBytes && IsArgumentPush(StackGet<uint32_t>(code + offs + 4)) && returns)
        return kQuickArgumentReturn;
    bool operates = IsOperator(VM_Opcode(first)) && next == offs + 4;
    if (operates && returns) return kQuickOperateReturn;
    if (operates && VM_Opcode(second) == eVMO_Pop && VM_InstructionSize(second) == kRunPushBytes)
        return kQuickOperatePop;
    return kQuickLeave;
}

// A run converting to an int, with the element push or the pop into a local array at `at` that
// takes the int as its index when one lies there wholly.
uint8_t IndexedAfter(const unsigned char* code, int32_t at, int32_t size) {
    if (at + kRunPushBytes > size) return kQuickLocalIntOperateToInt;
    const uint32_t word = StackGet<uint32_t>(code + at);
    if (VM_InstructionSize(word) != kRunPushBytes) return kQuickLocalIntOperateToInt;
    const uint32_t bits = StackGet<uint32_t>(code + at + 4);
    if (VM_Opcode(word) == eVMO_Push && VM_Type1(word) == eVMT_Variable && VM_Immediate(word) == -7 &&
        IsLocalElementPush(bits))
        return kQuickLocalIntIndexPush;
    if (IsLocalPop(word) && (bits & (1u << 31)) == 0) return kQuickLocalIntIndexPop;
    return kQuickLocalIntOperateToInt;
}

// A branch whose target lies on an instruction start before the buffer's end (where the quick
// forms jump without a check); the handlers take every other branch, which may stop the run.
bool TargetInside(uint32_t branch, int32_t offs, int32_t size, const int32_t* offsetMap) {
    int32_t target = offs + 4 * VM_BranchWords(branch);
    return target >= 0 && target < size && (target & 3) == 0 && offsetMap[target / 4] >= 0;
}

// The run starting at `offs`, or kQuickLeave.
uint8_t RunAt(const unsigned char* code, int32_t offs, int32_t size, const int32_t* offsetMap) {
    if (uint8_t pair = PairAt(code, offs, size); pair != kQuickLeave) return pair;
    RunWords run = ReadRun(code, offs, size);
    if (run.count < 3) return kQuickLeave;
    const uint32_t first = run.words[0];
    const uint32_t push = run.words[1];
    const uint32_t op = run.words[2];
    bool local = VM_Opcode(first) == eVMO_PushLocal;
    bool argument = VM_Opcode(first) == eVMO_Push && VM_Type1(first) == eVMT_Variable &&
                    VM_Immediate(first) == -13 && IsArgumentPush(StackGet<uint32_t>(code + offs + 4));
    if ((!local && !argument) || (first & kVMOperandFlag) == 0) return kQuickLeave;
    if (VM_Opcode(push) != eVMO_Push || VM_Type1(push) != eVMT_Int) return kQuickLeave;
    if (VM_Type1(op) != eVMT_Int || VM_Type2(op) != eVMT_Variable) return kQuickLeave;
    const uint32_t follower = run.count == 4 ? run.words[3] : 0;
    const uint32_t next = VM_Opcode(follower);
    if (VM_Opcode(op) == eVMO_Set) {
        if (VM_Mode(op) < 1 || VM_Mode(op) > 6 || run.count < 4 || VM_InstructionSize(follower) != 4 ||
            (next != eVMO_BranchTrue && next != eVMO_BranchFalse) || (follower >> 24) == 0xFF ||
            !TargetInside(follower, offs + kRunFollowerAt, size, offsetMap))
            return kQuickLeave;
        return local ? kQuickLocalIntCompareBranch : kQuickArgumentIntCompareBranch;
    }
    if (!IsOperator(VM_Opcode(op)) || VM_Mode(op) != 0) return kQuickLeave;
    if (argument) {
        bool calls = next == eVMO_Call && VM_Type1(follower) == eVMT_Int && VM_InstructionSize(follower) == 8;
        return calls ? kQuickArgumentIntOperateCall : kQuickArgumentIntOperate;
    }
    if (next == eVMO_Conv && (follower & 0x00FF0F00u) == 0x00250000u && VM_InstructionSize(follower) == 4)
        return IndexedAfter(code, offs + kRunIndexedAt, size);
    if (next == eVMO_Pop && IsLocalPop(follower) && VM_InstructionSize(follower) == kRunPushBytes) {
        // A plain pop into a local (no index, the value on top).
        uint32_t bits = StackGet<uint32_t>(code + offs + kRunFollowerAt + 4);
        if ((bits & (1u << 31)) == 0 || (bits & (1u << 29)) == 0) return kQuickLocalIntOperate;
        // A branch after it, lying wholly in the buffer with its target inside, follows at once.
        int32_t at = offs + kRunFollowerAt + kRunPushBytes;
        if (at + 4 <= size) {
            uint32_t branch = StackGet<uint32_t>(code + at);
            if (VM_Opcode(branch) == eVMO_Branch && VM_InstructionSize(branch) == 4 &&
                TargetInside(branch, at, size, offsetMap))
                return kQuickLocalIntOperatePopBranch;
        }
        return kQuickLocalIntOperatePop;
    }
    return kQuickLocalIntOperate;
}

}  // namespace

void DecodeQuickForms(const unsigned char* code, int32_t size, const int32_t* offsetMap, uint8_t* forms) {
    for (int32_t offs = 0; offs + 4 <= size;) {
        uint32_t word = StackGet<uint32_t>(code + offs);
        int32_t bytes = VM_InstructionSize(word);
        // An instruction running past the end is the handlers' (the loop's bounds check).
        if (bytes > size - offs) break;
        uint8_t form = RunAt(code, offs, size, offsetMap);
        if (form == kQuickLeave) {
            form = kOpcodeForms[VM_Opcode(word)];
            if (FormBytes(form) != 0 && FormBytes(form) != bytes) form = kQuickLeave;
        }
        // A call by an int operand (the size says it has one).
        if (form == kQuickCall && VM_Type1(word) != eVMT_Int) form = kQuickLeave;
        bool branch = form == kQuickBranch || form == kQuickBranchTrue || form == kQuickBranchFalse;
        if (branch && !TargetInside(word, offs, size, offsetMap)) form = kQuickLeave;
        forms[offs / 4] = form;
        offs += bytes;
    }
    // The release loop steps onto the end without checking it (see RunQuick): its entry leaves.
    forms[size / 4] = kQuickLeave;
}

}  // namespace vm_fast

namespace VM {

void Init() {
    ResetBreakpoints();
    g_VMCounters.instructions = 0;
    g_VMHooks.exec = [](CCode* code, ZVObjectBase* self, ZVObjectBase* other, RValue* result,
                        ZVObjectBase* locals, int argc,
                        RValue* args) { Exec(code, self, other, result, locals, argc, args); };
    g_VMHooks.tryHook = TryHook;
    g_VMHooks.tryUnhook = TryUnhook;
    g_VMHooks.findHandler = FindHandler;
    VMInstructionSet& set = g_instructions;
    VMInstruction table[32] = {
        DoPush, DoPushLocal, DoPushGlobal, DoPushBuiltin, DoPushImmediate, DoPop,     DoDup,
        DoConv, DoMul,       DoDiv,        DoRem,         DoMod,           DoAdd,     DoSub,
        DoAnd,  DoOr,        DoXor,        DoNeg,         DoNot,           DoShl,     DoShr,
        DoSet,  DoBranch,    DoBranchTrue, DoBranchFalse, DoCall,          DoPushEnv, DoPopEnv,
        DoRet,  DoExit,      DoPopNull,    DoPopNull};
    for (int i = 0; i < 32; ++i) set.opcodes[i] = table[i];
    set.popLocalVariable = DoPopLocalVariable;
    set.convIntToVariable = DoConvIntToVariable;
    set.callLibrary = DoCallLibrary;
    set.callScript = DoCallVQL;
    set.quickForms = vm_fast::DecodeQuickForms;
}

void Quit() {}

void Exec(CCode* code, ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* locals,
          int argc, RValue* args, int, ZVObjectBase*) {
    if (code == nullptr || code->i_pVM == nullptr) return;
    VMExec exec;
    exec.pageBlock = Pool().Take();
    exec.pStack = exec.pageBlock;
    exec.stackSize = kInitialStack;
    exec.pSelf = self;
    exec.pOther = other;
    exec.pCCode = code;
    exec.pBuffer = code->i_pVM;
    exec.offs = code->i_offset;
    exec.retCount = 0;
    if (g_VMOptions.trace) Trace("script = %s\n", exec.Name());

    int32_t count = argc > code->i_args ? argc : code->i_args;
    if (count < 0) count = 0;
    unsigned char* argsStart = exec.pStack + exec.stackSize - 16 - 16 * count;
    if (argsStart - exec.pStack < static_cast<ptrdiff_t>(sizeof(VMFrame)) + kStackReserve) {
        // More arguments than the first block holds: a block of the memory manager that fits them.
        int32_t size = kInitialStack + 16 * count;
        Pool().Give(exec.pageBlock);
        exec.pageBlock = nullptr;
        exec.pStack = static_cast<unsigned char*>(
            MemoryManager::Alloc(static_cast<size_t>(size), __FILE__, __LINE__, false));
        exec.stackSize = size;
        argsStart = exec.pStack + exec.stackSize - 16 - 16 * count;
    }
    if (argc > 0 && args != nullptr) memcpy(argsStart, args, 16 * static_cast<size_t>(argc));
    for (int32_t i = argc; i < count; ++i) StackPut(argsStart + 16 * i, UndefinedValue());
    RValue* savedArgument = g_ScriptArguments.values;
    int32_t savedCount = g_ScriptArguments.count;
    int64_t savedOwner = g_ScriptArray.currentArrayOwner;
    g_ScriptArguments.values = reinterpret_cast<RValue*>(argsStart);
    g_ScriptArguments.count = count;
    exec.pArgs = g_ScriptArguments.values;
    exec.argumentCount = count;
    g_ScriptArray.currentArrayOwner = reinterpret_cast<int64_t>(self);

    auto* base = reinterpret_cast<VMFrame*>(argsStart - sizeof(VMFrame));
    memset(base, 0, sizeof(VMFrame));
    base->magic = kVMFrameMagic;
    base->savedArgumentCount = savedCount;
    base->savedBP = -1;
    base->savedArguments = static_cast<int32_t>(argsStart - exec.pStack);
    exec.pBP = reinterpret_cast<unsigned char*>(base);

    exec.pPrev = g_VmBuffer.currentExec;
    if (g_VmBuffer.currentExec != nullptr) g_VmBuffer.currentExec->pNext = &exec;
    g_VmBuffer.currentExec = &exec;

    exec.pBuffer->convertBuffer();
    exec.handlers = exec.pBuffer->m_pConvertedBuffer;
    exec.offsetMap = exec.pBuffer->m_pJumpBuffer;
    exec.pCode = exec.pBuffer->m_pBuffer;
    exec.bufferSize = exec.pBuffer->m_size;
    if (locals != nullptr) {
        exec.pLocals = locals;
        exec.localsGiven = 1;
    } else {
        exec.pLocals = nullptr;
        exec.localsGiven = kVMLocalsOwed;
    }

    // Unlinks the run and gives back what it holds, however the loop ends.
    struct Finish {
        VMExec& exec;
        RValue* savedArgument;
        int32_t savedCount;
        int64_t savedOwner;
        int argc;
        RValue* args;
        unsigned char* argsStart;
        ~Finish() {
            if (exec.pPrev != nullptr) exec.pPrev->pNext = nullptr;
            g_VmBuffer.currentExec = exec.pPrev;
            // Frames a native exception left open give back their records.
            while (exec.pBP != nullptr && exec.retCount > 0 && exec.pStack != nullptr)
                PerformReturn(exec.pBP, &exec);
            if (exec.pBP != nullptr && exec.pStack != nullptr)
                VM_FreeTryList(reinterpret_cast<VMFrame*>(exec.pBP));
            if (exec.pStack != nullptr) {
                // The arguments slots, wherever the block now lies.
                unsigned char* slots = exec.pStack + exec.stackSize - 16 - 16 * exec.baseArguments;
                if (!g_ScriptRefCall.doExceptionUnwind && argc > 0 && args != nullptr) {
                    memcpy(static_cast<void*>(args), slots, 16 * static_cast<size_t>(argc));
                } else {
                    for (int32_t i = 0; i < argc; ++i) {
                        RValue value = StackValue(slots + 16 * i);
                        FREE_RValue(&value);
                    }
                }
                for (int32_t i = argc; i < exec.baseArguments; ++i) {
                    RValue value = StackValue(slots + 16 * i);
                    FREE_RValue(&value);
                }
                if (exec.pStack == exec.pageBlock) {
                    Pool().Give(exec.pageBlock);
                } else {
                    MemoryManager::Free(exec.pStack);
                }
                exec.pStack = nullptr;
            }
            g_ScriptArguments.count = savedCount;
            g_ScriptArguments.values = savedArgument;
            g_ScriptArray.currentArrayOwner = savedOwner;
            NurseryReset();
            ReleaseLocals(exec);
        }
    } finish{exec, savedArgument, savedCount, savedOwner, argc, args, argsStart};
    exec.baseArguments = count;

    if (g_VMDebugger.serverRunning) {
        ExecDebug(exec, result, false);
    } else {
        ExecRelease(exec, result);
    }
}

namespace {

// VM_InstructionSize, always inline.
[[gnu::always_inline]] inline int32_t InstructionBytes(uint32_t word) {
    return 4 + ((word & kVMOperandFlag) != 0 ? g_paramSize[(word >> 16) & 0xF] : 0);
}

// The run of an argument push, an int push and an operator starting at `at` (its first operand
// given): the stack pointer with the result pushed as a whole value, or null where the run is not
// taken (no budget for all three, debug output on, no such argument or no number in it).
[[gnu::always_inline]] inline unsigned char* ArgumentIntOperated(const unsigned char* operand,
                                                                 const unsigned char* at, unsigned char* sp,
                                                                 VMExec& exec, int64_t budget) {
    RValue value;
    vm_fast::Number result;
    if (budget < 3 || g_VMOptions.debugTrace || !vm_fast::ArgumentEntry(operand, &exec, value) ||
        !vm_fast::OperateWithInt(value, at, result))
        return nullptr;
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    sp -= 16;
    StackPut(sp, vm_fast::WholeNumber(result));
    return sp;
}

// Runs instructions from the current offset for as long as their quick forms take them, with the
// offset, the stack pointer and the instruction count held locally: the new stack pointer, with
// exec.offs at the first instruction left to the handlers (or the end, or a jump outside the
// instructions). It stops before anything the loop's own checks handle: an offset out of line, a
// stack pointer out of the block or within its reserve, a spent instruction budget.
unsigned char* RunQuick(VMExec& exec, unsigned char* sp) {
    using namespace vm_fast;
    // The argument forms bound their reads by the count alone (ArgumentEntry): a call with
    // arguments has their array. Quick calls lay one, and returns restore a pair that holds it.
    if (exec.argumentCount > 0 && exec.pArgs == nullptr) __builtin_trap();
    // Breakpoint words written over the code are not in the form tables: the handlers run them.
    if (g_VmEnv.VMBreakpointsWritten || exec.pBuffer == nullptr || exec.pBuffer->m_pQuickForms == nullptr)
        return sp;
    const unsigned char* code = exec.pCode;
    const uint8_t* forms = exec.pBuffer->m_pQuickForms;
    int32_t size = exec.bufferSize;
    const unsigned char* const low = exec.pStack + kStackReserve;
    const auto span = static_cast<uintptr_t>(exec.stackSize - kStackReserve);
    const int64_t limit = g_VmExec.VMInstructionLimit;
    int64_t count = g_VMCounters.instructions;
    int32_t offs = exec.offs;
    int32_t last = exec.prevOffs;
    uint32_t word = 0;
    const unsigned char* operand = nullptr;
    unsigned char* moved = nullptr;
    LocalCache locals;
    RValue carried;  // the value a pair's first instruction left on top
    // The script last called and its code. Quick forms change no script, so the code found for a
    // number stays the one to call until the stretch ends.
    int32_t calledFunction = -1;
    CCode* calledCode = nullptr;
    // A quick call or return changed the running call's arguments: the argument globals, which no
    // quick form reads, are set from the run on leaving (instead of at each call and return).
    bool framesMoved = false;
    // Threaded dispatch (GCC's label addresses) through the buffer's form table: each form ends with
    // its own jump to the next one, which predicts far better than one shared jump.
    static const void* const kForms[kQuickFormCount] = {&&leave,
                                                        &&push,
                                                        &&pushLocal,
                                                        &&pushImmediate,
                                                        &&pop,
                                                        &&conv,
                                                        &&mul,
                                                        &&mod,
                                                        &&add,
                                                        &&sub,
                                                        &&set,
                                                        &&branch,
                                                        &&branchTrue,
                                                        &&branchFalse,
                                                        &&call,
                                                        &&ret,
                                                        &&localIntOperate,
                                                        &&argumentIntOperate,
                                                        &&localIntOperateToInt,
                                                        &&localIntOperatePop,
                                                        &&localIntCompareBranch,
                                                        &&argumentIntCompareBranch,
                                                        &&localIntIndexPush,
                                                        &&localIntIndexPop,
                                                        &&argumentReturn,
                                                        &&operateReturn,
                                                        &&operatePop,
                                                        &&argumentIntOperateCall,
                                                        &&localIntOperatePopBranch};
    if (offs < 0 || offs >= size || (offs & 3) != 0) goto leave;

// The offset needs no check against the buffer's end: every offset a quick form steps to is one the
// form table was made for. Each form's next offset is its instruction's size on from its start, or a
// branch target, and DecodeQuickForms gives a form only to instructions (and runs) lying wholly in
// the buffer and to branches whose target is an instruction start inside it; every other entry,
// the one for the end among them, is kQuickLeave. So an offset reached here is an instruction start
// or the end, and the end's entry leaves. The forms read their instruction's word themselves
// (ZV_QUICK_WORD): at the end there is none to read.
// The checks before each form: the stack pointer inside the block and above its reserve, budget left.
#define ZV_QUICK_CHECK()                                                           \
    do {                                                                           \
        if (static_cast<uintptr_t>(sp - low) > span || count >= limit) goto leave; \
    } while (0)
#define ZV_QUICK_NEXT()                                        \
    do {                                                       \
        ZV_QUICK_CHECK();                                      \
        goto* kForms[forms[static_cast<uint32_t>(offs) >> 2]]; \
    } while (0)
// A form's first step: its instruction's word and operand.
#define ZV_QUICK_WORD()                           \
    do {                                          \
        memcpy(&word, code + offs, sizeof(word)); \
        operand = code + offs + 4;                \
    } while (0)
// An instruction of `bytes` bytes moved the stack to next_sp (null: its quick form does not take
// the case, and the handlers run it); the form table gives each form only the size it takes.
#define ZV_QUICK_STEP(next_sp, bytes)     \
    do {                                  \
        moved = (next_sp);                \
        if (moved == nullptr) goto leave; \
        sp = moved;                       \
        ++count;                          \
        last = offs;                      \
        offs += (bytes);                  \
    } while (0)
// An instruction is done: on to the next.
#define ZV_QUICK_DONE(next_sp, bytes)  \
    do {                               \
        ZV_QUICK_STEP(next_sp, bytes); \
        ZV_QUICK_NEXT();               \
    } while (0)
// The branch's target was found on an instruction start inside the buffer when the form table was
// made (TargetInside); the handlers take every other branch.
#define ZV_QUICK_JUMP(taken)                            \
    do {                                                \
        ++count;                                        \
        last = offs;                                    \
        offs += (taken) ? 4 * VM_BranchWords(word) : 4; \
        ZV_QUICK_NEXT();                                \
    } while (0)
// The first instruction of a pair is done: the loop's checks, then the second's quick form, known
// beforehand, without a dispatch.
#define ZV_QUICK_DONE_THEN(next_sp, bytes, form) \
    do {                                         \
        ZV_QUICK_STEP(next_sp, bytes);           \
        ZV_QUICK_CHECK();                        \
        goto form;                               \
    } while (0)
// A run of n instructions is taken only when the budget allows all of them.
#define ZV_QUICK_RUN_FITS(n) (limit - count >= (n))
// A run of n instructions is done: its last instruction starts last_at bytes in, its length is bytes.
#define ZV_QUICK_RUN_STEP(n, last_at, bytes) \
    do {                                     \
        count += (n);                        \
        last = offs + (last_at);             \
        offs += (bytes);                     \
    } while (0)
#define ZV_QUICK_RUN_DONE(n, last_at, bytes)  \
    do {                                      \
        ZV_QUICK_RUN_STEP(n, last_at, bytes); \
        ZV_QUICK_NEXT();                      \
    } while (0)
// A run of five whose element push or pop moved the stack to next_sp; where that step does not take
// its case (null), the first instruction's quick form runs instead.
#define ZV_QUICK_INDEXED_DONE(next_sp)                                      \
    do {                                                                    \
        moved = (next_sp);                                                  \
        if (moved == nullptr) goto pushLocal;                               \
        sp = moved;                                                         \
        ZV_QUICK_RUN_DONE(5, kRunIndexedAt, kRunIndexedAt + kRunPushBytes); \
    } while (0)

// The run of an argument push, an int push and an operator is done (ArgumentIntOperated); where it
// is not taken, the push's quick form runs instead.
#define ZV_QUICK_ARGUMENT_OPERATE()                                                 \
    do {                                                                            \
        ZV_QUICK_WORD();                                                            \
        moved = ArgumentIntOperated(operand, code + offs, sp, exec, limit - count); \
        if (moved == nullptr) goto push;                                            \
        sp = moved;                                                                 \
        ZV_QUICK_RUN_STEP(3, kRunOperatorAt, kRunFollowerAt);                       \
    } while (0)

// The run of a local push, an int push, an operator and a pop into a local is done; where it is not
// taken, the push's quick form runs instead.
#define ZV_QUICK_LOCAL_OPERATE_POP()                                                                 \
    do {                                                                                             \
        ZV_QUICK_WORD();                                                                             \
        const RValue* cell = ZV_QUICK_RUN_FITS(4) ? LocalCell(operand, &exec, locals) : nullptr;     \
        Number result;                                                                               \
        if (cell == nullptr || !OperateWithInt(*cell, code + offs, result)) goto pushLocal;          \
        auto number =                                                                                \
            static_cast<int32_t>(StackGet<uint32_t>(code + offs + kRunFollowerAt + 4) & 0x07FFFFFF); \
        RValue* target = ExistingLocal(&exec, number, locals);                                       \
        if (target == nullptr || !TakesPlainStore(target)) goto pushLocal;                           \
        *target = WholeNumber(result);                                                               \
        ZV_QUICK_RUN_STEP(4, kRunFollowerAt, kRunFollowerAt + kRunPushBytes);                        \
    } while (0)

    ZV_QUICK_NEXT();
push:
    ZV_QUICK_WORD();
    if (VM_Type1(word) != eVMT_Variable)
        ZV_QUICK_DONE(vm_fast::PushConstant(word, sp, operand), InstructionBytes(word));
    // A variable: an argument or a local array's element (traces go through the handler).
    if ((word & kVMOperandFlag) == 0 || g_VMOptions.debugTrace) goto leave;
    if (VM_Immediate(word) == -13) ZV_QUICK_DONE(vm_fast::PushArgument(operand, sp, &exec), kRunPushBytes);
    if (VM_Immediate(word) != -7) goto leave;
    ZV_QUICK_DONE(vm_fast::PushLocalElement(operand, sp, &exec, locals), kRunPushBytes);
pushLocal:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::PushLocal(operand, sp, &exec, locals), kRunPushBytes);
pushImmediate:
    ZV_QUICK_WORD();
    sp -= 4;
    StackPut(sp, static_cast<int32_t>(VM_Immediate(word)));
    ZV_QUICK_DONE(sp, 4);
pop:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::PopLocal(word, operand, sp, &exec, locals), kRunPushBytes);
conv:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Convert(word, sp), 4);
mul:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Arithmetic(eVMO_Mul, word, sp), 4);
mod:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Arithmetic(eVMO_Mod, word, sp), 4);
add:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Arithmetic(eVMO_Add, word, sp), 4);
sub:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Arithmetic(eVMO_Sub, word, sp), 4);
set:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE(vm_fast::Compare(word, sp), 4);
branch:
    ZV_QUICK_WORD();
    ZV_QUICK_JUMP(true);
branchTrue : {
    ZV_QUICK_WORD();
    int32_t value = StackGet<int32_t>(sp);
    sp += 4;
    ZV_QUICK_JUMP(value != 0);
}
branchFalse : {
    ZV_QUICK_WORD();
    int32_t value = StackGet<int32_t>(sp);
    sp += 4;
    ZV_QUICK_JUMP(value == 0);
}
call : {
    ZV_QUICK_WORD();
    // A call of a bytecode script by its number (what DoCallVQL does), when it cannot fail: the
    // script and its code exist and it is no constructor; traces go through the handler. The form
    // table gives this form only calls by an int operand.
    if (g_VMOptions.trace || g_VMOptions.debugTrace) goto leave;
    int32_t function = StackGet<int32_t>(operand);
    if (function != calledFunction) {
        if (function < SCRIPT_ID_BASE || function > EXTENSION_ID_BASE || function == 499999) goto leave;
        CScript* script = Script_Data(function - SCRIPT_ID_BASE);
        if (script == nullptr || script->s_code == nullptr || script->s_code->i_pVM == nullptr ||
            (script->s_code->i_flags & CODE_FLAG_CONSTRUCTOR) != 0)
            goto leave;
        calledFunction = function;
        calledCode = script->s_code;
    }
    ++count;
    last = offs;
    exec.prevOffs = offs;
    exec.offs = offs + 8;  // the call word and its int operand
    sp = VM_EnterCode(calledCode, static_cast<int>(word & 0xFFFF), sp, &exec, nullptr, true);
    framesMoved = true;
    // A script at the start of its buffer begins on an instruction or, in an empty buffer, on the
    // end, whose form leaves: its offset needs no check.
    if (calledCode->i_offset != 0) goto enter;
    offs = 0;
    goto enterInside;
}
ret:
    ZV_QUICK_WORD();
    // A return from a bytecode call (the run's own end goes through the handler).
    if (exec.retCount <= 0) goto leave;
    ++count;
    last = offs;
    exec.prevOffs = offs;
    if (VM_Type1(word) == eVMT_Variable) {
        // The returned value takes the deepest argument's slot (what DoRet does).
        RValue value = StackValue(sp);
        sp = VM_LeaveFrame(&exec, false) - 16;
        framesMoved = true;
        StackPut(sp, value);
    } else {
        exec.offs = offs + InstructionBytes(word);
        sp = DoRet(word, sp, operand, &exec);
    }
    goto enter;
localIntOperate : {
    ZV_QUICK_WORD();
    const RValue* cell = ZV_QUICK_RUN_FITS(3) ? LocalCell(operand, &exec, locals) : nullptr;
    Number result;
    if (cell == nullptr || !OperateWithInt(*cell, code + offs, result)) goto pushLocal;
    sp -= 16;
    StackPut(sp, WholeNumber(result));
    ZV_QUICK_RUN_DONE(3, kRunOperatorAt, kRunFollowerAt);
}
// The argument runs and pair read their argument without the operand checks (ArgumentEntry,
// ArgumentAt): the form table gives them only pushes whose operand IsArgumentPush takes.
argumentIntOperate:
    ZV_QUICK_ARGUMENT_OPERATE();
    ZV_QUICK_NEXT();
// The same run with a call after it: the call's quick form follows at once, after the loop's checks.
argumentIntOperateCall:
    ZV_QUICK_ARGUMENT_OPERATE();
    ZV_QUICK_CHECK();
    goto call;
localIntOperateToInt : {
    ZV_QUICK_WORD();
    const RValue* cell = ZV_QUICK_RUN_FITS(4) ? LocalCell(operand, &exec, locals) : nullptr;
    int32_t n;
    if (cell == nullptr || !OperateWithIntToInt(*cell, code + offs, n)) goto pushLocal;
    sp -= 4;
    StackPut(sp, n);
    ZV_QUICK_RUN_DONE(4, kRunFollowerAt, kRunFollowerAt + 4);
}
// The element push or pop after the conversion takes the int as its index (instead of the stack);
// traces of the element push go through its handler.
localIntIndexPush : {
    ZV_QUICK_WORD();
    int32_t index;
    if (!ZV_QUICK_RUN_FITS(5) || g_VMOptions.debugTrace ||
        !RunIndex(LocalCell(operand, &exec, locals), code + offs, index))
        goto pushLocal;
    ZV_QUICK_INDEXED_DONE(PushElementAt(RunIndexedBits(code + offs), index, sp, &exec, locals));
}
localIntIndexPop : {
    ZV_QUICK_WORD();
    int32_t index;
    if (!ZV_QUICK_RUN_FITS(5) || !RunIndex(LocalCell(operand, &exec, locals), code + offs, index))
        goto pushLocal;
    uint32_t bits = RunIndexedBits(code + offs);
    ZV_QUICK_INDEXED_DONE(PopValueAt(bits, index, PoppedValueAt(bits, sp), &exec, locals));
}
localIntOperatePop:
    ZV_QUICK_LOCAL_OPERATE_POP();
    ZV_QUICK_NEXT();
// The same run with a branch after it (the form table found its target inside): the branch's form
// follows at once, after the loop's checks.
localIntOperatePopBranch:
    ZV_QUICK_LOCAL_OPERATE_POP();
    ZV_QUICK_CHECK();
    ZV_QUICK_WORD();
    ZV_QUICK_JUMP(true);
localIntCompareBranch : {
    ZV_QUICK_WORD();
    const RValue* cell = ZV_QUICK_RUN_FITS(4) ? LocalCell(operand, &exec, locals) : nullptr;
    bool answer;
    if (cell == nullptr || !CompareWithInt(*cell, code + offs, answer)) goto pushLocal;
    count += 3;
    offs += kRunFollowerAt;
    memcpy(&word, code + offs, sizeof(word));
    ZV_QUICK_JUMP(answer == (VM_Opcode(word) == eVMO_BranchTrue));
}
argumentIntCompareBranch : {
    ZV_QUICK_WORD();
    RValue value;
    bool answer;
    if (!ZV_QUICK_RUN_FITS(4) || g_VMOptions.debugTrace || !ArgumentEntry(operand, &exec, value) ||
        !CompareWithInt(value, code + offs, answer))
        goto push;
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    count += 3;
    offs += kRunFollowerAt;
    memcpy(&word, code + offs, sizeof(word));
    ZV_QUICK_JUMP(answer == (VM_Opcode(word) == eVMO_BranchTrue));
}
// In the pairs the first instruction's value goes on to the second in registers as well: read back
// from the stack it would wait for the stores that just wrote it.
argumentReturn:
    ZV_QUICK_WORD();
    if (g_VMOptions.debugTrace || !ArgumentAt(operand, &exec, carried)) goto leave;
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    StackPut(sp - 16, carried);
    ZV_QUICK_DONE_THEN(sp - 16, kRunPushBytes, returnCarried);
operateReturn : {
    ZV_QUICK_WORD();
    Number result;
    unsigned char* base = ArithmeticResult(VM_Opcode(word), word, sp, result);
    if (base == nullptr || !WholeResult(word))
        ZV_QUICK_DONE_THEN(Arithmetic(VM_Opcode(word), word, sp), 4, ret);
    carried = WholeNumber(result);
    StackPut(base - 16, carried);
    ZV_QUICK_DONE_THEN(base - 16, 4, returnCarried);
}
operatePop:
    ZV_QUICK_WORD();
    ZV_QUICK_DONE_THEN(Arithmetic(VM_Opcode(word), word, sp), 4, pop);
returnCarried:
    // The return of a variable (the pair's second instruction) with `carried` on top.
    if (exec.retCount <= 0) goto leave;
    ++count;
    last = offs;
    exec.prevOffs = offs;
    sp = VM_LeaveFrame(&exec, false) - 16;
    framesMoved = true;
    StackPut(sp, carried);
    goto enter;
enter:
    // Another code runs now, in the same buffer or another. The stack block stays where it is: the
    // quick call lays its frame without growing it (its stack pointer has passed the reserve check
    // of the dispatch), and returns never grow it.
    offs = exec.offs;
    if (offs < 0 || offs >= exec.bufferSize || (offs & 3) != 0) goto leave;
enterInside:
    // The offset is a word of the running buffer or its end: the form table's entries for the end
    // and for operand words leave.
    code = exec.pCode;
    size = exec.bufferSize;
    forms = exec.pBuffer->m_pQuickForms;
    locals.Clear();
    ZV_QUICK_NEXT();
#undef ZV_QUICK_INDEXED_DONE
#undef ZV_QUICK_LOCAL_OPERATE_POP
#undef ZV_QUICK_NEXT
#undef ZV_QUICK_WORD
#undef ZV_QUICK_DONE
#undef ZV_QUICK_STEP
#undef ZV_QUICK_JUMP
#undef ZV_QUICK_RUN_FITS
#undef ZV_QUICK_RUN_DONE
#undef ZV_QUICK_RUN_STEP
#undef ZV_QUICK_CHECK
#undef ZV_QUICK_ARGUMENT_OPERATE
#undef ZV_QUICK_DONE_THEN
leave:
    if (framesMoved) {
        g_ScriptArguments.values = exec.pArgs;
        g_ScriptArguments.count = exec.argumentCount;
    }
    g_VMCounters.instructions = count;
    exec.prevOffs = last;
    exec.offs = offs;
    return sp;
}

// The loop of both forms: `decode` dispatches by opcode (the debug form) instead of the prepared
// handler table.
template <bool kDebug>
void RunLoop(VMExec& exec, RValue* result, bool freeGivenLocals) {
    ++g_VMCounters.executions;
    unsigned char* sp = exec.pBP;
    g_VmBuffer.currentExec = &exec;
    int32_t savedCount = g_ScriptArguments.count;
    exec.index = exec.offs < exec.bufferSize ? exec.offsetMap[exec.offs / 4] : 0;
    for (;;) {
        while (exec.offs < exec.bufferSize) {
            if constexpr (!kDebug) {
                sp = RunQuick(exec, sp);
                if (exec.offs >= exec.bufferSize) break;
            }
            if ((exec.offs & 3) != 0 || exec.offs < 0 || sp <= exec.pStack ||
                sp > exec.pStack + exec.stackSize) {
                rel_csol->Output("bytecode run out of bounds at offset %d\n", exec.offs);
                exec.offs = exec.bufferSize;
                break;
            }
            if (sp - exec.pStack < kStackReserve) sp = VM_EnsureStack(&exec, sp);
            try {
                int32_t at = exec.offs;
                uint32_t word;
                memcpy(&word, exec.pCode + at, sizeof(word));
                exec.prevOffs = at;
                exec.offs = at + VM_InstructionSize(word);
                if (++g_VMCounters.instructions > g_VmExec.VMInstructionLimit) [[unlikely]] {
                    rel_csol->Output("bytecode stopped: its budget of instructions is spent\n");
                    VMError(&exec, "Instruction budget exceeded");
                    ReleaseHeld(exec, at, false);
                    continue;
                }
                const unsigned char* operand = exec.pCode + at + 4;
                if constexpr (kDebug) {
                    exec.index = exec.offsetMap[at / 4] + 1;
                    if (g_VMDebugger.serverRunning && g_VMStep.type >= 0) {
                        const char* source = exec.Source();
                        VMDebugInfo* line = DebugInfo(exec.LineInfo(), at);
                        int number = DebugLineNumber(line, source, nullptr);
                        int depth = VM_CallDepth();
                        bool differs =
                            source != nullptr && (source != g_VMStep.script || number != g_VMStep.line);
                        bool end = g_VMStep.pending;
                        if (differs) {
                            if (g_VMStep.type == 0) end = true;
                            if (g_VMStep.type == 1 && g_VMStep.retCount >= depth) end = true;
                            if (g_VMStep.type == 2 && g_VMStep.retCount >= depth && source != g_VMStep.script)
                                end = true;
                        }
                        if (end) {
                            g_VMStep.pending = false;
                            g_VMStep.type = -1;
                            sp = DoBreak(0xFF0F0000u, 0, sp, operand, &exec, false);
                            continue;
                        }
                    }
                    sp = g_instructions.opcodes[VM_Opcode(word)](word, sp, operand, &exec);
                } else {
                    VMInstruction handler = exec.handlers[exec.offsetMap[at / 4]];
                    exec.index = exec.offsetMap[at / 4] + 1;
                    sp = handler(word, sp, operand, &exec);
                }
            } catch (const ZVVQLException& exception) {
                if (!CatchNative(exec, exception, sp)) {
                    ReleaseHeld(exec, exec.prevOffs, true);
                    throw;
                }
                continue;
            }
            if (exec.stopped) [[unlikely]] {
                ReleaseHeld(exec, exec.prevOffs, true);
                break;
            }
            if (g_ScriptRefCall.doExceptionUnwind) [[unlikely]] {
                if (g_JSException.caughtExec == &exec) {
                    sp = Resume(exec);
                } else {
                    exec.offs = exec.bufferSize;
                    exec.retCount = 0;
                    break;
                }
            }
        }
        if (exec.retCount > 0 && exec.offs >= exec.bufferSize && !g_ScriptRefCall.doExceptionUnwind) {
            // A script that ends without a return gives the real 0.
            sp = PerformReturn(sp, &exec) - 16;
            StackPut(sp, MakeNumber(0.0));
            continue;
        }
        break;
    }
    g_ScriptArguments.count = savedCount;
    // An error may stop a run at any entry: what it leaves on top is not taken as a value.
    bool taken = sp < exec.pBP && !g_ScriptRefCall.doExceptionUnwind && !exec.stopped;
    if (result != nullptr && taken) {
        RValue top = StackValue(sp);
        FREE_RValue(result);
        *result = top;
    } else if (taken) {
        // What the run leaves is not taken: the reference it holds goes.
        RValue top = StackValue(sp);
        FREE_RValue(&top);
    }
    if (kDebug) {
        if (freeGivenLocals && exec.localsGiven != 0 && exec.pLocals != nullptr) {
            ZVFreeLocals(exec.pLocals);
            exec.pLocals = nullptr;
        }
    } else {
        ReleaseLocals(exec);
    }
}

}  // namespace

void ExecRelease(VMExec& exec, RValue* result) {
    RunLoop<false>(exec, result, false);
}

void ExecDebug(VMExec& exec, RValue* result, bool freeGivenLocals) {
    RunLoop<true>(exec, result, freeGivenLocals);
}

}  // namespace VM

void CheckAllVMCallStackFrames() {
    for (VMExec* exec = g_VmBuffer.currentExec; exec != nullptr; exec = exec->pPrev) {
        if (exec->retCount <= 0 || exec->pBP == nullptr) continue;
        auto* frame = reinterpret_cast<VMFrame*>(exec->pBP);
        CheckFrame(frame);
        for (int32_t i = 0; i < exec->retCount && frame->savedBuffer != nullptr && frame->savedBP >= 0; ++i) {
            frame = reinterpret_cast<VMFrame*>(exec->pStack + exec->stackSize - frame->savedBP);
            CheckFrame(frame);
        }
    }
}

bool HasVQLExceptionHandler() {
    VMTryRecord* record = FirstTryRecord();
    return record != nullptr && (record->catchTarget != -1 || record->finallyTarget != -1);
}

int32_t VM_CallDepth() {
    int32_t depth = 0;
    for (VMExec* exec = g_VmBuffer.currentExec; exec != nullptr; exec = exec->pPrev)
        depth += exec->retCount + 1;
    return depth;
}
