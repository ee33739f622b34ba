// The data-structure builtins.
// Minimal form: the data structures fill this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitDataStructuresFunctions() {}
