// The string nursery: per-frame scratch memory for texts handed to builtins. Blocks handed
// out stay in place until the next reset, however much the nursery grows.
#pragma once

#include <cstddef>

void* NurseryAlloc(size_t n);
void NurseryReset();
void NurseryCheck();
