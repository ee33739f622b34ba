// The shader builtins and the vertex formats.
// Minimal form: the renderer fills these registrars; until then they register nothing.
#include "runner/builtins/builtin_groups.h"

void InitShaderFunctions() {}

void InitVertexFormats() {}
