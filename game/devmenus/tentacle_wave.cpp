// tentacle_up, the tentacle wave: a screen transition of two rows of swaying tentacle columns, the
// lower row sliding down and the upper row up by 3 pixels a step until the wave ends itself past
// 450. With the wavy effects off the plain big curtain takes its place at once.
#include "game/devmenus/devmenus.h"

namespace {
constexpr int kLowerRow = 175, kUpperRow = 174;
constexpr int kLeftPiece = 4, kRightPiece = 5;
constexpr int kStartTravel = 144, kTravelPerStep = 3, kLastTravel = 450;

// A column: its x, its offset variable and frame in each row, its phase variable, and whether it is
// one of the six drawn only when `screen_fps` is 0.
struct Column {
    int x;
    const SZVVar* lowerOffset;
    int lowerFrame;
    const SZVVar* upperOffset;
    int upperFrame;
    const SZVVar* phase;
    bool fpsZeroOnly;
};
const Column kColumns[] = {
    {0, &g_VAR_hh1, 0, &g_VAR_hh1, 0, &g_VAR_amp1, false},
    {60, &g_VAR_hh3, 2, &g_VAR_hh3, 2, &g_VAR_amp3, false},
    {120, &g_VAR_hh5, 0, &g_VAR_hh5, 0, &g_VAR_amp5, false},
    {180, &g_VAR_hh7, 2, &g_VAR_hh7, 2, &g_VAR_amp7, false},
    {210, &g_VAR_hh1, 3, &g_VAR_hh1, 0, &g_VAR_amp1, false},
    {270, &g_VAR_hh3, 1, &g_VAR_hh3, 2, &g_VAR_amp3, false},
    {330, &g_VAR_hh5, 3, &g_VAR_hh5, 0, &g_VAR_amp5, false},
    {390, &g_VAR_hh7, 1, &g_VAR_hh7, 2, &g_VAR_amp7, false},
    {30, &g_VAR_hh2, 1, &g_VAR_hh2, 1, &g_VAR_amp2, true},
    {90, &g_VAR_hh4, 3, &g_VAR_hh4, 3, &g_VAR_amp4, true},
    {150, &g_VAR_hh6, 1, &g_VAR_hh6, 1, &g_VAR_amp6, true},
    {240, &g_VAR_hh2, 0, &g_VAR_hh2, 1, &g_VAR_amp2, true},
    {300, &g_VAR_hh4, 2, &g_VAR_hh4, 3, &g_VAR_amp4, true},
    {360, &g_VAR_hh6, 0, &g_VAR_hh6, 1, &g_VAR_amp6, true},
    {420, &g_VAR_hh7, 2, &g_VAR_hh5, 0, &g_VAR_amp1, false},
};

const SZVVar* const kPhases[] = {&g_VAR_amp1, &g_VAR_amp2, &g_VAR_amp3, &g_VAR_amp4,
                                 &g_VAR_amp5, &g_VAR_amp6, &g_VAR_amp7};
const SZVVar* const kOffsets[] = {&g_VAR_hh1, &g_VAR_hh2, &g_VAR_hh3, &g_VAR_hh4,
                                  &g_VAR_hh5, &g_VAR_hh6, &g_VAR_hh7};
}  // namespace

//> if (global.wavy_ini == 1) {
//>     sinus = 0;
//>     amp<n> = 0.8;  // n = 1 to 7
//>     yy = 144; amp = 4; freq = 0.1;
//>     hh<n> = choose(-2, -4, 0, 2, 4, 8, 12, 14, -6);  // n = 1 to 7, in this order
//> } else {
//>     instance_create(0, 0, o_curtain_big);
//>     instance_destroy();
//> }
void vql_Object_tentacle_up_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(wavy_ini) == 1) {
        VAR(sinus) = 0;
        for (const SZVVar* phase : kPhases) ZVVar(self, *phase) = 0.8;
        VAR(yy) = kStartTravel;
        VAR(amp) = 4;
        VAR(freq) = 0.1;
        for (const SZVVar* offset : kOffsets) ZVVar(self, *offset) = ZVChoose(-2, -4, 0, 2, 4, 8, 12, 14, -6);
    } else {
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

//> sinus += 0.2;
//> yy += 3;
//> if (yy > 450) instance_destroy();
void vql_Object_tentacle_up_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.2;
    VAR(yy) += kTravelPerStep;
    if (VAR(yy) > kLastTravel) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> draw_wavy(<x>, <lower offset> + yy - 120, 175, <lower frame>, amp, freq, sinus + <phase>);  // each column of kColumns
//> draw_sprite(175, 4, 25, yy + 159); draw_sprite(175, 5, 482, yy + 159);
//> draw_wavy(<x>, 144 + <upper offset> - yy, 174, <upper frame>, amp, freq, sinus + <phase>);  // each column of kColumns
//> draw_sprite(174, 4, 29, 144 - yy); draw_sprite(174, 5, 477, 144 - yy);
//>     (the columns marked fpsZeroOnly only when global.screen_fps == 0)
void vql_Object_tentacle_up_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    bool allColumns = GVAR(screen_fps) == 0;
    for (const Column& c : kColumns) {
        if (c.fpsZeroOnly && !allColumns) continue;
        CALL(draw_wavy, c.x, ZVVar(self, *c.lowerOffset) + VAR(yy) - 120, kLowerRow, c.lowerFrame, VAR(amp),
             VAR(freq), VAR(sinus) + ZVVar(self, *c.phase));
    }
    ZVVQL_draw_sprite(self, kLowerRow, kLeftPiece, 25, static_cast<float>(ZVReal(VAR(yy) + 159)));
    ZVVQL_draw_sprite(self, kLowerRow, kRightPiece, 482, static_cast<float>(ZVReal(VAR(yy) + 159)));
    for (const Column& c : kColumns) {
        if (c.fpsZeroOnly && !allColumns) continue;
        CALL(draw_wavy, c.x, 144 + ZVVar(self, *c.upperOffset) - VAR(yy), kUpperRow, c.upperFrame, VAR(amp),
             VAR(freq), VAR(sinus) + ZVVar(self, *c.phase));
    }
    ZVVQL_draw_sprite(self, kUpperRow, kLeftPiece, 29, static_cast<float>(ZVReal(144 - VAR(yy))));
    ZVVQL_draw_sprite(self, kUpperRow, kRightPiece, 477, static_cast<float>(ZVReal(144 - VAR(yy))));
}
