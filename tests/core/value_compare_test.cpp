/*
 * Runs ZVCompareVal over tables of value pairs and checks the exact number it returns: 0 for
 * equal, -1 or 1 for an order, -2 for undefined against a scalar or struct. CheckRows feeds a
 * table through with or without strict, a flag that turns failed text conversions and array misuse
 * into script errors. Many pairs without a real order give 1 from both sides, so swapping the
 * operands does not always swap the sign. Tests that set suppressErrors do so after the checks
 * that need an error to be thrown.
 */
#include "runner/core/value_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/script_runtime.h"
#include "tests/support/test_numbers.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// One pair is tested with both precisions: 1 and 1.000005 differ by 0.000005, which is more than
// kDS and less than kMath.
constexpr double kDS = 1e-8;       // the data-structure precision
constexpr double kMath = 0.00001;  // the script math epsilon

class ValueCompare : public ScriptRuntimeTest {};

struct Row {
    const char* name;
    ZVRValue first;
    ZVRValue second;
    int expected;
    // Rows that give four values get the script epsilon; a fifth value replaces it.
    double epsilon = kMath;
};

void CheckRows(const Row* rows, size_t count, bool strict) {
    for (size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        // The exact result is compared, not its sign, because -2 and -1 mean different things.
        EXPECT_EQ(ZVCompareVal(row.first, row.second, row.epsilon, strict), row.expected)
            << row.name << (strict ? " (strict)" : "");
    }
}

// A difference inside the epsilon gives 0, as for 0.1 and 0.100004, and equal infinities give 0
// although inf - inf is NaN. NaN gives 1 from either side, but with an epsilon of 0, NaN against
// NaN gives 0. Bools compare by their number, and the high bit set in the kind of the last row
// does not affect the result.
TEST_F(ValueCompare, NumbersAndBools) {
    const Row rows[] = {
        {"0.1 + 0.2 against 0.3", ZVRValue(0.1 + 0.2), ZVRValue(0.3), 0, kDS},
        {"1 against 1.000005, data structures", ZVRValue(1.0), ZVRValue(1.000005), -1, kDS},
        {"1 against 1.000005, script epsilon", ZVRValue(1.0), ZVRValue(1.000005), 0, kMath},
        {"0.100000 against 0.100004", ZVRValue(0.1), ZVRValue(0.100004), 0},
        {"0.1 against 0.1001", ZVRValue(0.1), ZVRValue(0.1001), -1},
        {"2 against 1", ZVRValue(2.0), ZVRValue(1.0), 1},
        {"NaN against NaN", ZVRValue(kNaN), ZVRValue(kNaN), 1},
        {"NaN against 1", ZVRValue(kNaN), ZVRValue(1.0), 1},
        {"1 against NaN", ZVRValue(1.0), ZVRValue(kNaN), 1},
        {"NaN against NaN, epsilon 0", ZVRValue(kNaN), ZVRValue(kNaN), 0, 0.0},
        {"+inf against +inf", ZVRValue(kInf), ZVRValue(kInf), 0},
        {"-inf against -inf", ZVRValue(-kInf), ZVRValue(-kInf), 0},
        {"+inf against -inf", ZVRValue(kInf), ZVRValue(-kInf), 1},
        {"-inf against +inf", ZVRValue(-kInf), ZVRValue(kInf), -1},
        {"1 against true", ZVRValue(1.0), Bool(1), 0},
        {"true against 0.5", Bool(1), ZVRValue(0.5), 1},
        {"false against true", Bool(0), Bool(1), -1},
        {"number marked as a map index", Cell(VALUE_NUMBER | 0x80000000u, 0), ZVRValue(0.0), 0},
    };
    CheckRows(rows, std::size(rows), false);
    // No text is converted in these pairs, so strict must change nothing.
    CheckRows(rows, std::size(rows), true);
}

// The kinds choose the precision. A double cannot hold 2^53 + 1, which rounds to 2^53, so that
// pair is equal. Against an int32 or a reference single precision applies: 2^24 + 1 becomes 2^24
// and is equal, while 2^24 + 2 is kept and gives 1. Numbers beyond the float range, such as 1e300,
// must still be ordered by their sign.
TEST_F(ValueCompare, MixedNumericKinds) {
    // A plain subtraction could not order the integers: INT64_MAX - INT64_MIN wraps to -1 and
    // would turn the answer round. A bool is cut to a whole number against an int32, so 2.9 equals
    // 2. An int32 against a reference gives 1 from both sides, even when they hold the same
    // number.
    const Row rows[] = {
        // number and int64: double precision
        {"1000 against int64 1000", ZVRValue(1000.0), Int64(1000), 0},
        {"2^53 against int64 2^53+1", ZVRValue(9007199254740992.0), Int64(9007199254740993LL), 0},
        {"1.5 against int64 1", ZVRValue(1.5), Int64(1), 1},
        {"int64 1 against 1.5", Int64(1), ZVRValue(1.5), -1},
        {"int64 1 against 1.000001", Int64(1), ZVRValue(1.000001), 0},
        {"NaN against int64", ZVRValue(kNaN), Int64(0), 1},
        {"int64 against NaN", Int64(0), ZVRValue(kNaN), 1},
        // number and int32 or reference: single precision
        {"2^24+1 against int32 2^24", ZVRValue(16777217.0), Int32(16777216), 0},
        {"2^24+2 against int32 2^24", ZVRValue(16777218.0), Int32(16777216), 1},
        {"int32 2^24 against 2^24+2", Int32(16777216), ZVRValue(16777218.0), -1},
        {"int32 2^24 against 2^24+1", Int32(16777216), ZVRValue(16777217.0), 0},
        {"0.1 against int32 0", ZVRValue(0.1), Int32(0), 1},
        {"1e300 against int32 0", ZVRValue(1e300), Int32(0), 1},
        {"-1e300 against int32 0", ZVRValue(-1e300), Int32(0), -1},
        {"int32 0 against 1e300", Int32(0), ZVRValue(1e300), -1},
        {"+inf against int32 0", ZVRValue(kInf), Int32(0), 1},
        {"NaN against int32", ZVRValue(kNaN), Int32(0), 1},
        {"5 against reference 5", ZVRValue(5.0), Ref(5), 0},
        {"reference -3 against -3", Ref(-3), ZVRValue(-3.0), 0},
        // integers
        {"int32 3 against int32 5", Int32(3), Int32(5), -1},
        {"int32 5 against int32 5", Int32(5), Int32(5), 0},
        {"int32 -1 against int32 -2", Int32(-1), Int32(-2), 1},
        {"int32 -1 against int64 -1", Int32(-1), Int64(-1), 0},
        {"int32 -1 against int64 2^32", Int32(-1), Int64(1LL << 32), -1},
        {"int64 2^32 against int32 -1", Int64(1LL << 32), Int32(-1), 1},
        {"reference 5 against int64 5", Ref(5), Int64(5), 0},
        {"int64 max against int64 min", Int64(INT64_MAX), Int64(INT64_MIN), 1},
        {"int64 min against int64 max", Int64(INT64_MIN), Int64(INT64_MAX), -1},
        {"references: same identity, other tag", Ref(1, 1), Ref(1, 2), -1},
        {"references: same payload", Ref(1), Ref(1), 0},
        {"references: identities", Ref(2), Ref(1), 1},
        // integers and bools
        {"int32 1 against true", Int32(1), Bool(1), 0},
        {"int32 0 against true", Int32(0), Bool(1), -1},
        {"bool 1 against int32 2", Bool(1), Int32(2), -1},
        {"bool 2.9 against int32 2", Bool(2.9), Int32(2), 0},
        {"reference 1 against true", Ref(1), Bool(1), 0},
        {"int64 1 against true", Int64(1), Bool(1), 0},
        {"true against int64 0", Bool(1), Int64(0), 1},
        // pairs that fall to the last row
        {"int32 against reference", Int32(1), Ref(1), 1},
        {"reference against int32", Ref(1), Int32(1), 1},
    };
    CheckRows(rows, std::size(rows), false);
    CheckRows(rows, std::size(rows), true);
}

// Two strings compare by bytes, so B (0x42) comes before a (0x61). A string without text equals an
// empty one, yet gives 1 from both sides against a. When the other operand is not a string, its
// kind decides how the text is read. Against a number the epsilon is ignored, as 10.000001 against
// 10 with an epsilon of 1.0 shows.
TEST_F(ValueCompare, Texts) {
    // 4294967303 is 2^32 + 7, so its low 32 bits equal int32 7. Against an int64, '1e3' is read in
    // base 10 as far as the e, giving 1, which is below 1000. Against a bool, '0.7' counts as
    // true, and a bool of 2 is above 'true', which counts as 1.
    const Row rows[] = {
        {"abc against abd", Str("abc"), Str("abd"), -1},
        {"b against a", Str("b"), Str("a"), 1},
        {"a against a", Str("a"), Str("a"), 0},
        {"ab against abc", Str("ab"), Str("abc"), -1},
        {"B against a", Str("B"), Str("a"), -1},
        {"text-less against empty", TextlessString(), Str(""), 0},
        {"empty against text-less", Str(""), TextlessString(), 0},
        {"text-less against a", TextlessString(), Str("a"), 1},
        {"a against text-less", Str("a"), TextlessString(), 1},
        {"text-less against text-less", TextlessString(), TextlessString(), 0},
        // text and number: exact, no epsilon
        {"'10' against 10", Str("10"), ZVRValue(10.0), 0},
        {"'9' against 10", Str("9"), ZVRValue(10.0), -1},
        {"10 against '9'", ZVRValue(10.0), Str("9"), 1},
        {"'10.000001' against 10", Str("10.000001"), ZVRValue(10.0), 1, 1.0},
        {"'inf' against +inf", Str("inf"), ZVRValue(kInf), 0},
        {"'nan' against 1", Str("nan"), ZVRValue(1.0), 1},
        {"'-inf' against 1", Str("-inf"), ZVRValue(1.0), -1},
        // text and int32 or reference: base 10, low 32 bits
        {"'7' against int32 7", Str("7"), Int32(7), 0},
        {"'4294967303' against int32 7", Str("4294967303"), Int32(7), 0},
        {"int32 8 against '7'", Int32(8), Str("7"), 1},
        {"reference 7 against '7'", Ref(7), Str("7"), 0},
        {"'6' against reference 7", Str("6"), Ref(7), -1},
        // text and int64
        {"'1e3' against int64 1000", Str("1e3"), Int64(1000), -1},
        {"'1000' against int64 1000", Str("1000"), Int64(1000), 0},
        {"int64 1000 against '999'", Int64(1000), Str("999"), 1},
        // text and bool
        {"'TRUE' against true", Str("TRUE"), Bool(1), 0},
        {"'0.7' against true", Str("0.7"), Bool(1), 0},
        {"'false' against false", Str("false"), Bool(0), 0},
        {"true against 'false'", Bool(1), Str("false"), 1},
        {"false against 'True'", Bool(0), Str("True"), -1},
        {"bool 2 against 'true'", Bool(2), Str("true"), 1},
    };
    CheckRows(rows, std::size(rows), false);
    CheckRows(rows, std::size(rows), true);
}

// Compiled code's == decides most pairs of strings without the general comparison: it must agree
// with it, for copies sharing one holder too.
TEST_F(ValueCompare, StringEqualityOperatorAgreesWithTheComparison) {
    // copy is made from shared so that both point at one holder, a case that equality can settle
    // without reading the bytes.
    ZVRValue shared = Str("shared");
    ZVRValue copy = shared;
    // The joined strings hold the same bytes as a plain one, or a prefix of it, so a join must
    // compare by its content however it is stored.
    const Row rows[] = {
        {"same text, two holders", Str("alpha001"), Str("alpha001"), 0},
        {"one holder", shared, copy, 0},
        {"joined against one text", Str("alpha") + Str("001"), Str("alpha001"), 0},
        {"joined against a longer text", Str("alpha") + Str("00"), Str("alpha001"), -1},
        {"same length, other bytes", Str("alpha001"), Str("alpha002"), -1},
        {"prefix", Str("alpha"), Str("alpha001"), -1},
        {"empty against text-less", Str(""), TextlessString(), 0},
        {"text-less against a", TextlessString(), Str("a"), 1},
        {"text-less against text-less", TextlessString(), TextlessString(), 0},
    };
    for (const Row& row : rows) {
        // Equality folds -1 and 1 together, so the expected value matters here just for being 0 or
        // not.
        EXPECT_EQ(row.first == row.second, row.expected == 0) << row.name;
        EXPECT_EQ(row.first == row.second, ZVCompareVal(row.first, row.second, kMath, false) == 0)
            << row.name;
    }
}

// Without strict, text that cannot be read gives 1 whichever side it is on. The empty text against
// 0 does so too: it does not count as 0. Strict raises an error that names the text and the type
// it was wanted as.
TEST_F(ValueCompare, TextsThatDoNotConvert) {
    const Row rows[] = {
        {"'abc' against 10", Str("abc"), ZVRValue(10.0), 1},
        {"10 against 'abc'", ZVRValue(10.0), Str("abc"), 1},
        {"'' against 0", Str(""), ZVRValue(0.0), 1},
        {"text-less against 0", TextlessString(), ZVRValue(0.0), 1},
        {"'x' against int32 0", Str("x"), Int32(0), 1},
        {"int32 0 against 'x'", Int32(0), Str("x"), 1},
        {"'zz' against int64 0", Str("zz"), Int64(0), 1},
        {"'yes' against false", Str("yes"), Bool(0), 1},
        {"false against 'yes'", Bool(0), Str("yes"), 1},
    };
    CheckRows(rows, std::size(rows), false);

    // An int32 or a reference reports int64, the same as a real int64, and a string without text
    // is shown as an empty pair of quotes.
    struct Strict {
        ZVRValue first;
        ZVRValue second;
        const char* message;
    } strict[] = {
        {Str("abc"), ZVRValue(10.0), "unable to convert string \"abc\" to float"},
        {ZVRValue(10.0), Str("abc"), "unable to convert string \"abc\" to float"},
        {TextlessString(), ZVRValue(0.0), "unable to convert string \"\" to float"},
        {Str("x"), Int32(0), "unable to convert string \"x\" to int64"},
        {Ref(0), Str("x"), "unable to convert string \"x\" to int64"},
        {Str("zz"), Int64(0), "unable to convert string \"zz\" to int64"},
        {Str("yes"), Bool(0), "unable to convert string \"yes\" to bool"},
        {Bool(1), Str("yes"), "unable to convert string \"yes\" to bool"},
    };
    for (const Strict& s : strict) {
        EXPECT_EQ(CaptureScriptError([&] { ZVCompareVal(s.first, s.second, kMath, true); }), s.message);
    }
    // From here an error is recorded and the call returns, so a capture would find nothing to
    // report.
    g_Errors.suppressErrors = true;
    for (const Strict& s : strict) {
        // Cleared for each pair; otherwise the first error would make the later checks pass.
        g_Errors.Code_Error_Occured = false;
        EXPECT_EQ(ZVCompareVal(s.first, s.second, kMath, true), 1) << s.message;
        EXPECT_TRUE(g_Errors.Code_Error_Occured) << s.message;
    }
}

// Arrays match by identity: the same array gives 0 and another one 1. Two null arrays also give 1,
// yet a null array equals undefined. Pointers and structs go by address, the other way round from
// numbers: the lower address first gives 1. Undefined gives -2 against numbers, integers, bools,
// references and structs, but 1 against a string or a real array.
TEST_F(ValueCompare, ArraysAddressesAndUndefined) {
    ZVRValue array = NewArray();
    ZVRValue other = NewArray();
    ZVObjectBase* structs[2] = {NewStruct(), NewStruct()};
    // Allocation order does not fix the addresses, and the rows below need structs[0] to be the
    // lower one.
    if (structs[1] < structs[0]) std::swap(structs[0], structs[1]);
    // Two elements of one array, so the language guarantees that cells[0] has the lower address.
    int cells[2];
    const Row rows[] = {
        {"same array", array, array, 0},
        {"different arrays", array, other, 1},
        {"two null arrays", ArrayOf(nullptr), ArrayOf(nullptr), 1},
        {"null array against undefined", ArrayOf(nullptr), Cell(VALUE_UNDEFINED), 0},
        {"undefined against null array", Cell(VALUE_UNDEFINED), ArrayOf(nullptr), 0},
        {"array against undefined", array, Cell(VALUE_UNDEFINED), 1},
        {"undefined against array", Cell(VALUE_UNDEFINED), array, 1},
        {"equal pointers", Ptr(&cells[0]), Ptr(&cells[0]), 0},
        {"lower pointer first", Ptr(&cells[0]), Ptr(&cells[1]), 1},
        {"higher pointer first", Ptr(&cells[1]), Ptr(&cells[0]), -1},
        {"same struct", StructOf(structs[0]), StructOf(structs[0]), 0},
        {"lower struct first", StructOf(structs[0]), StructOf(structs[1]), 1},
        {"higher struct first", StructOf(structs[1]), StructOf(structs[0]), -1},
        {"undefined against undefined", Cell(VALUE_UNDEFINED), Cell(VALUE_UNDEFINED), 0},
        {"undefined against 0", Cell(VALUE_UNDEFINED), ZVRValue(0.0), -2},
        {"0 against undefined", ZVRValue(0.0), Cell(VALUE_UNDEFINED), -2},
        {"undefined against struct", Cell(VALUE_UNDEFINED), StructOf(structs[0]), -2},
        {"int32 against undefined", Int32(0), Cell(VALUE_UNDEFINED), -2},
        {"undefined against int64", Cell(VALUE_UNDEFINED), Int64(0), -2},
        {"bool against undefined", Bool(0), Cell(VALUE_UNDEFINED), -2},
        {"undefined against reference", Cell(VALUE_UNDEFINED), Ref(0), -2},
        // the last row: 1, or -1 when the first value is a number
        {"null against null", Cell(VALUE_NULL), Cell(VALUE_NULL), 1},
        {"null against 0", Cell(VALUE_NULL), ZVRValue(0.0), 1},
        {"0 against null", ZVRValue(0.0), Cell(VALUE_NULL), -1},
        {"undefined against 'a'", Cell(VALUE_UNDEFINED), Str("a"), 1},
        {"'a' against undefined", Str("a"), Cell(VALUE_UNDEFINED), 1},
        {"'a' against struct", Str("a"), StructOf(structs[0]), 1},
        {"pointer against struct", Ptr(&cells[0]), StructOf(structs[0]), 1},
        {"vec3 against vec3", Cell(VALUE_VEC3), Cell(VALUE_VEC3), 1},
        {"0 against iterator", ZVRValue(0.0), Cell(VALUE_ITERATOR), -1},
        {"accessor against 0", Cell(VALUE_ACCESSOR), ZVRValue(0.0), 1},
        {"array against string", array, Str("a"), 1},
        {"unset against string", Cell(VALUE_UNSET), Str("a"), 1},
        {"string against unset", Str("a"), Cell(VALUE_UNSET), 1},
        {"unset against undefined", Cell(VALUE_UNSET), Cell(VALUE_UNDEFINED), 1},
        {"undefined against unset", Cell(VALUE_UNDEFINED), Cell(VALUE_UNSET), 1},
        {"null against unset", Cell(VALUE_NULL), Cell(VALUE_UNSET), 1},
        {"unknown kind against 0", Cell(99), ZVRValue(0.0), 1},
        {"0 against unknown kind", ZVRValue(0.0), Cell(99), -1},
    };
    CheckRows(rows, std::size(rows), false);
    // An array against a string or undefined gives its result in strict mode too; the array pairs
    // that raise an error are kept in the next table.
    CheckRows(rows, std::size(rows), true);

    // Arrays against scalars: unequal without strict, an error with it.
    const Row arrayScalars[] = {
        {"array against 0", array, ZVRValue(0.0), 1},
        {"0 against array", ZVRValue(0.0), array, 1},
        {"array against struct", array, StructOf(structs[0]), 1},
        {"int32 against array", Int32(0), array, 1},
        {"array against int64", array, Int64(0), 1},
        {"bool against array", Bool(0), array, 1},
        {"array against reference", array, Ref(0), 1},
        {"null array against 0", ArrayOf(nullptr), ZVRValue(0.0), 1},
    };
    CheckRows(arrayScalars, std::size(arrayScalars), false);
    for (const Row& row : arrayScalars) {
        EXPECT_EQ(CaptureScriptError([&] { ZVCompareVal(row.first, row.second, kMath, true); }),
                  "Illegal array use")
            << row.name;
    }
    g_Errors.suppressErrors = true;
    // With errors suppressed, strict falls back to the results of the run without it, so the flag
    // checked next is what shows that an error was reported.
    CheckRows(arrayScalars, std::size(arrayScalars), true);
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

// An unset value raises an error against these kinds with strict or without it, on either side.
// Strings, null and undefined are left out because they give 1 with no error, as the large table
// in the test above shows.
TEST_F(ValueCompare, UnsetAgainstValues) {
    ZVRValue array = NewArray();
    ZVRValue others[] = {ZVRValue(0.0), array,  StructOf(NewStruct()), Int32(0), Int64(0),
                         Bool(0),       Ref(0), Cell(VALUE_UNSET)};
    ZVRValue unset = Cell(VALUE_UNSET);
    for (bool strict : {false, true}) {
        for (const ZVRValue& other : others) {
            EXPECT_EQ(CaptureScriptError([&] { ZVCompareVal(unset, other, kMath, strict); }),
                      "Cannot compare unset variables")
                << other.kind;
            EXPECT_EQ(CaptureScriptError([&] { ZVCompareVal(other, unset, kMath, strict); }),
                      "Cannot compare unset variables")
                << other.kind;
        }
    }
    g_Errors.suppressErrors = true;
    for (const ZVRValue& other : others) {
        // Once the error is suppressed the result is 0, which a caller takes for equal, unlike the
        // 1 of a failed text conversion.
        EXPECT_EQ(ZVCompareVal(unset, other, kMath, false), 0) << other.kind;
        EXPECT_EQ(ZVCompareVal(other, unset, kMath, false), 0) << other.kind;
    }
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

}  // namespace
