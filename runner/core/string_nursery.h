// The string nursery: per-frame scratch memory for texts handed to builtins. Blocks handed
// out stay in place until the next reset, however much the nursery grows.
#pragma once

#include <cstddef>

#include "runner/core/rvalue.h"

void* NurseryAlloc(size_t n);
// Releases the payloads of the value cells handed out, then makes the whole nursery free again.
void NurseryReset();
// A value cell (undefined) in the nursery, for a result handed to a caller that must not
// release it: its counted payload is released at the next reset.
RValue* NurseryAllocValue();
// Visits each value cell handed out since the last reset (the collector keeps what they hold
// alive until then).
void NurseryForEachValue(void (*visit)(RValue* cell));
void NurseryCheck();
