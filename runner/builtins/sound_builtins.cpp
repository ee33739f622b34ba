// The audio builtins.
// Minimal form: the audio area fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitSoundFunctions() {}
