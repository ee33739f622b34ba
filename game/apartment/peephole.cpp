// The peephole `card_peephole`: the music muffled while the player looks, one of three scenes (in
// scene 1 a layer slides until it reaches its mark, the view jolts and a sound plays), and a click
// anywhere to go back to the object `peeplocation` names. A look counts in mystery 12.
#include "game/apartment/apartment.h"

namespace {
ZVLiteral L_mystery_12("mystery 12");

constexpr int32_t kApartmentMusic = 56;
constexpr int32_t kMarkSound = 38;
constexpr int32_t kBaseView = 2;
constexpr int kSlidingScene = 1;
constexpr double kSlideStart = -6;
constexpr double kSlideStep = 0.4;
constexpr double kMark = 25;

ZVRValue Home(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return CALL(scrScript, row, GVAR(LOC_home));
}

// Each layer is a frame of this object's own sprite, and all of them take the same phase from
// `sinus`, which Create must set before the first Draw and Step advances.
void Wavy(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& x, const ZVRValue& y, int32_t frame) {
    CALL(draw_wavy, x, y, ZVInt(ZVRValue(ZVSpriteIndex(self))), frame, 1, 0.05, VAR(sinus));
}

void Line(ZVObjectBase* self, ZVObjectBase* other, int row) {
    // Relies on the font, colour and centring that Draw sets through text_init beforehand.
    FUNC(draw_text, 256, 272, FUNC(string_hash_to_newline, Home(self, other, row)));
}
}  // namespace

//> (card_peephole: Create)
void vql_Object_card_peephole_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    //> var music = audio_is_playing(56) ? 56 : global.music_mystery; audio_sound_gain(music, 0.5 * global.volume_ini, 0); audio_sound_pitch(music, 0.6);
    const ZVRValue music = ZVBool(FUNC(audio_is_playing, kApartmentMusic)) ? ZVRValue(kApartmentMusic)
                                                                           : ZVRValue(GVAR(music_mystery));
    // Muffles whichever track was picked above to half the configured volume and 0.6 pitch; it
    // stays so until the "back" branch of Draw undoes it.
    FUNC(audio_sound_gain, music, 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, music, 0.6);
    VAR(sinus) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(view) = kBaseView;
    VAR(scene) = ZVChoose(0, 1, 2);
    VAR(xx) = 0;
    VAR(yy) = 0;
    // Only scene 1 reads this offset, in both Step and Draw.
    VAR(trigx) = VAR(scene) == kSlidingScene ? kSlideStart : 0;
    VAR(trigger) = 0;
    if (GVAR(mystery_location) == L_mystery_12) GVAR(mystery_timer) += 1;
}

//> (card_peephole: Step)
void vql_Object_card_peephole_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(sinus) += 0.05;
    if (VAR(scene) == kSlidingScene) {
        // From -6 in steps of 0.4, the 77th step gives about 24.8 and the 78th about 25.2, the
        // first past the mark of 25. `trigger` then freezes the slide and keeps the jolt and sound
        // from repeating.
        if (VAR(trigger) == 0) VAR(trigx) += kSlideStep;
        if (VAR(trigx) > kMark && VAR(trigger) == 0) {
            VAR(trigger) = 1;
            VAR(xx) += 2;
            VAR(yy) += 2;
            CALL(audio_play_sound_ext, kMarkSound, 1, 0);
        }
    }
    // Runs in the same step as the jolt, so an offset of 2 is already 1 when that step ends and 0
    // after the next.
    if (VAR(xx) > 0) VAR(xx) -= 1;
    if (VAR(yy) > 0) VAR(yy) -= 1;
}

//> (card_peephole: Draw)
void vql_Object_card_peephole_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // Drawn at a fixed 0, 0, so the backdrop holds still while the jolt shifts the layers above
    // it.
    Wavy(self, other, 0, 0, ZVInt(VAR(view)));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    if (VAR(scene) == 0) {
        Wavy(self, other, VAR(xx), VAR(yy), 10);
        Line(self, other, 15);
    }
    if (VAR(scene) == kSlidingScene) {
        if (VAR(trigger) == 0) {
            Wavy(self, other, VAR(xx), VAR(yy), 7);
            // Only this frame takes `trigx`; the draw order makes it pass over frame 7 and behind
            // frame 9.
            Wavy(self, other, VAR(xx) + VAR(trigx), VAR(yy), 8);
            Wavy(self, other, VAR(xx), VAR(yy), 9);
            Line(self, other, 16);
        } else {
            Wavy(self, other, VAR(xx), VAR(yy), 10);
            Line(self, other, 17);
        }
    }
    if (VAR(scene) == 2) {
        Wavy(self, other, VAR(xx), VAR(yy), kBaseView);
        Line(self, other, 18);
    }
    CALL(clickable_hidden, 1, 1, 511, 287, L_back);
    if (VAR(thing_pressed) == L_back) {
        CALL(thing);
        // Resets track 56 whether or not it is playing. The pair further down repeats this for 56
        // when it plays, and otherwise restores `music_mystery`, the other track Create may have
        // muffled.
        FUNC(audio_sound_pitch, kApartmentMusic, 1);
        FUNC(audio_sound_gain, kApartmentMusic, GVAR(volume_ini), 0);
        //> if (audio_is_playing(56)) { <the same again> } else { audio_sound_gain(global.music_mystery, global.volume_ini, 0); audio_sound_pitch(global.music_mystery, 1); }
        const ZVRValue music = ZVBool(FUNC(audio_is_playing, kApartmentMusic))
                                   ? ZVRValue(kApartmentMusic)
                                   : ZVRValue(GVAR(music_mystery));
        FUNC(audio_sound_gain, music, GVAR(volume_ini), 0);
        FUNC(audio_sound_pitch, music, 1);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, GVAR(peeplocation));
    }
}
