// The action builtins: the registrar keeps its place in the registration order and registers
// nothing on this platform.
#include "runner/builtins/builtin_groups.h"

void InitActionFunctions() {}
