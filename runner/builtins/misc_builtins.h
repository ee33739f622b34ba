// The registrar of the miscellaneous group: event and debug-message builtins, native calls, the
// window handles, animated GIFs, alarms, variables by name, the collector, the clipboard, dates,
// the game speed and extension options.
#pragma once

#include "runner/core/rvalue.h"

// show_debug_message(value): the value's text on the release console, with a line break.
void ZVVQL_show_debug_message(const RValue& value);

// Registers the miscellaneous group in its fixed order. The native-call rows are left out in
// community-content mode, the GIF and collector rows outside the new runtime.
void InitMiscFunctions();
