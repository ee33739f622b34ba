/*
 * Pins what four double-to-integer conversions answer, including for out-of-range values,
 * infinities and NaN, for which a plain C++ cast is undefined. One table holds an input and its
 * four expected answers per row, and the single test feeds every row to all four functions, so a
 * new edge case needs only a new row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runner/core/conversions.h"
#include "tests/support/test_numbers.h"

namespace {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo32 = 4294967296.0;
// The first value past int64. Doubles just below it are 1024 apart, hence the -1024 in the row for
// its lower neighbour.
constexpr double kTwo63 = 9223372036854775808.0;

// low32 is the low half of the 64-bit truncation, so it wraps where toInt32 falls back to
// INT32_MIN: 2^32 + 5 gives 5 against INT32_MIN. toUint32 agrees with low32 for positive input but
// not for large negative input: -2^31 - 1 has low bits 0x7FFFFFFF, yet toUint32 is 0x80000000.
struct TruncCase {
    const char* name;
    double input;
    int64_t toInt64;
    int32_t toInt32;
    int32_t low32;
    uint32_t toUint32;
};

// Out of range and NaN: 64-bit truncation gives INT64_MIN (low 32 bits 0), 32-bit
// truncation INT32_MIN; negative values go to uint32 through the 32-bit truncation.
const TruncCase kTruncCases[] = {
    {"zero", 0.0, 0, 0, 0, 0},
    {"negative zero", -0.0, 0, 0, 0, 0},
    {"positive fraction", 3.9, 3, 3, 3, 3},
    {"negative fraction", -3.9, -3, -3, -3, 0xFFFFFFFDu},
    {"small negative fraction", -0.5, 0, 0, 0, 0},
    {"largest int32 with fraction", 2147483647.9, 2147483647, 2147483647, 2147483647, 2147483647u},
    {"2^31", kTwo31, 2147483648LL, kInt32Min, kInt32Min, 0x80000000u},
    {"-2^31", -kTwo31, -2147483648LL, kInt32Min, kInt32Min, 0x80000000u},
    {"-2^31 with fraction", -kTwo31 - 0.5, -2147483648LL, kInt32Min, kInt32Min, 0x80000000u},
    {"-2^31 - 1", -kTwo31 - 1.0, -2147483649LL, kInt32Min, 2147483647, 0x80000000u},
    {"2^32 - 1", kTwo32 - 1.0, 4294967295LL, kInt32Min, -1, 0xFFFFFFFFu},
    {"2^32", kTwo32, 4294967296LL, kInt32Min, 0, 0},
    {"2^32 + 5", kTwo32 + 5.0, 4294967301LL, kInt32Min, 5, 5},
    {"minus one", -1.0, -1, -1, -1, 0xFFFFFFFFu},
    {"largest double below 2^63", 9223372036854774784.0, 9223372036854774784LL, kInt32Min, -1024,
     0xFFFFFC00u},
    {"2^63", kTwo63, kInt64Min, kInt32Min, 0, 0},
    {"-2^63", -kTwo63, kInt64Min, kInt32Min, 0, 0x80000000u},
    {"-2^63 times 2", -2.0 * kTwo63, kInt64Min, kInt32Min, 0, 0x80000000u},
    {"1e300", 1e300, kInt64Min, kInt32Min, 0, 0},
    {"infinity", kInf, kInt64Min, kInt32Min, 0, 0},
    {"negative infinity", -kInf, kInt64Min, kInt32Min, 0, 0x80000000u},
    {"NaN", std::nan(""), kInt64Min, kInt32Min, 0, 0},
    {"negative NaN", -std::nan(""), kInt64Min, kInt32Min, 0, 0},
};

TEST(DoubleToInt, EveryDoubleHasADefinedResult) {
    for (const TruncCase& c : kTruncCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZVTruncToInt64(c.input), c.toInt64);
        EXPECT_EQ(ZVTruncToInt32(c.input), c.toInt32);
        EXPECT_EQ(ZVLow32OfTrunc(c.input), c.low32);
        EXPECT_EQ(ZVTruncToUint32(c.input), c.toUint32);
    }
}

}  // namespace
