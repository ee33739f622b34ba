/*
 * Defines the single shared epsilon state, which starts at 1e-05.
 */
#include "runner/core/math_epsilon.h"

MathEpsilonState g_MathEpsilon;
