// The intro logo's events.
#include "game/intro/intro.h"

// Keeps a layered logo moving through state held in the instance: the alarm switches the top
// frame, the step shifts two offsets and the draw reads them all. Create arms the first alarm, as
// the alarm event only re-arms itself.
void vql_Object_iintro_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(move1) = 0;
    VAR(move2) = 0;
    VAR(yy1) = 0;
    VAR(yy2) = 0;
    VAR(chosen) = 0;
    ZVAlarm(self, 0) = ZVVQL_random(20) + 10;
}

//> chosen = choose(0, 6);
//> if (chosen == 0) alarm[0] = random(20) + 20;
//> if (chosen == 6) alarm[0] = random(5) + 5;
void vql_Object_iintro_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue zero(0), six(6);
    ZVRValue* choices[] = {&zero, &six};
    ZVRValue picked;
    ZVVQL_choose(picked, 2, choices);
    VAR(chosen) = picked;
    // Frame 0 holds for 20 to 40 steps, frame 6 for 5 to 10, longer when the same one is picked
    // again.
    if (VAR(chosen) == 0) ZVAlarm(self, 0) = ZVVQL_random(20) + 20;
    if (VAR(chosen) == 6) ZVAlarm(self, 0) = ZVVQL_random(5) + 5;
}

void vql_Object_iintro_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(move1) == 1) VAR(yy1) += 2;
    if (VAR(move2) == 1) VAR(yy2) -= 2;
    // Checked after the moves: yy1 reaches 290 on the 145th moving step, and yy2 first changes on
    // the next.
    if (VAR(yy1) > 288) VAR(move2) = 1;
}

void vql_Object_iintro_Keyboard_38(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Stays set until Create runs again, so one press starts the whole slide.
    VAR(move1) = 1;
}

void vql_Object_iintro_KeyPress_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FUNC(room_restart);
}

//> draw_sprite(sprite_index, 5, 0, 0);
//> draw_sprite(sprite_index, 2, 0, 0);
//> draw_sprite(sprite_index, 4, 0, yy2);
//> draw_sprite(sprite_index, 1, 0, 0);
//> draw_sprite(sprite_index, 3, 0, yy1);
//> draw_sprite(sprite_index, chosen, 0, 0);
void vql_Object_iintro_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    int32_t sprite = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    // Later calls paint over earlier ones, so this order sets the layers.
    ZVVQL_draw_sprite(self, sprite, 5, 0, 0);
    ZVVQL_draw_sprite(self, sprite, 2, 0, 0);
    ZVVQL_draw_sprite(self, sprite, 4, 0, static_cast<float>(ZVReal(VAR(yy2))));
    ZVVQL_draw_sprite(self, sprite, 1, 0, 0);
    ZVVQL_draw_sprite(self, sprite, 3, 0, static_cast<float>(ZVReal(VAR(yy1))));
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(ZVReal(VAR(chosen))), 0, 0);
}
