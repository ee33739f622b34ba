/*
 * Supplies a constant empty text, so callers get a valid pointer.
 */
#include "runner/core/script_call_stack.h"

const char* vmGetCallStack() {
    return "";
}
