// Truncation of doubles toward zero with a defined result for every input. A plain cast of
// a NaN or out-of-range double is undefined behaviour, so every truncation in the runtime
// goes through these.
#include <cstdint>
#include <limits>

#include "runner/core/conversions.h"

// Exact powers of two: the bounds of the integer ranges as doubles.
static constexpr double kTwoPow63 = 9223372036854775808.0;
static constexpr double kTwoPow31 = 2147483648.0;

int64_t ZVTruncToInt64(double d) {
    // [-2^63, 2^63) truncates into range; NaN fails both comparisons.
    if (d >= -kTwoPow63 && d < kTwoPow63) return static_cast<int64_t>(d);
    return std::numeric_limits<int64_t>::min();
}

int32_t ZVTruncToInt32(double d) {
    // (-2^31 - 1, 2^31) truncates into range: -2147483648.9 still gives -2147483648.
    if (d > -kTwoPow31 - 1.0 && d < kTwoPow31) return static_cast<int32_t>(d);
    return std::numeric_limits<int32_t>::min();
}

int32_t ZVLow32OfTrunc(double d) {
    // Integer conversions wrap modulo 2^32.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ZVTruncToInt64(d))));
}

uint32_t ZVTruncToUint32(double d) {
    if (d < 0.0) return static_cast<uint32_t>(ZVTruncToInt32(d));
    return static_cast<uint32_t>(static_cast<uint64_t>(ZVTruncToInt64(d)));
}
