// The networking builtins.
// Minimal form: the networking area fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitNetworkingFunctions() {}
