// The keyboard, mouse and dialog builtins.
// Minimal form: the input layer fills this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitInteractionFunctions() {}
