// The resource and asset builtins.
// Minimal form: the resource builtins fill this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitResourceFunctions() {}
