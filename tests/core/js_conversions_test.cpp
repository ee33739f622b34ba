/*
 * Pins how script values are converted to numbers, text, integers, booleans and primitives, and
 * how they are classified as primitive, callable or by typeof. Many tests start the result cell as
 * VALUE_UNSET, which tells a conversion that wrote nothing from one that wrote a value. The
 * conversions build on one another: text goes through the number grammar before it is cut to an
 * integer, and a struct must first yield a primitive through its members. A struct that yields
 * none gives JS_STATUS_FAILED, while a kind that some function does not handle raises a script
 * error, which is captured as text or suppressed and read from g_Errors.
 */
#include "runner/core/js_conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "runner/core/object_base.h"
#include "runner/object/instance.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_numbers.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// A quiet NaN with a clear sign and all mantissa bits set. NaN never compares equal to itself, so
// the tests match this pattern bit by bit.
constexpr uint64_t kParserNaNBits = 0x7FFFFFFFFFFFFFFFull;

class JSConversions : public ScriptRuntimeTest {};

// ---------------------------------------------------------------------------------------------

TEST_F(JSConversions, ToNumberReadsTextByTheGrammar) {
    // Text can convert to a plain number, to an int64 (hex input alone in these rows), or to the
    // parser's NaN. Bad text is therefore no failure: the status is still done.
    enum Expect { NUMBER, INT64, NAN_ };
    // Hex values up to 0x7FFFFFFF become numbers, and 0x80000000, one more, becomes an int64. With
    // forceInt64 set, even 0x1F does. 0x10000000000000001 is 2^64 + 1, which wraps to 1 in 64 bits
    // and so counts as small again. The number and int64 columns are read for their own outcome
    // and are 0 otherwise.
    struct Case {
        const char* text;
        bool forceInt64;
        Expect expect;
        double number;
        int64_t int64;
    } cases[] = {
        {" 12 ", false, NUMBER, 12, 0},
        {"", false, NUMBER, 0, 0},
        {"   ", false, NUMBER, 0, 0},
        {"12px", false, NAN_, 0, 0},
        {"0x1F", false, NUMBER, 31, 0},
        {"0X1f", false, NUMBER, 31, 0},
        {"0x", false, NAN_, 0, 0},
        {"0xg", false, NAN_, 0, 0},
        {"0x80000000", false, INT64, 0, 2147483648LL},
        {"0x7FFFFFFF", false, NUMBER, 2147483647, 0},
        {"0x7FFFFFFF", true, INT64, 0, 2147483647},
        {"0x1F", true, INT64, 0, 31},
        {" 0x1F\t", false, NUMBER, 31, 0},
        {"0x1Fz", false, NAN_, 0, 0},
        {"0x80000000z", false, NAN_, 0, 0},
        {"0x10000000000000001", false, NUMBER, 1, 0},  // accumulation wraps
        {"-Infinity", false, NUMBER, -kInf, 0},
        {"+Infinity", false, NUMBER, kInf, 0},
        {" Infinity ", false, NUMBER, kInf, 0},
        {"Infinityx", false, NAN_, 0, 0},
        {"infinity", false, NAN_, 0, 0},
        {"-12.5e1", false, NUMBER, -125, 0},
        {"+5", false, NUMBER, 5, 0},
        {".5", false, NUMBER, 0.5, 0},
        {"1e3", false, NUMBER, 1000, 0},
        {"1.", false, NUMBER, 1, 0},
        {".", false, NAN_, 0, 0},
        {"+", false, NAN_, 0, 0},
        {"- 1", false, NAN_, 0, 0},
        {"abc", false, NAN_, 0, 0},
        {"1,5", false, NAN_, 0, 0},
        {"1 2", false, NAN_, 0, 0},
        {"\t\n\v\f\r12\r\n", false, NUMBER, 12, 0},
        {"\u00A07", false, NUMBER, 7, 0},
        {"\u00857", false, NAN_, 0, 0},  // U+0085 is below 161 and not listed
        {"\u30007\u3000", false, NUMBER, 7, 0},
        {"\u20287\u2029", false, NUMBER, 7, 0},
        {"\uFEFF7", false, NUMBER, 7, 0},  // format character (Cf)
        {"7\u0903", false, NUMBER, 7, 0},  // spacing mark (Mc)
        {"7\u0301", false, NAN_, 0, 0},    // non-spacing mark (Mn): not white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZVRValue text = Str(c.text);
        // Unset beforehand, so a conversion that reports success but writes nothing fails the kind
        // checks below.
        ZVRValue out = Cell(VALUE_UNSET);
        ASSERT_EQ(F_JS_ToNumber(&out, &text, c.forceInt64), JS_STATUS_DONE);
        switch (c.expect) {
            case NUMBER:
                ASSERT_EQ(out.Kind(), VALUE_NUMBER);
                EXPECT_EQ(out.val, c.number);
                break;
            case INT64:
                ASSERT_EQ(out.Kind(), VALUE_INT64);
                EXPECT_EQ(out.val64, c.int64);
                break;
            case NAN_:
                ASSERT_EQ(out.Kind(), VALUE_NUMBER);
                // val64 reads the same storage as val, which gives the bits of the double without
                // converting it.
                EXPECT_EQ(static_cast<uint64_t>(out.val64), kParserNaNBits);
                break;
        }
    }
}

TEST_F(JSConversions, ToNumberOfOtherKinds) {
    // Declared before the table so that it outlives the cell pointing at it. Its id, 100042, is
    // the number the instance row expects: an instance converts to its id, not through valueOf.
    CInstance instance(0.0f, 0.0f, 100042, -1, false);
    // Payloads are taken as they are: a bool holding 3 gives 3, not 1. The int64 row is 2^40, too
    // big for 32 bits but exact in a double.
    struct Case {
        const char* name;
        ZVRValue value;
        double expected;
    } cases[] = {
        {"undefined", Cell(VALUE_UNDEFINED), 0},
        {"null", Cell(VALUE_NULL), 0},
        {"number", ZVRValue(-2.5), -2.5},
        {"bool true", Bool(1), 1},
        {"bool holding 3", Bool(3), 3},
        {"int32", Int32(-5), -5},
        {"int64", Int64(1LL << 40), 1099511627776.0},
        {"reference", Ref(-7), -7},
        {"instance", StructOf(&instance), 100042},
        {"text-less string", TextlessString(), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue out = Cell(VALUE_UNSET);
        ASSERT_EQ(F_JS_ToNumber(&out, &c.value), JS_STATUS_DONE);
        ASSERT_EQ(out.Kind(), VALUE_NUMBER);
        EXPECT_EQ(out.val, c.expected);
    }

    // Kinds without a number: nothing is written, and that is no failure.
    ZVRValue noNumber[] = {NewArray(),        Cell(VALUE_PTR),      Cell(VALUE_VEC3),    Cell(VALUE_VEC4),
                           Cell(VALUE_VEC44), Cell(VALUE_ACCESSOR), Cell(VALUE_ITERATOR)};
    for (const ZVRValue& value : noNumber) {
        SCOPED_TRACE(value.kind);
        ZVRValue out = Cell(VALUE_UNSET);
        EXPECT_EQ(F_JS_ToNumber(&out, &value), JS_STATUS_DONE);
        // A done status alone does not promise a number; a caller must also look at the kind of
        // the result.
        EXPECT_EQ(out.kind, VALUE_UNSET);
    }

    // A struct without "valueOf" or "toString" has no default value.
    ZVRValue plain = StructOf(NewStruct());
    ZVRValue out = Cell(VALUE_UNSET);
    // In contrast to the kinds above, a struct that cannot be converted does report failure, and
    // it too leaves the result untouched.
    EXPECT_EQ(F_JS_ToNumber(&out, &plain), JS_STATUS_FAILED);
    EXPECT_EQ(out.kind, VALUE_UNSET);
}

// Source and result are the same cell, so the text must be read in full before the result is
// written. Clearing the result first would destroy the input.
TEST_F(JSConversions, ToNumberMayWriteOverItsOwnArgument) {
    ZVRValue value = Str(" 0x10 ");
    ASSERT_EQ(F_JS_ToNumber(&value, &value), JS_STATUS_DONE);
    ASSERT_EQ(value.Kind(), VALUE_NUMBER);
    EXPECT_EQ(value.val, 16);
}

TEST_F(JSConversions, ToNumberIgnoresTheProcessLocale) {
    const char* current = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the buffer that the returned pointer
    // refers to.
    std::string saved = current ? current : "C";
    // A setlocale call that fails changes nothing, so skipping here leaves no locale to restore.
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no locale with a decimal comma is installed";
    ZVRValue point = Str("1.5");
    // A parser that followed the locale would read this as 1.5 and stop at the point in "1.5"; the
    // results must be the other way round.
    ZVRValue comma = Str("1,5");
    ZVRValue fromPoint;
    ZVRValue fromComma;
    F_JS_ToNumber(&fromPoint, &point);
    F_JS_ToNumber(&fromComma, &comma);
    // The locale belongs to the whole process, so it is put back as soon as the two conversions
    // are done.
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fromPoint.val, 1.5);
    EXPECT_TRUE(std::isnan(fromComma.val));
}

// ---------------------------------------------------------------------------------------------

TEST_F(JSConversions, ToStringLaysOutNumbers) {
    // Small numbers are written out down to 0.000001 and take an exponent below that, as in 1e-7.
    // For large ones size alone does not decide: 1e21 gets an exponent while 1.5e21 is written in
    // full. 1.2345678901234568e20 has 17 digits and is padded with four zeros to reach its 21
    // places. Negative zero loses its sign.
    struct Case {
        double number;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.000001, "0.000001"},
        {0.0000015, "0.0000015"},
        {1e-7, "1e-7"},
        {-1e-7, "-1e-7"},
        {1.2345e-7, "1.2345e-7"},
        {123.45, "123.45"},
        {-123.45, "-123.45"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e21, "1500000000000000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e100, "1e+100"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {42, "42"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZVRValue number(c.number);
        ZVRValue out;
        ASSERT_EQ(F_JS_ToString(&out, &number), JS_STATUS_DONE);
        EXPECT_EQ(TextOf(out), c.text);
    }
}

TEST_F(JSConversions, ToStringOfOtherKinds) {
    ZVRValue shared = Str("abc");
    // Kinds that have no text give "[[unknown]]" with a done status, where the conversion to a
    // number writes nothing at all. A bool reads "true" for any nonzero payload in the table, here
    // 2.
    struct Case {
        const char* name;
        ZVRValue value;
        const char* text;
    } cases[] = {
        {"int32", Int32(5), "5"},
        {"int64", Int64(1234567890123LL), "1234567890123"},
        {"reference", Ref(77), "77"},
        {"true", Bool(1), "true"},
        {"bool holding 2", Bool(2), "true"},
        {"false", Bool(0), "false"},
        {"undefined", Cell(VALUE_UNDEFINED), "undefined"},
        {"null", Cell(VALUE_NULL), "null"},
        {"array", NewArray(), "[[unknown]]"},
        {"pointer", Cell(VALUE_PTR), "[[unknown]]"},
        {"unset", Cell(VALUE_UNSET), "[[unknown]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue out;
        ASSERT_EQ(F_JS_ToString(&out, &c.value), JS_STATUS_DONE);
        EXPECT_EQ(TextOf(out), c.text);
    }

    // A string is shared, not copied.
    ZVRValue out;
    ASSERT_EQ(F_JS_ToString(&out, &shared), JS_STATUS_DONE);
    EXPECT_EQ(out.pRefString, shared.pRefString);
    // One reference is held by shared and one by out. A copy of the text would leave this count at
    // 1.
    EXPECT_EQ(shared.pRefString->m_refCount, 2);

    ZVRValue plain = StructOf(NewStruct());
    ZVRValue failed = Cell(VALUE_UNSET);
    EXPECT_EQ(F_JS_ToString(&failed, &plain), JS_STATUS_FAILED);
    // On failure the result keeps its old kind, so no partial text is left behind.
    EXPECT_EQ(failed.kind, VALUE_UNSET);
}

TEST_F(JSConversions, NumberTextReadsBackToTheSameNumber) {
    // Values that strain the shortest-digits search and both layouts. 9007199254740993 is 2^53 +
    // 1, which a double cannot hold, so the literal itself rounds to 2^53. Doubles near 1e21 are
    // 131072 apart, so adding 65536 * 4 moves exactly two steps up. Negative zero is left out, as
    // its text "0" cannot bring the sign back.
    const double numbers[] = {M_PI,
                              1.0 / 3,
                              -2.0 / 3 * 1e-10,
                              123e300,
                              4.35,
                              0.000123456789,
                              1e-6,
                              1e-5,
                              9007199254740993.0,
                              1e21 + 65536 * 4,
                              2.2250738585072014e-308,
                              -1e22,
                              8.5e-7};
    for (double number : numbers) {
        SCOPED_TRACE(number);
        ZVRValue value(number);
        ZVRValue text;
        ASSERT_EQ(F_JS_ToString(&text, &value), JS_STATUS_DONE);
        ZVRValue back;
        ASSERT_EQ(F_JS_ToNumber(&back, &text), JS_STATUS_DONE);
        ASSERT_EQ(back.Kind(), VALUE_NUMBER) << TextOf(text);
        // Compares bits, so a result that is off by the last mantissa bit fails; the text is
        // printed to show which digits were lost.
        EXPECT_EQ(std::bit_cast<uint64_t>(back.val), std::bit_cast<uint64_t>(number)) << TextOf(text);
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(JSConversions, ToInt32AndToUint32) {
    // The fraction is dropped first and the low 32 bits are kept: -1.5 becomes -1, which is
    // 4294967295 when unsigned. For 2^62 + 2^31 the low bits are 2^31, read as -2147483648 when
    // signed. Numbers beyond the int64 range, such as 1e20, give 0 and not their remainder. The
    // text 0x100000001 is 2^32 + 1 and arrives as an int64, leaving 1.
    struct Case {
        const char* name;
        ZVRValue value;
        double int32;
        double uint32;
    } cases[] = {
        {"2^31", ZVRValue(2147483648.0), -2147483648.0, 2147483648.0},
        {"2^32-1", ZVRValue(4294967295.0), -1, 4294967295.0},
        {"2^32+5", ZVRValue(4294967301.0), 5, 5},
        {"-1.5", ZVRValue(-1.5), -1, 4294967295.0},
        {"-1", ZVRValue(-1.0), -1, 4294967295.0},
        {"2.9", ZVRValue(2.9), 2, 2},
        {"NaN", ZVRValue(kNaN), 0, 0},
        {"+inf", ZVRValue(kInf), 0, 0},
        {"-inf", ZVRValue(-kInf), 0, 0},
        {"-0", ZVRValue(-0.0), 0, 0},
        {"1e20, beyond 2^63", ZVRValue(1e20), 0, 0},
        {"-9.3e18, beyond -2^63", ZVRValue(-9.3e18), 0, 0},
        {"2^62+2^31", ZVRValue(4611686020574871552.0), -2147483648.0, 2147483648.0},
        {"text", Str(" 42 "), 42, 42},
        {"hex int64 text", Str("0x100000001"), 1, 1},
        {"undefined", Cell(VALUE_UNDEFINED), 0, 0},
        {"true", Bool(1), 1, 1},
        {"int64", Int64(-4294967296LL - 3), -3, 4294967293.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue out;
        ASSERT_EQ(F_JS_ToInt32(&out, &c.value), JS_STATUS_DONE);
        // Both conversions hand back a double in a number cell, not an int32 or int64 kind.
        ASSERT_EQ(out.Kind(), VALUE_NUMBER);
        EXPECT_EQ(out.val, c.int32);
        ASSERT_EQ(F_JS_ToUint32(&out, &c.value), JS_STATUS_DONE);
        ASSERT_EQ(out.Kind(), VALUE_NUMBER);
        EXPECT_EQ(out.val, c.uint32);
    }

    ZVRValue plain = StructOf(NewStruct());
    ZVRValue out = Cell(VALUE_UNSET);
    EXPECT_EQ(F_JS_ToInt32(&out, &plain), JS_STATUS_FAILED);
    EXPECT_EQ(F_JS_ToUint32(&out, &plain), JS_STATUS_FAILED);
    EXPECT_EQ(out.kind, VALUE_UNSET);
}

TEST_F(JSConversions, ToInteger) {
    // Rounds toward zero, so -1.5 gives -1 and not -2. NaN becomes 0, while infinities pass
    // through, so a caller must not cast the result to an integer type unchecked.
    struct Case {
        double number;
        double expected;
    } cases[] = {{kNaN, 0}, {-1.5, -1}, {2.7, 2}, {kInf, kInf}, {-kInf, -kInf}, {-0.0, -0.0}, {1e300, 1e300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ZVRValue value(c.number);
        double result = F_JS_ToInteger(&value);
        EXPECT_EQ(result, c.expected);
        // 0.0 == -0.0 is true, so the check above cannot see a lost sign; this one can.
        EXPECT_EQ(std::signbit(result), std::signbit(c.expected));
    }
    // Text takes the number conversion first: "12.9" becomes 12.9 and is then cut to 12.
    ZVRValue text = Str("12.9");
    EXPECT_EQ(F_JS_ToInteger(&text), 12);
}

// ---------------------------------------------------------------------------------------------

TEST_F(JSConversions, ToBoolean) {
    ZVObjectBase* object = NewStruct();
    // The kind decides how the payload is tested: NaN is false as a number but true inside a bool.
    // A string cell without text is false, like the empty string.
    struct Case {
        const char* name;
        ZVRValue value;
        bool expected;
    } cases[] = {
        {"0", ZVRValue(0.0), false},
        {"-0", ZVRValue(-0.0), false},
        {"NaN", ZVRValue(kNaN), false},
        {"0.5", ZVRValue(0.5), true},
        {"int32 0", Int32(0), false},
        {"int32 -3", Int32(-3), true},
        {"int64 0", Int64(0), false},
        {"int64 2^40", Int64(1LL << 40), true},
        {"ref 0", Ref(0), false},
        {"ref 9", Ref(9), true},
        {"undefined", Cell(VALUE_UNDEFINED), false},
        {"null", Cell(VALUE_NULL), false},
        {"struct", StructOf(object), true},
        {"bool 0", Bool(0), false},
        {"bool 2", Bool(2), true},
        {"bool NaN", Bool(kNaN), true},
        {"no text", Cell(VALUE_STRING), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JS_ToBoolean(&c.value), c.expected);
    }

    ZVRValue empty = Str("");
    // Text is judged by whether it has characters, not by the number it spells, so "0" is true
    // although it converts to 0.
    ZVRValue zero = Str("0");
    EXPECT_FALSE(JS_ToBoolean(&empty));
    EXPECT_TRUE(JS_ToBoolean(&zero));

    ZVRValue array = NewArray();
    ZVRValue unset = Cell(VALUE_UNSET);
    // The number in the message is the kind of the value: 2 for an array, 16777215 for an unset
    // cell.
    EXPECT_EQ(CaptureScriptError([&] { JS_ToBoolean(&array); }), "unhandled type (2) for JS_ToBoolean");
    EXPECT_EQ(CaptureScriptError([&] { JS_ToBoolean(&unset); }),
              "unhandled type (16777215) for JS_ToBoolean");
    g_Errors.suppressErrors = true;
    // The function returns a bare bool, so a suppressed error looks like an ordinary false. The
    // error flag checked next is the one sign that something went wrong.
    EXPECT_FALSE(JS_ToBoolean(&array));
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

TEST_F(JSConversions, KindTests) {
    // Primitive kinds are 0, 1, 5, 7, 10, 12, 13 and 15.
    for (uint32_t kind = 0; kind <= 17; ++kind) {
        ZVRValue value = Cell(kind);
        bool primitive = kind == 0 || kind == 1 || kind == 5 || kind == 7 || kind == 10 || kind == 12 ||
                         kind == 13 || kind == 15;
        EXPECT_EQ(F_JS_IsPrimitive(&value), primitive) << kind;
    }
    // The unset kind, 16777215, lies far outside the range of the loop and is checked on its own.
    ZVRValue unset = Cell(VALUE_UNSET);
    EXPECT_FALSE(F_JS_IsPrimitive(&unset));

    struct Case {
        double number;
        bool infOrNaN;
    } cases[] = {{kInf, true}, {-kInf, true}, {kNaN, true}, {1.0, false}, {DBL_MAX, false}, {0.0, false}};
    for (const Case& c : cases) {
        ZVRValue value(c.number);
        // Despite its name, zvisinf also answers true for NaN. DBL_MAX, the largest finite double,
        // marks the edge where it must still say false.
        EXPECT_EQ(zvisinf(&value), c.infOrNaN) << c.number;
    }
}

TEST_F(JSConversions, Callable) {
    ZVRValue method = StructOf(NewMethod());
    ZVRValue plain = StructOf(NewStruct());
    // A struct cell may hold a null object; it must count as not callable and must not be
    // dereferenced.
    ZVRValue noObject = StructOf(nullptr);
    ZVRValue unset = Cell(VALUE_UNSET);
    ZVRValue number(1.0);
    EXPECT_TRUE(JS_IsCallable(&method));
    EXPECT_FALSE(JS_IsCallable(&plain));
    EXPECT_FALSE(JS_IsCallable(&noObject));
    EXPECT_FALSE(JS_IsCallable(&unset));
    EXPECT_FALSE(JS_IsCallable(&number));
    EXPECT_TRUE(JS_IsCallable_Object(method.pObj));
    EXPECT_FALSE(JS_IsCallable_Object(nullptr));

    ZVRValue array = NewArray();
    // An array is not quietly "not callable" the way a number or an unset cell is: it raises an
    // error.
    EXPECT_EQ(CaptureScriptError([&] { JS_IsCallable(&array); }), "unhandled type for JS_IsCallable 2");
}

TEST_F(JSConversions, Typeof) {
    ZVObjectBase* method = NewMethod();
    ZVObjectBase* object = NewStruct();
    // The answer depends on the kind, and for structs on whether the object is callable. The
    // string row has no text behind it and still reads "string". Arrays and pointers give
    // "[[unknown]]" without raising an error.
    struct Case {
        const char* name;
        ZVRValue value;
        const char* type;
    } cases[] = {
        {"number", ZVRValue(1.0), "number"},
        {"int32", Int32(1), "number"},
        {"int64", Int64(1), "number"},
        {"reference", Ref(1), "number"},
        {"string", Cell(VALUE_STRING), "string"},
        {"undefined", Cell(VALUE_UNDEFINED), "undefined"},
        {"unset", Cell(VALUE_UNSET), "undefined"},
        {"method", StructOf(method), "function"},
        {"struct", StructOf(object), "object"},
        {"null", Cell(VALUE_NULL), "object"},
        {"bool", Bool(0), "boolean"},
        {"array", NewArray(), "[[unknown]]"},
        {"pointer", Cell(VALUE_PTR), "[[unknown]]"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue result;
        // Called in the form of a script function: the result by reference, two null pointers,
        // then the argument count and the argument.
        F_JSTypeof(result, nullptr, nullptr, 1, &c.value);
        EXPECT_EQ(TextOf(result), c.type);
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(JSConversions, ToPrimitive) {
    ZVRValue text = Str("x");
    ZVRValue out;
    // A value that is already primitive passes through whatever the hint says: text stays text
    // under a number hint, and the number below stays a number under a string hint.
    ASSERT_EQ(F_JS_ToPrimitive(&out, &text, VALUE_NUMBER), JS_STATUS_DONE);
    EXPECT_EQ(TextOf(out), "x");
    ZVRValue number(3.0);
    ASSERT_EQ(F_JS_ToPrimitive(&out, &number, VALUE_STRING), JS_STATUS_DONE);
    EXPECT_EQ(out.Kind(), VALUE_NUMBER);
    EXPECT_EQ(out.val, 3.0);

    ZVRValue plain = StructOf(NewStruct());
    // The struct has no member that could produce a primitive, which is a plain failure status.
    // The unhandled kinds below raise an error instead.
    EXPECT_EQ(F_JS_ToPrimitive(&out, &plain, VALUE_NUMBER), JS_STATUS_FAILED);

    ZVRValue array = NewArray();
    ZVRValue unset = Cell(VALUE_UNSET);
    EXPECT_EQ(CaptureScriptError([&] { F_JS_ToPrimitive(&out, &array, 0); }),
              "unhandled type for F_JS_ToPrimitive (2)");
    EXPECT_EQ(CaptureScriptError([&] { F_JS_ToPrimitive(&out, &unset, 0); }),
              "unhandled type for F_JS_ToPrimitive (16777215)");
    g_Errors.suppressErrors = true;
    // With errors suppressed, the same unhandled kind is reported through the status.
    EXPECT_EQ(F_JS_ToPrimitive(&out, &array, 0), JS_STATUS_FAILED);
}

TEST_F(JSConversions, DefaultValueSkipsMembersThatAreNotMethods) {
    // Primitive members and plain structs are passed over; nothing gives a value.
    ZVObjectBase* object = NewObjectStruct();
    // Both members that could supply a default value exist here, but one is a number and the other
    // a struct that is not callable. Finding the name is therefore not enough.
    object->Add("valueOf", 5.0, 7);
    object->Add("toString", NewStruct(), 7);
    ZVRValue out = Cell(VALUE_UNSET);
    // The hint cannot rescue the lookup, since neither member can be called; the result cell must
    // still be untouched after all five attempts.
    for (int hint : {0, 1, 7, 10, 5})
        EXPECT_EQ(F_JS_Object_DefaultValue(object, &out, hint), JS_STATUS_FAILED);
    EXPECT_EQ(out.kind, VALUE_UNSET);

    // A member of another kind, here reached through the prototype chain, is an error.
    ZVObjectBase* prototype = NewObjectStruct();
    prototype->Add("toString", NewArray(), 7);
    ZVObjectBase* child = NewObjectStruct();
    // The child has no toString of its own, so the array can be found just by following this link.
    child->m_pPrototype = prototype;
    // The message comes from the callable check on the member, which shows that the lookup tests
    // what it finds before calling it. Kind 2 is the array.
    EXPECT_EQ(CaptureScriptError([&] { F_JS_Object_DefaultValue(child, &out, VALUE_STRING); }),
              "unhandled type for JS_IsCallable 2");
}

}  // namespace
