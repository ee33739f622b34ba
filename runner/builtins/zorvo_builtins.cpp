// The operating-system builtins, the platform stubs and the store-platform names.
// Minimal form: the platform builtins fill these registrars; until then they register nothing.
#include "runner/builtins/builtin_groups.h"

void InitZorvoFunctions() {}

void InitMetroFunctions() {}
