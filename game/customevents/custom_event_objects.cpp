// The two custom event objects: evt_xxx_custom, the card a deck deals by a file's name, and
// evt_xxx_custom_trigger, the event another event or a custom mystery's step opens by the name in
// `triggered_event`. Both read their file one step after creation, run the engine's step and keep
// the continue button open; they share the press handler and the window.
#include "game/customevents/customevents.h"
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_sound_added("sound_added");

constexpr int32_t kLoadAlarm = 5;
constexpr int32_t kResolveLabel = 0, kTriggerEventLabel = 5, kTriggerCombatLabel = 6;

//> event_location = ""; active = 0; event_index = choose(0, 1, 2); alarm[5] = 1;
void Begin(ZVObjectBase* self) {
    VAR(event_location) = L_empty;
    VAR(active) = 0;
    VAR(event_index) = ZVChoose(0, 1, 2);
    ZVAlarm(self, kLoadAlarm) = 1;
}

//> allow_require = 0; allowA = true; allowB = true; allowC = true;
void OpenLocks(ZVObjectBase* self) {
    VAR(allow_require) = 0;
    VAR(allowA) = true;
    VAR(allowB) = true;
    VAR(allowC) = true;
}

//> if (active == 1) event_step();
//> if (active == true) {
//>     if (event[1][0] == _transl.evt_resolve[0]) allowA = true;
//>     if (event[1][0] == _transl.evt_resolve[5]) allowA = true;
//>     if (event[1][0] == _transl.evt_resolve[6]) allowA = true;
//> }
void Step(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(active) == 1) CALL(event_step);
    if (VAR(active) == true) {
        for (int32_t label : {kResolveLabel, kTriggerEventLabel, kTriggerCombatLabel})
            if (VAR(event)[1][0] == ContinueLabel(label)) VAR(allowA) = true;
    }
}

//> allowA = true; allow_require = 1;
void Unlock(ZVObjectBase* self) {
    VAR(allowA) = true;
    VAR(allow_require) = 1;
}

//> if (variable_instance_exists(id, "sound_added")) audio_destroy_stream(sound_added);
void ReleaseSound(ZVObjectBase* self, ZVObjectBase* other) {
    if (ZVBool(FUNC(variable_instance_exists, VAR(id), L_sound_added)))
        FUNC(audio_destroy_stream, VAR(sound_added));
}
}  // namespace

void vql_Object_evt_xxx_custom_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Begin(self);
    OpenLocks(self);
}

void vql_Object_evt_xxx_custom_Alarm_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(customevent_init, VAR(my_card));
}

void vql_Object_evt_xxx_custom_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Unlock(self);
}

void vql_Object_evt_xxx_custom_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Step(self, other);
}

void vql_Object_evt_xxx_custom_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEventPress(self, other);
}

void vql_Object_evt_xxx_custom_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEventWindow(self, other);
}

void vql_Object_evt_xxx_custom_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ReleaseSound(self, other);
}

//> event_location = ""; active = 0; event_index = choose(0, 1, 2); alarm[5] = 1;
//> my_card = global.triggered_event;
//> allow_require = 0; allowA = true; allowB = true; allowC = true;
void vql_Object_evt_xxx_custom_trigger_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Begin(self);
    VAR(my_card) = GVAR(triggered_event);
    OpenLocks(self);
}

void vql_Object_evt_xxx_custom_trigger_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Unlock(self);
}

void vql_Object_evt_xxx_custom_trigger_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Step(self, other);
}

void vql_Object_evt_xxx_custom_trigger_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEventPress(self, other);
}

void vql_Object_evt_xxx_custom_trigger_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CustomEventWindow(self, other);
}

// The triggered event releases its sound stream as the deck-drawn one does, so a chain of
// triggered events does not pile up open streams.
void vql_Object_evt_xxx_custom_trigger_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ReleaseSound(self, other);
}
