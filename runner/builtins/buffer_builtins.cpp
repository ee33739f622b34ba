// The binary and vertex buffer builtins.
// Minimal form: the buffers fill these registrars; until then they register nothing.
#include "runner/builtins/builtin_groups.h"

void InitBufferFunctions() {}

void InitBufferVertexFunctions() {}
