// The operating-system builtins, the platform stubs and the store-platform names.
// Minimal form: the platform builtins fill these registrars; until then the platform group
// registers only the object layer's internal builtins, which come last in it.
#include "runner/builtins/builtin_groups.h"
#include "runner/core/js_builtins.h"

void InitZorvoFunctions() {
    InitJavaScriptFunctions();
}

void InitMetroFunctions() {}
