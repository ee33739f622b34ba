// Value helpers of the data structures: their comparison precision and grid cell operations.
#pragma once

#include "runner/core/rvalue.h"

extern double g_DSPrecision;  // epsilon of every data-structure comparison
double DS_SetPrecision(double precision);

enum : int { DS_OPERATION_SET = 1, DS_OPERATION_ADD = 2, DS_OPERATION_MULTIPLY = 3 };
void DoOperation(int operation, RValue* target, const RValue* operand);
