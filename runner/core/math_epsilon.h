// The epsilon of script value comparisons, set and read by math_set_epsilon/math_get_epsilon.
#pragma once

extern double g_VQLMathEpsilon;
