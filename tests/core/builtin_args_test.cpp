/*
 * Checks how the ZVGet readers turn one argument of a builtin call into a C++ value, and what they
 * report when they refuse it. Tests hand a reader to the fixture's Read, which puts the value
 * under test at index 1 of a two-slot argument array, so refusals speak of argument 2. The fixture
 * points g_BuiltinRegistry.function at its own record, and messages take the name "draw_text" from
 * there. Refusals are caught with CaptureScriptError and compared as whole texts built by Message.
 * The last two tests instead suppress errors to see the fallback values, and clear the current
 * builtin to see the unnamed message.
 */
#include "runner/core/builtin_args.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/string_nursery.h"
#include "runner/object/instance.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_numbers.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// Runs each test as if inside a call of the builtin "draw_text".
class BuiltinArgs : public ScriptRuntimeTest {
protected:
    // ZVGetString puts the texts it converts into the string nursery, so it is reset here to keep
    // one test's conversions from adding to the next one's.
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        NurseryReset();
    }

    // Argument 2 (index 1) of a call whose first argument is a number.
    template <typename Reader>
    auto Read(Reader reader, const RValue& value) {
        // The array lives only for this call, so a pointer that a reader returns must refer to the
        // string's own text or to the nursery, never to args.
        RValue args[2] = {Num(0), value};
        return reader(args, 1);
    }

    // No test calls through this record, so its routine can be null. It supplies the name for
    // messages, and BoolReader borrows its address as a non-null pointer.
    RFunction m_record = {"draw_text", nullptr, 3, 0};
    // Must stay declared after m_record: members are destroyed in reverse order, so this scoped
    // pointer goes away before the record it points at.
    ScopedValue<RFunction*> m_function{g_BuiltinRegistry.function, &m_record};
};

// A reader's message for argument 2 of "draw_text" of the given type.
std::string Message(const char* type, const char* expecting) {
    // Message("string", "Boolean (ZVGB)") gives "draw_text argument 2 incorrect type (string)
    // expecting a Boolean (ZVGB)". The 2 is fixed because Read uses index 1 and messages count
    // from one.
    return std::string("draw_text argument 2 incorrect type (") + type + ") expecting a " + expecting;
}

TEST_F(BuiltinArgs, IntegerReadersTruncateAndTakeLowBits) {
    CInstance instance(0.0f, 0.0f, 100003, -1, false);
    // Each case carries a maker instead of a value, so the loop builds a fresh ZVRValue, with its
    // string if it has one, on each pass. Lambdas without captures convert to this plain function
    // pointer.
    const struct {
        const char* name;
        ZVRValue (*make)();
        // The low 32 bits of the int64 result, read as signed: 2^32 - 1 has the low bits
        // 0xFFFFFFFF and gives -1, and -2^31 - 1 has 0x7FFFFFFF and gives 2147483647.
        int32_t int32;
        // Needs its own column: for -2^31 - 1 the unsigned reader gives 0x80000000, not the low
        // bits 0x7FFFFFFF that the signed one takes.
        uint32_t uint32;
        // Fractions are cut toward zero, so -3.9 gives -3. NaN and numbers beyond the int64 range
        // give kInt64Min, whose low 32 bits are zero; hence the 0 in both 32-bit columns of those
        // cases.
        int64_t int64;
    } cases[] = {
        {"3.9", [] { return ZVRValue(Num(3.9)); }, 3, 3, 3},
        {"-3.9", [] { return ZVRValue(Num(-3.9)); }, -3, 0xFFFFFFFDu, -3},
        {"2^32", [] { return ZVRValue(Num(4294967296.0)); }, 0, 0, 4294967296LL},
        {"-1.0", [] { return ZVRValue(Num(-1.0)); }, -1, 0xFFFFFFFFu, -1},
        {"2^32 - 1", [] { return ZVRValue(Num(4294967295.0)); }, -1, 0xFFFFFFFFu, 4294967295LL},
        {"-2^31 - 1", [] { return ZVRValue(Num(-2147483649.0)); }, 2147483647, 0x80000000u, -2147483649LL},
        {"1e19", [] { return ZVRValue(Num(1e19)); }, 0, 0, kInt64Min},
        {"NaN", [] { return ZVRValue(Num(std::nan(""))); }, 0, 0, kInt64Min},
        {"bool", [] { return ZVRValue(Bool(1)); }, 1, 1, 1},
        {"int32", [] { return ZVRValue(Int32(-2)); }, -2, 0xFFFFFFFEu, -2},
        {"ref", [] { return ZVRValue(Ref(9)); }, 9, 9, 9},
        {"int64", [] { return ZVRValue(Int64((int64_t{3} << 32) + 7)); }, 7, 7, (int64_t{3} << 32) + 7},
        {"digit-first text", [] { return Str("12"); }, 12, 12, 12},
        {"text with trailing garbage is NaN", [] { return Str("12abc"); }, 0, 0, kInt64Min},
        {"hexadecimal text", [] { return Str("0x1F"); }, 31, 31, 31},
        {"hexadecimal text beyond 32 bits", [] { return Str("0x1FFFFFFFF"); }, -1, 0xFFFFFFFFu,
         0x1FFFFFFFFLL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue value = c.make();
        EXPECT_EQ(Read(ZVGetInt32, value), c.int32);
        EXPECT_EQ(Read(ZVGetUint32, value), c.uint32);
        EXPECT_EQ(Read(ZVGetInt64, value), c.int64);
    }
    // An instance struct reads as its id.
    ZVRValue instanceStruct = StructOf(&instance);
    EXPECT_EQ(Read(ZVGetInt32, instanceStruct), 100003);
    EXPECT_EQ(Read(ZVGetUint32, instanceStruct), 100003u);
    EXPECT_EQ(Read(ZVGetInt64, instanceStruct), 100003);
}

TEST_F(BuiltinArgs, Int64ReaderKeepsHexadecimalTextAsInt64) {
    // The number reader gives 0x7FFFFFFF as a number; the int64 reader asks for an int64,
    // and both read as the same integer.
    ZVRValue text = Str("0x7FFFFFFF");
    // 0x7FFFFFFF is 2^31 - 1, which a double holds exactly, so both readers can be compared for
    // equality.
    EXPECT_EQ(Read(ZVGetInt64, text), 2147483647);
    EXPECT_EQ(Read(ZVGetReal, text), 2147483647.0);
}

// The values in this table are exact in float as well as double (2^40 is a power of two), so
// EXPECT_EQ needs no tolerance. The two readers agree on them and part only over text with a minus
// sign, further down.
TEST_F(BuiltinArgs, RealAndFloatReadersTakeNumericTextOnly) {
    CInstance instance(0.0f, 0.0f, 100011, -1, false);
    const struct {
        const char* name;
        ZVRValue (*make)();
        double real;
    } cases[] = {
        {"number", [] { return ZVRValue(Num(2.5)); }, 2.5},
        {"bool", [] { return ZVRValue(Bool(0.25)); }, 0.25},
        {"int32", [] { return ZVRValue(Int32(-4)); }, -4.0},
        {"ref", [] { return ZVRValue(Ref(6)); }, 6.0},
        {"int64", [] { return ZVRValue(Int64(int64_t{1} << 40)); }, 1099511627776.0},
        {"text 12", [] { return Str("12"); }, 12.0},
        {"text with trailing space", [] { return Str("12 "); }, 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRValue value = c.make();
        EXPECT_EQ(Read(ZVGetReal, value), c.real);
        EXPECT_EQ(Read(ZVGetFloat, value), static_cast<float>(c.real));
    }
    // An instance struct reads as its id.
    ZVRValue instanceStruct = StructOf(&instance);
    EXPECT_EQ(Read(ZVGetReal, instanceStruct), 100011.0);
    EXPECT_EQ(Read(ZVGetFloat, instanceStruct), 100011.0f);

    // Text that starts with a digit is accepted as numeric, and a bad tail then makes the result
    // NaN instead of raising an error. NaN equals nothing, itself included, so the check has to
    // use isnan.
    ZVRValue badTail = Str("12abc");
    EXPECT_TRUE(std::isnan(Read(ZVGetReal, badTail)));
    EXPECT_TRUE(std::isnan(Read(ZVGetFloat, badTail)));

    // The two readers differ here: ZVGetFloat parses text with a leading minus, while ZVGetReal
    // refuses it as a wrong type. Sharing one text check between them would break one of these
    // lines.
    ZVRValue minus = Str("-1.5");
    EXPECT_EQ(Read(ZVGetFloat, minus), -1.5f);
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetReal, minus); }), Message("string", "Number (ZVGR)"));

    // Beyond float range: rounds to infinity, no undefined behaviour.
    EXPECT_EQ(Read(ZVGetFloat, Num(1e300)), std::numeric_limits<float>::infinity());
}

// Text is refused by how it starts: " 12" and ".5" fail although a number follows, and "-x" fails
// even in ZVGetFloat, which accepts "-1.5".
TEST_F(BuiltinArgs, NumericReadersReportWhatTheyRefuse) {
    const struct {
        const char* name;
        ZVRValue (*make)();
        // The type word expected in the message. An unset value is called "unknown", and a string
        // without a holder is still a "string".
        const char* type;
    } refused[] = {
        {"letters", [] { return Str("abc"); }, "string"},
        {"leading space", [] { return Str(" 12"); }, "string"},
        {"leading point", [] { return Str(".5"); }, "string"},
        {"minus letter", [] { return Str("-x"); }, "string"},
        {"string without holder", [] { return ZVRValue(TextlessString()); }, "string"},
        {"array", [] { return Array({Num(1)}); }, "array"},
        {"pointer", [] { return ZVRValue(Ptr(nullptr)); }, "ptr"},
        {"undefined", [] { return ZVRValue(Undefined()); }, "undefined"},
        {"null", [] { return ZVRValue(Cell(VALUE_NULL)); }, "null"},
        {"unset", [] { return ZVRValue(Unset()); }, "unknown"},
        {"struct without a primitive", [] { return ZVRValue(StructOf(NewObjectStruct())); }, "struct"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ZVRValue value = c.make();
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetReal, value); }), Message(c.type, "Number (ZVGR)"));
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetInt32, value); }), Message(c.type, "Number (ZVGI32)"));
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetUint32, value); }), Message(c.type, "Number (ZVGU32)"));
        // The int64 reader's message carries no tag in brackets, unlike the other four, and the
        // comparison covers the whole text.
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetInt64, value); }), Message(c.type, "Number"));
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetFloat, value); }), Message(c.type, "Number (ZVGF)"));
    }
}

// The kind decides the rule. Numbers, integers and refs go by size, so 0.5 and -1 are false while
// 0.6 and 2 are true; a value that is already a bool is true whenever it is not 0, even at 0.3;
// pointers and structs are true when not null.
TEST_F(BuiltinArgs, BoolReader) {
    const struct {
        const char* name;
        RValue value;
        bool expected;
    } cases[] = {
        {"number 0.5", Num(0.5), false},
        {"number 0.6", Num(0.6), true},
        {"bool holding 0.3 is not 0", Bool(0.3), true},
        {"bool holding 0", Bool(0), false},
        {"null pointer", Ptr(nullptr), false},
        {"pointer", Ptr(&m_record), true},
        {"null struct", StructOf(nullptr), false},
        {"struct", StructOf(NewObjectStruct()), true},
        {"undefined", Undefined(), false},
        {"int32 -1", Int32(-1), false},
        {"ref 2", Ref(2), true},
        {"int64 2^40", Int64(int64_t{1} << 40), true},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(ZVGetBool, c.value), c.expected) << c.name;

    // Strings are refused whatever they hold: neither "true" nor "1" is parsed, and an empty
    // string does not count as false.
    for (const char* text : {"true", "1", ""}) {
        ZVRValue value = Str(text);
        EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetBool, value); }), Message("string", "Boolean (ZVGB)"))
            << text;
    }
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetBool, Unset()); }), Message("unknown", "Boolean (ZVGB)"));
}

TEST_F(BuiltinArgs, PointerReaders) {
    int target = 0;
    EXPECT_EQ(Read(ZVGetPtr, Ptr(&target)), &target);
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetPtr, Num(1)); }), Message("number", "Pointer"));

    // Cut toward zero, so -2.7 gives -2 where rounding down would give -3.
    EXPECT_EQ(Read(ZVGetPtrOrInt, Num(-2.7)), -2);
    EXPECT_EQ(Read(ZVGetPtrOrInt, Ptr(&target)), reinterpret_cast<int64_t>(&target));
    EXPECT_EQ(Read(ZVGetPtrOrInt, Int64(kInt64Min)), kInt64Min);
    EXPECT_EQ(Read(ZVGetPtrOrInt, Int32(-1)), -1);
    EXPECT_EQ(Read(ZVGetPtrOrInt, Ref(5)), 5);
    // Bools are refused here, although the integer readers take them as 0 or 1.
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetPtrOrInt, Bool(1)); }),
              Message("bool", "Number or Pointer"));
}

TEST_F(BuiltinArgs, StringReaderConvertsIntoTheNursery) {
    ZVRValue text = Str("hello");
    // Compares addresses, not characters: for a string argument the caller gets borrowed text,
    // which is valid only as long as the string itself.
    EXPECT_EQ(Read(ZVGetString, text), RefString_Text(text.pRefString)) << "a string's own text, not a copy";
    EXPECT_STREQ(Read(ZVGetString, TextlessString()), "");

    CInstance instance(0.0f, 0.0f, 100005, -1, false);  // its prototype holds "toString"
    // Whole numbers print without decimals and fractions with two, so 3 gives "3" and 2.5 gives
    // "2.50". A null struct reads as "null", while undefined and a null pointer are refused below.
    const struct {
        const char* name;
        RValue value;
        const char* expected;
    } cases[] = {
        {"whole number", Num(3), "3"},
        {"fraction", Num(2.5), "2.50"},
        {"bool true", Bool(1), "1"},
        {"int32", Int32(-8), "-8"},
        {"int64", Int64(int64_t{1} << 40), "1099511627776"},
        {"ref", Ref(5), "ref 5"},
        {"struct without toString", StructOf(NewObjectStruct()), ""},
        {"instance: its prototype's struct text", StructOf(&instance), "{  }"},
        {"null struct", StructOf(nullptr), "null"},
    };
    // Earlier texts stay valid while later ones are converted.
    const char* texts[std::size(cases)];
    // Converting and comparing must stay separate loops. If the reader reused one buffer, each
    // converted entry would show the last text, "null", and only a check after all conversions can
    // reveal that.
    for (size_t i = 0; i < std::size(cases); ++i) texts[i] = Read(ZVGetString, cases[i].value);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_STREQ(texts[i], cases[i].expected) << cases[i].name;

    ZVRValue array = Array({Num(1)});
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetString, array); }), Message("array", "String (ZVGS)"));
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetString, Undefined()); }),
              Message("undefined", "String (ZVGS)"));
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetString, Ptr(nullptr)); }), Message("ptr", "String (ZVGS)"));
}

TEST_F(BuiltinArgs, SuppressedErrorsGiveTheFallbacks) {
    // With errors suppressed a refusing reader returns to its caller, so the calls below need no
    // CaptureScriptError. An array serves for all nine readers because each of them refuses it.
    g_Errors.suppressErrors = true;
    ZVRValue array = Array({Num(1)});
    EXPECT_EQ(Read(ZVGetReal, array), 0.0);
    EXPECT_EQ(Read(ZVGetFloat, array), 0.0f);
    EXPECT_EQ(Read(ZVGetInt32, array), 0);
    EXPECT_EQ(Read(ZVGetUint32, array), 0u);
    EXPECT_EQ(Read(ZVGetInt64, array), 0);
    EXPECT_EQ(Read(ZVGetBool, array), false);
    EXPECT_EQ(Read(ZVGetPtr, array), nullptr);
    // The fallback is -1 here, not 0. It is also a valid result, as Int32(-1) shows in
    // PointerReaders, so the value alone does not tell a caller that the read failed.
    EXPECT_EQ(Read(ZVGetPtrOrInt, array), -1);
    EXPECT_STREQ(Read(ZVGetString, array), "");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
}

TEST_F(BuiltinArgs, MessagesOutsideABuiltinCallNameNoBuiltin) {
    // Undoes what the fixture set up. The name is looked up when the message is made, so clearing
    // the pointer is enough to change it.
    g_BuiltinRegistry.function = nullptr;
    EXPECT_STREQ(ZVCurrentBuiltinName(), "<unknown>");
    EXPECT_EQ(CaptureScriptError([&] { Read(ZVGetReal, Undefined()); }),
              "<unknown> argument 2 incorrect type (undefined) expecting a Number (ZVGR)");
}

}  // namespace
