#include "runner/core/script_ref_call.h"

// Minimal form until method calls exist: no method can be run yet, so every call answers 1
// and leaves the result as the caller made it. The full form runs the method's script,
// native builtin or compiled function.
int Call_ScriptRef(ZVObjectBase*, ZVObjectBase*, RValue*, ZVObjectBase*, int, RValue*) {
    return 1;
}
