/*
 * Supplies an empty body for the constants registrar, so calling it adds nothing.
 */
#include "runner/builtins/function_constants.h"

void InitZorvoFunctionConstants() {}
