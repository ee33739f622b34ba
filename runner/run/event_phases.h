// The event phases of a step: the list-driven walk that every phase shares, alarms, the three
// step events, the geometric Other events, and the input phases (keyboard, mouse buttons, enter
// and leave, wheel).
#pragma once

#include <cstdint>

class CInstance;

// Raises (type, subtype) on every eligible instance of the objects that have the event (not
// marked, deactivated or provisionally dead, and created before the walk began) for which the
// test passes (no test: all).
void HandleEventList(int32_t type, int32_t subtype, bool (*test)(CInstance*) = nullptr);

// The same for an asynchronous Other subtype, through the core event step without the gate: it
// runs even while a room change is pending.
void HandleAsyncEventList(int32_t subtype);
void HandleAlarm();
void HandleStep(int32_t subtype);
void HandleOther();
void HandleKeyboard();
void HandleMouse();
void HandleEnter();
