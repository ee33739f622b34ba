// The script language's operator rules for ZVRValue (the paths the inline fast cases in
// zv_rvalue.h do not take).
#include <climits>
#include <cmath>
#include <cstring>

#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/str_builder.h"
#include "runner/core/string_join.h"
#include "runner/core/value_compare.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"

// Integer division and remainder by zero raise a script error; when errors are suppressed
// the result is this value (the integer 0, the operators' usual fallback).
static constexpr int64_t kIntDivByZeroResult = 0;

// Goes through Kind(), whereas AddIntRule, AddDoubleRule and AddInt64Rule switch on the raw kind
// field.
static inline bool IsNumberKind(const RValue& value) {
    return value.Kind() == VALUE_NUMBER;
}

// The right operand as a double: its own double when it is a number, else converted.
static inline double RightReal(const RValue& right) {
    // A bool also stores its value in val, but it is not number kind, so it takes the converting
    // path like the rest.
    return IsNumberKind(right) ? right.val : REAL_RValue_Ex(&right);
}

// Integer arithmetic wraps: done on unsigned values so that overflow is defined.
static inline int32_t Wrap32(uint32_t value) {
    // The conversion is modulo 2^32, so 0x80000000 becomes -2147483648.
    return static_cast<int32_t>(value);
}
static inline int32_t Add32(int32_t a, int64_t b) {
    // The right side is 64 bits wide so that AddInt64Rule can pass its operand unchanged. Only the
    // low 32 bits count: 1 + 4294967298 (2^32 + 2) gives 3.
    return Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
static inline int32_t Sub32(int32_t a, int32_t b) {
    // Example of the wrap: -2147483648 - 1 gives 2147483647.
    return Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
static inline int32_t Mul32(int32_t a, int32_t b) {
    // The low 32 bits of a product are the same for signed and unsigned factors, so negative
    // operands come out right as well: -3 * 5 gives -15, and 65536 * 65536 gives 0.
    return Wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
static inline int64_t Add64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
static inline int64_t Sub64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
static inline int64_t Mul64(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Truncating division and remainder that never trap: the most negative value divided by -1
// wraps to itself and its remainder is 0. The divisor is not 0 here.
static inline int32_t Div32(int32_t a, int32_t b) {
    // Negating through unsigned serves every dividend, not just the extreme one: 5 / -1 computes 0
    // - 5 modulo 2^32, which reads back as -5. Other divisors truncate toward zero, so -7 / 2 is
    // -3.
    return (b == -1) ? Wrap32(0u - static_cast<uint32_t>(a)) : a / b;
}
static inline int32_t Rem32(int32_t a, int32_t b) {
    // The test must come before the % operator, because the most negative value % -1 is undefined
    // in C++ although the mathematical answer is 0. Otherwise the result has the dividend's sign:
    // -7 % 3 is -1.
    return (b == -1) ? 0 : a % b;
}
static inline int64_t Div64(int64_t a, int64_t b) {
    return (b == -1) ? static_cast<int64_t>(0ull - static_cast<uint64_t>(a)) : a / b;
}
static inline int64_t Rem64(int64_t a, int64_t b) {
    return (b == -1) ? 0 : a % b;
}

// The value becomes a number (or int64) in place; its flags are kept.
static inline void MakeNumber(RValue* value, double number) {
    // The payload fields share storage, so this write destroys the old integer or pointer. Callers
    // may still build the argument from left->val32 or left->val64, since it is evaluated before
    // the call. A counted payload must be released first, which is what StringToNumber does.
    value->val = number;
    value->kind = VALUE_NUMBER;
}

// The parameter is 64 bits wide, so passing left->val32 sign-extends it: int32 -1 becomes int64
// -1.
static inline void MakeInt64(RValue* value, int64_t number) {
    value->val64 = number;
    value->kind = VALUE_INT64;
}

// A string operand becomes a number: the holder is released, the flags are kept.
static inline void StringToNumber(RValue* value, double number) {
    // The number has to be computed before this call, because the text it came from may be gone
    // afterwards. Callers that convert inside the argument list meet this, as arguments are
    // evaluated before the body runs.
    FREE_RValue__Pre(value);
    MakeNumber(value, number);
}

static const char* StringText(const RValue& value) {
    // The result can be null, and ZVDuplicateMultiply treats that as an empty text.
    return RefString_Text(value.pRefString);
}

// Turns both operands into text and raises one error naming the operator, the texts and the kind
// numbers. It changes neither operand, so when errors are suppressed the calling rule simply
// leaves its left value as it was.
void ZVOpError(const char* op, const RValue& lhs, const RValue& rhs) {
    // The builders free their text also when the error unwinds.
    ZVStrBuilder left;
    ZVStrBuilder right;
    left << lhs;
    right << rhs;
    ZVError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", op, left.c_str(),
            static_cast<int>(lhs.Kind()), right.c_str(), static_cast<int>(rhs.Kind()));
}

// Replaces the count in left with the text of right repeated that many times: 3 and "ab" give
// "ababab". A count of zero or less, an empty or null text, or a failed allocation gives the empty
// string.
void ZVDuplicateMultiply(RValue* left, const RValue* right) {
    // Read first, because left is overwritten with the result at the end.
    int32_t count = INT32_RValue(left);
    const char* text = StringText(*right);
    char* work = nullptr;
    size_t length = text != nullptr ? strlen(text) : 0;
    if (count > 0 && length > 0) {
        // Room for one copy and its terminator, plus half as much again. A text of length 3 starts
        // with (3 + 1) * 3 / 2 = 6 bytes.
        size_t size = (length + 1) * 3 / 2;
        work = static_cast<char*>(ZVAlloc(size));
        size_t used = 0;
        // Testing work in the condition skips the loop when the first allocation failed.
        for (int32_t i = 0; i < count && work != nullptr; ++i) {
            // Counts the terminator in every round, so the final '\0' fits without another check.
            size_t needed = used + length + 1;
            if (needed > size) {
                size_t grown = size * 3 / 2;
                // Takes the larger of 1.5 times the old size and 1.5 times the need, so that
                // growth stays geometric and one step is enough. With length 3 and 6 bytes, the
                // second copy needs 7: 6 * 3 / 2 is 9, (7 + 1) * 3 / 2 is 12, so the block grows
                // to 12.
                size = grown < (needed + 1) * 3 / 2 ? (needed + 1) * 3 / 2 : grown;
                char* larger = static_cast<char*>(ZVRealloc(work, size));
                if (larger == nullptr) {  // out of memory, already reported by the memory manager
                    ZVFree(work);
                    // Null stops the block from being freed again below and selects the empty
                    // string as the result.
                    work = nullptr;
                    break;
                }
                work = larger;
            }
            memcpy(work + used, text, length);
            used += length;
        }
        if (work != nullptr) work[used] = '\0';
    }
    // The count and the text have been fully used by now. Left is released and made undefined
    // first, so that ZVCreateString starts from a slot without an old payload.
    FREE_RValue(left);
    RValue_SetUndefined(left);
    ZVCreateString(left, work != nullptr ? work : "");
    ZVFree(work);
}

// The rules work in place on a copy of the left value (see the slow entry points below).

static void AddRule(RValue* left, const RValue& right) {
    // The left kind decides the result kind, except that a number on the right turns an integer
    // left into a number: int32 5 + 0.5 gives the number 5.5. An int32 plus an int64 stays int32,
    // unlike in MulRule and DivRule, which widen.
    switch (left->Kind()) {
        case VALUE_NUMBER:
        // A bool is added to through the same double payload, and its kind is left unchanged.
        case VALUE_BOOL:
            left->val += RightReal(right);
            break;
        case VALUE_STRING:
            // A string accepts only another string here; there is no conversion in either
            // direction. With errors suppressed, the left string stays as it is.
            if (right.Kind() == VALUE_STRING) {
                ZVCreateJoinedString(left, left->pRefString, right.pRefString);
            } else {
                ZVError("unable to add a number to string");
            }
            break;
        case VALUE_INT32:
            if (IsNumberKind(right)) {
                MakeNumber(left, static_cast<double>(left->val32) + right.val);
            } else {
                left->val32 = Add32(left->val32, INT32_RValue(&right));
            }
            break;
        case VALUE_INT64:
            if (IsNumberKind(right)) {
                MakeNumber(left, static_cast<double>(left->val64) + right.val);
            } else {
                left->val64 = Add64(left->val64, INT64_RValue(&right));
            }
            break;
        default:
            ZVOpError("+=", *left, right);
            break;
    }
}

// Wraps a plain double for ZVOpError, which takes whole values. Flags are cleared because the
// local value starts out uninitialised.
static RValue NumberValue(double number) {
    RValue value;
    value.val = number;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}

// The typed additions test the whole kind word.
static void AddIntRule(RValue* left, int n) {
    // A kind word with any further bits set matches none of the cases and ends in the default
    // error, even if Kind() would report a number.
    switch (left->kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            left->val += n;
            break;
        case VALUE_STRING:
            ZVError("unable to add a number to string");
            break;
        case VALUE_INT32:
            left->val32 = Add32(left->val32, n);
            break;
        case VALUE_INT64:
            left->val64 = Add64(left->val64, n);
            break;
        default:
            ZVOpError("+=", *left, NumberValue(n));
            break;
    }
}

static void AddDoubleRule(RValue* left, double x) {
    switch (left->kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            left->val += x;
            break;
        case VALUE_STRING:
            ZVError("unable to add a number to string");
            break;
        case VALUE_INT32:
            // The result is a number even when x is whole: int32 2 plus 3.0 gives the number 5.0,
            // not an int32.
            MakeNumber(left, static_cast<double>(left->val32) + x);
            break;
        case VALUE_INT64:
            MakeNumber(left, static_cast<double>(left->val64) + x);
            break;
        default:
            ZVOpError("+=", *left, NumberValue(x));
            break;
    }
}

static void AddInt64Rule(RValue* left, long long n) {
    switch (left->kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            // The conversion rounds once n needs more than 53 bits, so large operands can lose
            // their low digits here, while the int64 case below stays exact.
            left->val += static_cast<double>(n);
            break;
        case VALUE_STRING:
            ZVError("unable to add a number to string");
            break;
        case VALUE_INT32:
            left->val32 = Add32(left->val32, n);  // the sum truncated to 32 bits
            break;
        case VALUE_INT64:
            left->val64 = Add64(left->val64, n);
            break;
        default: {
            // Built as an int64 rather than with NumberValue, so the message reports the operand's
            // own kind and exact value.
            RValue operand;
            operand.val64 = n;
            operand.flags = 0;
            operand.kind = VALUE_INT64;
            ZVOpError("+=", *left, operand);
            break;
        }
    }
}

static void SubRule(RValue* left, const RValue& right) {
    switch (left->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            left->val -= RightReal(right);
            break;
        case VALUE_STRING: {
            // Both operands are converted before StringToNumber releases the text, so an error
            // raised by either conversion leaves the string intact.
            double minuend = REAL_RValue_Ex(left);
            double difference = minuend - RightReal(right);
            StringToNumber(left, difference);
            break;
        }
        case VALUE_INT32:
            if (IsNumberKind(right)) {
                MakeNumber(left, static_cast<double>(left->val32) - right.val);
            } else {
                left->val32 = Sub32(left->val32, INT32_RValue(&right));
            }
            break;
        case VALUE_INT64:
            if (IsNumberKind(right)) {
                MakeNumber(left, static_cast<double>(left->val64) - right.val);
            } else {
                left->val64 = Sub64(left->val64, INT64_RValue(&right));
            }
            break;
        default:
            ZVOpError("-=", *left, right);
            break;
    }
}

static void MulRule(RValue* left, const RValue& right) {
    uint32_t leftKind = left->Kind();
    uint32_t rightKind = right.Kind();
    // Checked before the switch because here the right kind decides: 3 * "ab" repeats the text.
    // The reverse, "ab" * 3, has no case below and raises the operator error.
    if (rightKind == VALUE_STRING && (leftKind == VALUE_NUMBER || leftKind == VALUE_INT32 ||
                                      leftKind == VALUE_INT64 || leftKind == VALUE_BOOL)) {
        ZVDuplicateMultiply(left, &right);
        return;
    }
    switch (leftKind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            left->val *= RightReal(right);
            break;
        case VALUE_INT32:
            if (rightKind == VALUE_INT64) {
                // A 64-bit operand on either side gives an int64 result. 100000 * 100000 is
                // 10000000000 here, but with two int32 operands it wraps to 1410065408.
                MakeInt64(left, Mul64(left->val32, right.val64));
            } else if (rightKind == VALUE_INT32) {
                left->val32 = Mul32(left->val32, right.val32);
            } else {
                // Any right kind other than the two integers, a bool included, is converted to
                // double and makes the result a number.
                MakeNumber(left, static_cast<double>(left->val32) * RightReal(right));
            }
            break;
        case VALUE_INT64:
            if (rightKind == VALUE_INT64) {
                left->val64 = Mul64(left->val64, right.val64);
            } else if (rightKind == VALUE_INT32) {
                left->val64 = Mul64(left->val64, right.val32);
            } else {
                MakeNumber(left, static_cast<double>(left->val64) * RightReal(right));
            }
            break;
        default:
            ZVOpError("*=", *left, right);
            break;
    }
}

static void DivRule(RValue* left, const RValue& right) {
    uint32_t rightKind = right.Kind();
    switch (left->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            if (rightKind == VALUE_PTR) {
                ZVOpError("/=", *left, right);
            } else {
                // A zero divisor is not tested for doubles: 1.0 / 0.0 gives infinity and 0.0 / 0.0
                // gives NaN. Only the integer cases below raise the divide error.
                left->val /= RightReal(right);
            }
            break;
        case VALUE_STRING: {
            double dividend = REAL_RValue_Ex(left);
            double quotient = dividend / RightReal(right);
            StringToNumber(left, quotient);
            break;
        }
        case VALUE_INT32:
            if (rightKind == VALUE_INT64) {
                // Widened before the zero test, so the result is int64 on both branches, the
                // suppressed-error fallback included. Only the rule's copy changes, so an error
                // that unwinds leaves the caller's int32 alone.
                MakeInt64(left, left->val32);
                if (right.val64 == 0) {
                    ZVError("divide by zero");
                    left->val64 = kIntDivByZeroResult;
                } else {
                    left->val64 = Div64(left->val64, right.val64);
                }
            } else if (rightKind == VALUE_INT32) {
                if (right.val32 == 0) {
                    ZVError("divide by zero");
                    left->val32 = static_cast<int32_t>(kIntDivByZeroResult);
                } else {
                    // Two integers give a truncated integer, so 7 / 2 is 3; a number on the right
                    // gives 3.5 through the last branch.
                    left->val32 = Div32(left->val32, right.val32);
                }
            } else {
                MakeNumber(left, static_cast<double>(left->val32) / RightReal(right));
            }
            break;
        case VALUE_INT64:
            if (rightKind == VALUE_PTR) {
                ZVOpError("/=", *left, right);
            } else if (rightKind == VALUE_INT64 || rightKind == VALUE_INT32) {
                // Both arms are brought to int64, so a negative int32 divisor keeps its value and
                // one zero test covers both kinds.
                int64_t divisor = rightKind == VALUE_INT64 ? right.val64 : right.val32;
                if (divisor == 0) {
                    ZVError("divide by zero");
                    left->val64 = kIntDivByZeroResult;
                } else {
                    left->val64 = Div64(left->val64, divisor);
                }
            } else {
                MakeNumber(left, static_cast<double>(left->val64) / RightReal(right));
            }
            break;
        default:
            ZVOpError("/=", *left, right);
            break;
    }
}

// The divisor of a floating remainder; a zero divisor raises the error (when errors are
// suppressed the remainder goes on and gives NaN, as fmod does).
static double ModDivisor(const RValue& right) {
    double divisor = RightReal(right);
    // Negative zero compares equal to 0.0 and raises the error too. A NaN divisor does not.
    if (divisor == 0.0) ZVError("unable to mod by 0");
    return divisor;
}

static void ModRule(RValue* left, const RValue& right) {
    uint32_t rightKind = right.Kind();
    switch (left->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            if (rightKind == VALUE_PTR) {
                ZVOpError("%=", *left, right);
            } else {
                double divisor = ModDivisor(right);
                // The remainder takes the sign of the left value: fmod(-7.5, 2.0) is -1.5.
                left->val = std::fmod(left->val, divisor);
            }
            break;
        case VALUE_STRING: {
            // The divisor is checked before the string is converted or released, so a zero divisor
            // that raises leaves the text in place.
            double divisor = ModDivisor(right);
            StringToNumber(left, std::fmod(REAL_RValue_Ex(left), divisor));
            break;
        }
        case VALUE_INT32:
            if (rightKind == VALUE_PTR) {
                ZVOpError("%=", *left, right);
            } else if (rightKind == VALUE_INT64) {
                // Widened first for the same reason as in DivRule: the result is int64 whether or
                // not the divisor is zero.
                MakeInt64(left, left->val32);
                if (right.val64 == 0) {
                    ZVError("unable to mod by 0");
                    left->val64 = kIntDivByZeroResult;
                } else {
                    left->val64 = Rem64(left->val64, right.val64);
                }
            } else if (rightKind == VALUE_INT32) {
                if (right.val32 == 0) {
                    ZVError("unable to mod by 0");
                    left->val32 = static_cast<int32_t>(kIntDivByZeroResult);
                } else {
                    left->val32 = Rem32(left->val32, right.val32);
                }
            } else {
                double divisor = ModDivisor(right);
                // A mixed pair is computed in doubles and gives a number: int32 7 with 2.5 gives
                // 2.0.
                MakeNumber(left, std::fmod(static_cast<double>(left->val32), divisor));
            }
            break;
        case VALUE_INT64:
            if (rightKind == VALUE_PTR) {
                ZVOpError("%=", *left, right);
            } else if (rightKind == VALUE_INT64 || rightKind == VALUE_INT32) {
                int64_t divisor = rightKind == VALUE_INT64 ? right.val64 : right.val32;
                if (divisor == 0) {
                    ZVError("unable to mod by 0");
                    left->val64 = kIntDivByZeroResult;
                } else {
                    left->val64 = Rem64(left->val64, divisor);
                }
            } else {
                double divisor = ModDivisor(right);
                MakeNumber(left, std::fmod(static_cast<double>(left->val64), divisor));
            }
            break;
        default:
            ZVOpError("%=", *left, right);
            break;
    }
}

static void IncRule(RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
            value->val += 1.0;
            break;
        case VALUE_BOOL:
            // Incrementing a bool makes it a number, so true becomes 2.0. DecRule and the += rules
            // keep the bool kind instead.
            MakeNumber(value, value->val + 1.0);
            break;
        case VALUE_STRING:
            StringToNumber(value, REAL_RValue_Ex(value) + 1.0);
            break;
        case VALUE_INT32:
            // Wraps at the top of the range: 2147483647 becomes -2147483648.
            value->val32 = Add32(value->val32, 1);
            break;
        case VALUE_INT64:
            value->val64 = Add64(value->val64, 1);
            break;
        default:
            // There is just one operand, so it fills both sides of the message.
            ZVOpError("++", *value, *value);
            break;
    }
}

static void DecRule(RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            value->val -= 1.0;
            break;
        case VALUE_STRING:
            StringToNumber(value, REAL_RValue_Ex(value) - 1.0);
            break;
        case VALUE_INT32:
            value->val32 = Sub32(value->val32, 1);
            break;
        case VALUE_INT64:
            value->val64 = Sub64(value->val64, 1);
            break;
        default:
            ZVOpError("--", *value, *value);
            break;
    }
}

// Slow entry points. The left value arrives as a bitwise copy that the caller keeps owning
// until the result comes back; a rule releases the old payload only once nothing can raise
// an error any more, so an error leaves the caller's value (and its references) untouched.

void ZVRValue::MovedCounted(RValue old, RValue moved) {
    // Finishes an assignment whose right side gives up its reference: nothing is copied or counted
    // up here, unlike in AssignSlow. An array or struct is reported to DeterminePotentialRoot with
    // the current context, and an array gets its owner set before that. Null payloads are skipped.
    switch (moved.Kind()) {
        case VALUE_ARRAY:
            if (moved.pRefArray != nullptr) {
                Array_SetOwner(moved.pRefArray);
                DeterminePotentialRoot(GetContextStackTop(), moved.pRefArray);
            }
            break;
        case VALUE_STRUCT:
            if (moved.pObj != nullptr) DeterminePotentialRoot(GetContextStackTop(), moved.pObj);
            break;
        default:
            break;
    }
    // The old payload goes last, after the moved one has been registered. Uncounted kinds have
    // nothing to release.
    if (KIND_IsCounted(old.kind)) RValue_ReleasePayload(old);
}

RValue ZVRValue::AssignSlow(RValue left, RValue right) {
    // The copy is taken before the release: the right value may live inside the left one.
    RValue result = right;
    // The payload is replaced by what RValue_CopyPayload returns, while flags and kind come from
    // the right value. For a self-assignment, releasing first could drop the last reference to the
    // payload about to be copied.
    if (KIND_IsCounted(right.kind)) result.val64 = RValue_CopyPayload(right);
    if (KIND_IsCounted(left.kind)) RValue_ReleasePayload(left);
    return result;
}

// The rule edits the by-value parameter, and the returned bits carry the ownership. The caller
// must store them over its old value without releasing that value again, since the rule has
// already dealt with the old payload. The other arithmetic entry points work the same way.
RValue ZVRValue::AddSlow(RValue left, RValue right) {
    AddRule(&left, right);
    return left;
}

RValue ZVRValue::AddIntSlow(RValue left, int n) {
    AddIntRule(&left, n);
    return left;
}

RValue ZVRValue::AddDoubleSlow(RValue left, double x) {
    AddDoubleRule(&left, x);
    return left;
}

RValue ZVRValue::AddInt64Slow(RValue left, long long n) {
    AddInt64Rule(&left, n);
    return left;
}

RValue ZVRValue::SubSlow(RValue left, RValue right) {
    SubRule(&left, right);
    return left;
}

RValue ZVRValue::MulSlow(RValue left, RValue right) {
    MulRule(&left, right);
    return left;
}

RValue ZVRValue::DivSlow(RValue left, RValue right) {
    DivRule(&left, right);
    return left;
}

RValue ZVRValue::ModSlow(RValue left, RValue right) {
    ModRule(&left, right);
    return left;
}

RValue ZVRValue::IncSlow(RValue value) {
    IncRule(&value);
    return value;
}

RValue ZVRValue::DecSlow(RValue value) {
    DecRule(&value);
    return value;
}

// Handed out for an out-of-range index when errors are suppressed: a valid, undefined
// element that nothing writes through (the operator gives a const reference).
static const RValue g_undefinedElement = {{0}, 0, VALUE_UNDEFINED};

const RValue* ZVRValue::IndexSlow(RValue value, int index) {
    // An array kind with a null pointer is refused as well, which makes the accesses below valid.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) {
        ZVError("trying to index variable that is not an array");
        return nullptr;  // the value itself
    }
    RefDynamicArrayOfRValue* array = value.pRefArray;
    // An array without an owner takes the current one on this first access, even if the index then
    // proves out of range.
    if (array->m_Owner == 0) array->m_Owner = g_ScriptArray.currentArrayOwner;
    // The pointer leads into the array's own storage, so it should be used before anything can
    // resize or release the array.
    if (index >= 0 && index < array->length) return &array->m_Array[index];
    // Valid indices run from 0 to length - 1: with length 3, both -1 and 3 end up here.
    ZVError("index out of bounds request %d maximum size is %d", index, array->length);
    return &g_undefinedElement;
}

// The epsilon is read on each call, so a change to it applies from the next comparison on. The
// operands are bitwise copies, and no reference is taken or released here.
int ZVCompareSlow(RValue a, RValue b, bool ordering) {
    return ZVCompareVal(a, b, g_MathEpsilon.VQLMathEpsilon, ordering);
}
