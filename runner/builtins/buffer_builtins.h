// The buffer builtins' fast path for compiled code.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// buffer_write without the builtin table: the typed write's code, or -1 (with "Illegal Buffer
// Index %d") for an invalid index.
int ZVVQL_BUFFER_Write(int32_t index, int32_t type, const RValue& value);
