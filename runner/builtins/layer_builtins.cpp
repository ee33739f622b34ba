// The layer builtins.
// Minimal form: the layer system fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitLayerFunctions() {}
