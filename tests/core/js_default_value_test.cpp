// Structs converted through their "valueOf" and "toString" methods: the default value and the
// conversions, comparisons and text forms built on it.
#include <gtest/gtest.h>

#include <string>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_function.h"
#include "runner/core/object_base.h"
#include "runner/core/value_text.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class JSDefaultValue : public ScriptRuntimeTest {};

// What the last method call saw.
ZVObjectBase* g_defaultValueSelf = nullptr;
// Only ReturnFive and ReturnStr write these two, through Record. The other methods leave them
// alone, so a test that checks them has to reset them first.
ZVObjectBase* g_seenOther = nullptr;

void Record(ZVObjectBase* self, ZVObjectBase* other) {
    g_defaultValueSelf = self;
    g_seenOther = other;
}

// Fills the number in field by field, so whatever the cell held is released first; a string or
// object overwritten in place would never give up its reference.
void ReturnFive(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue*) {
    Record(self, other);
    FREE_RValue(&result);
    result.val = 5.0;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}
void ReturnStr(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue*) {
    Record(self, other);
    ZVCreateString(&result, "str");
}
void ReturnTwelveText(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVCreateString(&result, "12");
}
void ReturnHexText(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVCreateString(&result, "0x10");
}
// A fresh struct is no primitive, so a conversion that gets it has to go on to the object's other
// method.
void ReturnStruct(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    FREE_RValue(&result);
    result.pObj = NewStruct();
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}
void ReturnThreeAndHalf(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    FREE_RValue(&result);
    result.val = 3.5;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}
// Leaves through ZVError before writing any result, so a conversion that calls it has only the
// error to pass on.
void Raise(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVError("valueOf failed");
}

// A struct of class "Object" with the given methods (null: no such member).
ZVObjectBase* WithMethods(TRoutine valueOf, TRoutine toString, const char* className = nullptr) {
    ZVObjectBase* object = NewObjectStruct();
    if (className != nullptr) object->m_className = className;
    // A null routine adds no member at all, which is how the tests below make the lookup of one
    // method come up empty and force the other one.
    if (valueOf != nullptr) object->Add("valueOf", JS_SetupFunction(valueOf, 0, false), 7);
    if (toString != nullptr) object->Add("toString", JS_SetupFunction(toString, 0, false), 7);
    return object;
}

// Puts the kind and the value into one string, so a single comparison checks both. std::to_string
// prints a double with six decimals: 5.0 reads "number 5.000000", while an int64 of 16 reads
// "int64 16".
std::string DescribeResult(const RValue& value) {
    if (value.Kind() == VALUE_STRING) return "string " + TextOf(value);
    if (value.Kind() == VALUE_NUMBER) return "number " + std::to_string(value.val);
    if (value.Kind() == VALUE_INT64) return "int64 " + std::to_string(value.val64);
    return "kind " + std::to_string(value.Kind());
}

// The text comes back in a buffer the caller has to release with ZVFree, so it is copied into the
// std::string before that.
std::string Text(const RValue& value) {
    char* text = ZVValueToText(&value);
    std::string result = text;
    ZVFree(text);
    return result;
}

// The object has both methods with different answers, so the answer shows which ran first. The
// number, int32 and int64 hints start with valueOf and the string hint with toString. For the
// undefined and bool hints the class decides: "Date" starts with toString, the plain object with
// valueOf. A number hint outweighs the class, so even a Date then gives 5.
TEST_F(JSDefaultValue, HintChoosesWhichMethodComesFirst) {
    struct Case {
        const char* name;
        int hint;
        const char* className;
        const char* expected;
    } cases[] = {
        {"number hint", VALUE_NUMBER, nullptr, "number 5.000000"},
        {"int32 hint", VALUE_INT32, nullptr, "number 5.000000"},
        {"int64 hint", VALUE_INT64, nullptr, "number 5.000000"},
        {"string hint", VALUE_STRING, nullptr, "string str"},
        {"no hint", VALUE_UNDEFINED, nullptr, "number 5.000000"},
        {"no hint, a Date", VALUE_UNDEFINED, "Date", "string str"},
        {"another no-hint kind, a Date", VALUE_BOOL, "Date", "string str"},
        {"number hint, a Date", VALUE_NUMBER, "Date", "number 5.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVObjectBase* object = WithMethods(ReturnFive, ReturnStr, c.className);
        ZVRValue out = Unset();
        // Cleared for each case, so that a method that did not run cannot pass on what an earlier
        // case recorded.
        g_defaultValueSelf = g_seenOther = nullptr;
        ASSERT_EQ(F_JS_Object_DefaultValue(object, &out, c.hint), JS_STATUS_DONE);
        EXPECT_EQ(DescribeResult(out), c.expected);
        // The method runs on the object, as self and as other.
        EXPECT_EQ(g_defaultValueSelf, object);
        EXPECT_EQ(g_seenOther, object);
    }
}

TEST_F(JSDefaultValue, NonPrimitiveResultsPassToTheNextMethod) {
    ZVRValue out = Unset();
    // The number hint runs valueOf first; its struct is dropped and the text of toString is taken,
    // although a number was asked for.
    ASSERT_EQ(F_JS_Object_DefaultValue(WithMethods(ReturnStruct, ReturnStr), &out, VALUE_NUMBER),
              JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "string str");

    // Neither method gives a primitive: no default value, and the result is left as it was.
    ZVRValue none = Unset();
    // The string hint reverses the order, and both methods still have to be used up before the
    // call fails.
    EXPECT_EQ(F_JS_Object_DefaultValue(WithMethods(ReturnStruct, ReturnStruct), &none, VALUE_STRING),
              JS_STATUS_FAILED);
    EXPECT_EQ(none.kind, VALUE_UNSET);
}

TEST_F(JSDefaultValue, ConversionsOfStructsUseTheirMethods) {
    ZVRValue twelve = StructOf(WithMethods(ReturnTwelveText, nullptr));
    ZVRValue hex = StructOf(WithMethods(nullptr, ReturnHexText));
    ZVRValue five = StructOf(WithMethods(ReturnFive, ReturnStr));
    ZVRValue fraction = StructOf(WithMethods(nullptr, ReturnThreeAndHalf));

    // ToNumber converts the primitive again; ToString asks for toString first.
    ZVRValue out = Unset();
    ASSERT_EQ(F_JS_ToNumber(&out, &twelve), JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "number 12.000000");
    // There is no valueOf here, so the number conversion falls back to toString, and its text
    // "0x10" is then read as hexadecimal: 16.
    ASSERT_EQ(F_JS_ToNumber(&out, &hex), JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "number 16.000000");
    // With the last argument set, the same text gives an int64 instead of a double.
    ASSERT_EQ(F_JS_ToNumber(&out, &hex, true), JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "int64 16");
    ASSERT_EQ(F_JS_ToString(&out, &five), JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "string str");
    // The 3.5 from toString is a number, but still a primitive, so it is accepted and only then
    // turned into text.
    ASSERT_EQ(F_JS_ToString(&out, &fraction), JS_STATUS_DONE);
    EXPECT_EQ(DescribeResult(out), "string 3.5");
    ASSERT_EQ(F_JS_ToString(&out, &twelve), JS_STATUS_DONE);  // no toString: valueOf's text
    EXPECT_EQ(DescribeResult(out), "string 12");

    // The general conversions and the argument readers go the same way.
    EXPECT_EQ(REAL_RValue_Ex(&five), 5.0);
    EXPECT_EQ(REAL_RValue_Ex(&twelve), 12.0);
    // The fraction is dropped, not rounded: 3.5 gives 3.
    EXPECT_EQ(INT32_RValue(&fraction), 3);
    EXPECT_EQ(INT64_RValue(&twelve), 12);
    RValue args[] = {five, hex, fraction};
    EXPECT_EQ(ZVGetReal(args, 0), 5.0);
    EXPECT_EQ(ZVGetInt32(args, 1), 16);
    EXPECT_EQ(ZVGetInt64(args, 1), 16);
    EXPECT_EQ(ZVGetFloat(args, 2), 3.5f);
}

// A struct is reduced to its primitive before the comparison. The struct with both methods counts
// as 5, not "str", so valueOf goes first, and 5 then equals the text "5" as well. Without valueOf
// the text of toString is compared.
TEST_F(JSDefaultValue, EqualityComparesTheStructsPrimitive) {
    ZVRValue five = StructOf(WithMethods(ReturnFive, ReturnStr));
    ZVRValue text = StructOf(WithMethods(nullptr, ReturnStr));
    struct Case {
        const char* name;
        ZVRValue x;
        ZVRValue y;
        bool expected;
    } cases[] = {
        {"5 == struct", Num(5), five, true},     {"struct == 5", five, Num(5), true},
        {"struct == '5'", five, Str("5"), true}, {"'str' == struct without valueOf", Str("str"), text, true},
        {"struct == 6", five, Num(6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue out = Bool(0);
        ASSERT_EQ(JS_Global_abstractEqualityComparison(&out, &c.x, &c.y), JS_STATUS_DONE);
        // The status only tells that the comparison ran; the answer itself is in the result cell,
        // as 1.0 or 0.0.
        EXPECT_EQ(out.val, c.expected ? 1.0 : 0.0);
    }
}

// The text form asks toString even though the object has a valueOf. It is stricter than
// F_JS_ToString, which turns a toString answer of 3.5 into "3.5": here only a string answer
// counts, and the number gives empty text.
TEST_F(JSDefaultValue, TextFormCallsACallableToString) {
    ZVObjectBase* object = WithMethods(ReturnFive, ReturnStr);
    g_defaultValueSelf = nullptr;
    EXPECT_EQ(Text(StructOf(object)), "str");
    EXPECT_EQ(g_defaultValueSelf, object);
    // The method's text is appended as it is, without quotes, also inside an array.
    EXPECT_EQ(Text(Array({StructOf(object), Str("a")})), "[ str,\"a\" ]");
    // A toString that gives no string adds nothing.
    EXPECT_EQ(Text(StructOf(WithMethods(nullptr, ReturnThreeAndHalf))), "");
}

// An error in valueOf must not be taken for a missing primitive. If it were, the conversion would
// go on to toString, get "str" and hide the error.
TEST_F(JSDefaultValue, AnErrorInsideAMethodLeavesTheConversion) {
    ZVRValue raising = StructOf(WithMethods(Raise, ReturnStr));
    ZVRValue out = Unset();
    EXPECT_EQ(CaptureScriptError([&] { F_JS_ToNumber(&out, &raising); }), "valueOf failed");
    EXPECT_EQ(CaptureScriptError([&] { REAL_RValue_Ex(&raising); }), "valueOf failed");
    // toString comes first for text, so the raising valueOf is never reached.
    EXPECT_EQ(CaptureScriptError([&] { F_JS_ToString(&out, &raising); }), "<no error>");
    EXPECT_EQ(DescribeResult(out), "string str");
}

}  // namespace
