// What the interpreter's files share: stack entry access, the handlers of every opcode, and the
// operand machinery of the operator handlers (typed entries, variables by their kind, the boxing
// of entries into values).
//
// The stack keeps no type tags: an instruction's word names the types of its entries. Entries are
// 4, 8 or 16 bytes, so a 16-byte value may sit at any 4-byte boundary; every access goes through
// memcpy, and engine routines that take a value's address get an aligned copy.
#pragma once

#include <cstdint>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/vm_buffer.h"
#include "runner/core/vm_exec.h"

template <typename T>
inline T StackGet(const unsigned char* at) {
    T value;
    memcpy(&value, at, sizeof(T));
    return value;
}
template <typename T>
inline void StackPut(unsigned char* at, const T& value) {
    memcpy(at, &value, sizeof(T));
}
inline RValue StackValue(const unsigned char* at) {
    return StackGet<RValue>(at);
}
// A whole value of the kind with the payload bits; flags clear.
inline RValue MakeValue(uint32_t kind, int64_t bits) {
    RValue value;
    value.val64 = bits;
    value.flags = 0;
    value.kind = kind;
    return value;
}
inline RValue MakeNumber(double number) {
    RValue value;
    value.val = number;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}
inline RValue UndefinedValue() {
    return MakeValue(VALUE_UNDEFINED, 0);
}

// The kinds a number-like operand has: real, int32, int64, bool.
inline bool VM_IsNumberKind(uint32_t kind) {
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}
// A new empty array with one reference, owned by the current array owner.
class RefDynamicArrayOfRValue* NewOwnedArray();

// Bytes an entry of the type takes on the stack (0 for types above 6).
inline int32_t StackWidth(eVM_Type type) {
    // ParamSizeOnStack's table, inline: every operator reads it.
    static constexpr int32_t kWidths[16] = {8, 4, 4, 8, 4, 16, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return kWidths[static_cast<uint32_t>(type) & 15];
}

// The handlers (instruction word, stack pointer, operand address, record) -> new stack pointer.
#define ZV_VM_HANDLER(name) \
    unsigned char* name(uint32_t word, unsigned char* sp, const unsigned char* operand, VMExec* exec)
ZV_VM_HANDLER(DoPush);
ZV_VM_HANDLER(DoPushLocal);
ZV_VM_HANDLER(DoPushGlobal);
ZV_VM_HANDLER(DoPushBuiltin);
ZV_VM_HANDLER(DoPushImmediate);
ZV_VM_HANDLER(DoPop);
ZV_VM_HANDLER(DoPopLocalVariable);
ZV_VM_HANDLER(DoPopNull);
ZV_VM_HANDLER(DoDup);
ZV_VM_HANDLER(DoConv);
ZV_VM_HANDLER(DoConvIntToVariable);
ZV_VM_HANDLER(DoMul);
ZV_VM_HANDLER(DoDiv);
ZV_VM_HANDLER(DoRem);
ZV_VM_HANDLER(DoMod);
ZV_VM_HANDLER(DoAdd);
ZV_VM_HANDLER(DoSub);
ZV_VM_HANDLER(DoAnd);
ZV_VM_HANDLER(DoOr);
ZV_VM_HANDLER(DoXor);
ZV_VM_HANDLER(DoNeg);
ZV_VM_HANDLER(DoNot);
ZV_VM_HANDLER(DoShl);
ZV_VM_HANDLER(DoShr);
ZV_VM_HANDLER(DoSet);
ZV_VM_HANDLER(DoBranch);
ZV_VM_HANDLER(DoBranchTrue);
ZV_VM_HANDLER(DoBranchFalse);
ZV_VM_HANDLER(DoCall);
ZV_VM_HANDLER(DoCallLibrary);
ZV_VM_HANDLER(DoCallVQL);
ZV_VM_HANDLER(DoPushEnv);
ZV_VM_HANDLER(DoPopEnv);
ZV_VM_HANDLER(DoRet);
ZV_VM_HANDLER(DoExit);

// The break instruction (a word with the top byte 0xFF); fromLoop: reached by running the word.
unsigned char* DoBreak(uint32_t word, unsigned char subOpcode, unsigned char* sp,
                       const unsigned char* operand, VMExec* exec, bool fromLoop);

// Enters a bytecode script with the argc 16-byte arguments at sp (argument 0 on top); the new
// stack pointer (the new frame record). The last parameter is not used.
unsigned char* DoCallScript(class CScript* script, int argc, unsigned char* sp, VMExec* exec,
                            ZVObjectBase* locals, ZVObjectBase* unused);
// Leaves the current bytecode call without a value: the address just above its arguments.
unsigned char* PerformReturn(unsigned char* sp, VMExec* exec);
// Makes the next instruction the one at the byte offset.
// A target outside the buffer or inside an instruction's operand leaves the offset out of line, so
// the loop stops the run with a console line.
inline void VM_JumpTo(VMExec* exec, int32_t target) {
    // The buffer's end is a target too: the run ends there.
    bool inside = target >= 0 && target <= exec->bufferSize && (target & 3) == 0 &&
                  (target == exec->bufferSize || exec->offsetMap[target / 4] >= 0);
    exec->offs = inside ? target : -4;
    exec->index = inside ? exec->offsetMap[target / 4] : 0;
}
// Frees the try records a frame holds.
void VM_FreeTryList(VMFrame* frame);
// Bytes kept free below the stack pointer: the loop grows the block when fewer remain.
constexpr int32_t kVMStackReserve = 1024;
// Grows the stack when fewer than kVMStackReserve bytes remain below sp; the (moved) stack pointer.
unsigned char* VM_EnsureStack(VMExec* exec, unsigned char* sp);

// ---------------------------------------------------------------------------------------------
// Operands of the operator handlers

// A typed stack entry as an operand: its written type, its effective type (a variable resolved by
// its kind, a parsed string counting as a real), its width on the stack and its value.
struct VMOperand {
    eVM_Type written = eVMT_Undefined;
    eVM_Type type = eVMT_Undefined;
    int32_t width = 0;
    union {
        double d;
        float f;
        int32_t i;
        int64_t l;
        RefString* s;
    };
    uint32_t kind = VALUE_UNSET;  // a variable's kind
    bool holdsString = false;     // a string reference this operand consumes
    bool refused = false;         // a variable of a kind the operators refuse

    VMOperand() : l(0) {}
};

// How a handler words its refusal of a variable's kind: `name`, then ":1:" (right) or ":2:" (left)
// as the prefix; DoShl writes "::" for the right side; DoMul has its own texts.
enum class RefusalStyle { Prefixed, ShlRight, Mul };
// Reads the entry at `at` of the written type into op; a variable by the kind of its value (a kind
// the operators refuse leaves the type eVMT_Variable, which no pair accepts, and marks it refused).
void VM_ReadOperand(VMOperand& op, const unsigned char* at, eVM_Type written);
// Raises the VM error of a refused operand (nothing for one that was not refused).
void VM_ReportRefusal(const VMOperand& op, const char* name, bool right, RefusalStyle style, VMExec* exec);
// The string parse rule: a string operand read with strtod counts as a real; nothing readable
// raises the conversion error and then "<name> <sep> Execution Engine - Cannot operate on string type".
void VM_ParseStringOperand(VMOperand& op, const char* name, const char* separator, VMExec* exec);
// Releases the string reference an operand holds.
void VM_ReleaseOperand(VMOperand& op);

// The result of a binary or unary operation: its type and value; where it goes (a whole value when
// either written type is a variable) is decided by VM_StoreResult.
struct VMResult {
    eVM_Type type = eVMT_Undefined;
    union {
        double d;
        int32_t i;
        int64_t l;
        RefString* s;
    };
    VMResult() : l(0) {}
    static VMResult Real(double v) {
        VMResult r;
        r.type = eVMT_Double;
        r.d = v;
        return r;
    }
    static VMResult Int(int32_t v) {
        VMResult r;
        r.type = eVMT_Int;
        r.i = v;
        return r;
    }
    static VMResult Long(int64_t v) {
        VMResult r;
        r.type = eVMT_Long;
        r.l = v;
        return r;
    }
    static VMResult Bool(bool v) {
        VMResult r;
        r.type = eVMT_Bool;
        r.i = v ? 1 : 0;
        return r;
    }
    static VMResult String(RefString* v) {
        VMResult r;
        r.type = eVMT_String;
        r.s = v;
        return r;
    }
};
// Writes the result below `base` (the address just past the consumed entries): a whole value when
// `whole`, else a plain entry of the result's type; the new stack pointer.
unsigned char* VM_StoreResult(unsigned char* base, const VMResult& result, bool whole);

// boxType: a value made from a typed entry (no reference added); the entry address advanced past
// the entry. Types that do not box leave `out` untouched and advance nothing.
unsigned char* boxType(RValue& out, eVM_Type type, unsigned char* entry);

// A new string holder with one reference over a copy of the text.
RefString* VM_NewString(const char* text, size_t length);
inline const char* VM_Text(const RefString* holder) {
    return holder != nullptr && holder->m_text != nullptr ? holder->m_text : "";
}

// The two operands of a binary handler's typed form, read from the stack (the right one on top),
// refusals reported right first; the string references they hold are released when it ends,
// however the handler ends.
struct VMBinaryOperands {
    VMOperand right;
    VMOperand left;
    unsigned char* base;  // the address just past both entries
    bool whole;           // either written type is a variable: the result is a whole value

    VMBinaryOperands(uint32_t word, unsigned char* sp, const char* name, RefusalStyle style, VMExec* exec);
    ~VMBinaryOperands();
    VMBinaryOperands(const VMBinaryOperands&) = delete;
    VMBinaryOperands& operator=(const VMBinaryOperands&) = delete;
    // The string parse rule on both (right first); `divisionStyle` writes ":1:" when the right
    // operand is a variable.
    void ParseStrings(const char* name, bool divisionStyle, VMExec* exec);
    uint32_t Pair() const {
        return (static_cast<uint32_t>(left.type) << 4) | static_cast<uint32_t>(right.type);
    }
};

// The two operands of a dynamic form, boxed by the boxType rule into values preset to unset (the
// right one from the top entry); each takes over the reference its entry held and releases it when
// the handler ends.
struct VMDynamicOperands {
    RValue right;
    RValue left;
    unsigned char* base;  // the address just past both entries

    VMDynamicOperands(uint32_t word, unsigned char* sp);
    ~VMDynamicOperands();
    VMDynamicOperands(const VMDynamicOperands&) = delete;
    VMDynamicOperands& operator=(const VMDynamicOperands&) = delete;
    // Throws the reference error of an operand never set (the left one first); false then.
    bool CheckSet(const char* notSetLeft, const char* notSetRight) const;
};
// A conversion of the JavaScript-like layer: 0 done, 1 not possible, 2 a script exception unwinds.
using VMConversion = int (*)(RValue* out, const RValue* value);
int VM_ToNumber(RValue* out, const RValue* value);
// Converts into `out` (which the caller releases); status 1 raises the type error `failText`.
int VM_Convert(RValue* out, const RValue& value, VMConversion convert, const char* failText);

// Pair index of the typed tables: (left type << 4) | right type.
constexpr uint32_t VM_Pair(eVM_Type left, eVM_Type right) {
    return (static_cast<uint32_t>(left) << 4) | static_cast<uint32_t>(right);
}
