#include "runner/data/ds_value_ops.h"

double g_DSPrecision = 0.00000001;
