/*
 * Checks how script values turn into double, int32, int64, pointer, bool and hash, and how the
 * string parsers beneath such conversions treat text. Most tests walk a table whose rows hold a
 * label, a function that builds the value and the expected result. Rows that must fail go through
 * ExpectErrors, which converts each value twice: once to compare the raised message, once with
 * errors suppressed to compare the fallback and the error flag. Values that need a local object,
 * and NaN results, are checked outside the tables.
 */
#include "runner/core/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runner/core/errors.h"
#include "runner/object/instance.h"
#include "runner/platform/crc32.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_numbers.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// What the int32 conversion gives for NaN and for doubles outside its range.
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

class Conversions : public ScriptRuntimeTest {};

// A conversion that must raise a message and, with errors suppressed, give its fallback.
struct ErrorCase {
    const char* name;
    // A plain function pointer, so the lambdas in the tables cannot capture. The value is built
    // when its row runs, and each row gets a fresh one.
    ZVRValue (*make)();
    std::string message;
};

// Result is deduced from both convert and fallback, so the two types must match exactly. That is
// why callers write int64_t{0} or intptr_t{0} where a bare 0 would deduce int and fail to compile.
template <typename Result>
void ExpectErrors(const ErrorCase* cases, size_t count, Result (*convert)(const RValue*), Result fallback) {
    for (size_t i = 0; i < count; ++i) {
        const ErrorCase& c = cases[i];
        SCOPED_TRACE(c.name);
        ZVRValue value = c.make();
        // The first conversion runs with errors reported, so the message is captured and no result
        // is looked at.
        EXPECT_EQ(CaptureScriptError([&] { convert(&value); }), c.message);
        g_Errors.suppressErrors = true;
        // Cleared after the reported run, so the check below shows that the suppressed call raised
        // the flag itself.
        g_Errors.Code_Error_Occured = false;
        EXPECT_EQ(convert(&value), fallback);
        EXPECT_TRUE(g_Errors.Code_Error_Occured);
        // Switched back for the next row, whose first conversion has to report its message again.
        g_Errors.suppressErrors = false;
    }
}

// A struct cell needs a look at its object: a script reference is named "method", while a plain
// object and a null pointer both give "struct".
TEST_F(Conversions, KindNameNamesEveryKind) {
    const struct {
        RValue value;
        const char* name;
    } cases[] = {
        {Num(1), "number"},
        {TextlessString(), "string"},
        {ArrayOf(nullptr), "array"},
        {Ptr(nullptr), "ptr"},
        {Cell(VALUE_VEC3), "vec3"},
        {Undefined(), "undefined"},
        {StructOf(NewObjectStruct()), "struct"},
        {StructOf(nullptr), "struct"},
        {StructOf(NewMethod()), "method"},
        {Int32(1), "int32"},
        {Cell(VALUE_VEC4), "vec4"},
        {Cell(VALUE_VEC44), "vec44"},
        {Int64(1), "int64"},
        {Cell(VALUE_ACCESSOR), "accessor"},
        {Cell(VALUE_NULL), "null"},
        {Bool(1), "bool"},
        {Cell(VALUE_ITERATOR), "iterator"},
        {Ref(1), "ref"},
        {Cell(16), "unknown"},
        {Unset(), "unknown"},
        // Only the low 24 bits are the kind.
        {Cell(0x01000000u | VALUE_INT64), "int64"},
    };
    for (const auto& c : cases) EXPECT_STREQ(KindName(c.value), c.name) << c.name;
}

// Text is read as the longest numeric prefix after leading spaces, so "12abc" gives 12.
// Hexadecimal counts here, and "0x10" gives 16, whereas tryParseInt32 stops after the 0. A string
// without a holder gives 0 with no error.
TEST_F(Conversions, RealConvertsNumbersAndParsesTextPrefixes) {
    // A struct that is an instance converts to its id, here 100042, while a plain struct without a
    // primitive is an error. The instance is declared before the value that points at it, so it
    // outlives that value.
    CInstance instance(0.0f, 0.0f, 100042, -1, false);
    const struct {
        const char* name;
        ZVRValue (*make)();
        double expected;
    } cases[] = {
        {"number", [] { return ZVRValue(Num(2.5)); }, 2.5},
        {"bool keeps its double", [] { return ZVRValue(Bool(0.25)); }, 0.25},
        {"int32", [] { return ZVRValue(Int32(-7)); }, -7.0},
        {"ref", [] { return ZVRValue(Ref(12)); }, 12.0},
        {"int64", [] { return ZVRValue(Int64(int64_t{1} << 53)); }, 9007199254740992.0},
        {"text prefix", [] { return Str("12abc"); }, 12.0},
        {"leading space and exponent", [] { return Str("  -1.5e2x"); }, -150.0},
        {"hexadecimal text", [] { return Str("0x10"); }, 16.0},
        {"string without holder", [] { return ZVRValue(TextlessString()); }, 0.0},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        EXPECT_EQ(REAL_RValue_Ex(&value), c.expected) << c.name;
    }
    ZVRValue instanceStruct = StructOf(&instance);
    EXPECT_EQ(REAL_RValue_Ex(&instanceStruct), 100042.0);
    // Kept out of the table because NaN compares unequal even to itself, so EXPECT_EQ could not
    // match it.
    ZVRValue nanText = Str("nan");
    EXPECT_TRUE(std::isnan(REAL_RValue_Ex(&nanText)));
}

TEST_F(Conversions, RealReportsKindsItCannotConvert) {
    // These messages spell out the kind, as in "vec3", unlike the int32, int64, pointer and bool
    // conversions, which print the kind's number for types they do not single out.
    const ErrorCase cases[] = {
        {"unparsable text", [] { return Str("abc"); }, "unable to convert string \"abc\" to number"},
        {"array", [] { return ArrayOf(nullptr); }, "REAL argument incorrect type array"},
        {"pointer", [] { return Ptr(nullptr); }, "REAL argument incorrect type ptr"},
        {"vec3", [] { return Cell(VALUE_VEC3); }, "REAL argument incorrect type vec3"},
        {"undefined", [] { return Undefined(); }, "REAL argument incorrect type undefined"},
        {"accessor", [] { return Cell(VALUE_ACCESSOR); }, "REAL argument incorrect type accessor"},
        {"null", [] { return Cell(VALUE_NULL); }, "REAL argument incorrect type null"},
        {"iterator", [] { return Cell(VALUE_ITERATOR); }, "REAL argument incorrect type iterator"},
        {"unset", [] { return Unset(); }, "REAL argument is unset"},
        {"unknown kind", [] { return Cell(20); }, "REAL argument incorrect type unknown"},
        // A struct without valueOf or toString has no number: reported as the struct it is.
        {"struct without a primitive", [] { return StructOf(NewObjectStruct()); },
         "REAL argument incorrect type struct"},
    };
    ExpectErrors(cases, std::size(cases), REAL_RValue_Ex, 0.0);
}

// Doubles are cut toward zero, so -3.9 gives -3, and those out of range give the minimum instead
// of wrapping. Integers and pointers keep their low 32 bits: 2^32 + 5 gives 5. Decimal text
// behaves like the integers: 4294967297 is 2^32 + 1 and gives 1.
TEST_F(Conversions, Int32TruncatesTakesLowBitsAndParsesDecimalText) {
    CInstance instance(0.0f, 0.0f, 100007, -1, false);
    const struct {
        const char* name;
        ZVRValue (*make)();
        int32_t expected;
    } cases[] = {
        {"positive fraction", [] { return ZVRValue(Num(3.9)); }, 3},
        {"negative fraction", [] { return ZVRValue(Num(-3.9)); }, -3},
        {"2^32 is out of range", [] { return ZVRValue(Num(4294967296.0)); }, kInt32Min},
        {"2^31 is out of range", [] { return ZVRValue(Num(2147483648.0)); }, kInt32Min},
        {"NaN", [] { return ZVRValue(Num(std::nan(""))); }, kInt32Min},
        {"bool", [] { return ZVRValue(Bool(1)); }, 1},
        {"int32", [] { return ZVRValue(Int32(-5)); }, -5},
        {"ref", [] { return ZVRValue(Ref(9)); }, 9},
        {"int64 low bits", [] { return ZVRValue(Int64((int64_t{1} << 32) + 5)); }, 5},
        {"pointer low bits", [] { return ZVRValue(Ptr(reinterpret_cast<void*>(0x1234500000007))); }, 7},
        {"text", [] { return Str("42"); }, 42},
        {"text prefix with space and sign", [] { return Str("  -7xyz"); }, -7},
        {"text keeps only the low 32 bits", [] { return Str("4294967297"); }, 1},
        {"decimal text stops at the point", [] { return Str("12.9"); }, 12},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        EXPECT_EQ(INT32_RValue(&value), c.expected) << c.name;
    }
    ZVRValue instanceStruct = StructOf(&instance);
    EXPECT_EQ(INT32_RValue(&instanceStruct), 100007);
}

TEST_F(Conversions, Int32ReportsKindsItCannotConvert) {
    // A string without a holder is treated as empty text and fails here, although REAL_RValue_Ex
    // turns the same value into 0.
    const ErrorCase cases[] = {
        {"unparsable text", [] { return Str("abc"); }, "unable to convert string \"abc\" to integer"},
        {"string without holder", [] { return TextlessString(); },
         "unable to convert string \"\" to integer"},
        {"array", [] { return ArrayOf(nullptr); }, "I32 argument is array"},
        {"undefined", [] { return Undefined(); }, "I32 argument is undefined"},
        {"unset", [] { return Unset(); }, "I32 argument is unset"},
        {"vec3", [] { return Cell(VALUE_VEC3); }, "I32 argument incorrect type 4"},
        {"null", [] { return Cell(VALUE_NULL); }, "I32 argument incorrect type 12"},
        {"struct without a primitive", [] { return StructOf(NewObjectStruct()); },
         "I32 argument incorrect type 6"},
    };
    ExpectErrors(cases, std::size(cases), INT32_RValue, 0);
}

// A bool is not reduced to 0 or 1: its stored double 2.7 is truncated to 2. The text
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so the exact result shows that the
// digits are parsed as an integer.
TEST_F(Conversions, Int64TruncatesSignExtendsAndParsesDecimalText) {
    const struct {
        const char* name;
        ZVRValue (*make)();
        int64_t expected;
    } cases[] = {
        {"negative fraction", [] { return ZVRValue(Num(-3.9)); }, -3},
        {"beyond 2^63", [] { return ZVRValue(Num(1e19)); }, kInt64Min},
        {"bool", [] { return ZVRValue(Bool(2.7)); }, 2},
        {"int32 sign-extended", [] { return ZVRValue(Int32(-5)); }, -5},
        {"ref sign-extended", [] { return ZVRValue(Ref(-2)); }, -2},
        {"int64", [] { return ZVRValue(Int64(kInt64Min + 1)); }, kInt64Min + 1},
        {"pointer", [] { return ZVRValue(Ptr(reinterpret_cast<void*>(0x123456789))); }, 0x123456789},
        {"text beyond double precision", [] { return Str("9007199254740993"); }, 9007199254740993LL},
        {"most negative text", [] { return Str("-9223372036854775808"); }, kInt64Min},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        EXPECT_EQ(INT64_RValue(&value), c.expected) << c.name;
    }
}

TEST_F(Conversions, Int64ReportsKindsItCannotConvert) {
    // The prefix differs by kind, "INT64" for an array and "I64" for the others, and the
    // comparison is exact, so a change to either wording breaks this table.
    const ErrorCase cases[] = {
        {"unparsable text", [] { return Str("x"); }, "unable to convert string \"x\" to int64"},
        {"array", [] { return ArrayOf(nullptr); }, "INT64 argument is array"},
        {"undefined", [] { return Undefined(); }, "I64 argument is undefined"},
        {"unset", [] { return Unset(); }, "I64 argument is unset"},
        {"null", [] { return Cell(VALUE_NULL); }, "I64 argument incorrect type 12"},
    };
    ExpectErrors(cases, std::size(cases), INT64_RValue, int64_t{0});
}

// Text is read in base 16 with or without the 0x prefix, so "ff" gives 255. Text with no
// hexadecimal digits gives 0 and is not an error, unlike in the other integer conversions.
TEST_F(Conversions, PtrGivesAddressesAndReadsHexadecimalText) {
    // The object and the array are checked after the loop, because the expected address is known
    // only at run time and the table's lambdas cannot capture locals.
    ZVObjectBase* object = NewObjectStruct();
    ZVRValue array = Array({Num(1)});
    const struct {
        const char* name;
        ZVRValue (*make)();
        intptr_t expected;
    } cases[] = {
        {"number", [] { return ZVRValue(Num(4096.7)); }, 4096},
        {"bool", [] { return ZVRValue(Bool(1)); }, 1},
        {"hexadecimal text", [] { return Str("ff"); }, 255},
        {"hexadecimal text with prefix", [] { return Str("0x10"); }, 16},
        {"text without digits", [] { return Str("zz"); }, 0},
        {"string without holder", [] { return ZVRValue(TextlessString()); }, 0},
        {"int32 sign-extended", [] { return ZVRValue(Int32(-1)); }, -1},
        {"int64", [] { return ZVRValue(Int64(0x7FFF00001234)); }, 0x7FFF00001234},
        {"pointer", [] { return ZVRValue(Ptr(reinterpret_cast<void*>(0xABCDE0))); }, 0xABCDE0},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        EXPECT_EQ(PTR_RValue(&value), c.expected) << c.name;
    }
    // An array gives its record, a struct its object.
    EXPECT_EQ(PTR_RValue(&array), reinterpret_cast<intptr_t>(array.pRefArray));
    ZVRValue structValue = StructOf(object);
    EXPECT_EQ(PTR_RValue(&structValue), reinterpret_cast<intptr_t>(object));
    const ErrorCase errors[] = {
        {"undefined", [] { return Undefined(); }, "PTR argument is undefined"},
        {"unset", [] { return Unset(); }, "PTR argument is unset"},
        {"null", [] { return Cell(VALUE_NULL); }, "PTR argument incorrect type 12"},
    };
    ExpectErrors(errors, std::size(errors), PTR_RValue, intptr_t{0});
}

// Numbers are true only when greater than 0.5, so exactly 0.5 is false and so is int32 -1. The
// int64 row uses 2^40, whose low 32 bits are zero, so it would come out false if the value were
// narrowed first. Pointers and structs are true when not null.
TEST_F(Conversions, BoolComparesWithHalfAndParsesWordsAndNumbers) {
    const struct {
        const char* name;
        ZVRValue (*make)();
        bool expected;
    } cases[] = {
        {"number 0.5", [] { return ZVRValue(Num(0.5)); }, false},
        {"number 0.6", [] { return ZVRValue(Num(0.6)); }, true},
        {"bool holding 0.4", [] { return ZVRValue(Bool(0.4)); }, false},
        {"bool holding 1", [] { return ZVRValue(Bool(1)); }, true},
        {"text TRUE", [] { return Str("TRUE"); }, true},
        {"text False", [] { return Str("False"); }, false},
        {"text 0.6", [] { return Str("0.6"); }, true},
        {"text 0.4", [] { return Str("0.4"); }, false},
        {"string without holder", [] { return ZVRValue(TextlessString()); }, false},
        {"int32 1", [] { return ZVRValue(Int32(1)); }, true},
        {"int32 -1", [] { return ZVRValue(Int32(-1)); }, false},
        {"ref 3", [] { return ZVRValue(Ref(3)); }, true},
        {"int64 above 32 bits", [] { return ZVRValue(Int64(int64_t{1} << 40)); }, true},
        {"null pointer", [] { return ZVRValue(Ptr(nullptr)); }, false},
        {"pointer", [] { return ZVRValue(Ptr(reinterpret_cast<void*>(8))); }, true},
        {"null struct", [] { return ZVRValue(StructOf(nullptr)); }, false},
        {"struct", [] { return ZVRValue(StructOf(NewObjectStruct())); }, true},
        {"undefined, without error", [] { return ZVRValue(Undefined()); }, false},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        // The expectation runs inside the capture, so each row also proves that no message was
        // raised. This matters for undefined, which is plainly false here but an error in the
        // numeric conversions.
        EXPECT_EQ(CaptureScriptError([&] { EXPECT_EQ(BOOL_RValue(&value), c.expected) << c.name; }),
                  "<no error>");
    }
    const ErrorCase errors[] = {
        {"unparsable text", [] { return Str("yes"); }, "unable to convert string \"yes\" to bool"},
        {"array", [] { return ArrayOf(nullptr); }, "bool argument is array"},
        {"unset", [] { return Unset(); }, "bool argument is unset"},
        {"null", [] { return Cell(VALUE_NULL); }, "bool argument incorrect type 12"},
    };
    ExpectErrors(errors, std::size(errors), BOOL_RValue, false);
}

// A number hashes as its int32 conversion: 7.9 gives 7, and 1e10 is out of range and gives
// 0x80000000. A bool hashes the low half of its payload instead, which is zero for the double 1.0,
// so true and false share the hash 0. Integers give their low 32 bits and text gives its CRC.
TEST_F(Conversions, HashByKind) {
    ZVRValue array = Array({Num(1), Num(2)});
    const struct {
        const char* name;
        ZVRValue (*make)();
        uint32_t expected;
    } cases[] = {
        {"undefined", [] { return ZVRValue(Undefined()); }, 1},
        {"number truncated", [] { return ZVRValue(Num(7.9)); }, 7},
        {"negative number", [] { return ZVRValue(Num(-1)); }, 0xFFFFFFFFu},
        {"number out of range", [] { return ZVRValue(Num(1e10)); }, 0x80000000u},
        // The payload bits of the double 1.0 are 0x3FF0000000000000.
        {"bool payload bits", [] { return ZVRValue(Bool(1)); }, 0},
        {"text", [] { return Str("abc"); }, CalcCRC_string("abc")},
        {"string without holder", [] { return ZVRValue(TextlessString()); }, 0},
        {"int32", [] { return ZVRValue(Int32(-2)); }, 0xFFFFFFFEu},
        {"int64 low bits", [] { return ZVRValue(Int64(0x1234567890)); }, 0x34567890u},
        {"ref", [] { return ZVRValue(Ref(77)); }, 77},
        {"array without record", [] { return ZVRValue(ArrayOf(nullptr)); }, 0},
    };
    for (const auto& c : cases) {
        ZVRValue value = c.make();
        EXPECT_EQ(HASH_RValue(&value), c.expected) << c.name;
    }
    // An array hashes as the address of its element storage.
    EXPECT_EQ(HASH_RValue(&array),
              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(array.pRefArray->m_Array)));
    // The patterned payload shows what the suppressed error returns: the low 32 bits, 0x55667788,
    // and not a fixed 0.
    RValue unset = Cell(VALUE_UNSET, 0x1122334455667788);
    // Comes before suppression is switched on, since the message is only raised while errors are
    // reported.
    EXPECT_EQ(CaptureScriptError([&] { HASH_RValue(&unset); }), "HASH argument is unset");
    g_Errors.suppressErrors = true;
    EXPECT_EQ(HASH_RValue(&unset), 0x55667788u);
}

// A plain TEST without the script fixture: these parsers tell of failure through their return
// value and raise no script error. Text after a valid number is ignored, so " 1.5e3xyz" succeeds
// with 1500, but text with no number at its start fails, as do empty and null strings.
TEST(StringParsers, ParseWithTheStandardDecimalRules) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {
        {" 1.5e3xyz", true, 1500.0},
        {"-0x1p4", true, -16.0},
        {"+.5", true, 0.5},
        {"inf", true, HUGE_VAL},
        {"-Infinity", true, -HUGE_VAL},
        {"", false, 0},
        {"abc", false, 0},
        {"   ", false, 0},
        {nullptr, false, 0},
    };
    for (const auto& c : doubles) {
        // The -99 must survive a failed parse: the output is written only on success.
        double value = -99.0;
        EXPECT_EQ(tryParseDouble(c.text, &value), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(value, c.ok ? c.value : -99.0) << (c.text ? c.text : "null");
    }
    double nan = 0;
    EXPECT_TRUE(tryParseDouble("nan", &nan));
    EXPECT_TRUE(std::isnan(nan));

    // The text 2147483648 is one above the int32 maximum and still succeeds; its low 32 bits are
    // the int32 minimum.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } int32s[] = {
        {" +5", true, 5},   {"12.9", true, 12}, {"2147483648", true, kInt32Min},
        {"-1", true, -1},   {"0x10", true, 0},  // decimal only: the 0 is read, the rest ignored
        {"x1", false, -99}, {"", false, -99},
    };
    for (const auto& c : int32s) {
        // Matches the -99 in the failing rows, so they also check that the output is left alone.
        int32_t value = -99;
        EXPECT_EQ(tryParseInt32(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    // The most negative int64 has no positive counterpart, so a parser that built the positive
    // value first and then negated it would overflow on this text.
    int64_t big = 0;
    EXPECT_TRUE(tryParseInt64("-9223372036854775808", &big));
    EXPECT_EQ(big, kInt64Min);
    // A sign without digits is not a number.
    EXPECT_FALSE(tryParseInt64("-", &big));

    // The words match in any letter case but only as the whole text, so "truex" and " true" fail.
    // Other text is parsed as a number and compared with 0.5: "0.5" is false and "0.51" is true.
    const struct {
        const char* text;
        bool ok;
        bool value;
    } bools[] = {
        {"TRUE", true, true},    {"false", true, false},  {"FaLsE", true, false},
        {"1", true, true},       {"0.5", true, false},    {"0.51", true, true},
        {"truex", false, false}, {" true", false, false}, {"", false, false},
    };
    for (const auto& c : bools) {
        bool value = false;
        EXPECT_EQ(tryParseBool(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;  // left false on failure
    }
}

TEST_F(Conversions, ConvertStringReportsOnlyWhenAsked) {
    bool failed = false;
    // With reporting on, text that parses neither raises a message nor sets the flag, as the check
    // after these four calls confirms.
    EXPECT_EQ(ConvertStringToDouble("2.5", true, &failed), 2.5);
    EXPECT_EQ(ConvertStringToBool("True", true, &failed), true);
    EXPECT_EQ(ConvertStringToBool("0.7", true, &failed), true);
    EXPECT_EQ(ConvertStringToInt64("-12", true, &failed), -12);
    EXPECT_FALSE(failed);

    // With reporting off, a failure shows only in the flag, and the result is the zero value of
    // the type.
    EXPECT_EQ(ConvertStringToDouble("x", false, &failed), 0.0);
    EXPECT_TRUE(failed);
    // Reset by hand before each call, so that a flag left over from the previous failure cannot
    // satisfy the next check.
    failed = false;
    EXPECT_EQ(ConvertStringToBool("maybe", false, &failed), false);
    EXPECT_TRUE(failed);
    failed = false;
    EXPECT_EQ(ConvertStringToInt64("", false, &failed), 0);
    EXPECT_TRUE(failed);

    // The flag pointer may be null when the caller relies on the message alone. The wording is "to
    // float" here, while REAL_RValue_Ex says "to number" for unparsable text.
    EXPECT_EQ(CaptureScriptError([] { ConvertStringToDouble("x", true, nullptr); }),
              "unable to convert string \"x\" to float");
    EXPECT_EQ(CaptureScriptError([] { ConvertStringToBool("maybe", true, nullptr); }),
              "unable to convert string \"maybe\" to bool");
    // "1x" starts with a digit, so it parses as 1 and nothing is reported; "y" below has no
    // numeric prefix and is.
    EXPECT_EQ(CaptureScriptError([] { ConvertStringToInt64("1x", true, nullptr); }), "<no error>");
    EXPECT_EQ(CaptureScriptError([] { ConvertStringToInt64("y", true, nullptr); }),
              "unable to convert string \"y\" to int64");
}

}  // namespace
