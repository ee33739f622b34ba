// SEAMSTRESS STORY (event 119): the mystery music low while the card stands; a pass gives the
// sewing kit (luck) or a spell (perception) under a short flash; a failure costs nothing but the
// scare: a longer flash, a band of tiles creeping down the card and a body text flickering between
// three lines. The card draws its own window, with the scare over it (the row of
// village_mansion_lighthouse_cards.tsv sets it up).
#include "game/events_village/events_village.h"

namespace {

constexpr int32_t kPictures = 93, kPanelBackdrop = 149, kWindowFrames = 115;
constexpr int32_t kScareSound = 71, kStampSound = 27;
constexpr double kScarePitch = 0.7;
// The music while the card stands, as a share of the music volume.
constexpr double kQuietMusic = 0.4;
// The flash after a pass; a failure's runs 15 steps longer.
constexpr int32_t kFlashSteps = 25, kScareExtra = 15;
// The creeping band stops at the window's option strip; its edge runs 4 pixels below it.
constexpr int32_t kBandEnd = 223, kBandEdge = 4, kBandTiles = 44, kBandEdgeTiles = 48, kCardWidth = 512;
// The flash's pictures by the steps left: the dark one first and last, the face between.
constexpr int32_t kFlashDark = 47, kFlashFace = 45, kFlashFaceFrom = 20, kFlashFaceUntil = 5;
// The three lines of the flickering body text.
constexpr int32_t kFlicker1 = 6, kFlicker2 = 7, kFlicker3 = 8;
constexpr int32_t kFailStamp = 1;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

//> spook_timer = 0; spook_big = 25; spook = 0; spook_y = 0;
//> audio_sound_gain(global.music_mystery, 0.4 * global.volume_ini, 0);
void SeamstressSteps(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(spook_timer) = 0;
    VAR(spook_big) = kFlashSteps;
    VAR(spook) = 0;
    VAR(spook_y) = 0;
    FUNC(audio_sound_gain, GVAR(music_mystery), kQuietMusic * GVAR(volume_ini), 0);
}
const bool kSeamstressSteps = EventCardOwnSteps(119, SeamstressSteps);

//> audio_play_sound_ext(71, 1, 0);
//> audio_sound_pitch(71, 0.7);
void ScareSound(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kScareSound, 1, 0);
    FUNC(audio_sound_pitch, kScareSound, kScarePitch);
}

//> event_success(i, kind);
//> <the scare sound>
//> spook_timer = spook_big;
void Passed(ZVObjectBase* self, ZVObjectBase* other, int32_t i, const ZVRValue& kind) {
    CALL(event_success, i, kind);
    ScareSound(self, other);
    VAR(spook_timer) = VAR(spook_big);
}

// A failure in place of event_failure: no text of its own, no loss.
//> new_card();
//> alfa = 1;
//> instance_create(0, 0, o_curtain_event);
//> spook = 1;
//> <the scare sound>
//> spook_timer = spook_big + 15;
//> bb = instance_create(mouse_x, mouse_y, o_mark);
//> bb.image_index = 1;
//> audio_play_sound_ext(27, 1, 0);
//> event[1][0] = _transl.evt_resolve[0];
//> event_choices = 1;
void FailureScare(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(new_card);
    VAR(alfa) = 1;
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    VAR(spook) = 1;
    ScareSound(self, other);
    VAR(spook_timer) = VAR(spook_big) + kScareExtra;
    VAR(bb) = CALL(instance_create, VAR(mouse_x), VAR(mouse_y), game_objects::o_mark);
    ZVAt(VAR(bb), g_VAR_image_index) = kFailStamp;
    CALL(audio_play_sound_ext, kStampSound, 1, 0);
    VAR(event)[1][0] = ContinueLabel(0);
    VAR(event_choices) = 1;
}
}  // namespace

//> event_step();
//> click_load();
//> if (spook_timer > 0) spook_timer -= 1;
//> if (spook == 1) {
//>     event_flavor = choose(card[6], card[7], card[8]);
//>     if (spook_y < 223) spook_y += 1;
//> }
void vql_Object_evt_119_seamstressstory_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    CALL(click_load);
    if (VAR(spook_timer) > 0) VAR(spook_timer) -= 1;
    if (VAR(spook) == 1) {
        VAR(event_flavor) = ZVChoose(VAR(card)[kFlicker1], VAR(card)[kFlicker2], VAR(card)[kFlicker3]);
        if (VAR(spook_y) < kBandEnd) VAR(spook_y) += 1;
    }
}

void vql_Object_evt_119_seamstressstory_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
    }
    if (OptionPressed(self, 1)) {
        CALL(event_test, 1);
        if (VAR(passed) == ZVRValue(true)) {
            Passed(self, other, 1, L_resolve);
            CALL(newcard_item, card_objects::itm_006_sewingkit);
        } else {
            FailureScare(self, other);
        }
    }
    if (OptionPressed(self, 2)) {
        CALL(event_test, 2);
        if (VAR(passed) == ZVRValue(true))
            Passed(self, other, 2, L_spell);
        else
            FailureScare(self, other);
    }
}

//> draw_sprite(93, 149, 16, 53);
//> pc88_image_draw(0);
//> draw_sprite(115, event_look, xx, yy + hh);
//> event_draw_basic();
//> if (spook == 1) {
//>     draw_sprite_tiled_area(115, 44, 0, 0, 0, 0, 512, spook_y);
//>     draw_sprite_tiled_area(115, 48, 0, 0, 0, 0, 512, spook_y + 4);
//> }
//> spook_xx = random(1) - random(1);
//> if (spook_timer > 20) draw_sprite(115, 47, spook_xx, 0);
//> else if (spook_timer > 5) draw_sprite(115, 45, spook_xx, 0);
//> else if (spook_timer > 0) draw_sprite(115, 47, spook_xx, 0);
void vql_Object_evt_119_seamstressstory_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kPictures, kPanelBackdrop, 16, 53);
    CALL(pc88_image_draw, 0);
    ZVVQL_draw_sprite(self, kWindowFrames, At(VAR(event_look)), At(VAR(xx)), At(VAR(yy) + VAR(hh)));
    CALL(event_draw_basic);
    if (VAR(spook) == 1) {
        CALL(draw_sprite_tiled_area, kWindowFrames, kBandTiles, 0, 0, 0, 0, kCardWidth, VAR(spook_y));
        CALL(draw_sprite_tiled_area, kWindowFrames, kBandEdgeTiles, 0, 0, 0, 0, kCardWidth,
             VAR(spook_y) + kBandEdge);
    }
    VAR(spook_xx) = ZVVQL_random(1) - ZVVQL_random(1);
    int32_t flash = -1;
    if (VAR(spook_timer) > kFlashFaceFrom)
        flash = kFlashDark;
    else if (VAR(spook_timer) > kFlashFaceUntil)
        flash = kFlashFace;
    else if (VAR(spook_timer) > 0)
        flash = kFlashDark;
    if (flash >= 0) ZVVQL_draw_sprite(self, kWindowFrames, static_cast<float>(flash), At(VAR(spook_xx)), 0);
}
