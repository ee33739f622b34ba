// The maths builtins: rounding half to even, elementary functions and their errors, the
// epsilon's flush of tiny trigonometric results, variadic functions, the single-precision
// geometry helpers, the comparison epsilon and the random numbers over the engine generator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runner/builtins/general_fast_paths.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/random.h"
#include "runner/object/rollback_state.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/test_numbers.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using test_values::Num;
using test_values::Str;

// This is the double nearest to pi, slightly below it, so std::sin(kPi) is about 1.2e-16 instead
// of 0. The trigonometry test needs that remainder: it is flushed under one epsilon and kept under
// a smaller one.
constexpr double kPi = 3.141592653589793;

// Tests below change both globals: the trigonometry test sets the epsilon to 1e-20 and the
// reseeding test raises the guard. Giving each test object its own starting values keeps results
// from depending on test order. The expected values assume an epsilon of 0.00001 and a guard that
// is off.
class MathBuiltinsTest : public BuiltinTest {
protected:
    ScopedValue<double> m_epsilon{g_MathEpsilon.VQLMathEpsilon, 0.00001};
    ScopedValue<bool> m_seedGuard{g_RollbackRunnerState.randomSeedGuard, false};
};

struct Case {
    const char* builtin;
    std::vector<ZVRValue> args;
    double expected;
};

// A wrong result does not stop the table, since the checks are EXPECT and not ASSERT.
// EXPECT_DOUBLE_EQ allows 4 units in the last place and takes -0.0 as equal to 0, so a table
// cannot tell the sign of a zero result. NaN is unequal even to itself and needs a branch of its
// own.
void ExpectNumbers(std::vector<Case>& cases) {
    for (Case& c : cases) {
        ZVRValue result = BuiltinTest::CallWith(c.builtin, c.args);
        double got = NumberOf(result);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.builtin;
        else
            EXPECT_DOUBLE_EQ(got, c.expected)
                << c.builtin << "(" << (c.args.empty() ? 0 : c.args[0].val) << ")";
    }
}

TEST_F(MathBuiltinsTest, RoundingAndElementaryFunctions) {
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. For NaN and
    // 1e20 round gives -2^63, the lowest int64. clamp(5, 10, 0) is 0, so with crossed bounds the
    // upper one wins. median takes the upper middle of an even count, 3 out of 1, 2, 3, 4, and
    // lerp runs past its ends: 10 + 10 * 1.5 = 25.
    std::vector<Case> cases = {
        {"round", {Num(0.5)}, 0},
        {"round", {Num(1.5)}, 2},
        {"round", {Num(2.5)}, 2},
        {"round", {Num(3.5)}, 4},
        {"round", {Num(-1.5)}, -2},
        {"round", {Num(-2.5)}, -2},
        {"round", {Num(2.4999)}, 2},
        {"round", {Num(kNaN)}, -9223372036854775808.0},
        {"round", {Num(1e20)}, -9223372036854775808.0},
        {"floor", {Num(-1.5)}, -2},
        {"ceil", {Num(-1.5)}, -1},
        {"sign", {Num(-0.0)}, 0},
        {"sign", {Num(-3)}, -1},
        {"sign", {Num(kNaN)}, -1},
        {"sign", {Num(0.1)}, 1},
        {"frac", {Num(-1.25)}, -0.25},
        {"sqr", {Num(-3)}, 9},
        {"sqrt", {Num(-0.0)}, 0},
        {"sqrt", {Num(9)}, 3},
        {"abs", {Num(-4)}, 4},
        {"log2", {Num(8)}, std::log(8.0) / 0.6931471805599453},
        {"logn", {Num(3), Num(81)}, std::log(81.0) / std::log(3.0)},
        {"power", {Num(2), Num(10)}, 1024},
        {"ln", {Num(0)}, -kInf},
        {"exp", {Num(0)}, 1},
        {"log10", {Num(1000)}, 3},
        {"degtorad", {Num(180)}, kPi},
        {"radtodeg", {Num(kPi)}, 180},
        {"clamp", {Num(5), Num(10), Num(0)}, 0},
        {"clamp", {Num(5), Num(0), Num(10)}, 5},
        {"clamp", {Num(-5), Num(0), Num(10)}, 0},
        {"lerp", {Num(10), Num(20), Num(1.5)}, 25},
        {"mean", {Num(2), Num(4)}, 3},
        {"mean", {}, 0},
        {"median", {Num(1), Num(2), Num(3), Num(4)}, 3},
        {"median", {Num(5), Num(1), Num(3)}, 3},
        {"median", {}, 0},
        {"min", {}, 0},
        {"max", {}, 0},
        {"choose", {}, 0},
        {"dot_product", {Num(1), Num(2), Num(3), Num(4)}, 11},
        {"dot_product_3d", {Num(1), Num(2), Num(3), Num(4), Num(5), Num(6)}, 32},
    };
    ExpectNumbers(cases);
}

TEST_F(MathBuiltinsTest, TrigonometryFlushesTinyResultsByTheEpsilon) {
    // The sine of kPi, about 1.2e-16, lies under the epsilon and becomes 0. The inverse functions
    // use the epsilon as slack: 1.000001 is past 1 by 1e-6, less than 1e-5, and counts as 1.
    // arctan2 takes y first, so (0, -1) points along negative x and gives pi.
    std::vector<Case> cases = {
        {"sin", {Num(kPi)}, 0},
        {"dcos", {Num(90)}, 0},
        {"dsin", {Num(180)}, 0},
        {"dtan", {Num(180)}, 0},
        {"tan", {Num(kPi)}, 0},
        {"arcsin", {Num(1.000001)}, std::asin(1.0)},
        {"arccos", {Num(-1.000001)}, kPi},
        {"darcsin", {Num(1)}, 90},
        {"darccos", {Num(0)}, 90},
        {"darctan2", {Num(1), Num(1)}, 45},
        {"arctan2", {Num(0), Num(-1)}, kPi},
        // cos narrows to single precision; the fast path stays in double precision.
        {"cos", {Num(1)}, static_cast<double>(cosf(1.0f))},
    };
    ExpectNumbers(cases);
    EXPECT_EQ(ZVVQL_cos(1), std::cos(1.0));
    EXPECT_EQ(ZVVQL_sins(kPi), 0);

    // A smaller epsilon no longer flushes the sine of pi.
    Call("math_set_epsilon", {Num(1e-20)});
    EXPECT_EQ(NumberOf(Call("sin", {Num(kPi)})), std::sin(kPi));
}

TEST_F(MathBuiltinsTest, ErrorsAndWhatSuppressedErrorsLeave) {
    // The arguments that are numbers lie past the epsilon's slack: 1.1 is 0.1 beyond the domain.
    // The degree variants report the radian function's name, so darcsin expects the text of
    // arcsin.
    struct ErrorCase {
        const char* builtin;
        double argument;
        const char* error;
    } cases[] = {
        {"sqrt", kNaN, "Cannot apply sqrt to NaN"},     {"sqrt", -1, "Cannot apply sqrt to negative number."},
        {"arcsin", 1.1, "Error in function arcsin()."}, {"arccos", -1.1, "Error in function arccos()."},
        {"darcsin", 2, "Error in function arcsin()."},  {"darccos", kNaN, "Error in function arccos()."},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(ErrorOf(c.builtin, {Num(c.argument)}), c.error) << c.builtin;
    // The override must come after the first loop, which needs the errors raised. From here to the
    // end of the test a failed call carries on, and the functions in the table answer 0.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    for (const ErrorCase& c : cases) EXPECT_EQ(NumberOf(Call(c.builtin, {Num(c.argument)})), 0) << c.builtin;
    EXPECT_EQ(ErrorOf("abs", {Str("x")}), "<no error>");
}

TEST_F(MathBuiltinsTest, MinMaxAndChooseAnswerAnArgumentWithItsKind) {
    ZVRValue smallest = Call("min", {Num(3), Str("2"), Num(1)});
    EXPECT_EQ(NumberOf(smallest), 1);
    ZVRValue largest = Call("max", {Num(1), Str("5")});
    EXPECT_EQ(BytesOf(largest), "5") << "the string argument itself";
    // Ties keep the earlier argument; NaN never replaces and is never replaced.
    ZVRValue tie = Call("min", {Str("2"), Num(2)});
    EXPECT_EQ(BytesOf(tie), "2");
    EXPECT_TRUE(std::isnan(NumberOf(Call("max", {Num(kNaN), Num(5)}))));
    EXPECT_EQ(NumberOf(Call("max", {Num(5), Num(kNaN)})), 5);
    EXPECT_EQ(ErrorOf("min", {Num(1), Str("abc")}),
              "min argument 2 incorrect type (string) expecting a Number (ZVGR)");

    // The fast paths choose the same.
    ZVRValue a(3.0), b = Str("2"), c(1.0);
    // The fast paths take a count and an array of pointers and write the answer through their
    // first parameter, so fast can be reused. Of 3, "2" and 1 they pick 1 and 3.
    ZVRValue* args[] = {&a, &b, &c};
    ZVRValue fast;
    ZVVQL_min(fast, 3, args);
    EXPECT_EQ(fast.val, 1);
    ZVVQL_max(fast, 3, args);
    EXPECT_EQ(fast.val, 3);

    InitRandom(7);
    std::vector<std::string> chosen;
    for (int i = 0; i < 3; ++i) chosen.push_back(BytesOf(Call("choose", {Str("a"), Str("b"), Str("c")})));
    // The same seed is replayed, so each ZVRandom(3) must give the index that choose used. A
    // choose that drew more than one number could put the second and third picks out of step.
    InitRandom(7);
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chosen[static_cast<size_t>(i)], names[ZVRandom(3)]);
}

// The geometry helpers compute in single precision: the results are floats widened.
TEST_F(MathBuiltinsTest, SinglePrecisionGeometry) {
    // Angles are in degrees and y grows downwards: (1, -1) lies at 45 and (0, 1) at 270. A length
    // just beyond a whole number loses its excess, 5.00001 to 5, while 4.99999 stays. Angle
    // differences wrap: 10 - 350 = -340 becomes 20, and a half turn gives -180, not 180. A zero
    // vector has no direction, so its normalised product is NaN.
    std::vector<Case> cases = {
        {"point_direction", {Num(0), Num(0), Num(1), Num(-1)}, 45},
        {"point_direction", {Num(0), Num(0), Num(0), Num(1)}, 270},
        {"point_direction", {Num(0), Num(0), Num(0), Num(-1)}, 90},
        {"point_direction", {Num(0), Num(0), Num(0), Num(0)}, 0},
        {"point_direction", {Num(0), Num(0), Num(-1), Num(0)}, 180},
        {"point_direction", {Num(0), Num(0), Num(1), Num(1)}, 315},
        {"lengthdir_x", {Num(10), Num(90)}, 0},
        {"lengthdir_y", {Num(10), Num(90)}, -10},
        {"lengthdir_x", {Num(5.00001), Num(0)}, 5},
        {"lengthdir_x", {Num(4.99999), Num(0)}, static_cast<double>(4.99999f)},
        {"lengthdir_x", {Num(-5.00001), Num(0)}, -5},
        {"point_distance", {Num(0), Num(0), Num(3), Num(4)}, 5},
        {"point_distance", {Num(0), Num(0), Num(0.1), Num(0)}, static_cast<double>(0.1f)},
        {"point_distance_3d", {Num(0), Num(0), Num(0), Num(1), Num(2), Num(2)}, 3},
        {"angle_difference", {Num(10), Num(350)}, 20},
        {"angle_difference", {Num(350), Num(10)}, -20},
        {"angle_difference", {Num(180), Num(0)}, -180},
        {"angle_difference", {Num(0), Num(720.5)}, -0.5},
        {"dot_product_normalised", {Num(1), Num(0), Num(0), Num(1)}, 0},
        {"dot_product_normalized", {Num(2), Num(0), Num(3), Num(0)}, 1},
        {"dot_product_3d_normalised", {Num(0), Num(0), Num(1), Num(0), Num(0), Num(-4)}, -1},
        {"dot_product_normalised", {Num(0), Num(0), Num(1), Num(0)}, kNaN},
    };
    ExpectNumbers(cases);
    // A string starting "-" and a digit is a number to the single-precision reader.
    EXPECT_EQ(NumberOf(Call("point_distance", {Str("-3"), Num(0), Num(0), Num(4)})), 5);
    EXPECT_EQ(ZVVQL_point_direction(0, 0, 1, -1), 45.0f);
    EXPECT_EQ(ZVVQL_lengthdir_y(10, 90), -10.0f);
}

TEST_F(MathBuiltinsTest, EpsilonTakesValuesFromZeroToBelowOne) {
    struct EpsilonCase {
        double set;
        double expected;
    } cases[] = {{-1, 0.00001}, {1, 0.00001}, {kNaN, 0.00001}, {0, 1e-11}, {0.5, 0.5}, {1e-7, 1e-7}};
    for (const EpsilonCase& c : cases) {
        // Reset before each case: a refused value leaves the epsilon as it was, and without this
        // the outcome would depend on the case before.
        g_MathEpsilon.VQLMathEpsilon = 0.00001;
        ZVRValue result = Call("math_set_epsilon", {Num(c.set)});
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(NumberOf(Call("math_get_epsilon")), c.expected) << c.set;
    }
}

// irandom and irandom_range draw 63 bits from two outputs: the first the low 32 bits, the
// second's low 31 the high 31.
uint64_t Draw63() {
    // The first draw needs a statement of its own, since C++ leaves the evaluation order of the
    // operands of | open. Clearing the top bit of the second draw keeps the result below 2^63.
    uint64_t low = ZVRandom();
    return (static_cast<uint64_t>(ZVRandom() & 0x7FFFFFFF) << 32) | low;
}

TEST_F(MathBuiltinsTest, RandomNumbersFollowTheGenerator) {
    Call("random_set_seed", {Num(1234)});
    EXPECT_EQ(NumberOf(Call("random_get_seed")), 1234);
    // A braced list is evaluated from left to right, so the draws happen in this order, and the
    // checks below must repeat it after reseeding, number for number.
    std::vector<double> drawn = {
        NumberOf(Call("irandom", {Num(10)})),
        NumberOf(Call("irandom", {Num(-3)})),
        NumberOf(Call("irandom_range", {Num(5), Num(2)})),
        NumberOf(Call("random", {Num(2)})),
        NumberOf(Call("random_range", {Num(4), Num(6)})),
        NumberOf(Call("irandom", {Num(0)})),
    };
    InitRandom(1234);
    // The upper bound is included, hence % 11 for 10. A negative bound mirrors the range, 0 down
    // to -3, and irandom_range orders its bounds, so (5, 2) covers 2 to 5, four values.
    EXPECT_EQ(drawn[0], static_cast<double>(Draw63() % 11));
    EXPECT_EQ(drawn[1], -static_cast<double>(Draw63() % 4));
    EXPECT_EQ(drawn[2], static_cast<double>(2 + Draw63() % 4));
    EXPECT_EQ(drawn[3], fZVRandom(1) * 2);
    EXPECT_EQ(drawn[4], 4 + fZVRandom(1) * 2);
    EXPECT_EQ(drawn[5], 0);

    // Bounds: equal bounds give the bound; the widest ranges do not overflow.
    EXPECT_EQ(NumberOf(Call("random_range", {Num(4), Num(4)})), 4);
    // INT64_MAX + 1 does not fit a signed 64-bit integer, and the full range holds 2^64 values,
    // one more than the largest uint64_t. A wrapped count could show as a result of the wrong
    // sign.
    for (int i = 0; i < 50; ++i) {
        double r = NumberOf(Call("irandom", {test_values::Int64(INT64_MAX)}));
        EXPECT_GE(r, 0);
        double s = NumberOf(Call("irandom", {test_values::Int64(INT64_MIN)}));
        EXPECT_LE(s, 0);
        double t =
            NumberOf(Call("irandom_range", {test_values::Int64(INT64_MIN), test_values::Int64(INT64_MAX)}));
        EXPECT_FALSE(std::isnan(t));
    }

    // The fast paths draw the same numbers.
    InitRandom(99);
    double builtin = NumberOf(Call("irandom", {Num(1000)}));
    InitRandom(99);
    EXPECT_EQ(ZVVQL_irandom(1000), builtin);
    InitRandom(99);
    builtin = NumberOf(Call("irandom_range", {Num(-5), Num(5)}));
    InitRandom(99);
    EXPECT_EQ(ZVVQL_irandom_range(-5, 5), builtin);
}

TEST_F(MathBuiltinsTest, ReseedingIsRefusedWhileRollbackOwnsTheGenerator) {
    // randomize answers the seed it chose; the narrowing to uint32_t must lose nothing for the
    // next check to hold.
    uint32_t seed = static_cast<uint32_t>(NumberOf(Call("randomize")));
    EXPECT_EQ(NumberOf(Call("random_get_seed")), seed);
    g_RollbackRunnerState.randomSeedGuard = true;
    EXPECT_EQ(ErrorOf("random_set_seed", {Num(5)}), "The random number seed is set to be read-only");
    EXPECT_EQ(ErrorOf("randomise"), "The random number seed is set to be read-only");
    // Suppressed, the error does not stop the reseeding.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    Call("random_set_seed", {Num(5)});
    EXPECT_EQ(NumberOf(Call("random_get_seed")), 5);
}

}  // namespace
