// The physics builtins.
// Minimal form: the physics area fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitPhysicsFunctions() {}
