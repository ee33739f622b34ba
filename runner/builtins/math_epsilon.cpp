/*
 * Holds the storage of one shared double, which starts at 0.00001.
 */
#include "runner/builtins/math_epsilon.h"

double g_VQLMathEpsilon = 1e-05;
