// The bitwise, logical and shift opcodes: DoAnd, DoOr, DoXor, DoNot, DoShl and DoShr. Typed forms
// work on reals truncated to 64-bit integers and combine two bools logically; the dynamic forms
// follow the JavaScript-like 32-bit integer rules.
#include <cstdint>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/zv_rvalue.h"
#include "runner/vm/vm_internal.h"

namespace {

// Each handler picks one of two paths by the mode in the instruction word. Mode 0 reads entries by
// their written types, dispatches on the type pair and hands the result to VM_StoreResult; the
// other modes box both entries into values and convert them as JavaScript operators do. The typed
// path can keep 64-bit integers, while the dynamic one works in 32 bits and leaves a real. DoNot
// stands apart, with one operand and most typed results written over the entry. State passes
// through the stack and the returned stack pointer, which the caller must carry on with.
constexpr uint32_t D = eVMT_Double;
constexpr uint32_t I = eVMT_Int;
constexpr uint32_t L = eVMT_Long;
constexpr uint32_t B = eVMT_Bool;
// Must pack exactly as VMBinaryOperands::Pair does, left type in the high bits, or the case labels
// below stop matching.
constexpr uint32_t P(uint32_t left, uint32_t right) {
    return (left << 4) | right;
}

enum class BitOp { And, Or, Xor };

template <typename T>
T Apply(BitOp op, T l, T r) {
    switch (op) {
        case BitOp::And:
            return l & r;
        case BitOp::Or:
            return l | r;
        // Xor takes the default arm, so every path returns a value.
        default:
            return l ^ r;
    }
}

// An integer operand widened to 64 bits: a real truncated, an int sign-extended.
int64_t Wide(const VMOperand& op) {
    switch (op.type) {
        case eVMT_Double:
            return ZVTruncToInt64(op.d);
        case eVMT_Int:
        case eVMT_Bool:
            return op.i;
        // Longs land here, and so do types that no pair accepts; for those the number is
        // meaningless, and the callers' pair switches never use it.
        default:
            return op.l;
    }
}

// The handler's name, and the texts of its dynamic forms.
struct LogicTexts {
    const char* name;
    // The two not-set texts go to CheckSet for the reference error, the two fail texts to
    // VM_Convert for the type error.
    const char* notSetLeft;
    const char* notSetRight;
    const char* failLeft;
    const char* failRight;
};

// The dynamic form of a binary logic handler: both operands to 32-bit integers (left first), the
// result a whole number value.
template <typename Compute>
unsigned char* DynamicIntegers(uint32_t word, unsigned char* sp, const LogicTexts& texts,
                               VMConversion leftConvert, VMConversion rightConvert, Compute compute) {
    // Takes over the references of both entries, so each return below releases them, and the stack
    // bytes may be overwritten freely.
    VMDynamicOperands ops(word, sp);
    // Both operands are checked before either is converted. This and the failure returns below
    // give back ops.base: the operands are consumed and no result is pushed.
    if (!ops.CheckSet(texts.notSetLeft, texts.notSetRight)) return ops.base;
    ZVRValue l, r;
    if (VM_Convert(&l, ops.left, leftConvert, texts.failLeft) != JS_STATUS_DONE) return ops.base;
    if (VM_Convert(&r, ops.right, rightConvert, texts.failRight) != JS_STATUS_DONE) return ops.base;
    // The result is 16 bytes whatever the operands took. Two 4-byte ints at sp give base = sp + 8,
    // so the value starts at sp - 8, below the old top.
    StackPut(ops.base - 16, MakeNumber(compute(l.val, r.val)));
    return ops.base - 16;
}

// Gives the conversion the two-parameter shape of VMConversion; the number comes back as a real in
// val.
int ToInt32(RValue* out, const RValue* value) {
    return F_JS_ToInt32(out, value);
}
int ToUint32(RValue* out, const RValue* value) {
    return F_JS_ToUint32(out, value);
}

// The result type follows the operands: a real if either is real, an int for two ints, a long for
// the other integer pairs, a bool for two bools.
unsigned char* TypedBitwise(uint32_t word, unsigned char* sp, BitOp op, const char* name, VMExec* exec) {
    VMBinaryOperands ops(word, sp, name, RefusalStyle::Prefixed, exec);
    // Has to precede Pair(): a parsed string counts as a real, so "6" & 3 takes the real-int case
    // and gives 2.0.
    ops.ParseStrings(name, false, exec);
    VMResult result;
    bool done = true;
    switch (ops.Pair()) {
        case P(D, D):
        case P(D, I):
        case P(D, L):
        case P(I, D):
        case P(L, D):
            // 6.9 & 3 becomes 6 & 3 = 2.0. The work is exact in 64 bits, but a result beyond 2^53
            // can be rounded on its way back to a real.
            result = VMResult::Real(static_cast<double>(Apply(op, Wide(ops.left), Wide(ops.right))));
            break;
        case P(I, I):
            result = VMResult::Int(Apply(op, ops.left.i, ops.right.i));
            break;
        case P(I, L):
        case P(L, I):
        case P(L, L):
            // The int is sign-extended first, so -1 & 4294967296 keeps the high bit and gives
            // 4294967296.
            result = VMResult::Long(Apply(op, Wide(ops.left), Wide(ops.right)));
            break;
        case P(B, B): {
            // Reduced to truth values first: entries holding 2 and 1 are both true, though 2 & 1
            // would be 0.
            bool l = ops.left.i != 0;
            bool r = ops.right.i != 0;
            result = VMResult::Bool(op == BitOp::And ? l && r : op == BitOp::Or ? l || r : l != r);
            break;
        }
        case P(D, B):
        case P(B, D): {
            const VMOperand& real = ops.left.type == eVMT_Double ? ops.left : ops.right;
            const VMOperand& flag = ops.left.type == eVMT_Bool ? ops.left : ops.right;
            if (op == BitOp::And) {
                // 5.0 & true gives 1.0, the lowest bit of the truncated real.
                result = VMResult::Real(static_cast<double>(ZVTruncToInt64(real.d) & int64_t{flag.i}));
            } else if (op == BitOp::Or) {
                // The flag adds a bit only when it holds exactly 1: 4.0 | true gives 5.0.
                result = VMResult::Real(static_cast<double>(ZVTruncToInt64(real.d) | (flag.i == 1 ? 1 : 0)));
            } else {
                // Xor has no form for a real with a bool and ends in the execution error below.
                done = false;
            }
            break;
        }
        default:
            done = false;
            break;
    }
    // Reached by pairs with no case, such as a bool with an int, and by a refused variable, whose
    // type stays eVMT_Variable.
    if (!done) VMError(exec, "%s :: Execution Error", name);
    return VM_StoreResult(ops.base, result, ops.whole);
}

// A shift in the width of T, with the count modulo the width.
template <typename T>
T Shift(T value, int64_t count, bool left, bool logical) {
    using U = std::make_unsigned_t<T>;
    constexpr int bits = sizeof(T) * 8;
    // The mask keeps the count in range, as shifting by the full width or more is undefined. For
    // 32 bits, 33 becomes 1 and -1 becomes 31.
    int n = static_cast<int>(static_cast<uint64_t>(count) & (bits - 1));
    // Shifting the unsigned form lets bits run into or past the sign bit without signed overflow.
    if (left) return static_cast<T>(static_cast<U>(value) << n);
    // Zeros come in from the top: a 32-bit -8 shifted by 1 gives 2147483644, where the arithmetic
    // shift below gives -4.
    if (logical) return static_cast<T>(static_cast<U>(value) >> n);
    return static_cast<T>(value >> n);
}

unsigned char* TypedShift(uint32_t word, unsigned char* sp, bool left, const char* name, VMExec* exec) {
    VMBinaryOperands ops(word, sp, name, left ? RefusalStyle::ShlRight : RefusalStyle::Prefixed, exec);
    ops.ParseStrings(name, false, exec);
    // Has no effect on a left shift, since Shift tests left first.
    bool logical = (word & 0x8000u) != 0;
    VMResult result;
    // Computed before the pair is known; only the accepted cases use it.
    int64_t count = Wide(ops.right);
    switch (ops.Pair()) {
        case P(D, D):
        case P(D, I):
        case P(D, L):
            result =
                VMResult::Real(static_cast<double>(Shift(ZVTruncToInt64(ops.left.d), count, left, logical)));
            break;
        case P(I, D):
            // A real count does not widen an int: the shift stays in 32 bits and only the result
            // becomes a real.
            result = VMResult::Real(Shift(ops.left.i, count, left, logical));
            break;
        case P(I, I):
            result = VMResult::Int(Shift(ops.left.i, count, left, logical));
            break;
        case P(I, L):
            // A long count widens the int first: 1 << 40 gives 1099511627776 here, while with an
            // int count 40 wraps to 8 and gives 256.
            result = VMResult::Long(Shift(int64_t{ops.left.i}, count, left, logical));
            break;
        case P(L, D):
            result = VMResult::Real(static_cast<double>(Shift(ops.left.l, count, left, logical)));
            break;
        case P(L, I):
        case P(L, L):
            result = VMResult::Long(Shift(ops.left.l, count, left, logical));
            break;
        default:
            VMError(exec, "%s :: Execution Error", name);
            break;
    }
    return VM_StoreResult(ops.base, result, ops.whole);
}

}  // namespace

ZV_VM_HANDLER(DoAnd) {
    (void)operand;
    // In the dynamic form the casts in the lambda cannot overflow, because ToInt32 has already
    // brought both numbers into int32 range.
    if (VM_Mode(word) != 0) {
        return DynamicIntegers(
            word, sp,
            {"DoAnd", "could not find variable before '&'", "could not find variable after '&'",
             "DoAnd - could not convert lhs expr to a number",
             "DoAnd - could not convert rhs expr to a number"},
            ToInt32, ToInt32,
            [](double l, double r) { return static_cast<int32_t>(l) & static_cast<int32_t>(r); });
    }
    return TypedBitwise(word, sp, BitOp::And, "DoAnd", exec);
}

ZV_VM_HANDLER(DoOr) {
    (void)operand;
    // The forms differ on large numbers: 4294967296 | 1 is 1 here, since ToInt32 wraps the left
    // side to 0, but 4294967297.0 for a typed real.
    if (VM_Mode(word) != 0) {
        return DynamicIntegers(
            word, sp,
            {"DoOr", "could not find variable before '|'", "could not find variable after '|'",
             "DoOr - could not convert lhs expr to a number",
             "DoOr - could not convert rhs expr to a number"},
            ToInt32, ToInt32,
            [](double l, double r) { return static_cast<int32_t>(l) | static_cast<int32_t>(r); });
    }
    return TypedBitwise(word, sp, BitOp::Or, "DoOr", exec);
}

ZV_VM_HANDLER(DoXor) {
    (void)operand;
    // Bools convert to numbers here, so 5 ^ true is 5 ^ 1 = 4, a pair the typed form refuses.
    if (VM_Mode(word) != 0) {
        return DynamicIntegers(
            word, sp,
            {"DoXor", "could not find variable before '^'", "could not find variable after '^'",
             "DoXor - could not convert lhs expr to a number",
             "DoXor - could not convert rhs expr to a number"},
            ToInt32, ToInt32,
            [](double l, double r) { return static_cast<int32_t>(l) ^ static_cast<int32_t>(r); });
    }
    return TypedBitwise(word, sp, BitOp::Xor, "DoXor", exec);
}

ZV_VM_HANDLER(DoShl) {
    (void)operand;
    if (VM_Mode(word) != 0) {
        return DynamicIntegers(
            word, sp,
            {"DoShl", "could not find variable before '<<'", "could not find variable after '<<'",
             "DoShl - could not convert lhs expr to a number",
             "DoShl - could not convert rhs expr to a number"},
            ToInt32, ToInt32, [](double l, double r) {
                // The result is signed: 1 << 31 gives -2147483648.
                return Shift(static_cast<int32_t>(l), static_cast<int64_t>(r), true, false);
            });
    }
    return TypedShift(word, sp, true, "DoShl", exec);
}

ZV_VM_HANDLER(DoShr) {
    (void)operand;
    // This bit of the word separates >>> from >>; TypedShift reads it again for itself.
    bool logical = (word & 0x8000u) != 0;
    if (VM_Mode(word) != 0) {
        LogicTexts texts{"DoShr", "could not find variable before '>>'", "could not find variable after '>>'",
                         "DoShr - could not convert lhs expr to a number",
                         "DoShr - could not convert rhs expr to a number"};
        if (logical) {
            // The left side must be unsigned, since ToUint32 turns -8 into 4294967288, which does
            // not fit an int32; shifted by 1 it gives 2147483644.
            return DynamicIntegers(word, sp, texts, ToUint32, ToUint32, [](double l, double r) {
                return static_cast<double>(
                    Shift(static_cast<uint32_t>(l), static_cast<int64_t>(r), false, true));
            });
        }
        // Only the left side is signed, so its sign is kept. A count of -1 becomes 4294967295 and
        // is masked to 31.
        return DynamicIntegers(word, sp, texts, ToInt32, ToUint32, [](double l, double r) {
            return Shift(static_cast<int32_t>(l), static_cast<int64_t>(r), false, false);
        });
    }
    return TypedShift(word, sp, false, "DoShr", exec);
}

ZV_VM_HANDLER(DoNot) {
    (void)operand;
    uint32_t mode = VM_Mode(word);
    eVM_Type type = VM_Type1(word);
    // Mode 1 is logical not and mode 2 is bitwise not on a boxed value; any other mode goes by the
    // written type.
    if (mode == 1 || mode == 2) {
        RValue boxed = MakeValue(VALUE_UNSET, 0);
        unsigned char* base = boxType(boxed, type, sp);
        ZVRValue held;
        // Assigned through the RValue base, a plain takeover: boxType added no reference, so held
        // owns the one the entry had.
        static_cast<RValue&>(held) = boxed;
        // Also true for a type that does not box: boxed keeps its preset and base is still sp.
        if (boxed.Kind() == VALUE_UNSET) {
            JSThrowReferenceError(mode == 1 ? "could not find lhs variable in logical not"
                                            : "could not find lhs variable in binary not");
            return base;
        }
        if (mode == 1) {
            // Logical not leaves a 4-byte entry, not a whole value, so the stack pointer is base -
            // 4.
            StackPut(base - 4, static_cast<int32_t>(JS_ToBoolean(&boxed) ? 0 : 1));
            return base - 4;
        }
        ZVRValue number;
        if (VM_Convert(&number, boxed, ToInt32, "Unary ~ could not convert expr to a number") !=
            JS_STATUS_DONE)
            return base;
        StackPut(base - 16, MakeNumber(~static_cast<int32_t>(number.val)));
        return base - 16;
    }
    switch (type) {
        case eVMT_Double:
            // A real is truncated before its bits flip: 5.9 gives ~5 = -6.0.
            StackPut(sp, static_cast<double>(~ZVTruncToInt64(StackGet<double>(sp))));
            return sp;
        case eVMT_Float:
            StackPut(sp, static_cast<float>(~ZVTruncToInt32(StackGet<float>(sp))));
            return sp;
        case eVMT_Int:
            StackPut(sp, ~StackGet<int32_t>(sp));
            return sp;
        case eVMT_Long:
            StackPut(sp, ~StackGet<int64_t>(sp));
            return sp;
        case eVMT_Bool:
            // A bool is negated logically, so the entry stays 0 or 1.
            StackPut(sp, static_cast<int32_t>(StackGet<int32_t>(sp) == 0 ? 1 : 0));
            return sp;
        case eVMT_String: {
            VMOperand op;
            VM_ReadOperand(op, sp, eVMT_String);
            VM_ParseStringOperand(op, "DoNot", "::", exec);
            // The 8-byte string entry gives way to a 16-byte value, so the stack pointer moves
            // down by 8.
            StackPut(sp - 8, MakeNumber(static_cast<double>(~ZVTruncToInt64(op.d))));
            return sp - 8;
        }
        case eVMT_Variable:
            break;
        default:
            return sp;
    }
    // Works on an aligned copy that is written back at the end. The numeric cases change only the
    // payload, so an int32 3 becomes an int32 -4.
    RValue value = StackValue(sp);
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            value.val = static_cast<double>(~ZVTruncToInt64(value.val));
            break;
        case VALUE_INT32:
            value.val32 = ~value.val32;
            break;
        case VALUE_INT64:
            value.val64 = ~value.val64;
            break;
        case VALUE_STRING: {
            VMOperand op;
            VM_ReadOperand(op, sp, eVMT_Variable);
            VM_ParseStringOperand(op, "DoNot", "::", exec);
            value = MakeNumber(static_cast<double>(~ZVTruncToInt64(op.d)));
            break;
        }
        case VALUE_ARRAY:
            // On this error and the next, the entry keeps its value and the stack pointer does not
            // move.
            VMError(exec, "DoNot :: illegal array use");
            return sp;
        default:
            VMError(exec, "DoNot :: Malformed variable");
            return sp;
    }
    StackPut(sp, value);
    return sp;
}
