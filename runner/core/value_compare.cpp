/*
 * Compares two script values by looking up a rule for their pair of kinds in a table built at
 * compile time, then running that rule's case in one switch. Two plain numbers bypass the table,
 * and kinds above 15, which have no slot in it, are settled before the lookup. The rules differ in
 * precision: an epsilon where a real meets a numeric kind, exact order between integers, parsing
 * for text against numbers, identity for arrays. Swapping the arguments need not flip the sign,
 * since 1 also stands for merely unequal.
 */
#include "runner/core/value_compare.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"

namespace {

// How a pair of kinds compares; picked by the key first kind x 16 + second kind.
enum Rule : uint8_t {
    // Must stay the first enumerator: its value 0 is what the zero-filled table holds for pairs
    // without a rule.
    RULE_OTHER,  // 1, or -1 when the first value is a number
    RULE_REAL_REAL,
    RULE_REAL_I64,
    RULE_I64_REAL,
    RULE_REAL_I32,
    RULE_I32_REAL,
    RULE_STR_STR,
    RULE_STR_REAL,
    RULE_REAL_STR,
    RULE_STR_I32,
    RULE_I32_STR,
    RULE_STR_I64,
    RULE_I64_STR,
    RULE_STR_BOOL,
    RULE_BOOL_STR,
    RULE_I32_I32,
    RULE_I32_I64,
    RULE_I64_I32,
    RULE_I64_I64,
    RULE_REF_REF,
    RULE_I32_BOOL,
    RULE_BOOL_I32,
    RULE_I64_BOOL,
    RULE_BOOL_I64,
    RULE_ARR_ARR,
    RULE_ARR_UNDEF,
    RULE_UNDEF_ARR,
    RULE_ARRAY_SCALAR,
    RULE_ADDRESS,
    RULE_EQUAL,
    RULE_UNORDERED,
};

// Both kinds must be 0 to 15 to stay inside the 256 entries. The order counts: kinds 1 and 2 give
// 18, kinds 2 and 1 give 33.
constexpr int Key(uint32_t first, uint32_t second) {
    return static_cast<int>(first * 16 + second);
}

// Fills the table one ordered pair at a time, so a rule that should work both ways needs two
// entries. A new kind left out here falls to RULE_OTHER.
constexpr std::array<uint8_t, 256> BuildRules() {
    std::array<uint8_t, 256> rules{};  // RULE_OTHER everywhere else
    constexpr uint32_t kReals[] = {VALUE_NUMBER, VALUE_BOOL};
    constexpr uint32_t kSmallInts[] = {VALUE_INT32, VALUE_REF};
    // Kinds that an array or undefined meets as a scalar.
    constexpr uint32_t kScalars[] = {VALUE_NUMBER, VALUE_STRUCT, VALUE_INT32,
                                     VALUE_INT64,  VALUE_BOOL,   VALUE_REF};

    for (uint32_t a : kReals) {
        for (uint32_t b : kReals) rules[Key(a, b)] = RULE_REAL_REAL;
    }
    rules[Key(VALUE_NUMBER, VALUE_INT64)] = RULE_REAL_I64;
    rules[Key(VALUE_INT64, VALUE_NUMBER)] = RULE_I64_REAL;
    // A reference shares the int32 rules here, so against these kinds only its val32 part is
    // compared.
    for (uint32_t s : kSmallInts) {
        rules[Key(VALUE_NUMBER, s)] = RULE_REAL_I32;
        rules[Key(s, VALUE_NUMBER)] = RULE_I32_REAL;
        rules[Key(VALUE_STRING, s)] = RULE_STR_I32;
        rules[Key(s, VALUE_STRING)] = RULE_I32_STR;
        rules[Key(s, VALUE_INT64)] = RULE_I32_I64;
        rules[Key(VALUE_INT64, s)] = RULE_I64_I32;
        rules[Key(s, VALUE_BOOL)] = RULE_I32_BOOL;
        rules[Key(VALUE_BOOL, s)] = RULE_BOOL_I32;
    }
    rules[Key(VALUE_STRING, VALUE_STRING)] = RULE_STR_STR;
    rules[Key(VALUE_STRING, VALUE_NUMBER)] = RULE_STR_REAL;
    rules[Key(VALUE_NUMBER, VALUE_STRING)] = RULE_REAL_STR;
    rules[Key(VALUE_STRING, VALUE_INT64)] = RULE_STR_I64;
    rules[Key(VALUE_INT64, VALUE_STRING)] = RULE_I64_STR;
    rules[Key(VALUE_STRING, VALUE_BOOL)] = RULE_STR_BOOL;
    rules[Key(VALUE_BOOL, VALUE_STRING)] = RULE_BOOL_STR;
    rules[Key(VALUE_INT32, VALUE_INT32)] = RULE_I32_I32;
    rules[Key(VALUE_INT64, VALUE_INT64)] = RULE_I64_I64;
    rules[Key(VALUE_REF, VALUE_REF)] = RULE_REF_REF;
    rules[Key(VALUE_INT64, VALUE_BOOL)] = RULE_I64_BOOL;
    rules[Key(VALUE_BOOL, VALUE_INT64)] = RULE_BOOL_I64;

    rules[Key(VALUE_ARRAY, VALUE_ARRAY)] = RULE_ARR_ARR;
    rules[Key(VALUE_ARRAY, VALUE_UNDEFINED)] = RULE_ARR_UNDEF;
    rules[Key(VALUE_UNDEFINED, VALUE_ARRAY)] = RULE_UNDEF_ARR;
    // Strings and pointers are not in kScalars, so against an array or undefined they keep
    // RULE_OTHER, which gives 1 in either order.
    for (uint32_t s : kScalars) {
        rules[Key(VALUE_ARRAY, s)] = RULE_ARRAY_SCALAR;
        rules[Key(s, VALUE_ARRAY)] = RULE_ARRAY_SCALAR;
        rules[Key(VALUE_UNDEFINED, s)] = RULE_UNORDERED;
        rules[Key(s, VALUE_UNDEFINED)] = RULE_UNORDERED;
    }
    rules[Key(VALUE_PTR, VALUE_PTR)] = RULE_ADDRESS;
    rules[Key(VALUE_STRUCT, VALUE_STRUCT)] = RULE_ADDRESS;
    rules[Key(VALUE_UNDEFINED, VALUE_UNDEFINED)] = RULE_EQUAL;
    return rules;
}

// Evaluated at compile time, so the lookup needs no initialization at startup and works from
// static constructors.
constexpr std::array<uint8_t, 256> kRules = BuildRules();

// Kinds that raise an error when met by an unset value: number, array, struct, int32, int64,
// bool and reference (and unset itself, tested apart).
constexpr uint32_t kUnsetErrorKinds = (1u << VALUE_NUMBER) | (1u << VALUE_ARRAY) | (1u << VALUE_STRUCT) |
                                      (1u << VALUE_INT32) | (1u << VALUE_INT64) | (1u << VALUE_BOOL) |
                                      (1u << VALUE_REF);

template <typename T>
inline int IntegerOrder(T a, T b) {
    // Compares instead of subtracting, because a difference such as INT32_MIN - 1 would overflow.
    return a == b ? 0 : (a > b ? 1 : -1);
}

// A difference of mixed numeric kinds, with the epsilon; NaN gives 1.
inline int EpsilonOrder(double d, double epsilon) {
    // One side comes from an integer and is finite, so NaN here means that the real itself is NaN;
    // infinity minus infinity cannot occur.
    if (std::isnan(d)) return 1;
    if (std::fabs(d) <= epsilon) return 0;
    return d >= 0.0 ? 1 : -1;
}

// Double to float with IEEE rounding, saturating to infinity instead of leaving the range.
inline float ToFloat(double d) {
    constexpr double kFloatOverflow = 0x1.ffffffp+127;  // halfway between FLT_MAX and 2^128
    // Converting a finite double beyond the float range is undefined behaviour in C++, so only
    // values in range, infinities and NaN take the plain cast.
    if (std::fabs(d) <= FLT_MAX || !std::isfinite(d)) return static_cast<float>(d);
    // The halfway point itself goes to infinity, as ties round to even. 3.5e38 lies above it and
    // becomes infinity, while a value just over FLT_MAX becomes FLT_MAX.
    if (std::fabs(d) >= kFloatOverflow) return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return d > 0 ? FLT_MAX : -FLT_MAX;
}

// A number against a 32-bit integer, in single precision.
inline int SinglePrecisionOrder(float a, float b, double epsilon) {
    // Both sides have already been rounded to float, so int32 16777217 becomes 16777216 and equals
    // the number 16777216.
    float d = a - b;
    if (std::isnan(d)) return 1;
    if (static_cast<double>(std::fabs(d)) <= epsilon) return 0;
    return d >= 0.0f ? 1 : -1;
}

// Text against number once the text converted.
inline int TextNumberOrder(double a, double b) {
    double d = a - b;
    // Infinity minus infinity is NaN only when the signs match, so this makes equal infinities
    // equal. Opposite infinities give an infinite difference and are ordered below.
    if (std::isnan(d) && std::isinf(a) && std::isinf(b)) return 0;
    // No epsilon applies to converted text: a difference of any size counts. A remaining NaN fails
    // both tests and gives 1.
    if (d == 0.0) return 0;
    return d < 0.0 ? -1 : 1;
}

// The text of a string value; a non-string or text-less value converts as the empty text.
inline const char* TextForConversion(const RValue& value) {
    const char* text = value.Kind() == VALUE_STRING ? RefString_Text(value.pRefString) : nullptr;
    return text ? text : "";
}

int TextOrder(const RValue& first, const RValue& second) {
    const char* a = RefString_Text(first.pRefString);
    const char* b = RefString_Text(second.pRefString);
    if (a && b) {
        int c = strcmp(a, b);
        // Reduced to -1, 0 or 1 because strcmp may return any negative number, and -2 has its own
        // meaning for callers of ZVCompareVal.
        return c == 0 ? 0 : (c < 0 ? -1 : 1);
    }
    if (!a && !b) return 0;
    const char* present = a ? a : b;
    // A missing text equals an empty one. Against a non-empty text the answer is 1, whichever side
    // lacks it.
    return present[0] == '\0' ? 0 : 1;
}

// Works on integers because C++ leaves the order of unrelated pointers unspecified. 0x1000 against
// 0x2000 gives 1.
inline int AddressOrder(uintptr_t a, uintptr_t b) {
    if (a == b) return 0;
    return a < b ? 1 : -1;  // the lower address compares greater
}

}  // namespace

int ZVCompareVal(const RValue& first, const RValue& second, double epsilon, bool strict) {
    // Two numbers, by far the most common pair, skip the dispatch.
    if (((first.kind | second.kind) & KIND_MASK) == VALUE_NUMBER) {
        return ZVCompareNumbers(first.val, second.val, epsilon);
    }
    uint32_t k1 = first.Kind();
    uint32_t k2 = second.Kind();
    // The OR exceeds 15 exactly when at least one kind does, so one test keeps both inside the
    // table.
    if ((k1 | k2) > 15) [[unlikely]] {
        // The k <= 15 tests come before the shifts, since shifting a 32-bit value by 32 or more is
        // undefined.
        bool unsetError =
            (k1 == VALUE_UNSET && (k2 == VALUE_UNSET || (k2 <= 15 && ((kUnsetErrorKinds >> k2) & 1)))) ||
            (k2 == VALUE_UNSET && k1 <= 15 && ((kUnsetErrorKinds >> k1) & 1));
        if (unsetError) {
            ZVError("Cannot compare unset variables");
            return 0;
        }
        // The same answer as RULE_OTHER, for example for unset against a string, which raises no
        // error.
        return k1 != VALUE_NUMBER ? 1 : -1;
    }

    bool failed = false;
    switch (kRules[Key(k1, k2)]) {
        // Bools keep their value in val as a double, so true against the number 1 is equal.
        case RULE_REAL_REAL:
            return ZVCompareNumbers(first.val, second.val, epsilon);
        case RULE_REAL_I64:
            return EpsilonOrder(first.val - static_cast<double>(second.val64), epsilon);
        case RULE_I64_REAL:
            return EpsilonOrder(static_cast<double>(first.val64) - second.val, epsilon);
        case RULE_REAL_I32:
            return SinglePrecisionOrder(ToFloat(first.val), static_cast<float>(second.val32), epsilon);
        case RULE_I32_REAL:
            return SinglePrecisionOrder(static_cast<float>(first.val32), ToFloat(second.val), epsilon);
        case RULE_STR_STR:
            return TextOrder(first, second);
        // In the text rules a failed conversion gives 1 on either side, and the converted value is
        // then ignored.
        case RULE_STR_REAL: {
            double a = ConvertStringToDouble(TextForConversion(first), strict, &failed);
            return failed ? 1 : TextNumberOrder(a, second.val);
        }
        case RULE_REAL_STR: {
            double b = ConvertStringToDouble(TextForConversion(second), strict, &failed);
            return failed ? 1 : TextNumberOrder(first.val, b);
        }
        case RULE_STR_I32: {
            int64_t a = ConvertStringToInt64(TextForConversion(first), strict, &failed);
            // The converted value is narrowed to 32 bits first, so both sides compare as int32.
            return failed ? 1 : IntegerOrder(static_cast<int32_t>(a), second.val32);
        }
        case RULE_I32_STR: {
            int64_t b = ConvertStringToInt64(TextForConversion(second), strict, &failed);
            return failed ? 1 : IntegerOrder(first.val32, static_cast<int32_t>(b));
        }
        case RULE_STR_I64: {
            int64_t a = ConvertStringToInt64(TextForConversion(first), strict, &failed);
            return failed ? 1 : IntegerOrder(a, second.val64);
        }
        case RULE_I64_STR: {
            int64_t b = ConvertStringToInt64(TextForConversion(second), strict, &failed);
            return failed ? 1 : IntegerOrder(first.val64, b);
        }
        case RULE_STR_BOOL: {
            bool a = ConvertStringToBool(TextForConversion(first), strict, &failed);
            // The bool is truncated, not normalized to 0 or 1: text that converts to true, against
            // a bool holding 2, compares 1 with 2 and gives -1.
            return failed ? 1 : IntegerOrder<int64_t>(a ? 1 : 0, ZVTruncToInt64(second.val));
        }
        case RULE_BOOL_STR: {
            bool b = ConvertStringToBool(TextForConversion(second), strict, &failed);
            return failed ? 1 : IntegerOrder<int64_t>(ZVTruncToInt64(first.val), b ? 1 : 0);
        }
        case RULE_I32_I32:
            return IntegerOrder(first.val32, second.val32);
        case RULE_I32_I64:
            // The type is named explicitly because an int32 and an int64 argument would deduce
            // conflicting types for T. The int32 is widened, so nothing is lost.
            return IntegerOrder<int64_t>(first.val32, second.val64);
        case RULE_I64_I32:
            return IntegerOrder<int64_t>(first.val64, second.val32);
        case RULE_I64_I64:
        case RULE_REF_REF:
            // Two references compare by all 64 bits, unlike a reference against another kind.
            return IntegerOrder(first.val64, second.val64);
        case RULE_I32_BOOL:
            return IntegerOrder(first.val32, ZVTruncToInt32(second.val));
        case RULE_BOOL_I32:
            return IntegerOrder(ZVTruncToInt32(first.val), second.val32);
        case RULE_I64_BOOL:
            return IntegerOrder(first.val64, ZVTruncToInt64(second.val));
        case RULE_BOOL_I64:
            return IntegerOrder(ZVTruncToInt64(first.val), second.val64);
        case RULE_ARR_ARR:
            // Arrays are equal only when they are the same object; contents are not looked at. Two
            // null arrays give 1, though a null array equals undefined in the next two rules.
            return (first.pRefArray != nullptr && first.pRefArray == second.pRefArray) ? 0 : 1;
        case RULE_ARR_UNDEF:
            return first.pRefArray == nullptr ? 0 : 1;
        case RULE_UNDEF_ARR:
            return second.pRefArray == nullptr ? 0 : 1;
        case RULE_ARRAY_SCALAR:
            // Without strict the pair is quietly unequal. With it, the error is raised first and 1
            // is the answer if ZVError returns.
            if (strict) ZVError("Illegal array use");
            return 1;
        case RULE_ADDRESS:
            return AddressOrder(reinterpret_cast<uintptr_t>(first.ptr),
                                reinterpret_cast<uintptr_t>(second.ptr));
        case RULE_EQUAL:
            return 0;
        case RULE_UNORDERED:
            // Kept apart from -1 so that a caller can tell an unorderable pair from a smaller
            // first value. Undefined against 5 gives -2 in both orders.
            return -2;
        default:
            return k1 != VALUE_NUMBER ? 1 : -1;
    }
}
