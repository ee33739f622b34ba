// The type builtins: kind tests on the whole kind word, typeof and instanceof, the conversions
// and their errors, method values (bound to structs and instances, builtins never bound, the
// script's static struct shared), and weak references.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runner/core/global_objects.h"
#include "runner/core/script_ref.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/weak_ref.h"
#include "runner/object/instance.h"
#include "tests/builtins/builtin_fixture.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using test_values::Num;
using test_values::Str;
using test_values::StructOf;

// Hands the result back untouched. The tests care about the function's address and its registered
// name, not about what a call does.
ZVRValue& vql_Script_Point(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}
ZVRValue& vql_Script_helper(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}

// Registers two scripts for each test and keeps their indices. A script index becomes a function
// value once SCRIPT_ID_BASE is added; without the base it would be looked up among the builtins.
class TypeBuiltinsTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        // Static, so that the addresses handed to Script_Add stay valid after SetUp returns.
        static SZVCodeFunc point = {"vql_Script_Point", vql_Script_Point};
        static SZVCodeFunc helper = {"vql_Script_helper", vql_Script_helper};
        m_point = Script_Add(&point);
        m_helper = Script_Add(&helper);
    }
    // A method value as the builtin makes it.
    ZVRValue Method(const ZVRValue& target, const ZVRValue& function) {
        return Call("method", {target, function});
    }

    int32_t m_point = -1;
    int32_t m_helper = -1;
};

TEST_F(TypeBuiltinsTest, KindTestsLookAtTheWholeKindWord) {
    ZVRValue flagged = Num(1);
    // The number is still 1, but the kind word no longer equals the plain number kind. That is why
    // is_real refuses it below while is_numeric accepts it.
    flagged.kind |= 0x80000000u;  // a mark the data-structure containers set
    ZVRValue sixteen = test_values::NewArray();
    ZVRValue fifteen = test_values::NewArray();
    ZVRValue withText = test_values::NewArray();
    for (int i = 0; i < 16; ++i) {
        Call("array_set", {sixteen, Num(i), Num(i)});
        // Stops one element short, to show that is_matrix needs the full 16 numbers.
        if (i < 15) Call("array_set", {fifteen, Num(i), Num(i)});
        // Full length with a string at index 7 among int64 values, so the element's kind, and not
        // the length, must be what makes is_matrix refuse it.
        Call("array_set", {withText, Num(i), i == 7 ? Str("x") : test_values::Int64(i)});
    }
    ZVRValue method = Method(test_values::Undefined(), Num(SCRIPT_ID_BASE + m_helper));
    struct Case {
        const char* builtin;
        ZVRValue value;
        double expected;
    } cases[] = {
        {"is_real", Num(5), 1},
        {"is_real", ZVRValue(true), 0},
        {"is_real", flagged, 0},
        {"is_numeric", ZVRValue(true), 1},
        {"is_numeric", flagged, 1},
        {"is_numeric", test_values::Ref(3), 1},
        {"is_numeric", Str("1"), 0},
        {"is_bool", ZVRValue(false), 1},
        {"is_string", Str(""), 1},
        {"is_array", sixteen, 1},
        {"is_undefined", test_values::Undefined(), 1},
        {"is_int32", test_values::Int32(3), 1},
        {"is_int64", test_values::Int64(3), 1},
        {"is_ptr", test_values::Ptr(nullptr), 1},
        {"is_vec3", test_values::Cell(VALUE_VEC3), 1},
        {"is_vec4", test_values::Cell(VALUE_VEC4), 1},
        {"is_matrix", sixteen, 1},
        {"is_matrix", fifteen, 0},
        {"is_matrix", withText, 0},
        {"is_matrix", test_values::Cell(VALUE_VEC44), 1},
        {"is_struct", StructOf(test_values::NewStruct()), 1},
        {"is_struct", method, 1},
        {"is_struct", StructOf(nullptr), 0},
        {"is_method", method, 1},
        {"is_method", StructOf(test_values::NewStruct()), 0},
        {"is_method", Num(SCRIPT_ID_BASE + m_helper), 0},
        {"is_nan", Str("abc"), 0},
        {"is_nan", Num(std::nan("")), 1},
        {"is_nan", test_values::Undefined(), 0},
        {"is_infinity", Num(-std::numeric_limits<double>::infinity()), 1},
        {"is_infinity", Str("1e999"), 1},
    };
    // Some answers depend on converting text: "1e999" is too large for a double and counts as
    // infinity, while "abc" is no number and still not NaN. A struct value with a null object is
    // not a struct, and a script index is not a method until it has been through the method
    // builtin.
    for (Case& c : cases) EXPECT_EQ(NumberOf(Call(c.builtin, {c.value})), c.expected) << c.builtin;
    // is_nan reads quietly and leaves the error flags as they were.
    EXPECT_FALSE(g_Errors.Code_Error_Occured);
}

TEST_F(TypeBuiltinsTest, TypeofAndInstanceof) {
    ZVRValue method = Method(test_values::Undefined(), Num(SCRIPT_ID_BASE + m_helper));
    struct Case {
        ZVRValue value;
        const char* type;
    } types[] = {
        {Num(1), "number"},
        {Str("a"), "string"},
        {test_values::NewArray(), "array"},
        {test_values::Ptr(nullptr), "ptr"},
        {test_values::Undefined(), "undefined"},
        {StructOf(test_values::NewStruct()), "struct"},
        {method, "method"},
        {test_values::Int32(1), "int32"},
        {test_values::Int64(1), "int64"},
        {test_values::Cell(VALUE_NULL), "null"},
        {ZVRValue(true), "bool"},
        {test_values::Ref(1), "ref"},
        {test_values::Cell(VALUE_VEC44), "vec44"},
    };
    for (Case& c : types) EXPECT_EQ(BytesOf(Call("typeof", {c.value})), c.type);
    // An unset value has no type name to return, so it raises an error, unlike undefined.
    EXPECT_EQ(ErrorOf("typeof", {test_values::Unset()}), "typeof : argument is unset");

    ZVObjectBase* point = test_values::NewStruct();
    // instanceof drops the vql_Script_ prefix and answers "Point".
    point->m_className = "vql_Script_Point";
    ZVObjectBase* anonymous = test_values::NewStruct();
    // A class name of this form comes out as plain "struct", without its number.
    anonymous->m_className = "___struct___12";
    ZVObjectBase* nameless = test_values::NewStruct();
    ZVObjectBase* weak = new CWeakRef();
    struct InstanceCase {
        ZVRValue value;
        const char* name;  // null: undefined
    } instances[] = {
        {StructOf(point), "Point"},
        {StructOf(anonymous), "struct"},
        {StructOf(test_values::NewObjectStruct()), "Object"},
        {StructOf(nameless), "<unknown>"},
        {method, "function"},
        {StructOf(weak), "weakref"},
        {Num(3), nullptr},
        {StructOf(nullptr), nullptr},
    };
    // A null name marks the values that have no class, a number and a struct without an object;
    // for these the answer is undefined and not a string.
    for (InstanceCase& c : instances) {
        ZVRValue result = Call("instanceof", {c.value});
        if (c.name == nullptr)
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        else
            EXPECT_EQ(BytesOf(result), c.name);
    }
    EXPECT_EQ(ErrorOf("instanceof", {Num(1), Num(2)}), "too many arguments to instanceof");
}

TEST_F(TypeBuiltinsTest, Conversions) {
    struct TextCase {
        ZVRValue value;
        const char* text;
    } texts[] = {
        {Num(0.1 + 0.2), "0.30"}, {Num(3), "3"},
        {Num(-0.5), "-0.50"},     {Num(2.5), "2.50"},
        {ZVRValue(true), "1"},    {test_values::Undefined(), "undefined"},
        {Str("as is"), "as is"},  {test_values::Ref(7), "ref 7"},
    };
    // Whole numbers print without decimals and others with exactly two: 0.1 + 0.2 gives "0.30" and
    // 2.5 gives "2.50".
    for (TextCase& c : texts) EXPECT_EQ(BytesOf(Call("string", {c.value})), c.text);
    std::string huge = BytesOf(Call("string", {Num(1e300)}));
    // 1e300 has 301 digits before the point; the point and two decimals add 3, so the text is 304
    // characters long and must not be cut by a fixed buffer.
    EXPECT_EQ(huge.size(), 301u + 3u) << "all 301 integer digits and two decimals";

    // Reading stops at the first character that does not belong to the number. Text without any
    // leading number, such as "abc" below, is an error instead.
    EXPECT_EQ(NumberOf(Call("real", {Str("12abc")})), 12);
    EXPECT_EQ(NumberOf(Call("real", {ZVRValue(true)})), 1);
    ZVRValue truth = Call("bool", {Str("TRUE")});
    EXPECT_EQ(truth.Kind(), VALUE_BOOL);
    EXPECT_EQ(truth.val, 1);
    // Text holding a number is accepted too, and 0.6 counts as true.
    EXPECT_EQ(Call("bool", {Str("0.6")}).val, 1);
    // Conversion cuts towards zero: -7.9 becomes -7, where rounding down would give -8.
    ZVRValue wide = Call("int64", {Num(-7.9)});
    EXPECT_EQ(wide.Kind(), VALUE_INT64);
    EXPECT_EQ(wide.val64, -7);
    // The text is read as hexadecimal without needing a prefix, so "ff" is 15 * 16 + 15 = 255.
    ZVRValue pointer = Call("ptr", {Str("ff")});
    EXPECT_EQ(pointer.Kind(), VALUE_PTR);
    EXPECT_EQ(pointer.val64, 255);

    struct ErrorCase {
        const char* builtin;
        ZVRValue value;
        const char* error;
    } errors[] = {
        {"real", Str("abc"), "unable to convert string \"abc\" to number"},
        {"real", test_values::Undefined(), "REAL argument incorrect type undefined"},
        {"bool", Str("maybe"), "unable to convert string \"maybe\" to bool"},
        {"bool", test_values::NewArray(), "bool argument is array"},
        {"int64", Str("x"), "unable to convert string \"x\" to int64"},
        {"int64", test_values::Undefined(), "I64 argument is undefined"},
        {"ptr", test_values::Undefined(), "PTR argument is undefined"},
    };
    // The wording differs from builtin to builtin, so each text is compared in full.
    for (ErrorCase& c : errors) EXPECT_EQ(ErrorOf(c.builtin, {c.value}), c.error) << c.builtin;
}

TEST_F(TypeBuiltinsTest, MethodsBindScriptsButNeverBuiltins) {
    ZVObjectBase* target = test_values::NewStruct();
    ZVRValue bound = Method(StructOf(target), Num(SCRIPT_ID_BASE + m_point));
    ASSERT_EQ(bound.Kind(), VALUE_STRUCT);
    // The kind was asserted as a struct just above, and the method builtin makes its values as
    // CScriptRef objects, so this cast holds.
    CScriptRef* ref = static_cast<CScriptRef*>(bound.pObj);
    EXPECT_STREQ(ref->m_className, "method");
    EXPECT_EQ(ref->m_pPrototype, GetMethodPrototype());
    EXPECT_EQ(ref->m_callCompiled, vql_Script_Point);
    EXPECT_EQ(ref->m_pStatic, Script_Data(m_point)->s_pStaticObject) << "the script's static struct";
    // The index comes back with SCRIPT_ID_BASE included, so it can be passed to method again as it
    // is.
    EXPECT_EQ(NumberOf(Call("method_get_index", {bound})), SCRIPT_ID_BASE + m_point);
    ZVRValue self = Call("method_get_self", {bound});
    EXPECT_EQ(self.Kind(), VALUE_STRUCT);
    EXPECT_EQ(self.pObj, target);

    // Rebinding a method value keeps its script and static struct.
    ZVObjectBase* other = test_values::NewStruct();
    ZVRValue rebound = Method(StructOf(other), bound);
    // Rebinding makes a value with a new self, but both methods share one static struct, so a
    // static changed through one is seen through the other.
    EXPECT_EQ(static_cast<CScriptRef*>(rebound.pObj)->m_pStatic, ref->m_pStatic);
    EXPECT_EQ(Call("method_get_self", {rebound}).pObj, other);

    // A builtin index gives a function for the builtin and ignores the target.
    int32_t absIndex = -1;
    ASSERT_TRUE(Code_Function_Find("abs", &absIndex));
    ZVRValue builtin = Method(StructOf(target), Num(absIndex));
    // The target was a valid struct, yet the method has no self.
    EXPECT_EQ(Call("method_get_self", {builtin}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(NumberOf(Call("method_get_index", {builtin})), absIndex);
    EXPECT_EQ(NumberOf(Call("method_get_index", {Method(test_values::Undefined(), Num(absIndex))})),
              absIndex);

    // A target given by selector (self here) is resolved; an id that finds nothing is an error,
    // except -16, which leaves the method unbound.
    ZVRValue bySelf = Call("method", {Num(-1), Num(SCRIPT_ID_BASE + m_helper)}, target);
    EXPECT_EQ(Call("method_get_self", {bySelf}).pObj, target);
    EXPECT_EQ(ErrorOf("method", {Num(123456), Num(SCRIPT_ID_BASE + m_helper)}),
              "Unable to find instance for id 123456");
    // The id -16 also finds no instance, but it means no target, so there is no error and self
    // stays undefined.
    EXPECT_EQ(Call("method_get_self", {Call("method", {Num(-16), Num(SCRIPT_ID_BASE + m_helper)})}).Kind(),
              VALUE_UNDEFINED);

    // Functions that name nothing leave undefined; the answers for other values.
    EXPECT_EQ(Method(test_values::Undefined(), Num(SCRIPT_ID_BASE + 77)).Kind(), VALUE_UNDEFINED);
    // The low 24 bits are 0xFFFFF, or 1048575, which names no builtin here.
    EXPECT_EQ(Method(test_values::Undefined(), Num((1 << 24) | 0xFFFFF)).Kind(), VALUE_UNDEFINED);
    // An index is a builtin index by its low 24 bits first.
    EXPECT_EQ(
        NumberOf(Call("method_get_index", {Method(test_values::Undefined(), Num((1 << 24) | absIndex))})),
        absIndex);
    // A plain struct is not a function, so there is nothing to bind.
    EXPECT_EQ(Method(test_values::Undefined(), StructOf(test_values::NewStruct())).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("method_get_index", {Num(1)}).Kind(), VALUE_UNDEFINED);
    // The number at the end of the message is the kind of the refused value, here an array. A
    // plain number, by contrast, quietly gives undefined.
    EXPECT_EQ(ErrorOf("method_get_index", {test_values::NewArray()}), "unhandled type for JS_IsCallable 2");
}

TEST_F(TypeBuiltinsTest, AMethodBoundToAnInstanceAnswersItsId) {
    auto* instance = new CInstance(0, 0, 100321, -1, false);
    // The instance is passed as self, and the selector -1 binds the method to it.
    ZVRValue bound = Call("method", {Num(-1), Num(SCRIPT_ID_BASE + m_helper)}, instance);
    ZVRValue self = Call("method_get_self", {bound});
    // For an instance, self is given as its id, a number, and not as the struct value that a bound
    // struct gives.
    EXPECT_EQ(self.Kind(), VALUE_NUMBER);
    EXPECT_EQ(self.val, 100321);
    // is_struct is stricter than typeof: an instance is called "struct" by typeof, but does not
    // pass as a struct here.
    EXPECT_EQ(NumberOf(Call("is_struct", {StructOf(instance)})), 0);
    EXPECT_EQ(BytesOf(Call("typeof", {StructOf(instance)})), "struct");
    EXPECT_EQ(BytesOf(Call("instanceof", {StructOf(instance)})), "instance");
}

TEST_F(TypeBuiltinsTest, WeakReferences) {
    ZVObjectBase* target = test_values::NewStruct();
    ZVRValue weak = Call("weak_ref_create", {StructOf(target)});
    ZVRValue alive = Call("weak_ref_alive", {weak});
    EXPECT_EQ(alive.Kind(), VALUE_BOOL);
    EXPECT_EQ(alive.val, 1);
    // A value that is not a weak reference gives undefined, which keeps it apart from a dead
    // reference, whose answer is false.
    EXPECT_EQ(Call("weak_ref_alive", {Num(1)}).Kind(), VALUE_UNDEFINED);

    ZVObjectBase* doomed = test_values::NewStruct();
    ZVRValue dying = Call("weak_ref_create", {StructOf(doomed)});
    // The order matters for the ranges below: index 0 holds the reference about to die, index 1
    // the one that stays alive.
    ZVRValue both = test_values::Array({dying, weak});
    ZVRValue mixed = test_values::Array({dying, Num(1)});
    EXPECT_EQ(Call("weak_ref_any_alive", {both}).val, 1);

    ZVObjectBase::Free(doomed, false);  // collected
    // The weak reference outlives its target and can still be asked; it now answers false.
    EXPECT_EQ(Call("weak_ref_alive", {dying}).val, 0);
    struct Case {
        std::vector<ZVRValue> args;
        int expected;  // -1: undefined
    } cases[] = {
        {{both}, 1},
        {{both, Num(0), Num(1)}, 0},
        {{both, Num(1)}, 1},
        {{both, Num(2)}, -1},
        {{both, Num(-5), Num(6)}, 0},
        {{both, Num(-5), Num(8)}, 1},
        {{both, Num(0), Num(0)}, -1},
        {{mixed}, -1},
    };
    // The arguments are the array, a start and a count. Start -5 with count 6 covers -5 to 0, so
    // just the dead element 0 is met; count 8 reaches element 1 and finds the live one. A negative
    // start is thus not moved to 0 before counting. A start at the length, a count of 0, or an
    // element that is not a weak reference gives undefined.
    for (Case& c : cases) {
        ZVRValue result = CallWith("weak_ref_any_alive", c.args);
        if (c.expected < 0) {
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        } else {
            EXPECT_EQ(result.Kind(), VALUE_BOOL);
            EXPECT_EQ(result.val, c.expected);
        }
    }
    struct ErrorCase {
        const char* builtin;
        std::vector<ZVRValue> args;
        const char* error;
    } errors[] = {
        {"weak_ref_alive", {}, "incorrect number of arguments to weak_ref_alive"},
        {"weak_ref_any_alive", {}, "incorrect number of arguments to weak_ref_any_alive"},
        {"weak_ref_any_alive", {Num(1)}, "first argument to weak_ref_any_alive is not an array"},
        {"weak_ref_any_alive", {test_values::NewArray()}, "array passed to weak_ref_any_alive is invalid"},
        {"weak_ref_create", {Num(1)}, "invalid argument passed to weak_ref_create"},
    };
    for (ErrorCase& c : errors) {
        // An empty array is an error here, whereas an empty range within a filled array merely
        // answered undefined above.
        EXPECT_EQ(CaptureScriptError([&] { CallWith(c.builtin, c.args); }), c.error) << c.builtin;
    }
    // Comes last because the values above still point at these objects.
    ZVObjectBase::FreeAll();
}

TEST_F(TypeBuiltinsTest, AssemblerStubAssemblesNothing) {
    // The text is accepted and ignored, and the result is undefined.
    EXPECT_EQ(Call("zvAsm", {Str("mov a, b\r\nret\n")}).Kind(), VALUE_UNDEFINED);
}

}  // namespace
