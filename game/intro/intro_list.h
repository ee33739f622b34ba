// Names of the intro logo (object iintro).
#pragma once

// clang-format off
#define ZV_LIST_intro(V, F, S, R, C, E, N) \
    V(move1) V(move2) V(yy1) V(yy2) V(chosen) \
    F(room_restart) \
    E(iintro_Create_0) E(iintro_Alarm_0) E(iintro_Step_0) E(iintro_Keyboard_38) E(iintro_KeyPress_40) \
    E(iintro_Draw_0)
// clang-format on
