/*
 * Pins how the script runtime compares two values: loose equality, strict equality, less-than,
 * same-value, and the check on whether two kinds can be compared at all. Most tests walk a table
 * of operand pairs and trace the row name, so a failed check says which pair broke. Failures are
 * looked at in two ways. CaptureScriptError runs a call and yields the text of the script error it
 * raised, while setting g_Errors.suppressErrors lets the call return, so that its status and the
 * error flag can be read. Tests that do both capture first and suppress afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runner/core/js_conversions.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_numbers.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class JSCompare : public ScriptRuntimeTest {};

// Runs x == y; the answer is read from the payload, the kind is left as it was.
bool Equal(const RValue& x, const RValue& y) {
    RValue out;
    // Neither 0 nor 1, so a comparison that reports success without writing the payload fails the
    // check below.
    out.val = -1;
    out.flags = 0;
    out.kind = VALUE_BOOL;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns bool.
    EXPECT_EQ(JS_Global_abstractEqualityComparison(&out, &x, &y), JS_STATUS_DONE);
    // The kind was preset to this value, so the check catches a comparison that writes another
    // kind, not one that writes none.
    EXPECT_EQ(out.kind, VALUE_BOOL);
    EXPECT_TRUE(out.val == 0.0 || out.val == 1.0);
    return out.val == 1.0;
}

// Text facing a number is converted first: ' 0x10 ' becomes 16 and matches. '0x80000000' is one
// past the int32 maximum, so it converts to an int64, and a number never equals an int64 or int32
// in these rows, even when both hold 1. Bools count as their number, which makes true == 2 false
// (1 against 2). Structs compare by identity, but an array is unequal even to itself.
TEST_F(JSCompare, AbstractEquality) {
    ZVObjectBase* a = NewStruct();
    ZVObjectBase* b = NewStruct();
    ZVRValue array = NewArray();
    struct Case {
        const char* name;
        ZVRValue x;
        ZVRValue y;
        bool equal;
    } cases[] = {
        {"1 == '1'", ZVRValue(1.0), Str("1"), true},
        {"'1' == 1", Str("1"), ZVRValue(1.0), true},
        {"' 0x10 ' == 16", Str(" 0x10 "), ZVRValue(16.0), true},
        {"'' == 0", Str(""), ZVRValue(0.0), true},
        {"'a' == 0", Str("a"), ZVRValue(0.0), false},
        {"2147483648 == '0x80000000' (an int64)", ZVRValue(2147483648.0), Str("0x80000000"), false},
        {"null == undefined", Cell(VALUE_NULL), Cell(VALUE_UNDEFINED), true},
        {"undefined == null", Cell(VALUE_UNDEFINED), Cell(VALUE_NULL), true},
        {"undefined == undefined", Cell(VALUE_UNDEFINED), Cell(VALUE_UNDEFINED), true},
        {"null == null", Cell(VALUE_NULL), Cell(VALUE_NULL), true},
        {"null == 0", Cell(VALUE_NULL), ZVRValue(0.0), false},
        {"undefined == 0", Cell(VALUE_UNDEFINED), ZVRValue(0.0), false},
        {"int32 1 == int32 1", Int32(1), Int32(1), false},
        {"int64 1 == int64 1", Int64(1), Int64(1), false},
        {"1 == int32 1", ZVRValue(1.0), Int32(1), false},
        {"NaN == NaN", ZVRValue(kNaN), ZVRValue(kNaN), false},
        {"0 == -0", ZVRValue(0.0), ZVRValue(-0.0), true},
        {"'a' == 'a'", Str("a"), Str("a"), true},
        {"'a' == 'b'", Str("a"), Str("b"), false},
        {"text-less == ''", TextlessString(), Str(""), true},
        {"true == 1", Bool(1), ZVRValue(1.0), true},
        {"1 == true", ZVRValue(1.0), Bool(1), true},
        {"false == '0'", Bool(0), Str("0"), true},
        {"'1' == true", Str("1"), Bool(1), true},
        {"true == 2", Bool(1), ZVRValue(2.0), false},
        {"true == true", Bool(1), Bool(1), true},
        {"true == false", Bool(1), Bool(0), false},
        {"null == false", Cell(VALUE_NULL), Bool(0), false},
        {"same struct", StructOf(a), StructOf(a), true},
        {"other struct", StructOf(a), StructOf(b), false},
        {"same array", array, array, false},
        {"'1' == int32 1", Str("1"), Int32(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Equal(c.x, c.y), c.equal);
    }
}

// A struct with neither valueOf nor toString cannot become a primitive, so comparing it with a
// number or text is an error and not just false. The message names the side that failed, hence one
// call with the struct on the right and one with it on the left.
TEST_F(JSCompare, AbstractEqualityReportsStructsWithoutPrimitive) {
    ZVRValue plain = StructOf(NewStruct());
    ZVRValue one(1.0);
    ZVRValue text = Str("a");
    RValue out;
    EXPECT_EQ(CaptureScriptError([&] { JS_Global_abstractEqualityComparison(&out, &one, &plain); }),
              "Failed to convert right-hand-side of == to a primitive.");
    EXPECT_EQ(CaptureScriptError([&] { JS_Global_abstractEqualityComparison(&out, &plain, &text); }),
              "Failed to convert left-hand-side of == to a primitive.");
    // From here on a failure comes back as a status instead of being captured as text.
    g_Errors.suppressErrors = true;
    EXPECT_EQ(JS_Global_abstractEqualityComparison(&out, &plain, &one), JS_STATUS_FAILED);
    // A struct against a kind that does not convert it is simply unequal.
    ZVRValue undefined = Cell(VALUE_UNDEFINED);
    // Cleared so that the last check speaks for this comparison alone and not for the failed call
    // before it.
    g_Errors.Code_Error_Occured = false;
    EXPECT_FALSE(Equal(plain, undefined));
    EXPECT_FALSE(g_Errors.Code_Error_Occured);
}

// The left operand decides how numbers are compared. With a number or bool on the left, the other
// numeric kinds match by value, so 1 === int32 1 holds. With an int32 on the left the answer is
// false, even against the same int32, so swapping operands can change the result.
TEST_F(JSCompare, StrictEquality) {
    ZVObjectBase* a = NewStruct();
    struct Case {
        const char* name;
        ZVRValue x;
        ZVRValue y;
        bool equal;
    } cases[] = {
        {"true === 1", Bool(1), ZVRValue(1.0), true},
        {"1 === true", ZVRValue(1.0), Bool(1), true},
        {"1 === int32 1", ZVRValue(1.0), Int32(1), true},
        {"1 === int64 1", ZVRValue(1.0), Int64(1), true},
        {"true === int64 1", Bool(1), Int64(1), true},
        {"int32 1 === int32 1", Int32(1), Int32(1), false},
        {"int32 1 === 1", Int32(1), ZVRValue(1.0), false},
        {"1 === '1'", ZVRValue(1.0), Str("1"), false},
        {"'a' === 'a'", Str("a"), Str("a"), true},
        {"'a' === 'A'", Str("a"), Str("A"), false},
        {"null === null", Cell(VALUE_NULL), Cell(VALUE_NULL), true},
        {"undefined === undefined", Cell(VALUE_UNDEFINED), Cell(VALUE_UNDEFINED), true},
        {"undefined === null", Cell(VALUE_UNDEFINED), Cell(VALUE_NULL), false},
        {"NaN === NaN", ZVRValue(kNaN), ZVRValue(kNaN), false},
        {"0 === -0", ZVRValue(0.0), ZVRValue(-0.0), true},
        {"same struct", StructOf(a), StructOf(a), true},
        {"struct === other struct", StructOf(a), StructOf(NewStruct()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is returned directly; there is no result cell and no status to check.
        EXPECT_EQ(JS_Global_abstractStrictEqualityComparison(&c.x, &c.y), c.equal);
    }
}

// Two texts are ordered by code point, not by numeric value: '10' < '9' because '1' comes before
// '9'. U+1F600 is greater than U+FFFD, whereas an order by UTF-16 units would put its surrogate
// 0xD83D first. Any other pairing is compared as numbers, so the text '0x80000000' reads as
// 2147483648 and is less than 2147483649.
TEST_F(JSCompare, RelationalComparison) {
    // A comparison with NaN is neither true nor false, so it needs an answer of its own. Text that
    // is no number, such as 'x', ends up there too.
    enum Answer { FALSE_, TRUE_, UNDEFINED_ };
    struct Case {
        const char* name;
        ZVRValue x;
        ZVRValue y;
        Answer answer;
    } cases[] = {
        {"'a' < 'b'", Str("a"), Str("b"), TRUE_},
        {"'ab' < 'a'", Str("ab"), Str("a"), FALSE_},
        {"'a' < 'ab'", Str("a"), Str("ab"), TRUE_},
        {"'a' < 'a'", Str("a"), Str("a"), FALSE_},
        {"'' < 'a'", Str(""), Str("a"), TRUE_},
        {"text-less < 'a'", TextlessString(), Str("a"), TRUE_},
        {"'10' < '9'", Str("10"), Str("9"), TRUE_},
        {"'B' < 'a'", Str("B"), Str("a"), TRUE_},
        {"U+00E9 < U+00EA", Str("\xC3\xA9"), Str("\xC3\xAA"), TRUE_},
        {"U+20AC < U+00E9", Str("\xE2\x82\xAC"), Str("\xC3\xA9"), FALSE_},
        {"U+00E9 < 'z'", Str("\xC3\xA9"), Str("z"), FALSE_},
        {"U+1F600 < U+FFFD", Str("\xF0\x9F\x98\x80"), Str("\xEF\xBF\xBD"), FALSE_},
        {"1 < 2", ZVRValue(1.0), ZVRValue(2.0), TRUE_},
        {"2 < 1", ZVRValue(2.0), ZVRValue(1.0), FALSE_},
        {"1 < 1", ZVRValue(1.0), ZVRValue(1.0), FALSE_},
        {"-0 < 0", ZVRValue(-0.0), ZVRValue(0.0), FALSE_},
        {"+inf < -inf", ZVRValue(kInf), ZVRValue(-kInf), FALSE_},
        {"-inf < +inf", ZVRValue(-kInf), ZVRValue(kInf), TRUE_},
        {"1 < NaN", ZVRValue(1.0), ZVRValue(kNaN), UNDEFINED_},
        {"NaN < 1", ZVRValue(kNaN), ZVRValue(1.0), UNDEFINED_},
        {"1 < 'x'", ZVRValue(1.0), Str("x"), UNDEFINED_},
        {"'1' < 2", Str("1"), ZVRValue(2.0), TRUE_},
        {"undefined < 1", Cell(VALUE_UNDEFINED), ZVRValue(1.0), TRUE_},
        {"null < 1", Cell(VALUE_NULL), ZVRValue(1.0), TRUE_},
        {"true < 2", Bool(1), ZVRValue(2.0), TRUE_},
        {"int32 -1 < int64 0", Int32(-1), Int64(0), TRUE_},
        {"'0x80000000' < 2147483649", Str("0x80000000"), ZVRValue(2147483649.0), TRUE_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operands stay in place; only the flag changes. These rows must give the same answer
        // either way.
        for (bool leftFirst : {true, false}) {
            RValue out;
            out.val = -1;
            out.flags = 0;
            // Starts as a kind that no answer uses, so a call that leaves the kind unwritten is
            // caught.
            out.kind = VALUE_UNSET;
            ASSERT_EQ(JS_Global_abstractRelationalComparison(&out, &c.x, &c.y, leftFirst), JS_STATUS_DONE);
            if (c.answer == UNDEFINED_) {
                EXPECT_EQ(out.kind, VALUE_UNDEFINED);
            } else {
                // Unlike loose equality, this comparison writes the kind along with the payload,
                // and the kind is number, not bool.
                EXPECT_EQ(out.kind, VALUE_NUMBER);
                EXPECT_EQ(out.val, c.answer == TRUE_ ? 1.0 : 0.0);
            }
        }
    }
}

TEST_F(JSCompare, RelationalComparisonFailures) {
    ZVRValue array = NewArray();
    ZVRValue plain = StructOf(NewStruct());
    ZVRValue one(1.0);
    RValue out;
    EXPECT_EQ(CaptureScriptError([&] { JS_Global_abstractRelationalComparison(&out, &array, &one, true); }),
              "unhandled type for F_JS_ToPrimitive (2)");
    EXPECT_EQ(CaptureScriptError([&] { JS_Global_abstractRelationalComparison(&out, &one, &plain, true); }),
              "Comparison failed to convert left argument to primitive value.");
    // Texts that decode to the same code points without being equal (malformed UTF-8).
    ZVRValue x = Str("\xC3\x80");
    ZVRValue y = Str("\xC3\xC0");
    EXPECT_EQ(CaptureScriptError([&] { JS_Global_abstractRelationalComparison(&out, &x, &y, true); }),
              "I don't think we should get here...");

    g_Errors.suppressErrors = true;
    out.kind = VALUE_UNSET;
    EXPECT_EQ(JS_Global_abstractRelationalComparison(&out, &one, &array, false), JS_STATUS_FAILED);
    // A failed call may already have written the result cell, so a caller has to test the status
    // before reading it.
    EXPECT_EQ(out.kind, VALUE_NUMBER);
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
    ZVRValue unset = Cell(VALUE_UNSET);
    EXPECT_EQ(JS_Global_abstractRelationalComparison(&out, &unset, &one, true), JS_STATUS_FAILED);
}

// Numbers follow plain numeric equality: 0 and -0 are the same, NaN is not the same as itself. The
// kinds must match as well, so number 5 and int32 5 differ. Two true bools are expected to differ.
TEST_F(JSCompare, SameValue) {
    ZVObjectBase* a = NewStruct();
    struct Case {
        const char* name;
        ZVRValue x;
        ZVRValue y;
        bool same;
    } cases[] = {
        {"0 and -0", ZVRValue(0.0), ZVRValue(-0.0), true},
        {"NaN and NaN", ZVRValue(kNaN), ZVRValue(kNaN), false},
        {"1.5 and 1.5", ZVRValue(1.5), ZVRValue(1.5), true},
        {"int32 5 and int32 5", Int32(5), Int32(5), true},
        {"int32 5 and int32 6", Int32(5), Int32(6), false},
        {"int64", Int64(1LL << 40), Int64(1LL << 40), true},
        {"references with one identity", Ref(3, 1), Ref(3, 2), true},
        {"strings", Str("ab"), Str("ab"), true},
        {"different strings", Str("ab"), Str("ac"), false},
        {"undefined", Cell(VALUE_UNDEFINED), Cell(VALUE_UNDEFINED), true},
        {"null", Cell(VALUE_NULL), Cell(VALUE_NULL), true},
        {"same struct", StructOf(a), StructOf(a), true},
        {"bools", Bool(1), Bool(1), false},
        {"number and int32", ZVRValue(5.0), Int32(5), false},
        {"null and undefined", Cell(VALUE_NULL), Cell(VALUE_UNDEFINED), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JS_SameValue(&c.x, &c.y), c.same);
    }
}

// Needs no fixture, as it passes bare kind numbers and builds no values. Number, bool, int32,
// int64 and reference kinds mix freely in these rows; other kinds are compatible just with
// themselves. Null and undefined are therefore incompatible here, although == treats them as
// equal.
TEST(JSCompareKinds, IsNotCompatibleKind) {
    struct Case {
        uint32_t a;
        uint32_t b;
        bool notCompatible;
    } cases[] = {
        {VALUE_NUMBER, VALUE_NUMBER, false},
        {VALUE_NUMBER, VALUE_INT32, false},
        {VALUE_BOOL, VALUE_REF, false},
        {VALUE_INT32, VALUE_INT64, false},
        {VALUE_NUMBER, VALUE_STRING, true},
        {VALUE_REF, VALUE_NULL, true},
        {VALUE_NUMBER, 16, true},
        {VALUE_NUMBER, VALUE_UNSET, true},
        {VALUE_STRING, VALUE_STRING, false},
        {VALUE_STRING, VALUE_NUMBER, true},
        {VALUE_NULL, VALUE_UNDEFINED, true},
        {VALUE_UNSET, VALUE_UNSET, false},
    };
    // Both kinds are streamed into the failure message because the rows carry no name to trace.
    for (const Case& c : cases)
        EXPECT_EQ(IsNotCompatibleKind(c.a, c.b), c.notCompatible) << c.a << " " << c.b;
}

}  // namespace
