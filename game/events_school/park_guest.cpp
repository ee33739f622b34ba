// PARK GUEST (event 086): a timed scene without options. The music slows and fades; once the
// pointer passes over a small spot of the scene a figure comes nearer, then rises, and the scene
// ends in a shock. The card then ends, by a press on it or 60 steps later by itself, costing 2
// reason and dealing the next card.
#include "game/events_school/events_school.h"

namespace {

constexpr int32_t kScene = 96, kApproach = 77;
// The scene's layers: back, dimmed, shock, rising figure, front.
constexpr int32_t kBack = 6, kDimmed = 9, kShock = 8, kRising = 10, kFront = 7;
constexpr int32_t kSplatSound = 38, kScream = 71;
constexpr int32_t kShockSteps = 60;
// The phases of the scene.
constexpr int32_t kWaiting = 0, kNearing = 1, kRisingPhase = 2, kShocked = 3;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

// The figure's approach: a layer for each threshold of `trigger` it has passed.
struct ApproachLayer {
    double past;
    int32_t frame;
};
constexpr ApproachLayer kApproachLayers[] = {{1.25, 4}, {1.2, 6}, {1.15, 7}, {1.1, 8}, {1.05, 9}, {1, 10}};

//> audio_sound_gain(global.music_mystery, 0.2 * global.volume_ini, 15);
//> audio_sound_pitch(global.music_mystery, 0.8);
//> event_flavor = "";
//> trigger = 1; progres = 0; death = 0; trig = 0;
void ParkGuestSteps(ZVObjectBase* self, ZVObjectBase* other) {
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.2 * GVAR(volume_ini), 15);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.8);
    VAR(event_flavor) = L_empty;
    VAR(trigger) = 1;
    VAR(progres) = kWaiting;
    VAR(death) = 0;
    VAR(trig) = 0;
}
const bool kOwnSteps = EventCardOwnSteps(86, ParkGuestSteps);

//> death = 1;
//> draw_card(0);
//> global.sanity -= 2;
void EndScene(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(death) = 1;
    CALL(draw_card, 0);
    GVAR(sanity) -= 2;
}
}  // namespace

void vql_Object_evt_086_parkguest_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(progres) == kNearing) VAR(trigger) += 0.007;
    if (VAR(trigger) >= 2 && VAR(progres) == kNearing) VAR(progres) = kRisingPhase;
    if (VAR(alfa) < 1) VAR(alfa) += 0.02;
    if (VAR(hh) > 0) VAR(hh) -= 0.5;
    if (VAR(progres) == kRisingPhase && VAR(trig) < 1) VAR(trig) += 0.03;
    //> if (progres == 2 && trig >= 1) { <the shock> }
    if (VAR(progres) == kRisingPhase && VAR(trig) >= 1) {
        VAR(progres) = kShocked;
        CALL(instance_create, 0, 0, game_objects::o_splatter);
        VAR(alfa) = 0.9;
        VAR(hh) = 3;
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        FUNC(audio_sound_gain, GVAR(music_mystery), GVAR(volume_ini), 0);
        CALL(audio_play_sound_ext, kSplatSound, 1, 0);
        CALL(audio_play_sound_ext, kScream, 1, 0);
        // On the sound itself: every later play of it keeps the lower pitch.
        FUNC(audio_sound_pitch, kScream, 0.7);
        ZVAlarm(self, 11) = kShockSteps;
    }
}

void vql_Object_evt_086_parkguest_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const float sx = At(VAR(xx) + VAR(hh)), sy = At(VAR(yy) + VAR(hh));
    ZVVQL_draw_sprite_ext(self, kScene, kBack, sx, sy, 1, 1, 0, c_white, 1);
    if (VAR(progres) != kRisingPhase) {
        //> draw_sprite_ext(96, 9, X - 64, Y + 40, 1, 1, 0, merge_color(c_black, c_white, alfa), 1);
        ZVVQL_draw_sprite_ext(self, kScene, kDimmed, sx - 64, sy + 40, 1, 1, 0,
                              ZVInt(FUNC(merge_color, c_black, c_white, VAR(alfa))), 1);
        //> if (trigger > <past>) draw_sprite(77, <frame>, 157 + hh, 145 + hh);  // each row of kApproachLayers
        for (const ApproachLayer& layer : kApproachLayers)
            if (VAR(trigger) > layer.past)
                ZVVQL_draw_sprite(self, kApproach, static_cast<float>(layer.frame), At(157 + VAR(hh)),
                                  At(145 + VAR(hh)));
    }
    //> if (progres == 2 && trig < 1) draw_sprite_ext(96, 10, X + 4, Y + 8 - 20 * trig + 64, 0.8, 0.8, 0, c_white, 1);
    if (VAR(progres) == kRisingPhase && VAR(trig) < 1)
        ZVVQL_draw_sprite_ext(self, kScene, kRising, sx + 4, At(sy + 8 - 20 * VAR(trig) + 64), 0.8f, 0.8f, 0,
                              c_white, 1);
    if (VAR(progres) == kShocked) ZVVQL_draw_sprite_ext(self, kScene, kShock, sx, sy, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kScene, kFront, sx, sy, 1, 1, 0, c_white, 1);
    // A hover over the spot is enough, whatever lies over the window.
    //> if (mouse_x > 155 && mouse_y > 147 && mouse_x < 178 && mouse_y < 176 && progres == 0) progres = 1;
    if (VAR(mouse_x) > 155 && VAR(mouse_y) > 147 && VAR(mouse_x) < 178 && VAR(mouse_y) < 176 &&
        VAR(progres) == kWaiting)
        VAR(progres) = kNearing;
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 11 + VAR(hh), FUNC(string_hash_to_newline, VAR(event_name)));
    ZVVQL_draw_set_colour(c_black);
    CALL(draw_script_event_location);
    CALL(draw_cardpack);
    CALL(draw_timecard);
}

//> // left press on the card
//> if (progres == 3) <the end of the scene>
void vql_Object_evt_086_parkguest_Mouse_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(progres) == kShocked) EndScene(self, other);
}

//> <the end of the scene>
//> instance_destroy();
void vql_Object_evt_086_parkguest_Alarm_11(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    EndScene(self, other);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
