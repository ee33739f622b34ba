// Value helpers of the data structures: their comparison precision and grid cell operations.
#pragma once

#include "runner/core/rvalue.h"

struct DsValueOpsState {
    double DSPrecision = 0.00000001;  // epsilon of every data-structure comparison
};
extern DsValueOpsState g_DsValueOps;
double DS_SetPrecision(double precision);

enum : int { DS_OPERATION_SET = 1, DS_OPERATION_ADD = 2, DS_OPERATION_MULTIPLY = 3 };
void DoOperation(int operation, RValue* target, const RValue* operand);
