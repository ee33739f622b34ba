// The school events with handlers of their own beside their presses: 029's faster wave over the
// picture and its window frame moved with the jitter, 068's fight against the bloated swimmer,
// 081's smog and its failure picture, 082's picture between two frames, 102's rippling window and
// the bloated teacher's fight, and 104's window frame after its first option (the rows of
// school_hospital_cards.tsv set them up).
#include "game/events_school/events_school.h"

namespace {

constexpr int32_t kPictures = 93, kPanelBackdrop = 149, kWindowFrames = 115, kPictureLayer = 117;
constexpr int32_t kCombatLabel = 3;
constexpr int32_t kFailureSound = 49;
// 081's smog: its picture and the one it turns into and back, every 20 steps, until a failure shows
// the failure's picture for good.
constexpr int32_t kSmog = 43, kThickSmog = 111, kSmogFailure = 110, kSmogSteps = 20;
// 082's two pictures.
constexpr int32_t kAnatomy = 112, kAnatomyOther = 113;

float At(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

//> draw_sprite(93, 149, 16, 53);
//> pc88_image_draw(0);
void PicturePanel(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kPictures, kPanelBackdrop, 16, 53);
    CALL(pc88_image_draw, 0);
}

//> if (event_image == first) { event_image = second; aimage[0] = second; } else { event_image = first; aimage[0] = first; }
void SwapPicture(ZVObjectBase* self, int32_t first, int32_t second) {
    const int32_t shown = VAR(event_image) == first ? second : first;
    VAR(event_image) = shown;
    VAR(aimage)[0] = shown;
}

//> sinus = 0;
void NonEuclidanSteps(ZVObjectBase* self, ZVObjectBase*) {
    VAR(sinus) = 0;
}
//> alarm[2] = 20;
void SmogSteps(ZVObjectBase* self, ZVObjectBase*) {
    ZVAlarm(self, 2) = kSmogSteps;
}
//> alarm[2] = 15 + choose(0, 5, 10);
void AnatomySteps(ZVObjectBase* self, ZVObjectBase*) {
    ZVAlarm(self, 2) = 15 + ZVChoose(0, 5, 10);
}
const bool kNonEuclidanSteps = EventCardOwnSteps(29, NonEuclidanSteps);
const bool kSmogOwnSteps = EventCardOwnSteps(81, SmogSteps);
const bool kAnatomySteps = EventCardOwnSteps(82, AnatomySteps);
}  // namespace

// NON-EUCLIDAN 101: reason; with Ikumi, a point of it back.
void vql_Object_evt_029_noneuclidan_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(event_success, 1, L_resolve);
        CALL(event_reason_loss_ext, 1);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -1);
    }
}

//> event_step();
//> click_load();
//> sinus += 0.05;
void vql_Object_evt_029_noneuclidan_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    CALL(click_load);
    VAR(sinus) += 0.05;
}

//> <the picture panel>
//> draw_wavy(16, 53, 93, 150, 2, 0.05, sinus);
//> draw_sprite(115, event_look, xx, yy + hh);
//> event_draw_basic();
void vql_Object_evt_029_noneuclidan_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PicturePanel(self, other);
    CALL(draw_wavy, 16, 53, kPictures, 150, 2, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, kWindowFrames, At(VAR(event_look)), At(VAR(xx)), At(VAR(yy) + VAR(hh)));
    CALL(event_draw_basic);
}

// DEAD MAN'S FLOAT (I): the bloated swimmer's fight, which the continue button starts; two coins;
// or a point of reason back.
void vql_Object_evt_068_pool_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        if (ContinueLabelIs(self, kCombatLabel)) {
            CALL(thing);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, card_objects::nenm_011_bloatedswimmer);
        } else {
            CALL(event_generic);
        }
    }
    if (OptionPressed(self, 1)) CALL(event_success, 1, ContinueLabel(kCombatLabel));
    if (OptionPressed(self, 2)) {
        CALL(event_success, 2, L_resolve);
        GVAR(funds) += 2;
    }
    if (OptionPressed(self, 3)) {
        CALL(event_success, 3, L_resolve);
        CALL(event_reason_loss_ext, -1);
    }
}

// SMOG: perception or dexterity for experience; a failure plays its sound, costs stamina or reason
// and shows the failure's picture.
void vql_Object_evt_081_smog_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    for (int32_t option = 1; option <= 2; ++option) {
        if (!OptionPressed(self, option)) continue;
        if (TestedOption(self, other, option, L_resolve)) {
            GVAR(experience) += 8;
            continue;
        }
        CALL(audio_play_sound_ext, kFailureSound, 1, 0);
        if (option == 1)
            CALL(event_stamina_loss_ext, 2);
        else
            CALL(event_reason_loss_ext, 2);
        CALL(pc88_update, 0, kPictures, kSmogFailure);
    }
}

// The smog thickens and thins every 20 steps, until a failure's picture stands.
void vql_Object_evt_081_smog_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 2) = kSmogSteps;
    if (VAR(aimage)[0] != kSmogFailure) SwapPicture(self, kSmog, kThickSmog);
}

// ANATOMY CLASS: its only button goes on, and costs a point of stamina.
void vql_Object_evt_082_anatomyclass_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (ContinuePressed(self)) {
        CALL(event_generic);
        CALL(event_stamina_loss_ext, 1);
    }
}

//> alarm[2] = 15 + choose(0, 5, 10);
//> <the picture between frames 112 and 113>
void vql_Object_evt_082_anatomyclass_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 2) = 15 + ZVChoose(0, 5, 10);
    SwapPicture(self, kAnatomy, kAnatomyOther);
}

// DEAD MAN'S FLOAT: its button shows the success text, then starts the bloated teacher's fight for
// a doom.
void vql_Object_evt_102_deadmansfloat_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPress(self, other)) return;
    if (!ContinuePressed(self)) return;
    if (VAR(event)[1][0] == ZVAt(game_objects::_transl, g_VAR_evt102)[2]) {
        CALL(event_success, 1, ContinueLabel(kCombatLabel));
        return;
    }
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(doom_add, 1);
    FUNC(io_clear);
    CALL(instance_create, 0, 0, card_objects::nenm_028_bloatedteacher);
}

//> <the picture panel>
//> draw_sprite(117, 0, 0, 0);
//> draw_wavy(0, 0, 115, 32, 3, 0.5, sinus * 2);
//> draw_sprite(115, event_look, 0, 0);
//> event_draw_basic();
void vql_Object_evt_102_deadmansfloat_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PicturePanel(self, other);
    ZVVQL_draw_sprite(self, kPictureLayer, 0, 0, 0);
    CALL(draw_wavy, 0, 0, kWindowFrames, 32, 3, 0.5, VAR(sinus) * 2);
    ZVVQL_draw_sprite(self, kWindowFrames, At(VAR(event_look)), 0, 0);
    CALL(event_draw_basic);
}

// GYM DOLL: reason, and the window turns; with the anatomy class, reason back.
void vql_Object_evt_104_gymdoll_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!EventPressOrContinue(self, other)) return;
    if (OptionPressed(self, 1)) {
        CALL(new_card);
        CALL(event_success, 1, L_resolve);
        VAR(event_look) = 37;
        CALL(event_reason_loss_ext, 2);
    }
    if (OptionPressedIn(self, 2, 2)) {
        CALL(new_card);
        CALL(event_success, 2, L_resolve);
        CALL(event_reason_loss_ext, -2);
    }
}
