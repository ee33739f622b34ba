// The release loop's quick forms of the commonest instructions: pushes of constants, arguments and
// locals, the pop into a local, numeric arithmetic and comparison, the int conversions and the
// branches. Each takes only the cases where it gives exactly what the handler gives (plain numbers,
// cells that exist, no error to raise, no reference to count) and answers null for every other
// case, which the handler then runs. None raises, throws or allocates.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/object/variable_get_value.h"
#include "runner/platform/hash_map.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

namespace vm_fast {

// A typed operand of the arithmetic and comparison forms: the effective type (real, int or long)
// and the number.
struct Number {
    eVM_Type type;
    union {
        double d;
        int32_t i;
        int64_t l;
    };
};

// A variable's value as a number: a real, a bool (as a real), an int32 or an int64; false for any
// other kind (as the handlers' operand reader types them).
[[gnu::always_inline]] inline bool ValueNumber(const RValue& value, Number& out) {
    uint32_t kind = value.Kind();
    // Reals (and bools) first: scripts' numbers are reals unless made otherwise.
    if (kind == VALUE_NUMBER || kind == VALUE_BOOL) [[likely]] {
        out.type = eVMT_Double;
        out.d = value.val;
        return true;
    }
    if (kind == VALUE_INT32) {
        out.type = eVMT_Int;
        out.i = value.val32;
        return true;
    }
    if (kind == VALUE_INT64) {
        out.type = eVMT_Long;
        out.l = value.val64;
        return true;
    }
    return false;
}

// Reads the entry of the written type as a number; false for anything but a real, an int, a long or
// a variable holding a number.
[[gnu::always_inline]] inline bool ReadNumber(eVM_Type written, const unsigned char* at, Number& out) {
    // Variables first: the operators of scripts' own variables take them.
    if (written == eVMT_Variable) [[likely]]
        return ValueNumber(StackValue(at), out);
    switch (written) {
        case eVMT_Double:
            out.type = eVMT_Double;
            out.d = StackGet<double>(at);
            return true;
        case eVMT_Int:
            out.type = eVMT_Int;
            out.i = StackGet<int32_t>(at);
            return true;
        case eVMT_Long:
            out.type = eVMT_Long;
            out.l = StackGet<int64_t>(at);
            return true;
        default:
            return false;
    }
}

[[gnu::always_inline]] inline double AsDouble(const Number& n) {
    return n.type == eVMT_Int    ? static_cast<double>(n.i)
           : n.type == eVMT_Long ? static_cast<double>(n.l)
                                 : n.d;
}
[[gnu::always_inline]] inline int64_t AsLong(const Number& n) {
    return n.type == eVMT_Int ? static_cast<int64_t>(n.i) : n.l;
}

// A number as a whole value (flags clear).
[[gnu::always_inline]] inline RValue WholeNumber(const Number& result) {
    RValue value;
    value.flags = 0;
    if (result.type == eVMT_Double) {
        value.val = result.d;
        value.kind = VALUE_NUMBER;
    } else if (result.type == eVMT_Int) {
        value.val64 = 0;
        value.val32 = result.i;
        value.kind = VALUE_INT32;
    } else {
        value.val64 = result.l;
        value.kind = VALUE_INT64;
    }
    return value;
}

// Writes a result below base: a whole value when `whole`, else a plain entry (as VM_StoreResult).
[[gnu::always_inline]] inline unsigned char* StoreNumber(unsigned char* base, const Number& result,
                                                         bool whole) {
    if (whole) {
        StackPut(base - 16, WholeNumber(result));
        return base - 16;
    }
    if (result.type == eVMT_Int) {
        StackPut(base - 4, result.i);
        return base - 4;
    }
    if (result.type == eVMT_Double) {
        StackPut(base - 8, result.d);
    } else {
        StackPut(base - 8, result.l);
    }
    return base - 8;
}

// The whole number a real holds when it lies within +-2^53 (where a double holds every integer
// exactly); false for any other real, NaN and infinities among them.
[[gnu::always_inline]] inline bool ExactWhole(double d, int64_t& out) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (!(d >= -kExact && d <= kExact)) return false;
    out = static_cast<int64_t>(d);
    return static_cast<double>(out) == d;
}

// std::fmod of two reals, taking the integer remainder when both are whole numbers a double holds
// exactly (the same value, the zero keeping the dividend's sign).
[[gnu::always_inline]] inline double RealRemainder(double l, double r) {
    int64_t li, ri;
    if (ExactWhole(l, li) && ExactWhole(r, ri) && ri != 0) {
        int64_t q = li % ri;
        return q != 0 ? static_cast<double>(q) : std::copysign(0.0, l);
    }
    return std::fmod(l, r);
}

// Add, subtract, multiply or mod of two whole numbers of one width (int or long), wrapping as the
// typed handlers do; false for a zero divisor (the handler's error). A divisor of -1 leaves 0 (no
// overflow trap for the lowest value).
template <typename T>
[[gnu::always_inline]] inline bool ComputeWhole(uint32_t opcode, T left, T right, T& result) {
    using U = std::make_unsigned_t<T>;
    auto a = static_cast<U>(left);
    auto b = static_cast<U>(right);
    switch (opcode) {
        case eVMO_Add:
            result = static_cast<T>(a + b);
            return true;
        case eVMO_Sub:
            result = static_cast<T>(a - b);
            return true;
        case eVMO_Mul:
            result = static_cast<T>(a * b);
            return true;
        default:
            if (right == 0) return false;
            result = right == -1 ? 0 : left % right;
            return true;
    }
}

// Add, subtract, multiply or mod of two numbers as the typed handlers compute them; false for a
// divisor the handler refuses.
[[gnu::always_inline]] inline bool Compute(uint32_t opcode, const Number& left, const Number& right,
                                           Number& result) {
    if (left.type == eVMT_Double || right.type == eVMT_Double) {
        double l = AsDouble(left);
        double r = AsDouble(right);
        result.type = eVMT_Double;
        switch (opcode) {
            case eVMO_Add:
                result.d = l + r;
                return true;
            case eVMO_Sub:
                result.d = l - r;
                return true;
            case eVMO_Mul:
                result.d = l * r;
                return true;
            default: {
                // A divisor too small to divide by is the handler's error.
                bool zero = right.type == eVMT_Double ? std::fabs(r) < 1e-10 : r == 0.0;
                if (zero) return false;
                result.d = RealRemainder(l, r);
                return true;
            }
        }
    }
    if (left.type == eVMT_Int && right.type == eVMT_Int) {
        result.type = eVMT_Int;
        return ComputeWhole<int32_t>(opcode, left.i, right.i, result.i);
    }
    result.type = eVMT_Long;
    return ComputeWhole<int64_t>(opcode, AsLong(left), AsLong(right), result.l);
}

// The two number operands of a binary instruction, right on top; the stack below them, or null
// when either is not a number the quick forms take.
[[gnu::always_inline]] inline unsigned char* ReadOperands(uint32_t word, unsigned char* sp, Number& left,
                                                          Number& right) {
    eVM_Type rightType = VM_Type1(word);
    if (!ReadNumber(rightType, sp, right)) return nullptr;
    unsigned char* leftAt = sp + StackWidth(rightType);
    eVM_Type leftType = VM_Type2(word);
    if (!ReadNumber(leftType, leftAt, left)) return nullptr;
    return leftAt + StackWidth(leftType);
}

// The result of a typed (mode 0) add, subtract, multiply or mod over numbers: the stack below its
// operands, or null where the quick form does not take them.
[[gnu::always_inline]] inline unsigned char* ArithmeticResult(uint32_t opcode, uint32_t word,
                                                              unsigned char* sp, Number& result) {
    if (VM_Mode(word) != 0) return nullptr;
    Number right, left;
    // Two variables holding reals first (what ReadOperands gives them): scripts' own arithmetic
    // takes them most.
    if (VM_Type1(word) == eVMT_Variable && VM_Type2(word) == eVMT_Variable) {
        RValue r = StackValue(sp);
        RValue l = StackValue(sp + 16);
        if (r.Kind() == VALUE_NUMBER && l.Kind() == VALUE_NUMBER) {
            right.type = eVMT_Double;
            right.d = r.val;
            left.type = eVMT_Double;
            left.d = l.val;
            return Compute(opcode, left, right, result) ? sp + 32 : nullptr;
        }
    }
    unsigned char* base = ReadOperands(word, sp, left, right);
    if (base == nullptr || !Compute(opcode, left, right, result)) return nullptr;
    return base;
}

// An operator's result is a whole value when either operand is a variable.
[[gnu::always_inline]] inline bool WholeResult(uint32_t word) {
    return VM_Type1(word) == eVMT_Variable || VM_Type2(word) == eVMT_Variable;
}

// The typed (mode 0) forms of add, subtract, multiply and mod over numbers.
[[gnu::always_inline]] inline unsigned char* Arithmetic(uint32_t opcode, uint32_t word, unsigned char* sp) {
    Number result;
    unsigned char* base = ArithmeticResult(opcode, word, sp, result);
    if (base == nullptr) return nullptr;
    return StoreNumber(base, result, WholeResult(word));
}

// A comparison of kind 1 to 6 of two numbers, with the epsilon; false for a NaN difference (the
// handler's case).
[[gnu::always_inline]] inline bool CompareNumbers(uint32_t kind, const Number& left, const Number& right,
                                                  bool& answer) {
    double d = AsDouble(left) - AsDouble(right);
    if (std::isnan(d)) return false;
    double e = g_MathEpsilon.VQLMathEpsilon;
    // Less-than first, without the switch's jump: loops and recursions test with it most.
    if (kind == 1) [[likely]] {
        answer = d < -e;
        return true;
    }
    switch (kind) {
        case 2:
            answer = d <= e;
            break;
        case 3:
            answer = d >= -e && d <= e;
            break;
        case 4:
            answer = !(d >= -e && d <= e);
            break;
        case 5:
            answer = d >= -e;
            break;
        default:
            answer = d > e;
            break;
    }
    return true;
}

// The comparisons of kinds 1 to 6 over numbers (no bools, whose pairs with reals truncate), with
// the epsilon; a NaN difference is left to the handler.
[[gnu::always_inline]] inline unsigned char* Compare(uint32_t word, unsigned char* sp) {
    uint32_t kind = VM_Mode(word);
    if (kind < 1 || kind > 6) return nullptr;
    Number right, left;
    // A variable bool reads as a real here and in the handler; a typed bool is not taken.
    unsigned char* base = ReadOperands(word, sp, left, right);
    if (base == nullptr) return nullptr;
    bool answer;
    if (!CompareNumbers(kind, left, right, answer)) return nullptr;
    StackPut(base - 4, static_cast<int32_t>(answer ? 1 : 0));
    return base - 4;
}

// The typed conversions int to variable (a real) and variable (a number) to int.
[[gnu::always_inline]] inline unsigned char* Convert(uint32_t word, unsigned char* sp) {
    if (VM_Mode(word) != 0) return nullptr;
    eVM_Type from = VM_Type1(word);
    eVM_Type target = VM_Type2(word);
    if (from == eVMT_Int && target == eVMT_Variable) {
        StackPut(sp - 12, MakeNumber(StackGet<int32_t>(sp)));
        return sp - 12;
    }
    if (from == eVMT_Variable && target == eVMT_Int) {
        RValue value = StackValue(sp);
        int32_t n;
        switch (value.Kind()) {
            case VALUE_NUMBER:
            case VALUE_BOOL:
                n = ZVTruncToInt32(value.val);
                break;
            case VALUE_INT32:
                n = value.val32;
                break;
            default:
                return nullptr;
        }
        StackPut(sp + 12, n);
        return sp + 12;
    }
    return nullptr;
}

// A value cell holding nothing counted and no property: copied and overwritten as plain bits.
[[gnu::always_inline]] inline bool IsPlain(uint32_t kind) {
    return !KIND_IsCounted(kind) && (kind & KIND_MASK) != VALUE_UNSET;
}

// The cells of the running code's locals that one stretch of quick forms has found, by number
// (four entries, the low bits of the number choosing one). Sound only while nothing but quick
// forms runs over one locals object: they neither add nor remove a local nor free the object, so a
// cell found stays the cell. The stretch empties it whenever the running code changes.
struct LocalCache {
    int32_t numbers[4] = {-1, -1, -1, -1};
    RValue* cells[4] = {};
    bool filled = false;  // an entry was kept since the last Clear (calls of code without locals keep none)

    void Clear() {
        if (!filled) return;
        for (int32_t& number : numbers) number = -1;
        filled = false;
    }
};

// ExistingLocal for a number the cache does not hold: the cell found in the locals object (then
// kept in the cache), or null. Apart from the quick forms, so that their cache hits keep their
// registers.
[[gnu::noinline]] inline RValue* FindLocal(const VMExec* exec, int32_t number, LocalCache& cache) {
    ZVObjectBase* locals = exec->pLocals;
    if (locals == nullptr || locals->m_pNamedVars == nullptr) return nullptr;
    auto* element = locals->m_pNamedVars->FindElement(number);
    if (element == nullptr) return nullptr;
    cache.numbers[number & 3] = number;
    cache.cells[number & 3] = element->v;
    cache.filled = true;
    return element->v;
}

// The cell of an existing local, or null (no locals object, no map, no cell).
[[gnu::always_inline]] inline RValue* ExistingLocal(VMExec* exec, int32_t number, LocalCache& cache) {
    int32_t slot = number & 3;
    if (cache.numbers[slot] == number) [[likely]]
        return cache.cells[slot];
    return FindLocal(exec, number, cache);
}

// The cell of an existing local named by a push's operand, whatever it holds; or null. The runs read
// it as a number (ValueNumber), which takes only plain values.
[[gnu::always_inline]] inline const RValue* LocalCell(const unsigned char* operand, VMExec* exec,
                                                      LocalCache& cache) {
    return ExistingLocal(exec, static_cast<int32_t>(StackGet<uint32_t>(operand) & 0x07FFFFFF), cache);
}

// The cell of an existing local holding a plain value, named by a push's operand; or null.
[[gnu::always_inline]] inline const RValue* PlainLocal(const unsigned char* operand, VMExec* exec,
                                                       LocalCache& cache) {
    const RValue* cell = LocalCell(operand, exec, cache);
    return cell != nullptr && IsPlain(cell->kind) ? cell : nullptr;
}

// Push of a local holding a plain value.
[[gnu::always_inline]] inline unsigned char* PushLocal(const unsigned char* operand, unsigned char* sp,
                                                       VMExec* exec, LocalCache& cache) {
    const RValue* cell = PlainLocal(operand, exec, cache);
    if (cell == nullptr) return nullptr;
    RValue copy;
    copy.val64 = cell->val64;
    copy.flags = 0;
    copy.kind = cell->kind;
    sp -= 16;
    StackPut(sp, copy);
    return sp;
}

// The element of an existing local array a write may store into as plain bits: inside the length,
// not shared with another owner (the write would copy it first), not immutable, holding nothing
// counted. Null otherwise.
[[gnu::always_inline]] inline RValue* WritableElement(RValue* cell, int32_t index) {
    if (cell->Kind() != VALUE_ARRAY || cell->pRefArray == nullptr || index < 0) return nullptr;
    RefDynamicArrayOfRValue* array = cell->pRefArray;
    if (g_ScriptArray.copyOnWriteEnabled && array->m_Owner != g_ScriptArray.currentArrayOwner &&
        array->m_refCount != 1)
        return nullptr;
    if ((array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0 || index >= array->length) return nullptr;
    RValue* element = &array->m_Array[index];
    return KIND_IsCounted(element->kind) ? nullptr : element;
}

// A local cell a plain value may overwrite as bits: holding nothing counted, no struct, no array.
[[gnu::always_inline]] inline bool TakesPlainStore(const RValue* cell) {
    return !KIND_IsCounted(cell->kind) && cell->Kind() != VALUE_STRUCT && cell->Kind() != VALUE_ARRAY;
}

// The pop into a local, variable to variable (the form the buffer's preparation picks).
[[gnu::always_inline]] inline bool IsLocalPop(uint32_t word) {
    return (word & 0x40FFFFFFu) == 0x4055FFF9u;
}

// Pop of the plain value at `at` into an existing local holding a plain value, or into the element
// `index` of an existing local array when the operand names an indexed pop: the stack past the
// value, or null.
[[gnu::always_inline]] inline unsigned char* PopValueAt(uint32_t bits, int32_t index, unsigned char* at,
                                                        VMExec* exec, LocalCache& cache) {
    RValue value = StackValue(at);
    if (KIND_IsCounted(value.kind)) return nullptr;
    RValue* cell = ExistingLocal(exec, static_cast<int32_t>(bits & 0x07FFFFFF), cache);
    if (cell == nullptr) return nullptr;
    if ((bits & (1u << 31)) == 0) {
        RValue* element = WritableElement(cell, index);
        if (element == nullptr) return nullptr;
        Array_SetOwner(cell->pRefArray);
        *element = value;
        return at + 16;
    }
    if (!TakesPlainStore(cell)) return nullptr;
    *cell = value;
    return at + 16;
}

// Where an indexed pop's value lies above the stack its index was popped from.
[[gnu::always_inline]] inline unsigned char* PoppedValueAt(uint32_t bits, unsigned char* base) {
    return (bits & (1u << 29)) == 0 ? base + 4 : base;
}

// Pop of a plain value into an existing local holding a plain value, or into an element of an
// existing local array (the index on top).
[[gnu::always_inline]] inline unsigned char* PopLocal(uint32_t word, const unsigned char* operand,
                                                      unsigned char* sp, VMExec* exec, LocalCache& cache) {
    if (!IsLocalPop(word)) return nullptr;
    uint32_t bits = StackGet<uint32_t>(operand);
    bool indexed = (bits & (1u << 31)) == 0;
    unsigned char* at = PoppedValueAt(bits, indexed ? sp + 4 : sp);
    return PopValueAt(bits, indexed ? StackGet<int32_t>(sp) : 0, at, exec, cache);
}

// The operand bits of a push of an element of a local array: an index, no array preparation, the
// selector in the word, no script offset.
[[gnu::always_inline]] inline bool IsLocalElementPush(uint32_t bits) {
    return (bits & 0xF0000000u) == 0x20000000u;
}

// Push of the element `index` of an existing local array holding a plain value onto `base` (the
// stack its index was popped from); null otherwise.
[[gnu::always_inline]] inline unsigned char* PushElementAt(uint32_t bits, int32_t index, unsigned char* base,
                                                           VMExec* exec, LocalCache& cache) {
    RValue* cell = ExistingLocal(exec, static_cast<int32_t>(bits & 0x07FFFFFF), cache);
    if (cell == nullptr || cell->Kind() != VALUE_ARRAY || cell->pRefArray == nullptr) return nullptr;
    RefDynamicArrayOfRValue* array = cell->pRefArray;
    if (index < 0 || index >= array->length) return nullptr;
    RValue element = array->m_Array[index];
    if (!IsPlain(element.kind)) return nullptr;
    Array_SetOwner(array);
    g_ArrayAccess.arraySetContainer = nullptr;
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    base -= 16;
    StackPut(base, element);
    return base;
}

// Push of an element of an existing local array (selector -7, the index on top, no array
// preparation) holding a plain value.
[[gnu::always_inline]] inline unsigned char* PushLocalElement(const unsigned char* operand, unsigned char* sp,
                                                              VMExec* exec, LocalCache& cache) {
    uint32_t bits = StackGet<uint32_t>(operand);
    if (!IsLocalElementPush(bits)) return nullptr;
    return PushElementAt(bits, StackGet<int32_t>(sp), sp + 4, exec, cache);
}

// The operand bits of a push of an argument the quick forms take (selector -13): no index, no array
// preparation, the selector in the word, no script offset, no enclosing levels.
[[gnu::always_inline]] inline bool IsArgumentPush(uint32_t bits) {
    return (bits & 0xF0000000u) == 0xA0000000u && (bits & 0x07FFFF00u) == 0;
}

// The argument of the running call named by the operand of a push IsArgumentPush takes, whatever it
// holds; false where the call has no such argument. The runs read it as a number (ValueNumber),
// which takes only plain values. The count alone bounds the number: a call with arguments always
// has their array (RunQuick and VM_LeaveFrame stop the program where it would not).
[[gnu::always_inline]] inline bool ArgumentEntry(const unsigned char* operand, const VMExec* exec,
                                                 RValue& value) {
    auto number = static_cast<int32_t>(StackGet<uint32_t>(operand) & 0xFF);
    if (number >= exec->argumentCount) return false;
    value = StackValue(reinterpret_cast<const unsigned char*>(exec->pArgs) + 16 * number);
    return true;
}

// The same argument when it holds a plain value; false when the push's quick form does not take it.
[[gnu::always_inline]] inline bool ArgumentAt(const unsigned char* operand, const VMExec* exec,
                                              RValue& value) {
    return ArgumentEntry(operand, exec, value) && IsPlain(value.kind);
}

// The plain value of an argument of the running call named by a push's operand; false when the
// push's quick form does not take it.
[[gnu::always_inline]] inline bool ArgumentValue(const unsigned char* operand, const VMExec* exec,
                                                 RValue& value) {
    return IsArgumentPush(StackGet<uint32_t>(operand)) && ArgumentAt(operand, exec, value);
}

// Push of an argument of the running call holding a plain value.
[[gnu::always_inline]] inline unsigned char* PushArgument(const unsigned char* operand, unsigned char* sp,
                                                          VMExec* exec) {
    RValue value;
    if (!ArgumentValue(operand, exec, value)) return nullptr;
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    sp -= 16;
    StackPut(sp, value);
    return sp;
}

// Push of a constant.
[[gnu::always_inline]] inline unsigned char* PushConstant(uint32_t word, unsigned char* sp,
                                                          const unsigned char* operand) {
    switch (VM_Type1(word)) {
        case eVMT_Double:
        case eVMT_Long:
            sp -= 8;
            memcpy(sp, operand, 8);
            return sp;
        case eVMT_Float:
        case eVMT_Int:
        case eVMT_Bool:
            sp -= 4;
            memcpy(sp, operand, 4);
            return sp;
        case eVMT_Short:
            sp -= 4;
            StackPut(sp, static_cast<int32_t>(VM_Immediate(word)));
            return sp;
        default:
            return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Runs of instructions the release loop takes at once: a push of a local or an argument, a push of
// an int and a typed operator over them (int on top, the variable below), with what follows the
// operator in the commonest forms. The buffer's preparation finds them (DecodeQuickForms); each run
// gives exactly what its instructions give one by one through the quick forms, and where one of
// them would not take its case the run leaves it to them (the first instruction's quick form runs).

// The form table's entries: a quick form by opcode, or the start of a run.
enum QuickForm : uint8_t {
    kQuickLeave = 0,  // the handlers run it
    kQuickPush,
    kQuickPushLocal,
    kQuickPushImmediate,
    kQuickPop,
    kQuickConv,
    kQuickMul,
    kQuickMod,
    kQuickAdd,
    kQuickSub,
    kQuickSet,
    kQuickBranch,
    kQuickBranchTrue,
    kQuickBranchFalse,
    kQuickCall,
    kQuickRet,
    kQuickLocalIntOperate,           // the result pushed as a whole value
    kQuickArgumentIntOperate,        // the result pushed as a whole value
    kQuickLocalIntOperateToInt,      // then converted to an int
    kQuickLocalIntOperatePop,        // then popped into a local
    kQuickLocalIntCompareBranch,     // a comparison, then a branch on it
    kQuickArgumentIntCompareBranch,  // a comparison, then a branch on it
    kQuickLocalIntIndexPush,         // converted to an int, the index of a local array element push
    kQuickLocalIntIndexPop,          // converted to an int, the index of a pop into a local array
    // Pairs: the first instruction's quick form, then the second's without a dispatch.
    kQuickArgumentReturn,  // a push of an argument, then a return of it
    kQuickOperateReturn,   // an operator (add, subtract, multiply, mod), then a return
    kQuickOperatePop,      // an operator, then a pop
    // A run's argument operated with an int, then the quick call (the value its argument) without
    // a dispatch: a call of a script with one argument worked out from the caller's.
    kQuickArgumentIntOperateCall,
    // A run popped into a local, then a branch (a loop's step and its jump back) without a dispatch.
    kQuickLocalIntOperatePopBranch,
    kQuickFormCount,
};

// Byte sizes of a run's instructions: the value push, the int push, the operator, the branch or the
// conversion; the pop into a local; the element push or pop after a conversion.
constexpr int32_t kRunPushBytes = 8;
constexpr int32_t kRunOperatorAt = 2 * kRunPushBytes;
constexpr int32_t kRunFollowerAt = kRunOperatorAt + 4;
constexpr int32_t kRunIndexedAt = kRunFollowerAt + 4;

// The two operands of a run starting at `at`: the variable's value its first instruction pushes and
// the int its second pushes; false where the value is no number.
[[gnu::always_inline]] inline bool RunOperands(const RValue& value, const unsigned char* at, Number& left,
                                               Number& right) {
    if (!ValueNumber(value, left)) return false;
    right.type = eVMT_Int;
    right.i = StackGet<int32_t>(at + kRunPushBytes + 4);
    return true;
}

// The operator of a run over its operands; false where the operator's quick form would not take the
// pair.
[[gnu::always_inline]] inline bool OperateWithInt(const RValue& value, const unsigned char* at,
                                                  Number& result) {
    Number left, right;
    return RunOperands(value, at, left, right) &&
           Compute(VM_Opcode(StackGet<uint32_t>(at + kRunOperatorAt)), left, right, result);
}

// The comparison of a run as OperateWithInt.
[[gnu::always_inline]] inline bool CompareWithInt(const RValue& value, const unsigned char* at,
                                                  bool& answer) {
    Number left, right;
    return RunOperands(value, at, left, right) &&
           CompareNumbers(VM_Mode(StackGet<uint32_t>(at + kRunOperatorAt)), left, right, answer);
}

// A run's result converted to an int as the variable-to-int form converts it; false for a long.
[[gnu::always_inline]] inline bool NumberToInt(const Number& n, int32_t& out) {
    if (n.type == eVMT_Double) {
        out = ZVTruncToInt32(n.d);
        return true;
    }
    if (n.type == eVMT_Int) {
        out = n.i;
        return true;
    }
    return false;
}

// The operator of a run over the variable's value, then the conversion to an int: what
// OperateWithInt and NumberToInt give. A whole real's remainder by an int is taken on integers:
// it lies strictly inside the int range, where the conversion keeps it (a zero remainder of either
// sign converts to 0).
[[gnu::always_inline]] inline bool OperateWithIntToInt(const RValue& value, const unsigned char* at,
                                                       int32_t& out) {
    int32_t divisor = StackGet<int32_t>(at + kRunPushBytes + 4);
    int64_t whole;
    if (VM_Opcode(StackGet<uint32_t>(at + kRunOperatorAt)) == eVMO_Mod && value.Kind() == VALUE_NUMBER &&
        divisor != 0 && ExactWhole(value.val, whole)) {
        // The 32-bit division where both fit (-1 aside: INT32_MIN % -1 traps).
        if (whole == static_cast<int32_t>(whole) && divisor != -1) {
            out = static_cast<int32_t>(whole) % divisor;
        } else {
            out = static_cast<int32_t>(whole % divisor);
        }
        return true;
    }
    Number result;
    return OperateWithInt(value, at, result) && NumberToInt(result, out);
}

// The index a run converting to an int gives over the local's cell (null: the push's quick form
// does not take the local); false where the run's quick forms would not take it.
[[gnu::always_inline]] inline bool RunIndex(const RValue* cell, const unsigned char* at, int32_t& index) {
    return cell != nullptr && OperateWithIntToInt(*cell, at, index);
}

// The operand bits of the element push or pop that takes a run's int as its index.
[[gnu::always_inline]] inline uint32_t RunIndexedBits(const unsigned char* at) {
    return StackGet<uint32_t>(at + kRunIndexedAt + 4);
}

// Fills a buffer's form table (see VMInstructionSet::quickForms).
void DecodeQuickForms(const unsigned char* code, int32_t size, const int32_t* offsetMap, uint8_t* forms);

}  // namespace vm_fast
