// ILLUSION SHATTERED (event 011): a curse and the village's next card, or the otherworld's; the
// card draws its picture through the wave and a rippling illusion over the window, whose phase runs
// five times faster than a card's (the row of village_mansion_lighthouse_cards.tsv sets it up).
#include "game/events_village/events_village.h"

namespace {

constexpr int32_t kPictures = 93, kWindowFrames = 115, kIllusion = 13;
// The picture's wave starts at 4 pixels and fades with amp_mix; the illusion's is a pixel, half a
// radian a row.
constexpr double kPictureWave = 4, kIllusionWave = 1, kIllusionStep = 0.5;
constexpr double kIllusionSpeed = 0.2;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

//> sinus = 0;
void IllusionShatteredSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(sinus) = 0;
}
const bool kIllusionShatteredSteps = EventCardOwnSteps(11, IllusionShatteredSteps);
}  // namespace

void vql_Object_evt_011_illusionshattered_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(newcard_random, L_curse);
    }
    if (OptionPressed(self, 2)) CALL(event_success, 2, L_otherworld);
}

// The card keeps the press latch running, as every card's Step does, so that a pad's presses go on
// reaching it.
//> event_step();
//> click_load();
//> sinus += 0.2;
void vql_Object_evt_011_illusionshattered_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    CALL(click_load);
    VAR(sinus) += kIllusionSpeed;
}

//> draw_wavy(16, 53 + hh, 93, event_image, 4 - 4 * amp_mix, freq, 0);
//> draw_wavy(x, y, 115, 13, 1, 0.5, sinus);
//> draw_sprite_ext(115, event_look, xx, yy + hh, 1, 1, 0, c_white, 1);
//> event_draw_basic();
void vql_Object_evt_011_illusionshattered_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(draw_wavy, 16, 53 + VAR(hh), kPictures, VAR(event_image), kPictureWave - kPictureWave * VAR(amp_mix),
         VAR(freq), 0);
    CALL(draw_wavy, ZVRValue(ZVX(self)), ZVRValue(ZVY(self)), kWindowFrames, kIllusion, kIllusionWave,
         kIllusionStep, VAR(sinus));
    ZVVQL_draw_sprite_ext(self, kWindowFrames, At(VAR(event_look)), At(VAR(xx)), At(VAR(yy) + VAR(hh)), 1, 1,
                          0, c_white, 1);
    CALL(event_draw_basic);
}
