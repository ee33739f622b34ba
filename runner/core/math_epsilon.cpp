#include "runner/core/math_epsilon.h"

double g_VQLMathEpsilon = 1e-05;
