// With environments, duplicates and swaps of stack entries, the break instruction's sub-opcodes and
// the breakpoint table.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/object_base.h"
#include "runner/core/profiler.h"
#include "runner/core/script_array.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/with_iterator.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

// Keeps the state of running with blocks on the value stack as whole iterators, which one handler
// lays down and its partner steps or removes, each jumping relative to its own start. Further
// handlers copy or rotate stack entries, or pick a small helper step from a break word's
// immediate. Those array steps work together through globals: one sets the owner, one finds the
// element and notes its container, and one stores the value. The breakpoint table holds the
// original code words, so break words can be written over the code and taken out again.
VmEnvState g_VmEnv;

namespace {

// The breakpoint table; setting, clearing and finding use all but the last record.
VMBreakpoint g_breakpoints[kBreakpointRecords];
// Marks a free record. Null does not count as free, so ResetBreakpoints has to fill the table with
// this value before the write and clear loops walk it.
uint32_t* const kNoBreakpoint = reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(0xFFFFFFFFu));
constexpr int32_t kSearchedBreakpoints = kBreakpointRecords - 1;

// The highest array index the index check lets through, plus one.
constexpr int32_t kArrayIndexLimit = 32000;

// An environment on the value stack: the with statement's iterator (saved self and other, the
// targets still to run).
constexpr int32_t kEnvBytes = static_cast<int32_t>(sizeof(SWithIterator));

SWithIterator LoadEnv(const unsigned char* sp) {
    return StackGet<SWithIterator>(sp);
}

// The stack grows downwards, so sp is lowered first and the copy is written at the new top.
// Variables and strings get a payload of their own, so that original and copy can be released
// separately; other types are plain bytes.
unsigned char* PushCopy(eVM_Type type, const unsigned char* from, unsigned char* sp) {
    int32_t width = StackWidth(type);
    sp -= width;
    if (type == eVMT_Variable) {
        RValue value = StackValue(from);
        RValue copy = value;
        copy.val64 = RValue_CopyPayload(value);
        StackPut(sp, copy);
    } else if (type == eVMT_String) {
        RefString* holder = StackGet<RefString*>(from);
        // A null holder stays null instead of becoming an empty string.
        RefString* copy =
            holder != nullptr ? VM_NewString(VM_Text(holder), strlen(VM_Text(holder))) : nullptr;
        StackPut(sp, copy);
    } else {
        memcpy(sp, from, static_cast<size_t>(width));
    }
    return sp;
}

// The element an array entry (an array value, or a pointer to one) names.
RValue* ArrayEntryTarget(unsigned char* entry, RValue& local) {
    local = StackValue(entry);
    // Only one pointer level is followed. In the other cases the result points at `local`, which
    // must therefore outlive it.
    if (local.Kind() == VALUE_PTR && local.ptr != nullptr) return static_cast<RValue*>(local.ptr);
    return &local;
}

// Dispatches on the word as it stands in the code now, not through the prepared handler table. The
// offset is moved on before the handler runs, so that a jump made by the handler wins.
void ExecuteInstructionAt(VMExec* exec, unsigned char*& sp) {
    uint32_t word;
    memcpy(&word, exec->pCode + exec->offs, sizeof(word));
    exec->prevOffs = exec->offs;
    exec->offs += VM_InstructionSize(word);
    exec->index = exec->offsetMap[exec->prevOffs / 4] + 1;
    sp = g_instructions.opcodes[VM_Opcode(word)](word, sp, exec->pCode + exec->prevOffs + 4, exec);
}

// Pauses if the condition allows it, then runs one instruction with the original words in place
// and writes the break words back.
unsigned char* Breakpoint(unsigned char* sp, VMExec* exec, bool fromLoop) {
    bool pause = true;
    auto* address = reinterpret_cast<uint32_t*>(const_cast<unsigned char*>(exec->pCode) + exec->prevOffs);
    if (g_VMDebugger.conditionalBreakpoints) {
        VMBreakpoint* record = VM::GetBreakpoint(address);
        if (record != nullptr && record->condition != nullptr) {
            // Starts as failed, so a condition that nothing can evaluate still pauses.
            bool failed = true;
            double value = 0.0;
            if (g_VMDebugger.breakCondition != nullptr)
                value = g_VMDebugger.breakCondition(record->condition, record->length, &failed);
            pause = failed || value > 0.5;
        }
    }
    if (pause) g_Profiler.Pause(true);
    // Steps back onto the break word. Once the original word is restored there, the replaced
    // instruction is the one that runs.
    if (fromLoop) exec->offs = exec->prevOffs;
    // Comes before the message loop, so breakpoints set during the pause save real code words.
    VM::ClearBreakpointsFromMemory();
    if (pause && g_VMDebugger.serverRunning && g_VMDebugger.messageLoop != nullptr)
        g_VMDebugger.messageLoop();
    if (exec->offs < exec->bufferSize) ExecuteInstructionAt(exec, sp);
    VM::WriteBreakpointsToMemory();
    return sp;
}

}  // namespace

// Apart from the error returns, an iterator is left on the stack even when there is no target,
// because the matching pop expects one.
ZV_VM_HANDLER(DoPushEnv) {
    (void)operand;
    RValue target;
    // With bit 23 set, a 16-byte value lies on top and must be a struct. Otherwise an int selector
    // is on top: -9 means that a value lies beneath it, -7 and -5 are refused, and other numbers
    // are themselves the target.
    if ((word & (1u << 23)) != 0) {
        target = StackValue(sp);
        sp += 16;
        if (target.Kind() != VALUE_STRUCT) {
            // The entry has already been popped, so its reference has to be dropped here.
            FREE_RValue(&target);
            VMError(exec, "FOo");
            return sp;
        }
    } else {
        int32_t selector = StackGet<int32_t>(sp);
        sp += 4;
        if (selector == -9) {
            target = StackValue(sp);
            sp += 16;
        } else if (selector == -7) {
            VMError(exec, "Cannot use local in with statement");
            return sp;
        } else if (selector == -5) {
            VMError(exec, "Cannot use global in with statement");
            return sp;
        } else {
            target = MakeNumber(selector);
        }
    }
    ZVRValue held;
    static_cast<RValue&>(held) = target;
    SWithIterator it;
    int32_t count = ZVVQL_NewWithIterator(&it, &exec->pSelf, &exec->pOther, held);
    // An iterator that saved neither instance gets the current pair, so that ending it puts these
    // back rather than nulls.
    if (count <= 0 && it.pOriginalSelf == nullptr && it.pOriginalOther == nullptr) {
        it.pOriginalSelf = exec->pSelf;
        it.pOriginalOther = exec->pOther;
    }
    sp -= kEnvBytes;
    if (count > 0) {
        StackPut(sp, it);
        return sp;
    }
    // No run: the body is skipped; the matching pop only restores.
    ZVVQL_DeleteWithIterator(&it, &exec->pSelf, &exec->pOther);
    StackPut(sp, it);
    // The distance counts words from this instruction's start, not from the already advanced
    // offset: 5 words at offset 40 lead to 60.
    VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
    return sp;
}

// Works on a copy of the iterator, which goes back on the stack only when there is another target.
// Otherwise self and other are restored and the entry is dropped.
ZV_VM_HANDLER(DoPopEnv) {
    (void)operand;
    SWithIterator it = LoadEnv(sp);
    // 0xF0 in bits 16 to 23 leaves the block early: the remaining targets are skipped and no jump
    // is made.
    bool leave = ((word >> 16) & 0xFF) == 0xF0;
    if (!leave && ZVVQL_WithIteratorNext(&it, &exec->pSelf, &exec->pOther)) {
        StackPut(sp, it);
        VM_JumpTo(exec, exec->prevOffs + 4 * VM_BranchWords(word));
        return sp;
    }
    ZVVQL_DeleteWithIterator(&it, &exec->pSelf, &exec->pOther);
    return sp + kEnvBytes;
}

ZV_VM_HANDLER(DoDup) {
    (void)operand;
    eVM_Type type = VM_Type1(word);
    if (type > eVMT_String) return sp;
    int32_t width = StackWidth(type);
    if ((word & 0x8000) == 0) {
        int32_t count = static_cast<int32_t>(word & 0x7FFF) + 1;
        // Must come before `base` is taken, since growing moves the stack to another block.
        sp = VM_EnsureStack(exec, sp);
        unsigned char* base = sp;
        // Copies the deepest entry first, which keeps the order. For two variables, base+16 goes
        // to base-16, then base goes to base-32.
        for (int32_t i = count - 1; i >= 0; --i) sp = PushCopy(type, base + width * i, sp);
        return sp;
    }
    if (type != eVMT_Int && type != eVMT_Variable) {
        ZVError("Argument type %d currently unhandled by DoDup swap mode", static_cast<int>(type));
        return sp;
    }
    int32_t moved = static_cast<int32_t>(word & 0x7FF);
    int32_t over = static_cast<int32_t>((word >> 11) & 0xF);
    // The top `moved` entries go beneath the next `over` ones, each group keeping its order. Low
    // bits 0x8801 give 1 and 1, which swaps the top two. Bytes only change place, so no reference
    // is copied or released.
    std::rotate(sp, sp + width * moved, sp + width * (moved + over));
    return sp;
}

unsigned char* DoBreak(uint32_t word, unsigned char, unsigned char* sp, const unsigned char* operand,
                       VMExec* exec, bool fromLoop) {
    (void)operand;
    int32_t sub = VM_Immediate(word);
    switch (sub) {
        case 0:
            return Breakpoint(sp, exec, fromLoop);
        // Only looks at the index, which stays on the stack for the step that uses it; 0 to 31999
        // pass.
        case -1: {
            int32_t index = StackGet<int32_t>(sp);
            if (index < 0) {
                VMError(exec, "Array index must be positive");
            } else if (index >= kArrayIndexLimit) {
                VMError(exec, "Array index must be < %d", kArrayIndexLimit);
            }
            return sp;
        }
        case -2: {
            int32_t index = StackGet<int32_t>(sp);
            sp += 4;
            RValue local;
            RValue* source = ArrayEntryTarget(sp, local);
            RValue result = MakeValue(VALUE_UNSET, 0);
            // Cleared first, so that the test further down reports this read and not an earlier
            // one.
            g_ArrayAccess.indexOutOfRange = false;
            bool read = GET_RValue(&result, source, exec->pSelf, index);
            // An array held by value was owned by the popped entry and is released only after its
            // element has been read. A pointer entry owns nothing here.
            if (local.Kind() != VALUE_PTR) FREE_RValue(&local);
            StackPut(sp, result);
            if (!read && g_ArrayAccess.indexOutOfRange)
                ZVError("Variable Index [%d] out of range [%d]", g_ArrayAccess.indexOutOfRange1,
                        g_ArrayAccess.maxIndexRange1);
            return sp;
        }
        // Takes 36 bytes: the index at 0, the element pointer at 4 and the value at 20. They are
        // popped before the check, so the error return leaves none of them behind.
        case -3: {
            int32_t index = StackGet<int32_t>(sp);
            RValue pointer = StackValue(sp + 4);
            ZVRValue value;
            static_cast<RValue&>(value) = StackValue(sp + 20);
            sp += 36;
            if (pointer.Kind() != VALUE_PTR || pointer.ptr == nullptr) {
                ZVError("Array setup incorrect");
                return sp;
            }
            g_ArrayAccess.indexOutOfRange = false;
            {
                ZVContextScope holder(g_ArrayAccess.arraySetContainer);
                SET_RValue(static_cast<RValue*>(pointer.ptr), &value, exec->pSelf, index);
            }
            g_ArrayAccess.arraySetContainer = nullptr;
            if (g_ArrayAccess.indexOutOfRange)
                ZVError("Variable Index [%d] out of range [%d]", g_ArrayAccess.indexOutOfRange1,
                        g_ArrayAccess.maxIndexRange1);
            return sp;
        }
        // Replaces the index and array entry with a pointer to the element, ready for a further
        // step down or for the store in -3.
        case -4: {
            int32_t index = StackGet<int32_t>(sp);
            sp += 4;
            RValue local;
            RValue* array = ArrayEntryTarget(sp, local);
            if (array->Kind() != VALUE_ARRAY || array->pRefArray == nullptr) {
                ZVError("variable is not an array");
                return sp;
            }
            if (index < 0) {
                ZVError("Variable Index [%d] out of range [%d]", index, array->pRefArray->length);
                return sp;
            }
            // An array without an owner takes the one last set by -5.
            if (array->pRefArray->m_Owner == 0) array->pRefArray->m_Owner = g_ScriptArray.currentArrayOwner;
            RValue* element = ARRAY_LVAL_RValue(array, index);
            // Anything but an array is replaced by a new one, so that the next index has something
            // to go into.
            if (element->Kind() != VALUE_ARRAY) {
                RValue fresh = MakeValue(VALUE_ARRAY, 0);
                fresh.pRefArray = NewOwnedArray();
                SET_RValue(element, &fresh, exec->pSelf, ARRAY_INDEX_NO_INDEX);
                FREE_RValue(&fresh);
            }
            g_ArrayAccess.arraySetContainer = array->pRefArray;
            RValue pointer = MakeValue(VALUE_PTR, 0);
            pointer.ptr = element;
            StackPut(sp, pointer);
            return sp;
        }
        case -5:
            // Lasts until it is set again or the run ends, when VM::Exec restores the previous
            // owner.
            g_ScriptArray.currentArrayOwner = StackGet<int32_t>(sp);
            return sp + 4;
        case -6: {
            ZVObjectBase* statics = exec->pCCode != nullptr ? exec->pCCode->GetStatic() : nullptr;
            // Tests whether the mark set by -7 is present, not its value; code without a static
            // object answers 0.
            int32_t initialised = statics != nullptr && statics->HasValue(kStaticInitialisedName) ? 1 : 0;
            sp -= 4;
            StackPut(sp, initialised);
            return sp;
        }
        case -7: {
            ZVObjectBase* statics = exec->pCCode != nullptr ? exec->pCCode->GetStatic() : nullptr;
            if (statics != nullptr) statics->Add(kStaticInitialisedName, 1.0, 0);
            return sp;
        }
        case -8:
            // There is a single slot, so a second save before -9 replaces the first.
            g_VmExec.savedArraySetContainer = g_ArrayAccess.arraySetContainer;
            return sp;
        case -9:
            g_ArrayAccess.arraySetContainer = g_VmExec.savedArraySetContainer;
            g_VmExec.savedArraySetContainer = nullptr;
            return sp;
        case -10: {
            RValue top = StackValue(sp);
            int32_t nullish =
                top.Kind() == VALUE_UNDEFINED || (top.Kind() == VALUE_PTR && top.ptr == nullptr) ? 1 : 0;
            // The tested value stays in place beneath the answer.
            sp -= 4;
            StackPut(sp, nullish);
            return sp;
        }
        default:
            VMError(exec, "Unhandled break instruction %08x", static_cast<uint32_t>(sub));
            return sp;
    }
}

namespace VM {

// An address already in the table keeps its record, including the old condition and saved word;
// saving again could pick up a break word. Returns false when no searched record is free.
bool SetBreakpoint(uint32_t* address, uint32_t length, uint8_t* condition) {
    for (int32_t i = 0; i < kSearchedBreakpoints; ++i)
        if (g_breakpoints[i].address == address) return true;
    for (int32_t i = 0; i < kSearchedBreakpoints; ++i) {
        if (g_breakpoints[i].address != kNoBreakpoint) continue;
        // Only the table changes here; the code is altered by WriteBreakpointsToMemory. The
        // condition is kept by pointer, so its bytes must outlive the record.
        g_breakpoints[i] = {*address, address, length, condition};
        return true;
    }
    return false;
}

// Does not put the code word back, so it belongs where the original words are in memory, as during
// the pause in Breakpoint.
void ClearBreakpoint(uint32_t* address) {
    for (int32_t i = 0; i < kSearchedBreakpoints; ++i) {
        if (g_breakpoints[i].address != address) continue;
        g_breakpoints[i].address = kNoBreakpoint;
        g_breakpoints[i].savedWord = 0;
    }
}

VMBreakpoint* GetBreakpoint(uint32_t* address) {
    for (int32_t i = 0; i < kSearchedBreakpoints; ++i)
        if (g_breakpoints[i].address == address) return &g_breakpoints[i];
    return nullptr;
}

// Forgets the saved words without restoring them, so break words must be out of the code first.
void ResetBreakpoints() {
    for (VMBreakpoint& record : g_breakpoints) record = {0, kNoBreakpoint, 0, nullptr};
}

void WriteBreakpointsToMemory() {
    for (VMBreakpoint& record : g_breakpoints) {
        if (record.address == kNoBreakpoint) continue;
        *record.address = kBreakpointWord;
        // Set only when a word was really written. RunQuick then leaves everything to the
        // handlers, because its form tables were made without break words.
        g_VmEnv.VMBreakpointsWritten = true;
    }
}

void ClearBreakpointsFromMemory() {
    for (VMBreakpoint& record : g_breakpoints)
        if (record.address != kNoBreakpoint) *record.address = record.savedWord;
    g_VmEnv.VMBreakpointsWritten = false;
}

}  // namespace VM
