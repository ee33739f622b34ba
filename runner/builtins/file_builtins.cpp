// The file, ini, HTTP, JSON, zip and CSV builtins.
// Minimal form: the file builtins fill this registrar; until then it registers nothing.
#include "runner/builtins/builtin_groups.h"

void InitFileFunctions() {}
