// The one three-way comparison of two script values.
#pragma once

#include "runner/core/float_basics.h"
#include "runner/core/rvalue.h"

// 0 equal, 1 greater or unequal, -1 smaller, -2 not orderable (undefined against a value).
// With strict set, arrays against scalars and texts that do not convert raise script errors.
int ZVCompareVal(const RValue& first, const RValue& second, double epsilon, bool strict);

// The rule for two numbers (or bools): the difference against the epsilon; equal infinities
// are equal, and NaN against anything gives 1 for a positive epsilon. Inline because every
// number comparison of game code comes here.
inline int ZVCompareNumbers(double a, double b, double epsilon) {
    double d = a - b;
    if (zv_float::IsNaN(d)) [[unlikely]]
        d = (zv_float::IsInf(a) && zv_float::IsInf(b)) ? 0.0 : 2.0 * epsilon;
    if (zv_float::Abs(d) <= epsilon) return 0;
    return d >= 0.0 ? 1 : -1;
}
