// The event phases of a step: the list-driven walk that every phase shares, alarms, the three
// step events, the geometric Other events, timelines, and the input phases (keyboard, mouse
// buttons, enter and leave, wheel).
#pragma once

#include <cstdint>

class CInstance;
class ZVObjectBase;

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
// Plays the timelines of the active instances that run one (the frame step calls it only when
// one does): the moments passed over since the last pass, then the position moves on.
void HandleTimeLine();
// Runs moment `moment` of a timeline with self and other, under the running-event context of
// the timeline (object: the timeline index, type 100000, number: the moment's step), put back
// however the moment ends. Nothing while a room change is pending, for a missing timeline or an
// empty moment. Moments do not count towards the event nesting depth.
void Perform_Event_TimeLine(ZVObjectBase* self, ZVObjectBase* other, int32_t timeline, int32_t moment);
void HandleKeyboard();
void HandleMouse();
void HandleEnter();
