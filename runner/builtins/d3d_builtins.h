// The matrix stack the matrix_stack_* builtins keep: entries 0 to 50, the top entry always valid
// and entry 0 the identity while the stack is empty. It is independent of the device matrices.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"

constexpr int32_t kMatrixStackLast = 50;

struct MatrixStack {
    zvMatrix entries[kMatrixStackLast + 1] = {};
    int32_t top = 0;  // index of the top entry; 0 when the stack is empty
};
extern MatrixStack g_MatrixStack;
