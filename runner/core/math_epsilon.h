// The epsilon of script value comparisons, set and read by math_set_epsilon/math_get_epsilon.
#pragma once

struct MathEpsilonState {
    double VQLMathEpsilon = 1e-05;
};
extern MathEpsilonState g_MathEpsilon;
