// The matrix, light and GPU state builtins.
// Minimal form: the drawing area fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void Init3DFunctions() {}
