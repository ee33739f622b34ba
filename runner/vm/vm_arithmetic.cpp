// The arithmetic opcodes: DoAdd, DoSub, DoMul, DoDiv, DoRem, DoMod and DoNeg, each with its typed
// form (the operands used as the typed entries the word names) and, for the modes it claims, its
// dynamic forms (the operands boxed and converted by the JavaScript-like rules).
#include <cmath>
#include <cstdio>
#include <string>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/memory_manager.h"
#include "runner/vm/vm_internal.h"

namespace {

// Short names for the three numeric operand types, so that the case labels below read as pairs.
constexpr uint32_t D = eVMT_Double;
constexpr uint32_t I = eVMT_Int;
constexpr uint32_t L = eVMT_Long;
// Packs two type codes into one case label: the left one in the upper four bits, the right one in
// the lower four. The labels are compared with VMBinaryOperands::Pair, so both must keep this
// layout, and a code above 15 would make two different pairs collide.
constexpr uint32_t P(uint32_t left, uint32_t right) {
    return (left << 4) | right;
}

// The NaN the dynamic remainder and negation give.
double QuietNaN() {
    // Exponent and fraction bits all set, sign clear. A fixed pattern makes the result the same
    // bits whichever operand caused it; memcpy moves the bits without breaking the aliasing rules.
    int64_t bits = 0x7FFFFFFFFFFFFFFF;
    double value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

// Signed overflow is undefined in C++, so the sum is taken on unsigned values, where it wraps
// modulo 2^32: 2147483647 + 1 gives -2147483648. The 64-bit overload does the same modulo 2^64.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
// Wraps like WrapAdd. DoNeg calls it with 0 on the left to negate, so the most negative int stays
// as it is: 0 - (-2147483648) is -2147483648 again.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
// Keeps the low 32 bits of the product: 65536 * 65536 is 2^32 and gives 0.
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
// Truncating division and remainder that never trap: the most negative value by -1 wraps.
template <typename T>
T SafeDiv(T a, T b) {
    if (b == -1) return static_cast<T>(0) - static_cast<T>(static_cast<std::make_unsigned_t<T>>(a));
    return a / b;
}
template <typename T>
T SafeRem(T a, T b) {
    // Any whole number leaves 0 when divided by -1, so the answer is given without dividing; the
    // most negative value % -1 would overflow in the hardware division. A zero divisor is not
    // handled here: callers must have refused it.
    return b == -1 ? 0 : a % b;
}

// Widens a numeric operand to a real. An int converts exactly; a long beyond 2^53 may round, so
// 9007199254740993 becomes 9007199254740992. Every type other than int and long is read from the
// real field, so callers pass only operands already known to be numeric.
double AsDouble(const VMOperand& op) {
    switch (op.type) {
        case eVMT_Int:
            return op.i;
        case eVMT_Long:
            return static_cast<double>(op.l);
        default:
            return op.d;
    }
}
// For integer operands only: a real is not converted, its entry would simply be read through the
// long field. The callers reach it after the pairs with a real have been sorted out.
int64_t AsLong(const VMOperand& op) {
    return op.type == eVMT_Int ? static_cast<int64_t>(op.i) : op.l;
}

// The numeric pairs of DoAdd, DoSub and DoMul: real when either is a real, int for two ints,
// otherwise long. False for any other pair.
template <typename RealOp, typename IntOp, typename LongOp>
bool NumericPair(const VMBinaryOperands& ops, VMResult& result, RealOp realOp, IntOp intOp, LongOp longOp) {
    // An int beside a long is widened before the operation, so the result wraps at 64 bits, while
    // two ints wrap at 32. 2147483647 + 1 is negative for two ints and 2147483648 as soon as one
    // side is a long.
    switch (ops.Pair()) {
        case P(D, D):
        case P(D, I):
        case P(D, L):
        case P(I, D):
        case P(L, D):
            result = VMResult::Real(realOp(AsDouble(ops.left), AsDouble(ops.right)));
            return true;
        case P(I, I):
            result = VMResult::Int(intOp(ops.left.i, ops.right.i));
            return true;
        case P(I, L):
        case P(L, I):
        case P(L, L):
            result = VMResult::Long(longOp(AsLong(ops.left), AsLong(ops.right)));
            return true;
        default:
            // The result is left untouched, so the caller can still try other pairs, as DoAdd and
            // DoMul do for strings, or raise its error.
            return false;
    }
}

// A dynamic binary form over numbers: both operands to numbers (left first), the result a whole
// number value; nothing is pushed when the operation stops.
struct NumberForm {
    // The notSet texts serve the check for unset operands, which comes before any conversion; the
    // fail texts serve the conversion of the matching side.
    const char* notSetLeft;
    const char* notSetRight;
    const char* failLeft;
    const char* failRight;
};
template <typename Compute>
unsigned char* DynamicNumbers(uint32_t word, unsigned char* sp, const NumberForm& texts, Compute compute) {
    VMDynamicOperands ops(word, sp);
    // Each early return gives back ops.base, the stack with both operands popped and no result on
    // it.
    if (!ops.CheckSet(texts.notSetLeft, texts.notSetRight)) return ops.base;
    ZVRValue l, r;
    // The left operand is converted completely before the right one is looked at, so when both
    // would fail, the left one's error is the one raised.
    if (VM_Convert(&l, ops.left, VM_ToNumber, texts.failLeft) != JS_STATUS_DONE) return ops.base;
    if (VM_Convert(&r, ops.right, VM_ToNumber, texts.failRight) != JS_STATUS_DONE) return ops.base;
    // The result is a 16-byte value placed directly below the base, whatever widths the two
    // operands had on the stack.
    StackPut(ops.base - 16, MakeNumber(compute(l.val, r.val)));
    return ops.base - 16;
}

// The sign bit of a double flipped.
double FlipSign(double value) {
    // Works on the bits because subtracting from zero is not the same: 0.0 - 0.0 is 0.0, whereas
    // flipping the sign gives -0.0. It also turns the sign of a NaN and leaves its other bits
    // alone.
    uint64_t bits;
    memcpy(&bits, &value, sizeof(bits));
    bits ^= 0x8000000000000000ull;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

// The number a string holder reads as with strtod; the holder's reference is consumed. A text that
// cannot be read raises both errors and reads as 0.
double ConsumeNumber(RefString* holder, const char* name, VMExec* exec) {
    double number = 0.0;
    bool read = tryParseDouble(VM_Text(holder), &number);
    // The text is copied before the reference is given up, since dec may free the holder and the
    // message below still needs the characters. The release itself comes before the errors, so the
    // reference is not lost if one of them leaves this function.
    std::string text = read ? std::string() : VM_Text(holder);
    if (holder != nullptr) holder->dec();
    if (read) return number;
    ZVError("unable to convert string \"%s\" to float", text.c_str());
    VMError(exec, "%s :: Execution Engine - Cannot operate on string type", name);
    return 0.0;
}

// DoAdd mode 1: primitives first, then strings joined when either is a string, numbers added
// otherwise.
unsigned char* AddPrimitives(uint32_t word, unsigned char* sp) {
    VMDynamicOperands ops(word, sp);
    if (!ops.CheckSet("could not find variable before '+' operator",
                      "could not find variable after '+' operator"))
        return ops.base;
    // Fits the three-argument conversion to the two-argument form that VM_Convert calls.
    auto toPrimitive = [](RValue* out, const RValue* value) { return F_JS_ToPrimitive(out, value, 0); };
    ZVRValue l, r;
    // A status other than zero stops the addition here; both operands are then popped and nothing
    // is pushed.
    if (VM_Convert(&l, ops.left, toPrimitive,
                   "Could not convert left-hand-side of add operator to a primitive"))
        return ops.base;
    if (VM_Convert(&r, ops.right, toPrimitive,
                   "Could not convert right-hand-side of add operator to a primitive"))
        return ops.base;
    // The choice is made on the primitives, not on the original operands, so an object whose
    // primitive is a string joins as text. One string is enough: 1 and "2" give "12", while 1 and
    // 2 go on to the numeric branch and give 3.
    if (l.Kind() == VALUE_STRING || r.Kind() == VALUE_STRING) {
        ZVRValue ls, rs;
        if (F_JS_ToString(&ls, &l) != JS_STATUS_DONE || F_JS_ToString(&rs, &r) != JS_STATUS_DONE)
            return ops.base;
        std::string joined = std::string(VM_Text(ls.pRefString)) + VM_Text(rs.pRefString);
        // A plain RValue carries the new string, so no destructor releases it here; its reference
        // passes to the stack slot.
        RValue value = MakeValue(VALUE_STRING, 0);
        value.pRefString = VM_NewString(joined.data(), joined.size());
        StackPut(ops.base - 16, value);
        return ops.base - 16;
    }
    // Neither primitive is a string at this point, so what remains, such as a bool or undefined,
    // is converted to a number, left side first.
    ZVRValue ln, rn;
    if (VM_Convert(&ln, l, VM_ToNumber, "Could not convert left-hand-side of add operator to a number"))
        return ops.base;
    if (VM_Convert(&rn, r, VM_ToNumber, "Could not convert right-hand-side of add operator to a number"))
        return ops.base;
    StackPut(ops.base - 16, MakeNumber(ln.val + rn.val));
    return ops.base - 16;
}

// DoAdd's pairs with a string on the right: the text read as a number of the left's kind.
bool AddString(const VMBinaryOperands& ops, VMResult& result) {
    const char* text = VM_Text(ops.right.s);
    // The left operand decides how the text is read and what type the result has. Only the
    // caller's test guarantees that the right operand is a string.
    switch (ops.left.type) {
        case eVMT_Double: {
            double number = 0.0;
            // If the text is not a number and ZVError returns, the addition goes on with 0, so the
            // result is the left operand's value.
            if (!tryParseDouble(text, &number)) {
                number = 0.0;
                ZVError("unable to convert string \"%s\" to float", text);
            }
            // The parsed number is cut to a 32-bit whole number before it is added: 1.5 + "2.7" is
            // 1.5 + 2, which is 3.5.
            result = VMResult::Real(ops.left.d + ZVTruncToInt32(number));
            return true;
        }
        case eVMT_Int:
        case eVMT_Long: {
            int64_t number = 0;
            if (!tryParseInt64(text, &number)) {
                number = 0;
                ZVError("unable to convert string \"%s\" to int64", text);
            }
            // The text is parsed as 64 bits for both widths. For an int on the left its low 32
            // bits are used, so 5 + "4294967297" adds 1 and gives 6; a long on the left uses the
            // whole number.
            if (ops.left.type == eVMT_Int) {
                result =
                    VMResult::Int(WrapAdd(ops.left.i, static_cast<int32_t>(static_cast<uint64_t>(number))));
            } else {
                result = VMResult::Long(WrapAdd(ops.left.l, number));
            }
            return true;
        }
        case eVMT_String: {
            // Two strings are joined, left text first, into a newly made string; no number is
            // parsed.
            std::string joined = std::string(VM_Text(ops.left.s)) + text;
            result = VMResult::String(VM_NewString(joined.data(), joined.size()));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// The mode in the instruction word picks the form: 1 joins or adds primitives, 2 converts both
// sides to numbers and so does not join strings, and any other mode uses the typed entries.
ZV_VM_HANDLER(DoAdd) {
    (void)operand;
    uint32_t mode = VM_Mode(word);
    if (mode == 1) return AddPrimitives(word, sp);
    if (mode == 2) {
        return DynamicNumbers(word, sp,
                              {"could not find variable before '+'", "could not find variable after '+'",
                               "Could not convert left-hand-side of add operator to a number # 2",
                               "Could not convert right-hand-side of add operator to a number # 2"},
                              [](double l, double r) { return l + r; });
    }
    VMBinaryOperands ops(word, sp, "DoAdd", RefusalStyle::Prefixed, exec);
    VMResult result;
    bool done = NumericPair(
        ops, result, [](double l, double r) { return l + r; },
        [](int32_t l, int32_t r) { return WrapAdd(l, r); },
        [](int64_t l, int64_t r) { return WrapAdd(l, r); });
    // Strings are tried only after the numeric pairs have failed, and only on the right; a string
    // on the left with a number on the right ends in the error below.
    if (!done && ops.right.type == eVMT_String) done = AddString(ops, result);
    if (!done) VMError(exec, "DoAdd :: Execution Error");
    // This is reached after an error that returns, too: the default result is stored, so the stack
    // still loses two operands and gains one entry.
    return VM_StoreResult(ops.base, result, ops.whole);
}

ZV_VM_HANDLER(DoSub) {
    (void)operand;
    if (VM_Mode(word) == 1) {
        return DynamicNumbers(word, sp,
                              {"could not find variable before '-'", "could not find variable after '-'",
                               "Could not convert left-hand-side of subtraction operator to a number",
                               "Could not convert right-hand-side of subtraction operator to a number"},
                              [](double l, double r) { return l - r; });
    }
    VMBinaryOperands ops(word, sp, "DoSub", RefusalStyle::Prefixed, exec);
    // Must run before NumericPair, which accepts nothing but reals, ints and longs; an operand
    // still a string there would end in the execution error.
    ops.ParseStrings("DoSub", false, exec);
    VMResult result;
    if (!NumericPair(
            ops, result, [](double l, double r) { return l - r; },
            [](int32_t l, int32_t r) { return WrapSub(l, r); },
            [](int64_t l, int64_t r) { return WrapSub(l, r); }))
        VMError(exec, "DoSub:: Execution Error");
    return VM_StoreResult(ops.base, result, ops.whole);
}

ZV_VM_HANDLER(DoMul) {
    (void)operand;
    if (VM_Mode(word) == 1) {
        return DynamicNumbers(
            word, sp,
            {"could not find lhs variable on multiply", "could not find lhs variable on multiply",
             "Could not convert left-hand-side of '*' operator to a number",
             "Could not convert right-hand-side of '*' operator to a number"},
            [](double l, double r) { return l * r; });
    }
    VMBinaryOperands ops(word, sp, "DoMul", RefusalStyle::Mul, exec);
    VMResult result;
    bool done = NumericPair(
        ops, result, [](double l, double r) { return l * r; },
        [](int32_t l, int32_t r) { return WrapMul(l, r); },
        [](int64_t l, int64_t r) { return WrapMul(l, r); });
    // A number times a string repeats the text: 3 * "ab" gives "ababab". The string must be on the
    // right and the count a real or an int; a long count falls through to the error.
    if (!done && ops.right.type == eVMT_String &&
        (ops.left.type == eVMT_Double || ops.left.type == eVMT_Int)) {
        // A real count is cut to a whole number, so 2.9 * "ab" gives "abab".
        int32_t count = ops.left.type == eVMT_Int ? ops.left.i : ZVTruncToInt32(ops.left.d);
        const char* text = VM_Text(ops.right.s);
        size_t length = strlen(text);
        // A zero or negative count gives length 0 and so an empty string, not an error. The test
        // also keeps a negative count from becoming a huge unsigned number.
        size_t total = count > 0 ? length * static_cast<size_t>(count) : 0;
        // A repetition longer than a string can be is refused.
        if (total <= INT32_MAX - 1) {
            auto* work = static_cast<char*>(MemoryManager::Alloc(total + 1, __FILE__, __LINE__, true));
            // The length test skips the loop for an empty text, which would otherwise turn up to
            // two thousand million times to copy nothing.
            for (int32_t k = 0; k < count && length > 0; ++k)
                memcpy(work + length * static_cast<size_t>(k), text, length);
            result = VMResult::String(VM_NewString(work, total));
            MemoryManager::Free(work);
            done = true;
        }
    }
    if (!done) VMError(exec, "DoMul :: Execution Error");
    return VM_StoreResult(ops.base, result, ops.whole);
}

ZV_VM_HANDLER(DoDiv) {
    (void)operand;
    if (VM_Mode(word) == 1) {
        // Divides as reals with no test for zero, so 1 / 0 is infinity and 0 / 0 is NaN here,
        // where the typed form of two ints raises an error.
        return DynamicNumbers(word, sp,
                              {"could not find lhs variable on div", "could not find lhs variable on div",
                               "Could not convert left-hand-side of '/' operator to a number",
                               "Could not convert right-hand-side of '/' operator to a number"},
                              [](double l, double r) { return l / r; });
    }
    VMBinaryOperands ops(word, sp, "DoDiv", RefusalStyle::Prefixed, exec);
    ops.ParseStrings("DoDiv", true, exec);
    VMResult result;
    switch (ops.Pair()) {
        case P(D, D):
        case P(D, I):
        case P(D, L):
        case P(I, D):
        case P(L, D):
            // A zero divisor is not refused when either side is a real: 1.0 / 0 follows the
            // floating-point rules and gives infinity.
            result = VMResult::Real(AsDouble(ops.left) / AsDouble(ops.right));
            break;
        case P(I, I):
            // Integer division by zero would stop the process, so it must be caught before
            // SafeDiv. The break leaves the default result to be stored below.
            if (ops.right.i == 0) {
                VMError(exec, "DoDiv :: Divide by zero");
                break;
            }
            // Two ints stay an int and the fraction is dropped toward zero: 7 / 2 is 3 and -7 / 2
            // is -3.
            result = VMResult::Int(SafeDiv(ops.left.i, ops.right.i));
            break;
        case P(I, L):
        case P(L, I):
        case P(L, L):
            if (AsLong(ops.right) == 0) {
                VMError(exec, "DoDiv :: Divide by zero");
                break;
            }
            result = VMResult::Long(SafeDiv(AsLong(ops.left), AsLong(ops.right)));
            break;
        default:
            VMError(exec, "DoDiv :: Execution Error");
            break;
    }
    return VM_StoreResult(ops.base, result, ops.whole);
}

// Stores the whole quotient, not the remainder: 7 and 2 give 3. Operands are cut to whole numbers
// first, and the operand types then choose the type of the result.
ZV_VM_HANDLER(DoRem) {
    (void)operand;
    VMBinaryOperands ops(word, sp, "DoRem", RefusalStyle::Prefixed, exec);
    ops.ParseStrings("DoRem", true, exec);
    // A real divisor below 1 in size truncates to 0.
    bool zero = false;
    switch (ops.right.type) {
        case eVMT_Double:
            zero = std::fabs(ops.right.d) < 1.0;
            break;
        case eVMT_Int:
            zero = ops.right.i == 0;
            break;
        case eVMT_Long:
            zero = ops.right.l == 0;
            break;
        default:
            break;
    }
    bool numeric =
        (ops.left.type == eVMT_Double || ops.left.type == eVMT_Int || ops.left.type == eVMT_Long) &&
        (ops.right.type == eVMT_Double || ops.right.type == eVMT_Int || ops.right.type == eVMT_Long);
    // Tested before the zero flag, so a pair with a non-numeric side reports the execution error
    // even when the divisor is 0. After both tests the switch below needs no error case.
    if (!numeric) {
        VMError(exec, "DoRem :: Execution Error");
        return VM_StoreResult(ops.base, VMResult(), ops.whole);
    }
    if (zero) {
        VMError(exec, "DoRem :: Divide by zero");
        return VM_StoreResult(ops.base, VMResult(), ops.whole);
    }
    VMResult result;
    // A real on either side gives a real, with one exception: a real divided by a long gives a
    // long. With 7.9 and 2.5 both sides are cut first, 7 / 2 is 3, and the result is 3.0.
    switch (ops.Pair()) {
        case P(D, D):
            result = VMResult::Real(
                static_cast<double>(SafeDiv(ZVTruncToInt64(ops.left.d), ZVTruncToInt64(ops.right.d))));
            break;
        case P(D, I):
            result = VMResult::Real(
                static_cast<double>(SafeDiv(ZVTruncToInt64(ops.left.d), int64_t{ops.right.i})));
            break;
        case P(D, L):
            result = VMResult::Long(SafeDiv(ZVTruncToInt64(ops.left.d), ops.right.l));
            break;
        case P(I, D):
            result = VMResult::Real(SafeDiv(ops.left.i, ZVTruncToInt32(ops.right.d)));
            break;
        case P(I, I):
            result = VMResult::Int(SafeDiv(ops.left.i, ops.right.i));
            break;
        case P(L, D):
            result = VMResult::Real(static_cast<double>(SafeDiv(ops.left.l, ZVTruncToInt64(ops.right.d))));
            break;
        default:  // int/long, long/int, long/long
            result = VMResult::Long(SafeDiv(AsLong(ops.left), AsLong(ops.right)));
            break;
    }
    return VM_StoreResult(ops.base, result, ops.whole);
}

ZV_VM_HANDLER(DoMod) {
    (void)operand;
    if (VM_Mode(word) == 1) {
        return DynamicNumbers(word, sp,
                              {"could not find lhs variable on mod", "could not find lhs variable on mod",
                               "Could not convert left-hand-side of '%' operator to a number",
                               "Could not convert right-hand-side of '%' operator to a number"},
                              [](double l, double r) {
                                  // The special cases come before fmod, so the NaN results have
                                  // the fixed bits of QuietNaN. An infinite divisor returns the
                                  // dividend, and a zero dividend is returned as it is, keeping
                                  // the sign of -0.0. Otherwise the result takes the dividend's
                                  // sign: -5.5 and 2 give -1.5.
                                  if (std::isnan(l) || std::isnan(r) || std::isinf(l) || r == 0.0)
                                      return QuietNaN();
                                  if (std::isinf(r)) return l;
                                  if (l == 0.0) return l;
                                  return std::fmod(l, r);
                              });
    }
    VMBinaryOperands ops(word, sp, "DoMod", RefusalStyle::Prefixed, exec);
    ops.ParseStrings("DoMod", false, exec);
    VMResult result;
    switch (ops.Pair()) {
        case P(D, D):
        case P(D, I):
        case P(D, L):
        case P(I, D):
        case P(L, D): {
            double divisor = AsDouble(ops.right);
            // A real divisor closer to 0 than 1e-10 counts as zero, so 1e-11 raises the error; an
            // int or long divisor must be exactly 0.
            bool zero = ops.right.type == eVMT_Double ? std::fabs(divisor) < 1e-10 : divisor == 0.0;
            if (zero) {
                VMError(exec, "DoMod :: Divide by zero");
                return VM_StoreResult(ops.base, VMResult(), ops.whole);
            }
            result = VMResult::Real(std::fmod(AsDouble(ops.left), divisor));
            break;
        }
        case P(I, I):
            if (ops.right.i == 0) {
                VMError(exec, "DoMod :: Divide by zero");
                return VM_StoreResult(ops.base, VMResult(), ops.whole);
            }
            // The sign follows the dividend: -7 and 3 give -1. SafeRem also takes care of a
            // divisor of -1.
            result = VMResult::Int(SafeRem(ops.left.i, ops.right.i));
            break;
        case P(I, L):
        case P(L, I):
        case P(L, L):
            if (AsLong(ops.right) == 0) {
                VMError(exec, "DoMod :: Divide by zero");
                return VM_StoreResult(ops.base, VMResult(), ops.whole);
            }
            result = VMResult::Long(SafeRem(AsLong(ops.left), AsLong(ops.right)));
            break;
        default:
            VMError(exec, "DoMod :: Execution Error");
            break;
    }
    return VM_StoreResult(ops.base, result, ops.whole);
}

ZV_VM_HANDLER(DoNeg) {
    (void)operand;
    uint32_t mode = VM_Mode(word);
    eVM_Type type = VM_Type1(word);
    // Mode 2 shares this path but leaves out the negation: it only converts, so "5" becomes 5 in
    // mode 2 and -5 in mode 1.
    if (mode == 1 || mode == 2) {
        RValue boxed = MakeValue(VALUE_UNSET, 0);
        unsigned char* base = boxType(boxed, type, sp);
        ZVRValue held;
        // The raw value is handed to an owner, so its reference is released on every return below,
        // while boxed stays usable as a plain view of it.
        static_cast<RValue&>(held) = boxed;
        if (boxed.Kind() == VALUE_UNSET) {
            JSThrowReferenceError(mode == 1 ? "could not find lhs variable in unary-"
                                            : "could not find lhs variable in unary - #2");
            return base;
        }
        ZVRValue number;
        if (VM_Convert(&number, boxed, VM_ToNumber, "Unary - could not convert expr to a number") !=
            JS_STATUS_DONE)
            return base;
        double x = number.val;
        if (mode == 1) x = std::isnan(x) ? QuietNaN() : -x;
        // For a 4-byte int entry the base is sp + 4, so the 16-byte result begins at sp - 12: the
        // stack grows although one operand became one result.
        StackPut(base - 16, MakeNumber(x));
        return base - 16;
    }
    switch (type) {
        case eVMT_Double:
            StackPut(sp, FlipSign(StackGet<double>(sp)));
            return sp;
        case eVMT_Float: {
            uint32_t bits = StackGet<uint32_t>(sp) ^ 0x80000000u;
            StackPut(sp, bits);
            return sp;
        }
        case eVMT_Int:
        case eVMT_Bool:
            // A bool entry is negated as the int it is stored as, so true, stored as 1, becomes
            // -1.
            StackPut(sp, WrapSub(0, StackGet<int32_t>(sp)));
            return sp;
        case eVMT_Long:
            StackPut(sp, WrapSub(int64_t{0}, StackGet<int64_t>(sp)));
            return sp;
        case eVMT_String: {
            // The 8-byte entry becomes a whole value.
            double number = ConsumeNumber(StackGet<RefString*>(sp), "DoNeg", exec);
            StackPut(sp - 8, MakeNumber(-number));
            return sp - 8;
        }
        case eVMT_Variable:
            break;
        // Any other entry type is left on the stack unchanged, with no error.
        default:
            return sp;
    }
    RValue value = StackValue(sp);
    // A whole value is negated by the kind it holds. Numeric kinds keep their kind, a string
    // becomes a number, and the kinds that cannot be negated raise an error and leave the slot as
    // it was.
    switch (value.Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            value.val = FlipSign(value.val);
            break;
        case VALUE_INT32:
            value.val32 = WrapSub(0, value.val32);
            break;
        case VALUE_INT64:
            value.val64 = WrapSub(int64_t{0}, value.val64);
            break;
        case VALUE_STRING: {
            double number = ConsumeNumber(value.pRefString, "DoNeg", exec);
            // The string's reference is already consumed, so the value must be replaced entirely;
            // writing the old one back would leave a released holder on the stack.
            value = MakeNumber(-number);
            break;
        }
        case VALUE_ARRAY:
            VMError(exec, "DoNeg :1: illegal array use");
            return sp;
        case VALUE_PTR:
            VMError(exec, "DoNeg :1: illegal pointer use");
            return sp;
        case VALUE_UNDEFINED:
            VMError(exec, "DoNeg :1: undefined value");
            return sp;
        default:
            VMError(exec, "DoNeg :1: Malformed variable");
            return sp;
    }
    StackPut(sp, value);
    return sp;
}
