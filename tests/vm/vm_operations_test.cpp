// The interpreter's operators on typed stack entries, one table per opcode family: the value each
// operand pair gives, or the exact error it raises.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runner/core/conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/zv_rvalue.h"
#include "runner/vm/vm.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/vm_assembler.h"

namespace {

// A typed operand: its type and its value (a number, or the text of a string).
struct Entry {
    eVM_Type type;
    // One double carries the value of each numeric type, so a long keeps its exact value only
    // while a double can hold it: 2^40 can, while 2^53 + 1 would round to 2^53.
    double number;
    // Read only for eVMT_String. The entry keeps the pointer and not a copy, so the text must
    // outlive it, as the literals in the tables do.
    const char* text = nullptr;
};
Entry Int(int32_t v) {
    return {eVMT_Int, static_cast<double>(v)};
}
Entry Long(int64_t v) {
    return {eVMT_Long, static_cast<double>(v)};
}
Entry Real(double v) {
    return {eVMT_Double, v};
}
Entry Bool(bool v) {
    return {eVMT_Bool, v ? 1.0 : 0.0};
}
Entry Text(const char* v) {
    return {eVMT_String, 0.0, v};
}
Entry Var(double v) {
    return {eVMT_Variable, v};
}

// Emits the instructions that leave the operand on the stack with its own type, casting the stored
// double back to the integer types. A real is pushed by the default branch.
void Push(VMAssembler& a, const Entry& e) {
    switch (e.type) {
        case eVMT_Int:
            a.PushInt(static_cast<int32_t>(e.number));
            break;
        case eVMT_Long:
            a.PushLong(static_cast<int64_t>(e.number));
            break;
        case eVMT_Bool:
            a.PushBool(e.number != 0.0);
            break;
        case eVMT_String:
            a.PushString(e.text);
            break;
        case eVMT_Variable:
            // A variable is made in two steps, a double pushed and then converted, so Var(3.0) is
            // a variable holding a real and not an int.
            a.PushDouble(e.number).Conv(eVMT_Double, eVMT_Variable);
            break;
        default:
            a.PushDouble(e.number);
            break;
    }
}

// What an operation gives: a number (of the kind), a text, or an error.
struct Expect {
    // Has two uses in Check: the type the code returns and, for a unary case, the type the operand
    // is converted to.
    eVM_Type resultType;
    double number = 0.0;
    const char* text = nullptr;
    // When set, Check compares only the error and looks at neither the text nor the number.
    const char* error = nullptr;
};
Expect Gives(eVM_Type type, double number) {
    return {type, number};
}
Expect GivesText(const char* text) {
    return {eVMT_String, 0.0, text};
}
// Leaves the result type undefined, so it suits binary cases only: a conversion needs its target
// type even when it is expected to fail.
Expect Raises(const char* error) {
    return {eVMT_Undefined, 0.0, nullptr, error};
}

struct Case {
    const char* name;
    uint32_t opcode;
    // For eVMO_Set this picks the comparison, 1 to 6. The arithmetic rows use 0 for operands of
    // named types and 1 or 2 in the rows called dynamic.
    uint32_t mode;
    Entry left;
    Entry right;
    Expect expect;
};

class VMOperationsTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        VM::Init();
    }

    // Runs left op right (right on top) and checks what it gives.
    void Check(const Case& c, bool unary = false) {
        // Many cases run within one test, so a failure has to carry the name of its row.
        SCOPED_TRACE(c.name);
        VMAssembler a;
        // A unary case has its operand in right, and left stays empty and is never pushed.
        if (!unary) Push(a, c.left);
        Push(a, c.right);
        // The operand on top of the stack is named first, so the right type comes before the left.
        // For a conversion the second type is the target: Real(0.1) with GivesText passes double,
        // then string.
        a.Op(c.opcode, c.right.type, unary ? c.expect.resultType : c.left.type, c.mode);
        // An expected error has no type to return, so the code is given a variable return just to
        // be complete.
        a.Ret(c.expect.resultType == eVMT_Undefined ? eVMT_Variable : c.expect.resultType);
        // Built after the last push, so that it gets each text the code uses, and kept to the end
        // of the method, past the run and the reading of the result.
        VMStringScope strings(a.Strings());
        auto code = a.MakeCode("vql_Script_operation");
        RValue result;
        // A run that ends in an error never assigns the result, and FREE_RValue below still needs
        // an initialised value.
        RValue_SetUndefined(&result);
        std::string error = CaptureScriptError([&] { result = VMRun(code.get()); });
        if (c.expect.error != nullptr) {
            EXPECT_EQ(error, c.expect.error);
            FREE_RValue(&result);
            return;
        }
        // Stops this case before its value is read, since after an unexpected error there is no
        // result to check.
        ASSERT_EQ(error, "<no error>");
        ZVRValue held;
        // Takes the result over through the RValue base, in place of the FREE_RValue call on the
        // error path. The assertions below may return early, so the release can't be left to a
        // last line.
        static_cast<RValue&>(held) = result;
        if (c.expect.text != nullptr) {
            // The kind is asserted first because pRefString has a meaning only for a string value.
            ASSERT_EQ(result.Kind(), VALUE_STRING);
            EXPECT_STREQ(RefString_Text(result.pRefString), c.expect.text);
        } else if (std::isnan(c.expect.number)) {
            // NaN is unequal to itself, so the equality check below could never pass for it.
            EXPECT_TRUE(std::isnan(REAL_RValue_Ex(&result)));
        } else {
            // The comparison is exact, with no tolerance. It reads the result as a double, so an
            // int 3 and a real 3.0 both match 3.
            EXPECT_EQ(REAL_RValue_Ex(&result), c.expect.number);
        }
    }
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(VMOperationsTest, Arithmetic) {
    // The wrapping rows keep the low 32 bits: 2147483647 + 1 is 2^31, read as -2^31, and 65536 *
    // 65536 is 2^32, which leaves 0. The long row expects 2^40 + 1, a sum that 32 bits could not
    // hold. Zero divisors raise an error for ints, but give infinity or NaN in the dynamic rows.
    const Case cases[] = {
        {"int + string reads the text", eVMO_Add, 0, Int(7), Text("3"), Gives(eVMT_Int, 10)},
        {"string + int is refused", eVMO_Add, 0, Text("3"), Int(7), Raises("DoAdd :: Execution Error")},
        {"string + string joins", eVMO_Add, 0, Text("ab"), Text("cd"), GivesText("abcd")},
        {"int + int wraps", eVMO_Add, 0, Int(2147483647), Int(1), Gives(eVMT_Int, -2147483648.0)},
        {"int + long is long", eVMO_Add, 0, Int(1), Long(1LL << 40), Gives(eVMT_Long, 1099511627777.0)},
        {"real + int is real", eVMO_Add, 0, Real(0.5), Int(2), Gives(eVMT_Double, 2.5)},
        {"variable + int is a value", eVMO_Add, 0, Var(1.5), Int(2), Gives(eVMT_Variable, 3.5)},
        {"int - int", eVMO_Sub, 0, Int(3), Int(10), Gives(eVMT_Int, -7)},
        {"int * int wraps", eVMO_Mul, 0, Int(65536), Int(65536), Gives(eVMT_Int, 0)},
        {"int / 0", eVMO_Div, 0, Int(7), Int(0), Raises("DoDiv :: Divide by zero")},
        {"real / 0.0 is infinite", eVMO_Div, 0, Real(7.0), Real(0.0), Gives(eVMT_Double, kInfinity)},
        {"int / int truncates", eVMO_Div, 0, Int(7), Int(2), Gives(eVMT_Int, 3)},
        {"real / int", eVMO_Div, 0, Real(7), Int(2), Gives(eVMT_Double, 3.5)},
        {"-7 mod 3 keeps the sign", eVMO_Mod, 0, Int(-7), Int(3), Gives(eVMT_Int, -1)},
        {"1.0 mod 1e-11 is too small a divisor", eVMO_Mod, 0, Real(1.0), Real(1e-11),
         Raises("DoMod :: Divide by zero")},
        {"int mod 0", eVMO_Mod, 0, Int(5), Int(0), Raises("DoMod :: Divide by zero")},
        {"dynamic + of numbers", eVMO_Add, 2, Var(0.25), Var(0.5), Gives(eVMT_Variable, 0.75)},
        {"dynamic / by zero", eVMO_Div, 1, Var(7.0), Var(0.0), Gives(eVMT_Variable, kInfinity)},
        {"dynamic % by zero is NaN", eVMO_Mod, 1, Var(1.0), Var(0.0), Gives(eVMT_Variable, kNaN)},
    };
    // A failed ASSERT inside Check returns from Check alone, so the remaining rows still run.
    for (const Case& c : cases) Check(c);
}

TEST_F(VMOperationsTest, BitwiseAndShifts) {
    // For an int, 33 modulo 32 is 1, so 1 << 33 gives 2, while the long reaches 2^33. In binary 12
    // is 1100 and 10 is 1010, hence 1000, 1110 and 0110 for and, or and xor. Shifting -8 right
    // keeps the sign.
    const Case cases[] = {
        {"int 1 << 33 takes the count modulo 32", eVMO_Shl, 0, Int(1), Int(33), Gives(eVMT_Int, 2)},
        {"long 1 << 33", eVMO_Shl, 0, Long(1), Int(33), Gives(eVMT_Long, 8589934592.0)},
        {"int & int", eVMO_And, 0, Int(12), Int(10), Gives(eVMT_Int, 8)},
        {"int | int", eVMO_Or, 0, Int(12), Int(10), Gives(eVMT_Int, 14)},
        {"int ^ int", eVMO_Xor, 0, Int(12), Int(10), Gives(eVMT_Int, 6)},
        {"int >> int", eVMO_Shr, 0, Int(-8), Int(1), Gives(eVMT_Int, -4)},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(VMOperationsTest, Conversions) {
    // Text has six significant digits, so 1234567 becomes 1.23457e+06. The failing row spells out
    // its Expect to name bool as the target along with the error. Truncation goes toward zero:
    // -2.75 gives -2, where rounding down would give -3.
    const Case cases[] = {
        {"0.1 as text", eVMO_Conv, 0, {}, Real(0.1), GivesText("0.1")},
        {"1234567.0 as text", eVMO_Conv, 0, {}, Real(1234567.0), GivesText("1.23457e+06")},
        {"\"yes\" to bool",
         eVMO_Conv,
         0,
         {},
         Text("yes"),
         {eVMT_Bool, 0, nullptr, "unable to convert string \"yes\" to bool"}},
        {"\"true\" to bool", eVMO_Conv, 0, {}, Text("true"), Gives(eVMT_Bool, 1)},
        {"real to int truncates", eVMO_Conv, 0, {}, Real(-2.75), Gives(eVMT_Int, -2)},
    };
    for (const Case& c : cases) Check(c, true);
}

TEST_F(VMOperationsTest, Comparisons) {
    // These are the mode values that eVMO_Set takes, so their numbers matter and not just their
    // order.
    constexpr uint32_t kLess = 1, kLessEqual = 2, kEqual = 3, kNotEqual = 4, kGreaterEqual = 5, kGreater = 6;
    // As doubles 0.1 + 0.2 is slightly above 0.3, so the first row holds only if equality allows a
    // tolerance. NaN makes each comparison false except !=. Compared as text, "10" would come
    // before "9"; the expected 0 shows that numbers are compared. The last row would give 0 if 1
    // were compared with 1.7 as numbers.
    const Case cases[] = {
        {"0.1 + 0.2 equals 0.3", eVMO_Set, kEqual, Real(0.1 + 0.2), Real(0.3), Gives(eVMT_Bool, 1)},
        {"NaN < 1", eVMO_Set, kLess, Real(kNaN), Real(1), Gives(eVMT_Bool, 0)},
        {"NaN <= 1", eVMO_Set, kLessEqual, Real(kNaN), Real(1), Gives(eVMT_Bool, 0)},
        {"NaN == 1", eVMO_Set, kEqual, Real(kNaN), Real(1), Gives(eVMT_Bool, 0)},
        {"NaN != 1", eVMO_Set, kNotEqual, Real(kNaN), Real(1), Gives(eVMT_Bool, 1)},
        {"NaN >= 1", eVMO_Set, kGreaterEqual, Real(kNaN), Real(1), Gives(eVMT_Bool, 0)},
        {"NaN > 1", eVMO_Set, kGreater, Real(kNaN), Real(1), Gives(eVMT_Bool, 0)},
        {"\"10\" < 9 parses the text", eVMO_Set, kLess, Text("10"), Int(9), Gives(eVMT_Bool, 0)},
        {"\"abc\" == 1 is false", eVMO_Set, kEqual, Text("abc"), Int(1), Gives(eVMT_Bool, 0)},
        {"\"abc\" < 1 cannot convert", eVMO_Set, kLess, Text("abc"), Real(1),
         Raises("unable to convert string \"abc\" to float")},
        {"bool against real", eVMO_Set, kEqual, Bool(true), Real(1.7), Gives(eVMT_Bool, 1)},
    };
    for (const Case& c : cases) Check(c);
}

// The release loop answers the commonest instructions with quick forms of their handlers; the loop
// a debugger's runs take uses the handlers alone. Over every pair of a set of number operands (the
// edges of ints, longs and reals, plain and as variables), each operator must leave the same value,
// kind and bits, or raise the same error in both.
TEST_F(VMOperationsTest, TheReleaseLoopGivesWhatTheHandlersGive) {
    struct Operand {
        const char* name;
        Entry entry;
        // Var can't make this operand, since it goes through a double and would leave a real in
        // the variable.
        bool longVariable = false;  // a long pushed as a variable (an int64 value)
    };
    // Int min is written as a subtraction because 2147483648 does not fit an int, so negating it
    // would not be an int expression. Paired with -1 it gives a quotient of 2^31, one past int
    // max, which matters to a remainder worked out by division.
    const Operand operands[] = {
        {"7", Int(7)},
        {"-7", Int(-7)},
        {"0", Int(0)},
        {"-1", Int(-1)},
        {"int max", Int(2147483647)},
        {"int min", Int(-2147483647 - 1)},
        {"long 2^40", Long(1LL << 40)},
        {"long -3", Long(-3)},
        {"long 0", Long(0)},
        {"2.5", Real(2.5)},
        {"-4.0", Real(-4.0)},
        {"-0.0", Real(-0.0)},
        {"-1.0", Real(-1.0)},
        {"-2^31 as a real", Real(-2147483648.0)},
        {"1e-11", Real(1e-11)},
        {"2^53 + 2", Real(9007199254740994.0)},
        {"1e300", Real(1e300)},
        {"infinity", Real(kInfinity)},
        {"NaN", Real(kNaN)},
        {"bool", Bool(true)},
        {"variable 3", Var(3.0)},
        {"variable -8.5", Var(-8.5)},
        {"variable -0.0", Var(-0.0)},
        // Variables holding reals at the edges of the remainder and the divisor check.
        {"variable 1e-11", Var(1e-11)},
        {"variable 2^53 + 2", Var(9007199254740994.0)},
        {"variable -2^31", Var(-2147483648.0)},
        {"variable infinity", Var(kInfinity)},
        {"variable NaN", Var(kNaN)},
        {"variable long 5", Long(5), true},
    };
    auto push = [](VMAssembler& a, const Operand& o) {
        Push(a, o.entry);
        if (o.longVariable) a.Conv(eVMT_Long, eVMT_Variable);
    };
    // The type on the stack after push. A long variable's entry still says long, so the opcode
    // must be given this type and not the entry's own.
    auto written = [](const Operand& o) { return o.longVariable ? eVMT_Variable : o.entry.type; };
    // The entry an operation leaves: a value when either operand is a variable, a 32-bit truth for
    // comparisons, else the wider of the two number types.
    auto resultType = [](uint32_t opcode, eVM_Type left, eVM_Type right) {
        // Tested before the operand types, because a comparison leaves a bool even when an operand
        // is a variable.
        if (opcode == eVMO_Set) return eVMT_Bool;
        if (left == eVMT_Variable || right == eVMT_Variable) return eVMT_Variable;
        if (left == eVMT_Double || right == eVMT_Double) return eVMT_Double;
        if (left == eVMT_Int && right == eVMT_Int) return eVMT_Int;
        // Reached when at least one side is a long and the other a long or an int, as bools are
        // skipped before arithmetic gets here.
        return eVMT_Long;
    };
    struct Outcome {
        std::string error;
        uint32_t kind = 0;
        // The raw 64 bits, compared as an integer: this tells -0.0 from 0.0, which are equal as
        // reals, and lets a NaN match a NaN with the same bits.
        int64_t bits = 0;
    };
    auto run = [](CCode* code) {
        Outcome outcome;
        RValue result;
        RValue_SetUndefined(&result);
        outcome.error = CaptureScriptError([&] { result = VMRun(code); });
        // Kind and bits are copied out before the value is freed, so the outcome can be compared
        // after the other run.
        outcome.kind = result.Kind();
        outcome.bits = result.val64;
        FREE_RValue(&result);
        return outcome;
    };
    struct Operation {
        uint32_t opcode;
        uint32_t mode;
    };
    const Operation operations[] = {{eVMO_Add, 0}, {eVMO_Sub, 0}, {eVMO_Mul, 0}, {eVMO_Mod, 0},
                                    {eVMO_Set, 1}, {eVMO_Set, 2}, {eVMO_Set, 3}, {eVMO_Set, 4},
                                    {eVMO_Set, 5}, {eVMO_Set, 6}};
    // The 29 operands make 841 pairs. Each comparison runs them all, and each arithmetic operator
    // the 784 without a bool, so 6 * 841 + 4 * 784 = 8182 combinations are run twice.
    for (const Operation& operation : operations) {
        for (const Operand& left : operands) {
            for (const Operand& right : operands) {
                eVM_Type leftType = written(left);
                eVM_Type rightType = written(right);
                // Typed bools take no part in arithmetic (each handler refuses them alike).
                if (operation.opcode != eVMO_Set && (leftType == eVMT_Bool || rightType == eVMT_Bool))
                    continue;
                SCOPED_TRACE(std::string(left.name) + " op" + std::to_string(operation.opcode) + "/" +
                             std::to_string(operation.mode) + " " + right.name);
                VMAssembler a;
                push(a, left);
                push(a, right);
                a.Op(operation.opcode, rightType, leftType, operation.mode);
                a.Ret(resultType(operation.opcode, leftType, rightType));
                // Both runs use this one code object, so only the choice of loop can make their
                // outcomes differ.
                auto code = a.MakeCode("vql_Script_operation");
                Outcome quick = run(code.get());
                Outcome handlers;
                {
                    // The flag makes VMRun take the debugger's loop. The block around it restores
                    // the old value at once; otherwise the next combination's first run would use
                    // the handlers too and the test would compare them with themselves.
                    ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, true);
                    handlers = run(code.get());
                }
                EXPECT_EQ(quick.error, handlers.error);
                EXPECT_EQ(quick.kind, handlers.kind);
                EXPECT_EQ(quick.bits, handlers.bits);
            }
        }
    }
}

// Conversions between ints and variables, by both loops.
TEST_F(VMOperationsTest, TheReleaseLoopConvertsAsTheHandlersDo) {
    // Beyond the fractions and both zeros, these include values no int can hold: 2147483648 is one
    // past int max, and NaN and infinity have no integer value. The test asks only that both loops
    // agree on them.
    const double numbers[] = {0.0, -0.0, 2.75, -2.75, 2147483647.0, 2147483648.0, -1e12, kNaN, kInfinity};
    for (double number : numbers) {
        SCOPED_TRACE(number);
        VMAssembler a;
        // The round trip covers both directions: the variable goes to an int, and that int goes
        // back to a variable, whose kind and bits are then compared.
        a.PushDouble(number).Conv(eVMT_Double, eVMT_Variable).Conv(eVMT_Variable, eVMT_Int);
        a.Conv(eVMT_Int, eVMT_Variable).Ret(eVMT_Variable);
        auto code = a.MakeCode("vql_Script_conversion");
        RValue quick = VMRun(code.get());
        RValue handlers;
        {
            ScopedValue<bool> debugLoop(g_VMDebugger.serverRunning, true);
            handlers = VMRun(code.get());
        }
        EXPECT_EQ(quick.Kind(), handlers.Kind());
        EXPECT_EQ(quick.val64, handlers.val64);
    }
}

}  // namespace
