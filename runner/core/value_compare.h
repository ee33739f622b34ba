// The one three-way comparison of two script values.
#pragma once

#include "runner/core/rvalue.h"

// 0 equal, 1 greater or unequal, -1 smaller, -2 not orderable (undefined against a value).
// With strict set, arrays against scalars and texts that do not convert raise script errors.
int ZVCompareVal(const RValue& first, const RValue& second, double epsilon, bool strict);
