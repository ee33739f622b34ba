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

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Direct entry points of compiled code.
void ZVVQL_event_inherited(ZVObjectBase* self, ZVObjectBase* other);
void ZVVQL_event_perform(ZVObjectBase* self, ZVObjectBase* other, int32_t type, int32_t subtype);
// Queues the map for the next asynchronous phase with that subtype; the map is destroyed after.
void ZVVQL_event_perform_async(ZVObjectBase* self, ZVObjectBase* other, int32_t subtype, int32_t map);
// User event n is Other subtype 10 + n.
void ZVVQL_event_user(ZVObjectBase* self, ZVObjectBase* other, int32_t n);
void ZVVQL_event_object(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int32_t type,
                        int32_t subtype);
