// The parent of every event card, o_event: each step it runs the card's animation and click
// gating, then the click latch; alarm 0 ends the opening jolt; with the developer switch on, a
// right press on the card or the V key closes it.
#include "game/eventengine/eventengine.h"

//> function event_step() {
//>     sinus += 0.01;
//>     if (hh > 0 && mov == 0) hh -= 32;
//>     characters += 64;
//>     img += 0.2;
//>     if (freq > 0) { freq -= 0.02; amp_mix += 0.02; }
//>     can_click = (hh == 0 && death == 0 && alfa == 1 && global.warstwa == 1);
//> }
ZVRValue& vql_Script_event_step(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(sinus) += 0.01;
    if (VAR(hh) > 0 && VAR(mov) == 0) VAR(hh) -= 32;
    VAR(characters) += 64;
    VAR(img) += 0.2;
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.02;
        VAR(amp_mix) += 0.02;
    }
    VAR(can_click) = VAR(hh) == 0 && VAR(death) == 0 && VAR(alfa) == 1 && GVAR(warstwa) == 1;
    return result;
}

void vql_Object_o_event_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    CALL(click_load);
}

void vql_Object_o_event_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
}

//> // nothing
void vql_Object_o_event_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

//> // right button pressed on the card
//> if (global.debug == 1) instance_destroy();
void vql_Object_o_event_Mouse_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> // key press V
//> if (global.debug == 1) instance_destroy();
void vql_Object_o_event_KeyPress_86(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
}
