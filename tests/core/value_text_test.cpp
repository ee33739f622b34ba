/*
 * Checks the conversion of values to text and the helpers underneath it. ZVValueToText turns a
 * whole value into a newly allocated string, STRING_RValue appends one value to a growing buffer,
 * and the visited set remembers the arrays being printed so that cycles end. Quote depth and
 * visited set outlive a single call, so several tests convert a second value to show that nothing
 * carried over, also after a raised error.
 */
#include "runner/core/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "runner/core/errors.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class ValueText : public ScriptRuntimeTest {};

std::string Text(const RValue& value) {
    // The caller owns the returned buffer and releases it with ZVFree, so the text is copied into
    // a std::string first.
    char* text = ZVValueToText(&value);
    std::string result = text;
    ZVFree(text);
    return result;
}

TEST_F(ValueText, ScalarsByKind) {
    const double inf = std::numeric_limits<double>::infinity();
    // Whole numbers within the int64 range print as integers, others with two decimals. 2^63 is
    // one past the largest int64 and gets ".00", while -2^63 is the smallest int64 and doesn't.
    // -0.125 lies exactly halfway between two results and goes to the even digit, -0.12. A bool of
    // 0.3 prints 1, so it is neither truncated nor rounded to the nearest integer.
    const struct {
        const char* name;
        RValue value;
        const char* text;
    } cases[] = {
        {"NaN", Num(std::nan("")), "NaN"},
        {"infinity", Num(inf), "inf"},
        {"negative infinity", Num(-inf), "-inf"},
        {"whole number", Num(3), "3"},
        {"negative whole number", Num(-42), "-42"},
        {"negative zero", Num(-0.0), "0"},
        {"fraction with two decimals", Num(2.5), "2.50"},
        {"fraction rounded", Num(-0.125), "-0.12"},
        {"2^53", Num(9007199254740992.0), "9007199254740992"},
        {"beyond the 64-bit range", Num(1e20), "100000000000000000000.00"},
        {"2^63", Num(9223372036854775808.0), "9223372036854775808.00"},
        {"-2^63 fits", Num(-9223372036854775808.0), "-9223372036854775808"},
        {"bool false", Bool(0), "0"},
        {"bool holding 0.3", Bool(0.3), "1"},
        {"int32", Int32(-7), "-7"},
        {"int64", Int64(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"ref", Ref(5), "ref 5"},
        {"null pointer", Ptr(nullptr), "null"},
        {"undefined", Undefined(), "undefined"},
        {"string without holder", TextlessString(), ""},
        {"null struct", StructOf(nullptr), "null"},
        {"struct without toString", StructOf(NewObjectStruct()), ""},
        {"vec3", Cell(VALUE_VEC3), ""},
        {"vec4", Cell(VALUE_VEC4), ""},
        {"vec44", Cell(VALUE_VEC44), ""},
        {"accessor", Cell(VALUE_ACCESSOR), ""},
        {"null", Cell(VALUE_NULL), ""},
        {"iterator", Cell(VALUE_ITERATOR), ""},
        {"unknown kind", Cell(30), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.text) << c.name;

    // The widest fixed-point text: 309 digits and two decimals.
    std::string largest = Text(Num(std::numeric_limits<double>::max()));
    // 309 digits, the point and two decimals make 312 characters. Seventeen leading digits are
    // enough to identify a double.
    EXPECT_EQ(largest.size(), 312u);
    EXPECT_EQ(largest.substr(0, 17), "17976931348623157");
    EXPECT_EQ(largest.substr(309), ".00");

    int target = 0;
    char expected[32];
    // The output of %p depends on the platform, so the expected text is formatted the same way
    // rather than written out.
    snprintf(expected, sizeof expected, "%p", static_cast<void*>(&target));
    EXPECT_EQ(Text(Ptr(&target)), expected);

    ZVRValue text = Str("a \"b\"");
    EXPECT_EQ(Text(text), "a \"b\"") << "no quotes at the top level";
}

TEST_F(ValueText, ArraysQuoteStringsAndNest) {
    ZVRValue inner = Array({Num(2)});
    ZVRValue a = Str("a");
    ZVRValue array = Array({Num(1), a, inner});
    EXPECT_EQ(Text(array), "[ 1,\"a\",[ 2 ] ]");

    EXPECT_EQ(Text(Array({})), "[  ]");
    // An array without a record gives no text at all, while an empty one still prints its brackets
    // with the space that belongs to each.
    EXPECT_EQ(Text(ArrayOf(nullptr)), "");
    EXPECT_EQ(Text(Array({TextlessString(), StructOf(nullptr), Undefined(), Bool(1)})),
              "[ ,null,undefined,1 ]");

    // The same array twice side by side is no cycle.
    EXPECT_EQ(Text(Array({inner, inner})), "[ [ 2 ],[ 2 ] ]");
}

TEST_F(ValueText, CyclesPrintAWarningAtTheInnerPosition) {
    ZVRValue array = Array({Num(1), Undefined()});
    // Element 1 now refers to the record that contains it. Printing reaches that record a second
    // time while it is still being printed, and puts the quoted warning there instead of
    // descending again.
    COPY_RValue(&array.pRefArray->m_Array[1], &array);  // the array holds itself
    EXPECT_EQ(Text(array), "[ 1,\"Warning: recursive array found\" ]");

    // The outer array is not part of the cycle, so it prints normally and the warning appears one
    // level further in.
    ZVRValue outer = Array({array});
    EXPECT_EQ(Text(outer), "[ [ 1,\"Warning: recursive array found\" ] ]");
    // The array record is kept until exit; drop the self-reference so nothing points back.
    FREE_RValue(&array.pRefArray->m_Array[1]);
    // Once its reference is released, the element is marked undefined so that it no longer names
    // the array.
    RValue_SetUndefined(&array.pRefArray->m_Array[1]);
}

TEST_F(ValueText, StructToStringIsCalledOnlyWhenCallable) {
    // A toString member that is not a method adds nothing and raises nothing.
    ZVObjectBase* withText = NewObjectStruct();
    withText->Add("toString", "not a method", 7);
    ZVObjectBase* withArray = NewObjectStruct();
    ZVRValue array = Array({Num(1)});
    withArray->Add("toString", array, 7);
    ZVObjectBase* inherits = NewObjectStruct();
    // This object has no toString of its own; the lookup can find one only through the prototype.
    inherits->m_pPrototype = withText;
    for (ZVObjectBase* object : {withText, withArray, inherits}) {
        EXPECT_EQ(CaptureScriptError([&] { EXPECT_EQ(Text(StructOf(object)), ""); }), "<no error>");
    }
    // A struct that yields no text still keeps its place in the array, hence the comma straight
    // after the opening space.
    EXPECT_EQ(Text(Array({StructOf(withText), StructOf(nullptr)})), "[ ,null ]");
}

TEST_F(ValueText, UnsetRaisesAndLeavesNoStateBehind) {
    EXPECT_EQ(CaptureScriptError([] { Text(Unset()); }), "STRING argument is unset");

    // The error leaves the array, its quote depth and its visited entry: the next
    // conversions print top-level strings unquoted and the array in full.
    ZVRValue array = Array({Num(1), Unset()});
    // The error is raised at element 1, in the middle of the array. A leftover quote depth would
    // make the next check return "t" with quotes, and a leftover visited entry would make the last
    // array print the cycle warning.
    EXPECT_EQ(CaptureScriptError([&] { Text(array); }), "STRING argument is unset");
    ZVRValue text = Str("t");
    EXPECT_EQ(Text(text), "t");
    FREE_RValue(&array.pRefArray->m_Array[1]);
    array.pRefArray->m_Array[1] = Num(2);
    EXPECT_EQ(Text(array), "[ 1,2 ]");

    g_Errors.suppressErrors = true;
    // With errors suppressed, an unset element adds nothing and the conversion goes on, leaving
    // two commas side by side.
    EXPECT_EQ(Text(Array({Num(1), Unset(), Num(3)})), "[ 1,,3 ]");
}

TEST_F(ValueText, BufferGrowsToTwiceItsCapacityOrWhatTheTextNeeds) {
    // The buffer grows when used length, new text and terminator exceed the capacity. The new
    // capacity is the larger of twice the old one and one more than that sum, so 2 + 9 + 1 = 12
    // asks for 13.
    int capacity = 4;
    char* buffer = static_cast<char*>(ZVAlloc(capacity));
    memcpy(buffer, "ab", 3);
    char* cursor = buffer + 2;

    RValue undefined = Undefined();
    // Cursor, buffer and capacity are passed by address because growing can move the text. The
    // caller must go on with the updated pointers and not keep older copies.
    STRING_RValue(&cursor, &buffer, &capacity, &undefined);  // 2 + 9 + 1 > 4: max(8, 13)
    EXPECT_EQ(capacity, 13);
    RValue one = Num(1);
    STRING_RValue(&cursor, &buffer, &capacity, &one);  // 11 + 1 + 1 fits
    EXPECT_EQ(capacity, 13);
    STRING_RValue(&cursor, &buffer, &capacity, &one);  // 12 + 1 + 1 > 13: max(26, 15)
    EXPECT_EQ(capacity, 26);
    EXPECT_STREQ(buffer, "abundefined11");
    // The cursor rests on the terminator, where the next append starts: 2 + 9 + 1 + 1 = 13.
    EXPECT_EQ(cursor, buffer + 13);
    ZVFree(buffer);

    // Long texts in one step.
    std::string longText(1000, 'x');
    ZVRValue value = Str(longText.c_str());
    EXPECT_EQ(Text(Array({value, value})), "[ \"" + longText + "\",\"" + longText + "\" ]");
}

TEST(VisitedSet, KeepsIdentitiesSortedAndRemovesByPosition) {
    // Identities only: the set never dereferences them.
    std::vector<char> storage(64);
    // Addresses inside one vector have a defined order, so at(10) sorts before at(20) and the
    // insert positions below can be predicted.
    auto at = [&](int i) { return static_cast<const void*>(&storage[static_cast<size_t>(i)]); };

    // A conversion at depth 0 empties the set.
    RValue number = Num(0);
    char* text = ZVValueToText(&number);
    ZVFree(text);

    // The result is the position at which the identity was inserted. Adding 10 in front of 20
    // gives 0, 30 goes to the end at 2, and 15 lands between 10 and 20 at 1, leaving 10, 15, 20,
    // 30.
    EXPECT_EQ(STRING_AddVisited(at(20)), 0);
    EXPECT_EQ(STRING_AddVisited(at(10)), 0);
    EXPECT_EQ(STRING_AddVisited(at(30)), 2);
    EXPECT_EQ(STRING_AddVisited(at(15)), 1);
    // Beyond the first capacity of 10 and its growth by half.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(STRING_AddVisited(at(40 + i)), 4 + i);
    EXPECT_TRUE(STRING_HasBeenVisited(at(15)));
    EXPECT_TRUE(STRING_HasBeenVisited(at(59)));
    EXPECT_FALSE(STRING_HasBeenVisited(at(16)));

    {
        ConsoleCapture console;  // the debug and release consoles
        // Removal needs the position and the identity to agree. Position 1 holds at(15), so it
        // goes without a message and its neighbours stay.
        STRING_RemoveVisited(1, at(15));
        EXPECT_FALSE(STRING_HasBeenVisited(at(15)));
        EXPECT_TRUE(STRING_HasBeenVisited(at(20)));
        EXPECT_EQ(console.console.text, "");

        STRING_RemoveVisited(0, at(20));  // position 0 holds another object
        EXPECT_TRUE(STRING_HasBeenVisited(at(20)));
        // 23 entries remain, so position 99 is out of range. This call and the mismatch before it
        // print one line each and remove nothing.
        STRING_RemoveVisited(99, at(20));
        EXPECT_EQ(console.console.text, "This should not happen\nThis should not happen\n");
    }

    // at(20) is still in the set after the two refused removals; starting a new top-level
    // conversion is what clears it.
    text = ZVValueToText(&number);
    ZVFree(text);
    EXPECT_FALSE(STRING_HasBeenVisited(at(20)));
}

}  // namespace
