// Test support: the special numbers the value and conversion tests use.
#pragma once

#include <cstdint>
#include <limits>

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
