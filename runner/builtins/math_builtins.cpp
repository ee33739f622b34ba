// The maths builtins: random numbers over the engine generator, rounding and elementary
// functions, trigonometry in radians and degrees (tiny results flushed to zero by the comparison
// epsilon), variadic minimum, maximum, mean, median and choice, clamping and interpolation, and
// the screen-space geometry helpers (y pointing down), several of them in single precision. The
// file ends with the registrar of the whole maths group.
#include <cmath>
#include <cstdint>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/math_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/random.h"
#include "runner/core/weak_ref.h"
#include "runner/object/rollback_state.h"
#include "runner/platform/safe_sort.h"
#include "runner/platform/timing.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Used by the single-precision geometry helpers so that their products stay in float; putting kPi
// there would promote the expressions to double and could change the last digits of the results.
constexpr float kPiF = 3.1415927f;
constexpr double kLn2 = 0.6931471805599453;
// Below this the fractional part of a single-precision vector part is dropped.
constexpr float kLengthDirSnap = 0.0001f;

// Shared by F_RandomSetSeed and F_Randomize, which both test the rollback guard before they reseed
// the generator.
constexpr const char kSeedReadOnlyError[] = "The random number seed is set to be read-only";

// A result whose magnitude lies within the comparison epsilon is exactly 0.
double Flush(double r) {
    // The comparison is strict, so a value exactly at the epsilon survives, and NaN fails it and
    // passes through unchanged. With an epsilon of 1e-11, sin(kPi), about 1.2e-16, becomes 0.
    return std::fabs(r) < g_MathEpsilon.VQLMathEpsilon ? 0.0 : r;
}

// Two generator outputs: the first the low 32 bits, the second's low 31 bits the high 31 bits.
uint64_t Draw63() {
    return ZVRandom63();
}

// sign(m) * (draw mod |m|) with m = n + sign(n), in integers (|m| may be 2^63 + 1).
double IRandomOf(int64_t n) {
    // Drawn before n is looked at, so irandom(0), whose only possible result is 0, still advances
    // the generator.
    uint64_t draw = Draw63();
    // Negating after the cast to unsigned avoids the signed overflow that the smallest int64_t
    // would cause. For n = 5 the magnitude is 6 and the value runs 0 to 5; for n = -5 it is also 6
    // and the result runs 0 down to -5.
    uint64_t magnitude = n >= 0 ? static_cast<uint64_t>(n) + 1 : (0 - static_cast<uint64_t>(n)) + 1;
    uint64_t value = draw % magnitude;
    // The value is converted before it is negated, because negating the unsigned number would wrap
    // to a huge positive one.
    return n >= 0 ? static_cast<double>(value) : -static_cast<double>(value);
}

// Both ends are included and may come in either order. With a = 4 and b = -3 the width is 8, so a
// draw of 13 gives offset 5 and the result -3 + 5 = 2.
double IRandomRangeOf(int64_t a, int64_t b) {
    uint64_t draw = Draw63();
    // |b - a| + 1 in unsigned arithmetic: the full 64-bit range wraps to 0, where every draw fits.
    uint64_t width = (a <= b ? static_cast<uint64_t>(b) - static_cast<uint64_t>(a)
                             : static_cast<uint64_t>(a) - static_cast<uint64_t>(b)) +
                     1;
    // A width of 0 arises only when the ends are the smallest and largest int64_t; the test keeps
    // the modulo from dividing by zero.
    uint64_t offset = width == 0 ? draw : draw % width;
    int64_t low = a < b ? a : b;
    // The addition is done unsigned, where wrapping is defined, and then read back as signed: a
    // negative low plus a large offset could not be formed safely from signed operands.
    return static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(low) + offset));
}

// The readers of the "single" geometry builtins.
float F(RValue* args, int index) {
    return ZVGetFloat(args, index);
}
// Keeps the argument in double precision; most of the builtins outside the geometry section read
// through this one.
double D(RValue* args, int index) {
    return ZVGetReal(args, index);
}

// Used by the minimum, maximum and choice functions, which hand back the chosen argument itself
// rather than the number read from it.
void CopyResult(RValue& result, const RValue& value) {
    COPY_RValue(&result, &value);
}

}  // namespace

// Random numbers.

double ZVVQL_random(double n) {
    return fZVRandom(1) * n;
}

// The bounds may come in either order, since the smaller one is always the base: a = 10, b = 2 and
// r = 0.25 give 2 + 0.25 * 8 = 4. Equal bounds return that bound, and NaN in either one gives NaN.
double ZVVQL_random_range(double a, double b) {
    double r = fZVRandom(1);
    return a < b ? a + r * (b - a) : b + r * (a - b);
}

double ZVVQL_irandom(double n) {
    uint64_t draw = Draw63();
    // The one is added away from zero in floating point and the fraction is dropped only
    // afterwards, so n = 2.7 gives m = 3.7, a modulus of 3 and results 0 to 2. F_IRandom instead
    // converts n to an integer first and uses IRandomOf.
    double m = n >= 0 ? n + 1.0 : n - 1.0;
    double magnitude = std::fabs(m);
    if (!(magnitude >= 1.0)) return 0.0;  // NaN
    // The draw is below 2^63, so a modulus of UINT64_MAX leaves it unchanged. The branch also
    // catches infinity, whose cast to an integer would be undefined.
    uint64_t modulus = magnitude >= 9223372036854775808.0 ? UINT64_MAX : static_cast<uint64_t>(magnitude);
    double value = static_cast<double>(draw % modulus);
    return m < 0 ? -value : value;
}

double ZVVQL_irandom_range(double a, double b) {
    return IRandomRangeOf(ZVTruncToInt64(a), ZVTruncToInt64(b));
}

void F_Random(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The result is set to 0 before the argument is read, so it already holds a number if the read
    // ends in an error. Most builtins here follow this pattern.
    SetNumber(result, 0);
    SetNumber(result, ZVVQL_random(D(args, 0)));
}

void F_RandomRange(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // Reading into locals fixes the order of the reads from left to right; as arguments of one
    // call they could be evaluated in either order.
    double a = D(args, 0);
    double b = D(args, 1);
    SetNumber(result, ZVVQL_random_range(a, b));
}

void F_IRandom(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, IRandomOf(ZVGetInt64(args, 0)));
}

void F_IRandomRange(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    int64_t a = ZVGetInt64(args, 0);
    int64_t b = ZVGetInt64(args, 1);
    SetNumber(result, IRandomRangeOf(a, b));
}

void F_RandomSetSeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The argument is converted before the guard is tested, so a conversion error comes ahead of
    // the read-only message.
    uint32_t seed = ZVGetUint32(args, 0);
    if (g_RollbackRunnerState.randomSeedGuard) ZVError(kSeedReadOnlyError);
    InitRandom(seed);
}

void F_RandomGetSeed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The state goes into a local and only its seed is reported; the read-only guard is not
    // consulted, as it concerns setting the seed.
    RndState state;
    GetRndState(state);
    SetNumber(result, state.seed);
}

void F_Randomize(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
    if (g_RollbackRunnerState.randomSeedGuard) ZVError(kSeedReadOnlyError);
    uint64_t now = static_cast<uint64_t>(Timing_Time() + g_Clock.timingStart);
    uint32_t low = static_cast<uint32_t>(now);
    uint32_t high = static_cast<uint32_t>(now >> 32);
    // Folds the 64-bit time into 32 bits: the sum of both halves, xored with the low half rotated
    // by 16 so that its fast-changing bits also reach the top. For high = 1 and low = 0x00020003
    // this is 0x00020004 ^ 0x00030002 = 0x00010006.
    uint32_t seed = (high + low) ^ ((low << 16) | (low >> 16));
    InitRandom(seed);
    // Returns the seed just used, so a script can keep it and pass it to random_set_seed to start
    // the same sequence again.
    SetNumber(result, seed);
}

// Rounding and elementary functions.

double ZVVQL_abs(double x) {
    return std::fabs(x);
}

// The comparison epsilon plays no part here: even the tiniest positive number gives 1. Negative
// zero compares equal to 0 and gives 0.
double ZVVQL_sign(double x) {
    if (x > 0) return 1;
    if (x == 0) return 0;
    return -1;  // also NaN
}

double MathRound(double x) {
    // Nearest with halves to even, through a 64-bit integer; outside its range (or NaN) the
    // integer conversion's failure value.
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return -9223372036854775808.0;
    // llrint follows the current floating-point rounding mode, so halves go to even only while
    // that mode is the default: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return static_cast<double>(std::llrint(x));
}

void F_Abs(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, ZVVQL_abs(D(args, 0)));
}

void F_Round(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, MathRound(D(args, 0)));
}

void F_Floor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // Stays in floating point, unlike MathRound, so values beyond the 64-bit integer range and
    // infinities pass through unchanged; F_Ceil does the same.
    SetNumber(result, std::floor(D(args, 0)));
}

void F_Ceil(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, std::ceil(D(args, 0)));
}

void F_Sign(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, ZVVQL_sign(D(args, 0)));
}

void F_Frac(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double whole;
    // modf keeps the sign of its input, so -2.75 gives -0.75, not 0.25. The whole part is required
    // by the call and then dropped.
    SetNumber(result, std::modf(D(args, 0), &whole));
}

void F_Sqrt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x = D(args, 0);
    // NaN needs its own test because x < 0 is false for it, and it would otherwise reach the
    // square root. After either error the result remains the 0 set above.
    if (std::isnan(x)) {
        ZVError("Cannot apply sqrt to NaN");
        return;
    }
    if (x < 0) {
        ZVError("Cannot apply sqrt to negative number.");
        return;
    }
    SetNumber(result, std::sqrt(x));
}

void F_Sqr(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x = D(args, 0);
    SetNumber(result, x * x);
}

void F_Exp(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, std::exp(D(args, 0)));
}

void F_Ln(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // There is no domain check as in F_Sqrt: 0 gives negative infinity and a negative number gives
    // NaN. The same holds for the other logarithms below.
    SetNumber(result, std::log(D(args, 0)));
}

void F_Log2(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, std::log(D(args, 0)) / kLn2);
}

void F_Log10(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, std::log10(D(args, 0)));
}

void F_Logn(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The base comes first and the number second: logn(2, 8) is 2.079 / 0.693 = 3. A base of 1 has
    // logarithm 0 and makes the division yield an infinity or NaN.
    double n = D(args, 0);
    double x = D(args, 1);
    SetNumber(result, std::log(x) / std::log(n));
}

void F_Power(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x = D(args, 0);
    double y = D(args, 1);
    SetNumber(result, std::pow(x, y));
}

// Trigonometry.

double ZVVQL_sins(double x) {
    return Flush(std::sin(x));
}

double ZVVQL_cos(double x) {
    return Flush(std::cos(x));
}

double ZVVQL_degtorad(double x) {
    // Multiplies before dividing, in the same order as the degree functions below; folding kPi /
    // 180 into one constant could change the last bit of results.
    return x * kPi / 180.0;
}

void F_Sin(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, ZVVQL_sins(D(args, 0)));
}

void F_Cos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The script builtin narrows to float and uses the single-precision cosine, while ZVVQL_cos
    // stays in double, so the two can differ after about the seventh significant digit.
    float x = static_cast<float>(D(args, 0));
    SetNumber(result, Flush(static_cast<double>(cosf(x))));
}

void F_Tan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, Flush(std::tan(D(args, 0))));
}

namespace {

// The argument of the inverse sine and cosine: within [-1 - epsilon, 1 + epsilon], clamped to
// [-1, 1]; else the message and false.
bool UnitArgument(double x, const char* message, double* clamped) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // With an epsilon of 1e-11, 1 + 1e-12 is accepted and clamped to 1, where the bare inverse
    // function would give NaN; 1.001 is refused. On refusal the output is not written, so callers
    // must return without using it.
    if (!(x >= -1.0 - g_MathEpsilon.VQLMathEpsilon && x <= 1.0 + g_MathEpsilon.VQLMathEpsilon)) {
        ZVErrorC(message);
        return false;
    }
    *clamped = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
    return true;
}

// The radian and degree forms share these texts, so darcsin also reports arcsin().
constexpr const char kArcSinError[] = "Error in function arcsin().";
constexpr const char kArcCosError[] = "Error in function arccos().";

}  // namespace

void F_ArcSin(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x;
    // The argument is read in single precision and widened, whereas F_DArcSin reads a double, so
    // 0.1 arrives here as about 0.1000000015. A refused argument leaves the result at 0.
    if (!UnitArgument(static_cast<double>(F(args, 0)), kArcSinError, &x)) return;
    SetNumber(result, Flush(std::asin(x)));
}

void F_ArcCos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x;
    if (!UnitArgument(D(args, 0), kArcCosError, &x)) return;
    SetNumber(result, Flush(std::acos(x)));
}

void F_ArcTan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, Flush(std::atan(D(args, 0))));
}

void F_ArcTan2(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The vertical part comes first. The signs of both parts select the quadrant, so (0, -1) gives
    // pi where a plain quotient would give 0.
    double y = D(args, 0);
    double x = D(args, 1);
    SetNumber(result, Flush(std::atan2(y, x)));
}

void F_DSin(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The flush makes the exact angles come out clean: 180 degrees becomes kPi, whose sine of
    // about 1.2e-16 turns into 0. F_DCos gains the same at 90 degrees.
    SetNumber(result, Flush(std::sin(D(args, 0) * kPi / 180.0)));
}

void F_DCos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, Flush(std::cos(D(args, 0) * kPi / 180.0)));
}

void F_DTan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, Flush(std::tan(D(args, 0) * kPi / 180.0)));
}

void F_DArcSin(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x;
    if (!UnitArgument(D(args, 0), kArcSinError, &x)) return;
    // The flush comes after the conversion, so the epsilon is measured in degrees. At 1e-11, an
    // angle of 1e-12 radians is about 5.7e-11 degrees and is kept, while F_ArcSin would return 0
    // for it.
    SetNumber(result, Flush(std::asin(x) * 180.0 / kPi));
}

void F_DArcCos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x;
    if (!UnitArgument(D(args, 0), kArcCosError, &x)) return;
    SetNumber(result, Flush(std::acos(x) * 180.0 / kPi));
}

void F_DArcTan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, Flush(std::atan(D(args, 0)) * 180.0 / kPi));
}

void F_DArcTan2(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double y = D(args, 0);
    double x = D(args, 1);
    // Uses the mathematical sense, with y pointing up and results from -180 to 180: (1, -1) gives
    // 135. ZVVQL_point_direction is the one that allows for the screen's y axis.
    SetNumber(result, Flush(std::atan2(y, x) * 180.0 / kPi));
}

void F_DegToRad(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    SetNumber(result, ZVVQL_degtorad(D(args, 0)));
}

void F_RadToDeg(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // Neither angle conversion flushes tiny results, so very small angles survive a round trip.
    SetNumber(result, D(args, 0) * 180.0 / kPi);
}

// Variadic functions.

namespace {

// The argument with the extreme number: a later one replaces the current one only when it
// beats it strictly (ties keep the earlier, NaN never replaces nor is replaced).
template <bool Smallest>
void Extreme(RValue& result, int argc, ZVRValue** args) {
    if (argc <= 0) {
        SetNumber(result, 0);
        return;
    }
    // The index is tracked beside the number because the argument itself is returned. Starting
    // from the first argument means a leading NaN wins: min(NaN, 1) returns the NaN, while min(1,
    // NaN) returns 1.
    int chosen = 0;
    double best = REAL_RValue_Ex(args[0]);
    for (int i = 1; i < argc; ++i) {
        double value = REAL_RValue_Ex(args[i]);
        if (Smallest ? best > value : best < value) {
            best = value;
            chosen = i;
        }
    }
    CopyResult(result, *args[chosen]);
}

// The builtin form reads its arguments with the number reader (a text must start with a digit).
template <bool Smallest>
void ExtremeBuiltin(RValue& result, int argc, RValue* args) {
    if (argc <= 0) {
        SetNumber(result, 0);
        return;
    }
    int chosen = 0;
    // Same selection as Extreme, over a contiguous array instead of an array of pointers. For
    // max(2, 5, 5) the index stops at 1, the first of the equal values.
    double best = ZVGetReal(args, 0);
    for (int i = 1; i < argc; ++i) {
        double value = ZVGetReal(args, i);
        if (Smallest ? best > value : best < value) {
            best = value;
            chosen = i;
        }
    }
    CopyResult(result, args[chosen]);
}

}  // namespace

RValue& ZVVQL_min(RValue& result, int argc, ZVRValue** args) {
    Extreme<true>(result, argc, args);
    return result;
}

RValue& ZVVQL_max(RValue& result, int argc, ZVRValue** args) {
    Extreme<false>(result, argc, args);
    return result;
}

RValue& ZVVQL_choose(RValue& result, int argc, ZVRValue** args) {
    if (argc <= 0) {
        FREE_RValue(&result);
        SetNumber(result, 0);
        return result;
    }
    int index = static_cast<int>(static_cast<float>(ZVRandom(argc)));
    // The trip through float can round up to argc once counts pass 2^24: with argc = 16777220 a
    // draw of 16777219 becomes 16777220, one past the end. The cap keeps the index inside the
    // array.
    if (index > argc - 1) index = argc - 1;
    CopyResult(result, *args[index]);
    return result;
}

void F_Min(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ExtremeBuiltin<true>(result, argc, args);
}

void F_Max(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ExtremeBuiltin<false>(result, argc, args);
}

void F_Mean(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (argc <= 0) return;
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += ZVGetReal(args, i);
    // Division is in double because sum is, so mean(1, 2) gives 1.5. The early return above keeps
    // an empty call from dividing by zero.
    SetNumber(result, sum / argc);
}

void F_Median(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    if (argc <= 0) return;
    // The numbers are sorted in a separate vector, so the caller's arguments keep their order.
    std::vector<double> numbers(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) numbers[static_cast<size_t>(i)] = ZVGetReal(args, i);
    // Ordered by the sign of the difference (NaN differences count as equal).
    SafeStableSort(numbers.data(), argc, [](double a, double b) {
        double d = a - b;
        // Returns only the sign, because a difference such as 0.4 converted to an integer would be
        // 0 and count as a tie.
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    });
    // An even count takes the upper of the two middle values rather than their average: median(1,
    // 2, 3, 4) reads index 2 and gives 3. For (5, 1, 3) index 1 also gives 3.
    SetNumber(result, numbers[static_cast<size_t>(argc / 2)]);
}

void F_Choose(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc <= 0) {
        SetNumber(result, 0);
        return;
    }
    int index = static_cast<int>(static_cast<float>(ZVRandom(argc)));
    // The same cap as in ZVVQL_choose, needed for the same float rounding.
    if (index > argc - 1) index = argc - 1;
    CopyResult(result, args[index]);
}

void F_Clamp(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x = D(args, 0);
    double lo = D(args, 1);
    double hi = D(args, 2);
    // The lower bound is applied first and the upper one last, so the upper wins when they are
    // crossed: clamp(5, 10, 0) goes to 10 and then to 0. A NaN x fails both comparisons and is
    // returned.
    double b = lo > x ? lo : x;
    SetNumber(result, hi < b ? hi : b);
}

void F_Lerp(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double a = D(args, 0);
    double b = D(args, 1);
    double t = D(args, 2);
    // t is not limited to 0 to 1, so values outside it extrapolate: lerp(10, 20, 1.5) gives 25.
    SetNumber(result, a + t * (b - a));
}

// Geometry.

namespace {

// modff truncates toward zero, so a value snaps when its magnitude lies just above a whole number:
// 3.00005 becomes 3 and -3.00005 becomes -3, while 2.99995 has the fraction 0.99995 and is kept.
float LengthDirSnap(float v) {
    float whole;
    float fraction = modff(v, &whole);
    return std::fabs(fraction) < kLengthDirSnap ? whole : v;
}

float Length2(float x, float y) {
    return sqrtf(x * x + y * y);
}

float Length3(float x, float y, float z) {
    return sqrtf(x * x + y * y + z * z);
}

}  // namespace

float ZVVQL_point_direction(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    // Vertical lines are answered without the arctangent, which gives exactly 270 for down and 90
    // for up. Two equal points have no direction and give 0.
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        if (dy < 0.0f) return 90.0f;
        return 0.0f;
    }
    // With y pointing down atan2f measures clockwise, so the angle is mirrored to run
    // counter-clockwise. From (0, 0) to (1, 1) a is 45 and the result 315; to (1, -1) a is -45 and
    // the result 45.
    float a = atan2f(dy, dx) * 180.0f / kPiF;
    return a > 0.0f ? 360.0f - a : -a;
}

float ZVVQL_lengthdir_x(float length, float direction) {
    // The snap removes the residue of the rounded pi: for length 100 and direction 90 the product
    // is about -4.4e-6, which becomes zero.
    return LengthDirSnap(cosf(direction * kPiF / 180.0f) * length);
}

float ZVVQL_lengthdir_y(float length, float direction) {
    // The negated pi turns the angle to match the downward y axis: length 10 and direction 90 give
    // -10, which is up the screen. It must agree with the sense used by ZVVQL_point_direction.
    return LengthDirSnap(sinf(direction * -kPiF / 180.0f) * length);
}

void F_PointDistance(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // Coordinates are narrowed to float before they are subtracted, so whole numbers above 2^24
    // may already be rounded: 16777217 is read as 16777216.
    float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    SetNumber(result, Length2(x2 - x1, y2 - y1));
}

void F_PointDistance_3D(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float x1 = F(args, 0), y1 = F(args, 1), z1 = F(args, 2);
    float x2 = F(args, 3), y2 = F(args, 4), z2 = F(args, 5);
    SetNumber(result, Length3(x2 - x1, y2 - y1, z2 - z1));
}

void F_PointDirection(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    SetNumber(result, ZVVQL_point_direction(x1, y1, x2, y2));
}

void F_LengthDirX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float length = F(args, 0), direction = F(args, 1);
    SetNumber(result, ZVVQL_lengthdir_x(length, direction));
}

void F_LengthDirY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float length = F(args, 0), direction = F(args, 1);
    SetNumber(result, ZVVQL_lengthdir_y(length, direction));
}

void F_DotProduct(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    // The plain dot products stay in double; the normalised ones below read their parts as float.
    double x1 = D(args, 0), y1 = D(args, 1), x2 = D(args, 2), y2 = D(args, 3);
    SetNumber(result, x1 * x2 + y1 * y2);
}

void F_DotProduct_3D(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    double x1 = D(args, 0), y1 = D(args, 1), z1 = D(args, 2);
    double x2 = D(args, 3), y2 = D(args, 4), z2 = D(args, 5);
    SetNumber(result, x1 * x2 + y1 * y2 + z1 * z2);
}

void F_DotProduct_Normalised(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    // Dividing by both lengths leaves the cosine of the angle between the vectors: (3, 4) and (4,
    // 3) give 24 / 25 = 0.96. Both need a non-zero length, since a zero vector makes this 0 / 0,
    // which is NaN.
    SetNumber(result, (x1 * x2 + y1 * y2) / (Length2(x2, y2) * Length2(x1, y1)));
}

void F_DotProduct_3D_Normalised(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float x1 = F(args, 0), y1 = F(args, 1), z1 = F(args, 2);
    float x2 = F(args, 3), y2 = F(args, 4), z2 = F(args, 5);
    SetNumber(result, (x1 * x2 + y1 * y2 + z1 * z2) / (Length3(x2, y2, z2) * Length3(x1, y1, z1)));
}

void F_MathAngleDifference(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    float a = F(args, 0), b = F(args, 1);
    // The inner fmodf brings the difference between -360 and 360, and adding 540 (360 + 180) makes
    // it positive so the outer one cannot return a negative remainder. For a = 10 and b = 350:
    // -340, then 200, then 20, the short way round. Exactly opposite angles give -180.
    SetNumber(result, fmodf(fmodf(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f);
}

// The comparison epsilon.

void F_MathSetEpsilon(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double e = D(args, 0);
    // Values outside 0 to 1, 1 itself and NaN are ignored silently and the old epsilon stays. A
    // request for 0 stores 1e-11, so the strict test in Flush can still catch tiny results. The
    // setting is global and also moves the tolerance of UnitArgument.
    if (e >= 0.0 && e < 1.0) g_MathEpsilon.VQLMathEpsilon = e == 0.0 ? 1e-11 : e;
}

void F_MathGetEpsilon(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_MathEpsilon.VQLMathEpsilon);
}

// The registrar of the maths group: type tests, methods, arrays, random numbers, maths,
// conversions, strings, geometry, the epsilon and weak references, in this order.
void InitMathFunctions() {
    RegisterTypeFunctions();   // the type tests and methods (type_builtins.cpp)
    RegisterArrayFunctions();  // the array builtins (array_builtins.cpp)
    // The third argument is the number of parameters. Most handlers ignore argc and index args
    // directly, so this number must cover the highest index the handler reads.
    Function_Add("random", F_Random, 1, false);
    Function_Add("random_range", F_RandomRange, 2, false);
    Function_Add("irandom", F_IRandom, 1, false);
    Function_Add("irandom_range", F_IRandomRange, 2, false);
    Function_Add("random_set_seed", F_RandomSetSeed, 1, false);
    Function_Add("random_get_seed", F_RandomGetSeed, 0, false);
    Function_Add("randomize", F_Randomize, 0, false);
    // Both spellings share one handler, as do the normalised and normalized names further down.
    Function_Add("randomise", F_Randomize, 0, false);
    Function_Add("abs", F_Abs, 1, false);
    Function_Add("round", F_Round, 1, false);
    Function_Add("floor", F_Floor, 1, false);
    Function_Add("ceil", F_Ceil, 1, false);
    Function_Add("sign", F_Sign, 1, false);
    Function_Add("frac", F_Frac, 1, false);
    Function_Add("sqrt", F_Sqrt, 1, false);
    Function_Add("sqr", F_Sqr, 1, false);
    Function_Add("exp", F_Exp, 1, false);
    Function_Add("ln", F_Ln, 1, false);
    Function_Add("log2", F_Log2, 1, false);
    Function_Add("log10", F_Log10, 1, false);
    Function_Add("sin", F_Sin, 1, false);
    Function_Add("cos", F_Cos, 1, false);
    Function_Add("tan", F_Tan, 1, false);
    Function_Add("arcsin", F_ArcSin, 1, false);
    Function_Add("arccos", F_ArcCos, 1, false);
    Function_Add("arctan", F_ArcTan, 1, false);
    Function_Add("arctan2", F_ArcTan2, 2, false);
    Function_Add("dsin", F_DSin, 1, false);
    Function_Add("dcos", F_DCos, 1, false);
    Function_Add("dtan", F_DTan, 1, false);
    Function_Add("darcsin", F_DArcSin, 1, false);
    Function_Add("darccos", F_DArcCos, 1, false);
    Function_Add("darctan", F_DArcTan, 1, false);
    Function_Add("darctan2", F_DArcTan2, 2, false);
    Function_Add("degtorad", F_DegToRad, 1, false);
    Function_Add("radtodeg", F_RadToDeg, 1, false);
    Function_Add("power", F_Power, 2, false);
    Function_Add("logn", F_Logn, 2, false);
    // A count of -1 marks a variadic builtin; these five handlers rely on argc and deal with an
    // empty call themselves.
    Function_Add("min", F_Min, -1, false);
    Function_Add("max", F_Max, -1, false);
    Function_Add("mean", F_Mean, -1, false);
    Function_Add("median", F_Median, -1, false);
    Function_Add("choose", F_Choose, -1, false);
    Function_Add("clamp", F_Clamp, 3, true);
    Function_Add("lerp", F_Lerp, 3, true);
    RegisterConversionFunctions();  // the conversions (type_builtins.cpp)
    RegisterStringFunctions();      // the string builtins (string_builtins.cpp)
    Function_Add("point_distance", F_PointDistance, 4, false);
    Function_Add("point_direction", F_PointDirection, 4, false);
    Function_Add("lengthdir_x", F_LengthDirX, 2, false);
    Function_Add("lengthdir_y", F_LengthDirY, 2, false);
    Function_Add("point_distance_3d", F_PointDistance_3D, 6, false);
    Function_Add("dot_product", F_DotProduct, 4, false);
    Function_Add("dot_product_normalised", F_DotProduct_Normalised, 4, false);
    Function_Add("dot_product_normalized", F_DotProduct_Normalised, 4, false);
    Function_Add("dot_product_3d", F_DotProduct_3D, 6, false);
    Function_Add("dot_product_3d_normalised", F_DotProduct_3D_Normalised, 6, false);
    Function_Add("dot_product_3d_normalized", F_DotProduct_3D_Normalised, 6, false);
    Function_Add("math_set_epsilon", F_MathSetEpsilon, 1, false);
    Function_Add("math_get_epsilon", F_MathGetEpsilon, 0, false);
    Function_Add("angle_difference", F_MathAngleDifference, 2, false);
    Function_Add("weak_ref_create", F_WeakRefCreate, 1, false);
    RegisterWeakRefFunctions();  // the weak reference tests (type_builtins.cpp)
}
