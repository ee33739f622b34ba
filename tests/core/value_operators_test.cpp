/*
 * Checks the arithmetic, assignment, comparison and indexing operators of ZVRValue, and how the
 * string builder grows. Many of the tests are tables of small functions: RunCases hands each to
 * Outcome, which runs it and turns its value or script error into text. Describe spells the kind
 * along with the value, so a right number of the wrong kind still fails. Error suppression, the
 * epsilon and the current array owner are globals, so a test that changes one affects the
 * operators that run afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runner/core/errors.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/str_builder.h"
#include "runner/core/value_compare.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

ZVRValue Str(const char* text) {
    ZVRValue value;
    // text may be null, which makes a string value holding no text; Describe shows it differently
    // from an empty string.
    ZVCreateString(&value, text);
    return value;
}

ZVRValue Int32(int32_t n) {
    ZVRValue value;
    // Written first because val32 shares this storage, and the other order would overwrite n. On a
    // little-endian machine an operator that read val64 would see 0x5A5A5A5A00000002 for Int32(2)
    // and fail its row.
    value.val64 = int64_t{0x5A5A5A5A} << 32;  // the upper half of an int32 is not maintained
    value.val32 = n;
    value.kind = VALUE_INT32;
    return value;
}

ZVRValue Int64(int64_t n) {
    ZVRValue value;
    value.val64 = n;
    value.kind = VALUE_INT64;
    return value;
}

ZVRValue NullPtr() {
    ZVRValue value;
    value.ptr = nullptr;
    value.kind = VALUE_PTR;
    return value;
}

// An array value holding copies of the elements, with its one reference.
ZVRValue Array(std::initializer_list<ZVRValue> elements) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The length is set before the loop, which writes straight into m_Array.
    array->SetLength(static_cast<int32_t>(elements.size()));
    int32_t i = 0;
    for (const ZVRValue& element : elements) COPY_RValue(&array->m_Array[i++], &element);
    ZVRValue value;
    // The value takes over the reference from ARRAY_RefAlloc, so the count is 1 on return; the
    // Assignment test relies on that when it expects 2 after one more owner.
    value.pRefArray = array;
    value.kind = VALUE_ARRAY;
    return value;
}

std::string Number(double d) {
    char text[64];
    // Seventeen significant digits tell any two different doubles apart, so a result off by its
    // last bit fails, while a whole number still prints plainly, as in 8.
    snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// The kind and value of a result, as the tables spell them.
std::string Describe(const RValue& value) {
    switch (value.Kind()) {
        case VALUE_NUMBER:
            return "number " + Number(value.val);
        case VALUE_BOOL:
            return "bool " + Number(value.val);
        case VALUE_INT32:
            return "int32 " + std::to_string(value.val32);
        case VALUE_INT64:
            return "int64 " + std::to_string(value.val64);
        case VALUE_STRING: {
            // The text can be null, and building a std::string from null is undefined, so it is
            // tested before use.
            const char* text = RefString_Text(value.pRefString);
            return text ? "string \"" + std::string(text) + "\"" : "string <no text>";
        }
        case VALUE_UNDEFINED:
            return "undefined";
        default:
            return "kind " + std::to_string(value.Kind());
    }
}

// The result of the code, or "error: <message>" for the script error it raised.
std::string Outcome(ZVRValue (*code)()) {
    try {
        ZVRValue result = code();
        return Describe(result);
    } catch (const ZVVQLException& exception) {
        return "error: " + ScriptErrorMessage(exception);
    }
}

// code is a plain function pointer, which a lambda without captures converts to. The operands are
// therefore built inside the call, where Outcome can also catch an error they raise.
struct OperatorCase {
    const char* name;
    ZVRValue (*code)();
    const char* expected;
};

void RunCases(const OperatorCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Outcome(cases[i].code), cases[i].expected) << cases[i].name;
    }
}

class ValueOperators : public ScriptRuntimeTest {};

// The left operand decides. A number converts a string on its right, so 5 + "3" is 8, but a string
// on the left does not take a number. An int32 keeps its kind with a plain int, an int64 or a
// numeric string and holds the low 32 bits, so 2 + 2^32 is 2; a double or number value turns it
// into a number. A bool keeps its kind with the sum, so true + 2 is bool 3.
TEST_F(ValueOperators, Addition) {
    const OperatorCase cases[] = {
        {"number plus numeric string", [] { return ZVRValue(5) + Str("3"); }, "number 8"},
        {"string plus plain int", [] { return Str("3") + 5; }, "error: unable to add a number to string"},
        {"string plus number value", [] { return Str("3") + ZVRValue(5); },
         "error: unable to add a number to string"},
        {"string plus double", [] { return Str("3") + 0.5; }, "error: unable to add a number to string"},
        {"string plus string", [] { return Str("ab") + Str("cd"); }, "string \"abcd\""},
        {"no text plus string", [] { return Str(nullptr) + Str("ab"); }, "string \"ab\""},
        {"no text plus no text", [] { return Str(nullptr) + Str(nullptr); }, "string <no text>"},
        {"int plus value", [] { return 2 + ZVRValue(0.5); }, "number 2.5"},
        {"double plus value", [] { return 0.25 + ZVRValue(1); }, "number 1.25"},
        {"value plus float", [] { return ZVRValue(1) + 0.5f; }, "number 1.5"},
        {"bool plus number keeps bool", [] { return ZVRValue(true) + ZVRValue(2); }, "bool 3"},
        {"int32 plus int wraps", [] { return Int32(INT32_MAX) + 1; }, "int32 -2147483648"},
        {"int32 plus double", [] { return Int32(2) + 0.5; }, "number 2.5"},
        {"int32 plus number value", [] { return Int32(2) + ZVRValue(1); }, "number 3"},
        {"int32 plus int64", [] { return Int32(2) + Int64(int64_t{1} << 32); }, "int32 2"},
        {"int32 plus numeric string", [] { return Int32(2) + Str("5"); }, "int32 7"},
        {"int64 plus int64 wraps", [] { return Int64(INT64_MAX) + Int64(1); }, "int64 -9223372036854775808"},
        {"int64 plus number", [] { return Int64(3) + ZVRValue(0.5); }, "number 3.5"},
        {"undefined plus number", [] { return ZVRValue() + ZVRValue(1); },
         "error: invalid type for += lhs=undefined (type=5), rhs=1 (type=0)"},
        {"undefined plus int", [] { return ZVRValue() + 1; },
         "error: invalid type for += lhs=undefined (type=5), rhs=1 (type=0)"},
        {"array plus number", [] { return Array({ZVRValue(1)}) + ZVRValue(2); },
         "error: invalid type for += lhs=[ 1 ] (type=2), rhs=2 (type=0)"},
    };
    RunCases(cases, std::size(cases));
}

// A long long follows the kind on the left: 0x100000001 has 1 in its low 32 bits, so an int32 of 1
// becomes 2, while an int64 keeps the full sum. The error text calls this operand type 10, an
// int64, where a plain int is reported as type 0.
TEST_F(ValueOperators, TypedAddInPlace) {
    const OperatorCase cases[] = {
        {"int32 += long long keeps the low 32 bits",
         [] {
             ZVRValue v = Int32(1);
             v += 0x100000001LL;
             return v;
         },
         "int32 2"},
        {"int64 += long long",
         [] {
             ZVRValue v = Int64(1);
             v += 0x100000000LL;
             return v;
         },
         "int64 4294967297"},
        {"number += long long",
         [] {
             ZVRValue v(1);
             v += 2LL;
             return v;
         },
         "number 3"},
        {"string += long long",
         [] {
             ZVRValue v = Str("a");
             v += 2LL;
             return v;
         },
         "error: unable to add a number to string"},
        {"undefined += long long names an int64",
         [] {
             ZVRValue v;
             v += 7LL;
             return v;
         },
         "error: invalid type for += lhs=undefined (type=5), rhs=7 (type=10)"},
        {"int64 += double",
         [] {
             ZVRValue v = Int64(1);
             v += 0.5;
             return v;
         },
         "number 1.5"},
    };
    RunCases(cases, std::size(cases));
}

// Unlike addition, minus converts a string on the left, so "10" - 4 is 6. Times repeats a string
// that stands on the right: a count of 0 or below gives an empty string, and true counts as 1.
// With the string on the left it is an error.
TEST_F(ValueOperators, SubtractionMultiplication) {
    // 65536 * 65536 is 2^32, whose low 32 bits are 0. An int32 times an int64 gives an int64,
    // where their sum stays an int32, and the sign must carry into the wider type: -1 * 2 is -2.
    const OperatorCase cases[] = {
        {"number minus int", [] { return ZVRValue(5) - 7; }, "number -2"},
        {"int minus value", [] { return 5 - ZVRValue(0.5); }, "number 4.5"},
        {"numeric string minus number", [] { return Str("10") - 4; }, "number 6"},
        {"string minus string", [] { return Str("10") - Str("2.5"); }, "number 7.5"},
        {"int32 minus int wraps", [] { return Int32(INT32_MIN) - Int32(1); }, "int32 2147483647"},
        {"int32 minus number", [] { return Int32(1) - ZVRValue(0.5); }, "number 0.5"},
        {"int64 minus int32", [] { return Int64(10) - Int32(3); }, "int64 7"},
        {"undefined minus", [] { return ZVRValue() - 1; },
         "error: invalid type for -= lhs=undefined (type=5), rhs=1 (type=0)"},
        {"int times string repeats", [] { return 3 * Str("ab"); }, "string \"ababab\""},
        {"zero times string", [] { return 0 * Str("ab"); }, "string \"\""},
        {"negative times string", [] { return -1 * Str("ab"); }, "string \"\""},
        {"int32 times string", [] { return Int32(2) * Str("xy"); }, "string \"xyxy\""},
        {"bool times string", [] { return ZVRValue(true) * Str("ab"); }, "string \"ab\""},
        {"times string without text", [] { return 4 * Str(nullptr); }, "string \"\""},
        {"many copies", [] { return 1000 * Str("abc"); },
         nullptr},  // checked below: the repetition grows its work buffer many times
        {"string times int", [] { return Str("ab") * 3; },
         "error: invalid type for *= lhs=ab (type=1), rhs=3 (type=0)"},
        {"int32 times int32 wraps", [] { return Int32(65536) * Int32(65536); }, "int32 0"},
        {"int32 -1 times int64 2", [] { return Int32(-1) * Int64(2); }, "int64 -2"},
        {"int64 times int32", [] { return Int64(int64_t{1} << 40) * Int32(-2); }, "int64 -2199023255552"},
        {"int32 times number", [] { return Int32(3) * 0.5; }, "number 1.5"},
        {"bool times number keeps bool", [] { return ZVRValue(true) * 4; }, "bool 4"},
    };
    for (const OperatorCase& c : cases) {
        // Has to come before the check, as comparing a std::string with a null pointer is
        // undefined.
        if (c.expected == nullptr) continue;
        EXPECT_EQ(Outcome(c.code), c.expected) << c.name;
    }
    ZVRValue many = 1000 * Str("abc");
    ASSERT_EQ(many.Kind(), VALUE_STRING);
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += "abc";
    EXPECT_EQ(RefString_Text(many.pRefString), expected);
}

// Integer division truncates toward zero, so -7 / 2 is -3, and a remainder takes the sign of the
// left side, so -7 % 3 is -1. Dividing by zero is an error for integers and gives infinity for
// numbers, but a remainder by zero is an error for both. An integer with a number gives a number:
// 7 % 2.5 is 2.
TEST_F(ValueOperators, DivisionRemainder) {
    // The lowest integer divided by -1 has no result that fits, and C++ leaves both the plain
    // division and the remainder undefined there. The operators have to give the wrapped value,
    // the lowest integer itself, and a remainder of 0.
    const OperatorCase cases[] = {
        {"int32 by int32 truncates", [] { return Int32(7) / Int32(2); }, "int32 3"},
        {"int32 by number", [] { return Int32(7) / 2.0; }, "number 3.5"},
        {"int32 by int32 zero", [] { return Int32(1) / Int32(0); }, "error: divide by zero"},
        {"int32 by int64", [] { return Int32(-7) / Int64(2); }, "int64 -3"},
        {"int32 by int64 zero", [] { return Int32(1) / Int64(0); }, "error: divide by zero"},
        {"int64 by int32 zero", [] { return Int64(1) / Int32(0); }, "error: divide by zero"},
        {"int64 by int64", [] { return Int64(-9) / Int64(4); }, "int64 -2"},
        {"int32 min by -1", [] { return Int32(INT32_MIN) / Int32(-1); }, "int32 -2147483648"},
        {"int64 min by -1", [] { return Int64(INT64_MIN) / Int64(-1); }, "int64 -9223372036854775808"},
        {"int64 min by int32 -1", [] { return Int64(INT64_MIN) / Int32(-1); }, "int64 -9223372036854775808"},
        {"number by zero is infinite", [] { return ZVRValue(5) / ZVRValue(0); }, "number inf"},
        {"numeric string by number", [] { return Str("9") / 2.0; }, "number 4.5"},
        {"number by pointer", [] { return ZVRValue(5) / NullPtr(); },
         "error: invalid type for /= lhs=5 (type=0), rhs=null (type=3)"},
        {"undefined by number", [] { return ZVRValue() / ZVRValue(2); },
         "error: invalid type for /= lhs=undefined (type=5), rhs=2 (type=0)"},
        {"number mod zero", [] { return ZVRValue(5.5) % ZVRValue(0); }, "error: unable to mod by 0"},
        {"int32 mod int32 zero", [] { return Int32(5) % Int32(0); }, "error: unable to mod by 0"},
        {"int64 mod int64 zero", [] { return Int64(5) % Int64(0); }, "error: unable to mod by 0"},
        {"int32 mod number zero", [] { return Int32(5) % ZVRValue(0); }, "error: unable to mod by 0"},
        {"string mod zero", [] { return Str("5") % ZVRValue(0); }, "error: unable to mod by 0"},
        {"negative number mod", [] { return ZVRValue(-7.5) % ZVRValue(2); }, "number -1.5"},
        {"negative int32 mod", [] { return Int32(-7) % Int32(3); }, "int32 -1"},
        {"int32 mod int64", [] { return Int32(7) % Int64(4); }, "int64 3"},
        {"int32 min mod -1", [] { return Int32(INT32_MIN) % Int32(-1); }, "int32 0"},
        {"int64 min mod -1", [] { return Int64(INT64_MIN) % Int64(-1); }, "int64 0"},
        {"int64 mod number", [] { return Int64(7) % ZVRValue(2.5); }, "number 2"},
        {"numeric string mod", [] { return Str("9") % ZVRValue(4); }, "number 1"},
        {"number mod pointer", [] { return ZVRValue(5) % NullPtr(); },
         "error: invalid type for %= lhs=5 (type=0), rhs=null (type=3)"},
    };
    RunCases(cases, std::size(cases));
}

// The two treat a bool differently: ++true becomes number 2, while --true stays a bool, now 0.
// Numeric strings turn into numbers both ways, and integers wrap at their limits. With a single
// operand, the error text names it as both lhs and rhs.
TEST_F(ValueOperators, IncrementDecrement) {
    const OperatorCase cases[] = {
        {"++true", [] { return ++ZVRValue(true); }, "number 2"},
        {"--true", [] { return --ZVRValue(true); }, "bool 0"},
        {"++number", [] { return ++ZVRValue(1.5); }, "number 2.5"},
        {"++string", [] { return ++Str("41"); }, "number 42"},
        {"--string", [] { return --Str("41"); }, "number 40"},
        {"++int32 wraps", [] { return ++Int32(INT32_MAX); }, "int32 -2147483648"},
        {"--int32 wraps", [] { return --Int32(INT32_MIN); }, "int32 2147483647"},
        {"++int64", [] { return ++Int64(INT64_MAX); }, "int64 -9223372036854775808"},
        {"--int64", [] { return --Int64(0); }, "int64 -1"},
        {"++undefined", [] { return ++ZVRValue(); },
         "error: invalid type for ++ lhs=undefined (type=5), rhs=undefined (type=5)"},
        {"--pointer", [] { return --NullPtr(); },
         "error: invalid type for -- lhs=null (type=3), rhs=null (type=3)"},
    };
    RunCases(cases, std::size(cases));
}

TEST_F(ValueOperators, ErrorLeavesTheValueAsItWas) {
    ZVRValue text = Str("ab");
    RefString* holder = text.pRefString;
    EXPECT_EQ(CaptureScriptError([&] { text += ZVRValue(1); }), "unable to add a number to string");
    EXPECT_EQ(text.pRefString, holder);

    // The binary operator's partly built copy is released when the error leaves it.
    EXPECT_EQ(CaptureScriptError([&] { ZVRValue r = text * 3; }),
              "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)");
    // text * 3 starts from a copy that shares the holder; a count above 1 here would mean the copy
    // was not released.
    EXPECT_EQ(holder->m_refCount, 1);

    // int32 divided by an int64 zero: the value keeps its kind and number.
    ZVRValue seven = Int32(-7);
    EXPECT_EQ(CaptureScriptError([&] { seven /= Int64(0); }), "divide by zero");
    // Dividing by an int64 normally gives an int64, so the kind shows whether the value was
    // converted before the zero was found.
    EXPECT_EQ(Describe(seven), "int32 -7");

    // A string operand that fails to convert: the string is kept, its holder not released.
    ZVRValue array = Array({});
    ZVRValue number = Str("12");
    RefString* numberHolder = number.pRefString;
    // CaptureScriptError answers <no error> when nothing is raised, so this accepts an error with
    // whatever text.
    EXPECT_NE(CaptureScriptError([&] { number -= array; }), "<no error>");
    EXPECT_EQ(number.pRefString, numberHolder);
    EXPECT_EQ(numberHolder->m_refCount, 1);
}

// With errors suppressed the operator goes on after reporting, so it needs a result. Integer
// division and remainder by zero give 0 in the kind the result would have had: int32 by int64
// gives int64 0. A number's remainder goes on to NaN, and a failed addition leaves the left value
// as it was.
TEST_F(ValueOperators, SuppressedErrorsGiveDefinedResults) {
    g_Errors.suppressErrors = true;
    const OperatorCase cases[] = {
        {"int32 by zero", [] { return Int32(7) / Int32(0); }, "int32 0"},
        {"int64 by zero", [] { return Int64(7) / Int64(0); }, "int64 0"},
        {"int32 by int64 zero", [] { return Int32(7) / Int64(0); }, "int64 0"},
        {"int32 mod zero", [] { return Int32(7) % Int32(0); }, "int32 0"},
        {"int64 mod int32 zero", [] { return Int64(7) % Int32(0); }, "int64 0"},
        {"number mod zero goes on", [] { return ZVRValue(7) % ZVRValue(0); }, "number nan"},
        {"string plus number unchanged", [] { return Str("3") + 5; }, "string \"3\""},
        {"undefined plus number unchanged", [] { return ZVRValue() + ZVRValue(1); }, "undefined"},
    };
    for (const OperatorCase& c : cases) {
        std::string outcome = Outcome(c.code);
        // Some platforms print the sign of a NaN, which carries no meaning here.
        if (outcome == "number -nan") outcome = "number nan";
        EXPECT_EQ(outcome, c.expected) << c.name;
    }
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

TEST_F(ValueOperators, Assignment) {
    ZVRValue a = Str("shared");
    ZVRValue b;
    b = a;
    EXPECT_EQ(a.pRefString, b.pRefString);
    EXPECT_EQ(a.pRefString->m_refCount, 2);
    // If the old holder were released before the new one was counted, a value with the last
    // reference would free the text it is about to take.
    b = b;  // self-assignment changes nothing
    EXPECT_EQ(a.pRefString->m_refCount, 2);
    b = ZVRValue(3);
    EXPECT_EQ(a.pRefString->m_refCount, 1);
    EXPECT_EQ(Describe(b), "number 3");

    g_ScriptArray.currentArrayOwner = 0;
    ZVRValue array = Array({ZVRValue(1)});
    RefDynamicArrayOfRValue* record = array.pRefArray;
    ZVRValue other;
    // Assigning from a pointer to a value shares its array, which keeps the record alive for the
    // last check, after array itself has let go.
    other = &array;
    EXPECT_EQ(record->m_refCount, 2);
    // Assigning an element of the array over the array: the element is copied first.
    array = array[0];
    EXPECT_EQ(Describe(array), "number 1");
    EXPECT_EQ(record->m_refCount, 1);
}

// ZVCompareVal gives -2 for undefined against a number, yet <, <=, > and >= must all be false, so
// they cannot go by the sign alone. Values 0.000004 apart are equal, which makes < false for them,
// and <= true even with the larger one on the left.
TEST_F(ValueOperators, Comparisons) {
    struct Case {
        const char* name;
        bool (*test)();
        bool expected;
    };
    const Case cases[] = {
        {"undefined < 1", [] { return ZVRValue() < 1; }, false},
        {"undefined <= 1", [] { return ZVRValue() <= 1; }, false},
        {"undefined > 1", [] { return ZVRValue() > 1; }, false},
        {"undefined >= 1", [] { return ZVRValue() >= 1; }, false},
        {"undefined == 1", [] { return ZVRValue() == 1; }, false},
        {"undefined == undefined", [] { return ZVRValue() == ZVRValue(); }, true},
        {"within epsilon", [] { return ZVRValue(0.100000) == 0.100004; }, true},
        {"outside epsilon", [] { return ZVRValue(0.1) == 0.1001; }, false},
        {"within epsilon is not less", [] { return ZVRValue(0.100000) < 0.100004; }, false},
        {"within epsilon is <=", [] { return ZVRValue(0.100004) <= 0.100000; }, true},
        {"1 < 2", [] { return ZVRValue(1) < 2; }, true},
        {"2 > 1.5", [] { return ZVRValue(2) > 1.5; }, true},
        {"2 >= 2", [] { return ZVRValue(2) >= 2; }, true},
        {"numeric string == number", [] { return Str("5") == 5; }, true},
        {"int32 == number", [] { return Int32(5) == 5; }, true},
        {"string != number", [] { return Str("abc") != 5; }, true},
        {"strings in byte order", [] { return Str("abc") < Str("abd"); }, true},
        {"infinity == infinity", [] { return ZVRValue(INFINITY) == ZVRValue(INFINITY); }, true},
        {"NaN == NaN", [] { return ZVRValue(NAN) == ZVRValue(NAN); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(), c.expected) << c.name;

    // Ordering an array raises an error while == does not, the same split as ZVCompareVal with
    // strict on and off.
    EXPECT_EQ(CaptureScriptError([] { (void)(Array({}) < 1); }), "Illegal array use");
    EXPECT_EQ(CaptureScriptError([] { (void)(Array({}) == 1); }), "<no error>");

    ScopedValue<double> epsilon(g_MathEpsilon.VQLMathEpsilon, 0.5);
    // 1 and 1.4 are 0.4 apart, inside the new epsilon, so the operator has to read the global when
    // it is called.
    EXPECT_TRUE(ZVRValue(1) == 1.4);
}

// The operators' inline path for two numbers must answer as ZVCompareVal does.
TEST_F(ValueOperators, NumberFastPathMatchesCompareVal) {
    // Subtraction misleads for some of these pairs: inf - inf is NaN though the two are equal.
    // With an epsilon of 2, 1 and -1 lie exactly on the limit, so both paths must treat the limit
    // alike.
    const double numbers[] = {0.0, -0.0, 1.0, 1.000001, -1.0, 1e300, -1e300, INFINITY, -INFINITY, NAN};
    const double epsilons[] = {1e-05, 0.0, 2.0};
    ScopedValue<double> savedEpsilon(g_MathEpsilon.VQLMathEpsilon);
    for (double epsilon : epsilons) {
        g_MathEpsilon.VQLMathEpsilon = epsilon;
        for (double a : numbers) {
            for (double b : numbers) {
                ZVRValue left(a);
                ZVRValue right(b);
                int order = ZVCompareVal(left, right, epsilon, true);
                EXPECT_EQ(left == right, order == 0) << a << " vs " << b << " epsilon " << epsilon;
                EXPECT_EQ(left < right, order < 0) << a << " vs " << b << " epsilon " << epsilon;
                // With an epsilon of 0.00001, NaN against 1 has the order 1, so >= is expected to
                // be true there.
                EXPECT_EQ(left >= right, order >= 0) << a << " vs " << b << " epsilon " << epsilon;
            }
        }
    }
}

TEST_F(ValueOperators, Indexing) {
    // Set before the first read, because indexing stamps the current owner on an array that has
    // none, even through a const value.
    g_ScriptArray.currentArrayOwner = 42;
    const ZVRValue array = Array({ZVRValue(10), Str("b"), ZVRValue(30)});
    EXPECT_EQ(Describe(array[1]), "string \"b\"");
    EXPECT_EQ(array.pRefArray->m_Owner, 42);  // an array without owner takes the current one
    EXPECT_EQ(&array[2], &array.pRefArray->m_Array[2]);

    EXPECT_EQ(CaptureScriptError([&] { (void)array[3]; }), "index out of bounds request 3 maximum size is 3");
    EXPECT_EQ(CaptureScriptError([&] { (void)array[-1]; }),
              "index out of bounds request -1 maximum size is 3");
    EXPECT_EQ(CaptureScriptError([] { (void)ZVRValue(5)[0]; }),
              "trying to index variable that is not an array");
    ZVRValue noRecord;
    // The kind says array but no record was given to it; indexing must answer as it does for a
    // number, without reaching for elements.
    noRecord.kind = VALUE_ARRAY;
    EXPECT_EQ(CaptureScriptError([&] { (void)noRecord[0]; }),
              "trying to index variable that is not an array");

    g_Errors.suppressErrors = true;
    // A reference has to be returned even when the error is suppressed: an index out of range
    // gives an undefined value, and indexing a value that is not an array gives that value back.
    const ZVRValue& outside = array[7];
    EXPECT_EQ(Describe(outside), "undefined");
    const ZVRValue five(5);
    EXPECT_EQ(&five[0], &five);
    // g_ScriptArray is global, so 42 would otherwise stay the current owner when this test body
    // ends.
    g_ScriptArray.currentArrayOwner = 0;
}

// ensureSpace returns where the next bytes go and leaves m_length alone, so the test sets the
// length by hand as a writer would.
TEST(StrBuilder, GrowthRule) {
    ZVStrBuilder builder;
    EXPECT_EQ(builder.m_capacity, 0);
    char* end = builder.ensureSpace(10);
    EXPECT_EQ(builder.m_capacity, 15);  // one and a half times the request
    EXPECT_EQ(end, builder.m_buffer);
    builder.m_length = 10;
    // 10 used plus 20 wanted is 30. One and a half times the capacity of 15 is 22, so the request
    // decides: 30 + 10 = 40.
    builder.ensureSpace(20);
    EXPECT_EQ(builder.m_capacity, 40);  // 22 is too small: one and a half times 20, plus 10
    builder.m_length = 30;
    // 30 + 9 is 39, one byte short of the capacity. The next request, 30 + 10, would fill the
    // buffer exactly, and that already makes it grow to one and a half times 40.
    builder.ensureSpace(9);
    EXPECT_EQ(builder.m_capacity, 40);  // 9 bytes still fit
    char* grownEnd = builder.ensureSpace(10);
    // m_buffer is read after the call, since growing may move the text and leave older pointers
    // stale.
    EXPECT_EQ(grownEnd, builder.m_buffer + 30);
    EXPECT_EQ(builder.m_capacity, 60);
}

class StrBuilderValues : public ScriptRuntimeTest {};

TEST_F(StrBuilderValues, AppendsTextForms) {
    ZVStrBuilder builder;
    // Nothing has been appended yet, but c_str must still give an empty string, not null.
    EXPECT_STREQ(builder.c_str(), "");
    builder << ZVRValue(3) << " and " << Str("ab") << " " << Int64(-5) << " " << ZVRValue();
    EXPECT_STREQ(builder.c_str(), "3 and ab -5 undefined");
    EXPECT_EQ(builder.m_length, 21);

    std::string longText(1000, 'x');
    // One append far larger than the text so far: its 1000 characters must start right after the
    // 21 already written.
    builder << Str(longText.c_str());
    EXPECT_EQ(builder.m_length, 1021);
    EXPECT_EQ(std::string(builder.c_str()).substr(21), longText);
}

}  // namespace
