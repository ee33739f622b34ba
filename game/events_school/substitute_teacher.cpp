// SUBSTITUTE TEACHER (event 099): a luck test that ends the event, and a story option that changes
// the scene in place (a curtain, a burst of glitches, a turning figure in the picture, reason lost)
// and then stays on the window, locked, so that only the luck test ends the event. The card draws
// its own window to put the figure between the window's layers.
#include "game/events_school/events_school.h"

namespace {

constexpr int32_t kPictures = 93, kWindowFrames = 115, kOptionArea = 114, kFigure = 89;
// The window's layers: under the figure, over it, and the swaying one on top.
constexpr int32_t kBackLayer = 23, kFrontLayer = 25, kSwayingLayer = 24;
constexpr int32_t kStampSound = 27, kScareSound = 58;
constexpr int32_t kGlitches = 20;
// The option labels' rows: option 1, option 2 before and after it is taken.
constexpr int32_t kLuckLabel = 2, kStoryLabel = 3, kTakenLabel = 7;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

ZVRValue Record(int32_t row) {
    return ZVAt(game_objects::_transl, g_VAR_evt099)[row];
}

//> angle = 0;
//> trigger = 0;
void SubstituteTeacherSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(angle) = 0;
    VAR(trigger) = 0;
}
const bool kOwnSteps = EventCardOwnSteps(99, SubstituteTeacherSteps);

// The option area's frame and the labels' places by the layout code.
int32_t AreaFrame(const ZVRValue& layout) {
    if (layout == 2) return 1;
    if (layout == 5) return 5;
    return 0;
}
}  // namespace

//> event_step();
//> angle += 0.5;
void vql_Object_evt_099_substituteteacher_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    VAR(angle) += 0.5;
}

void vql_Object_evt_099_substituteteacher_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        if (TestedOption(self, other, 1, L_resolve))
            GVAR(experience) += 5;
        else
            CALL(event_stamina_loss_ext, 2);
    }
    // The scene changes once: the option is locked by its label, which the change replaces.
    //> if (event_choices > 1 && button_pressed == 2 && event[2][0] == _transl.evt099[3]) {
    if (OptionPressed(self, 2) && VAR(event)[2][0] == Record(kStoryLabel)) {
        CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        CALL(new_card);
        FUNC(io_clear);
        //>     targ = choose(0, 1, 2);
        //>     repeat (20) { a = instance_create(0, 0, o_glitch); a.target = targ; }
        CALL(create_glitch, kGlitches);
        VAR(trigger) = 1;
        CALL(new_card);
        VAR(event_flavor) = VAR(text_up) + VAR(flavor_success)[2];
        VAR(bb) = CALL(instance_create, VAR(mouse_x), VAR(mouse_y), game_objects::o_mark);
        ZVAt(VAR(bb), g_VAR_image_index) = 0;
        CALL(audio_play_sound_ext, kStampSound, 1, 0);
        CALL(event_reason_loss_ext, 2);
        CALL(audio_play_sound_ext, kScareSound, 1, 0);
        VAR(event_choices) = 5;
        VAR(event)[1][0] = Record(kLuckLabel);
        VAR(event)[2][0] = Record(kTakenLabel);
    }
}

void vql_Object_evt_099_substituteteacher_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const float dx = At(VAR(xx)), dy = At(VAR(yy) + VAR(hh));
    //> draw_wavy(16, 53 + hh, 93, event_image, 4 - 4 * amp_mix, freq, 0);
    CALL(draw_wavy, 16, 53 + VAR(hh), kPictures, VAR(event_image), 4 - 4 * VAR(amp_mix), VAR(freq), 0);
    ZVVQL_draw_sprite_ext(self, kWindowFrames, kBackLayer, dx, dy, 1, 1, 0, c_white, 1);
    //> if (trigger == 1) draw_sprite_ext(89, 0, 115, 86, 1, 1, angle, c_white, 1);
    if (VAR(trigger) == 1) ZVVQL_draw_sprite_ext(self, kFigure, 0, 115, 86, 1, 1, At(VAR(angle)), c_white, 1);
    ZVVQL_draw_sprite_ext(self, kWindowFrames, kFrontLayer, dx, dy, 1, 1, 0, c_white, 1);
    CALL(draw_wavy, 0, 0, kWindowFrames, kSwayingLayer, 2, 0.2, VAR(sinus));
    ZVVQL_draw_sprite_ext(self, kOptionArea, static_cast<float>(AreaFrame(VAR(event_choices))), dx, dy + 223,
                          1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, FUNC(string_hash_to_newline, VAR(event_name)), 0);
    CALL(text_init, VAR(my_font), c_white, fa_center, fa_middle);
    VAR(message_draw) = FUNC(string_copy, VAR(event_flavor), 0, VAR(characters));
    CALL(draw_text_event, 362, 140 + VAR(hh), FUNC(string_hash_to_newline, VAR(message_draw)), 0);
    //> <the labels: 128 and 384 under 2 and 5 (the second white under 5), 256 under 1>
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    const ZVRValue labelY = 248 + VAR(hh) + GVAR(newvalign)[2];
    if (VAR(event_choices) == 2 || VAR(event_choices) == 5) {
        CALL(draw_text_zur, 128, labelY, FUNC(string_hash_to_newline, VAR(event)[1][0]), 0);
        if (VAR(event_choices) == 5) ZVVQL_draw_set_colour(c_white);
        CALL(draw_text_zur, 384, labelY, FUNC(string_hash_to_newline, VAR(event)[2][0]), 0);
    }
    if (VAR(event_choices) == 1)
        CALL(draw_text_zur, 256, labelY, FUNC(string_hash_to_newline, VAR(event)[1][0]), 0);
    EventWindowFooter(self, other);
    //> <the hover frames over the buttons of the layout>
    if (VAR(event_choices) == 1 || VAR(event_choices) == 2 || VAR(event_choices) == 5) {
        for (const EventButton& b : EventHitButtons(VAR(event_choices)))
            CALL(script_button, b.x1, b.y1, b.x2, b.y2);
    }
}
