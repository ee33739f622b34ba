#include "runner/data/ds_value_ops.h"

#include <cmath>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/ref_string.h"

DsValueOpsState g_DsValueOps;

double DS_SetPrecision(double precision) {
    g_DsValueOps.DSPrecision = std::fabs(precision);
    return g_DsValueOps.DSPrecision;
}

static inline double RealOf(const RValue* value) {
    return value->Kind() == VALUE_NUMBER ? value->val : REAL_RValue_Ex(value);
}

static inline void SetNumber(RValue* target, double number) {
    FREE_RValue(target);
    target->val = number;
    target->flags = 0;
    target->kind = VALUE_NUMBER;
}

// The target becomes its text followed by the operand's text. The buffer is sized from both
// lengths, so long texts are joined whole. A string without text joins as the empty text.
static void JoinStrings(RValue* target, const RValue* operand) {
    const char* a = RefString_Text(target->pRefString);
    const char* b = RefString_Text(operand->pRefString);
    if (!a) a = "";
    if (!b) b = "";
    size_t lengthA = strlen(a);
    size_t lengthB = strlen(b);
    char* joined = static_cast<char*>(ZVAlloc(lengthA + lengthB + 1));
    memcpy(joined, a, lengthA);
    memcpy(joined + lengthA, b, lengthB + 1);
    ZVCreateString(target, joined);  // copies the text; target and operand may be one cell
    ZVFree(joined);
}

void DoOperation(int operation, RValue* target, const RValue* operand) {
    uint32_t targetKind = target->Kind();
    uint32_t operandKind = operand->Kind();
    switch (operation) {
        case DS_OPERATION_SET:
            COPY_RValue(target, operand);
            break;
        case DS_OPERATION_ADD:
            if (targetKind == VALUE_STRING && operandKind == VALUE_STRING) {
                JoinStrings(target, operand);
            } else if (targetKind == VALUE_STRING || operandKind == VALUE_STRING ||
                       targetKind == VALUE_STRUCT || operandKind == VALUE_STRUCT) {
                COPY_RValue(target, operand);
            } else {
                SetNumber(target, RealOf(target) + RealOf(operand));
            }
            break;
        case DS_OPERATION_MULTIPLY:
            if (targetKind != VALUE_STRING && operandKind != VALUE_STRING) {
                SetNumber(target, RealOf(target) * RealOf(operand));
            }
            break;
        default:
            break;  // unknown operations change nothing
    }
}
