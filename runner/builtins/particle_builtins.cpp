// The particle builtins.
// Minimal form: the particle module fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitParticlesFunctions() {}
