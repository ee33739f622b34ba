// The eye scene `card_eyescene`, the "stab" ending of the neighbour-apartment mystery: a wall with
// an eye whose pupil follows the pointer; the stab costs reason, and worms crawl out one by one;
// after the last the page turns to the two ending texts, and a click hands over to the mystery's
// ending screen.
#include "game/actioncards/actioncards.h"

namespace {
ZVLiteral L_eye("eye");

// Both pages use this sprite: frame 13 below the eye, frames 10 and 11 on the ending page.
constexpr int32_t kStrip = 223;
constexpr int32_t kEnding = 160;
// Two looping sounds that run side by side from Create on. The scene moves from one to the other
// by gain alone, so both have to be stopped on leaving.
constexpr int32_t kCalmLayer = 6, kStabbedLayer = 5;
// Lowest pointer position the pupil follows. With the offsets 177 and 96 taken off in EyePage, its
// picture stays at x 8 or more and y 44 or more; nothing limits it to the right or below.
constexpr int kPointerLeft = 185, kPointerTop = 140;
constexpr int kStabReason = 3;
constexpr int kFirstWorm = 90;

// Every enlarged item, status or spell card over the scene goes.
void ClosePanels(ZVObjectBase* self, ZVObjectBase* other) {
    for (int32_t panel : {actioncards::kItemPanel, actioncards::kStatusPanel, actioncards::kSpellPanel}) {
        if (!ZVVQL_instance_exists(self, other, panel)) continue;
        ZVRValue selector(panel);
        ZVVQL_instance_destroy(self, other, 1, &selector);
    }
}

void Create(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int count) {
    for (int n = 0; n < count; ++n) CALL(instance_create, 0, 0, object);
}

// Draws the eye and handles the stab in one pass. The blood flag is read before the click is
// handled, so the draw in which the stab lands still shows the calm eye and the next one shows the
// wound.
void EyePage(ZVObjectBase* self, ZVObjectBase* other) {
    const int32_t own = ZVInt(VAR(sprite_index));
    VAR(xx) = VAR(mouse_x) < kPointerLeft ? ZVRValue(kPointerLeft) : ZVRValue(VAR(mouse_x));
    VAR(yy) = VAR(mouse_y) < kPointerTop ? ZVRValue(kPointerTop) : ZVRValue(VAR(mouse_y));
    const bool stabbed = VAR(blood) == 1;
    if (!stabbed) {
        // The difference of two random numbers shakes the picture by -1 to 2 pixels on each axis,
        // anew at each draw.
        ZVVQL_draw_sprite(self, own, 0, static_cast<float>(ZVVQL_random(2) - ZVVQL_random(1)),
                          static_cast<float>(ZVVQL_random(2) - ZVVQL_random(1)));
        ZVVQL_draw_sprite(self, own, 1,
                          static_cast<float>(ZVReal(ZVChoose(-1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))),
                          0);
    } else {
        // blood is 1 in this branch, so b widens the shake to -1 to 3 pixels and adds two more
        // non-zero shifts to the list below.
        const double b = ZVReal(VAR(blood));
        ZVVQL_draw_sprite(self, own, 5, static_cast<float>(ZVVQL_random(b + 2) - ZVVQL_random(1)),
                          static_cast<float>(ZVVQL_random(b + 2) - ZVVQL_random(1)));
        ZVVQL_draw_sprite(self, own, 6,
                          static_cast<float>(ZVReal(ZVChoose(-1, 1, b, -b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))),
                          0);
    }
    ZVVQL_draw_sprite(self, own, 4, 0, 0);
    if (!stabbed) CALL(draw_wavy, 0, 0, own, 3, 0.5, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, own, stabbed ? 7.0f : 2.0f, static_cast<float>(ZVReal(VAR(xx)) - 177),
                      static_cast<float>(ZVReal(VAR(yy)) - 96));
    ZVVQL_draw_sprite(self, kStrip, 13, 0, 288);
    CALL(clickable_hidden, 247, 113, 374, 200, L_eye);
    if (VAR(thing_pressed) == L_eye && VAR(blood) == 0) {
        CALL(thing);
        CALL(audio_play_sound_ext, 40, 1, false);
        CALL(audio_play_sound_ext, 38, 1, false);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        FUNC(audio_sound_gain, kCalmLayer, 0, 0);
        FUNC(audio_sound_gain, kStabbedLayer, GVAR(volume_ini), 0);
        CALL(event_reason_loss, kStabReason);
        Create(self, other, game_objects::o_glitch, 20);
        CALL(instance_create, 0, 0, game_objects::o_splatter);
        Create(self, other, game_objects::o_effect_bloodsplat, 2);
        // Closes the guard above, so the reason is lost once, and arms the test in Step that waits
        // for the last worm.
        VAR(blood) = 1;
        ZVAlarm(self, 0) = kFirstWorm;
    }
}

void EndingPage(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(draw_wavy, 0, 0, kStrip, 10, 0.5, 0.05, VAR(sinus));
    ZVVQL_draw_sprite(self, kStrip, 11, 0, 0);
    ZVRValue texts = ZVAt(game_objects::_transl, g_VAR_trn_mystery12_end);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 256, 3, texts[7], VAR(sep), 480);
    CALL(draw_text_hext, 256, 258, texts[8], VAR(sep), 480);
    CALL(clickable_hidden, 0, 0, 512, 288, L_end);
    if (VAR(thing_pressed) == L_end) {
        CALL(thing);
        // Both loops are still running here, the calm one at gain 0, and would play on after the
        // card is gone.
        FUNC(audio_stop_sound, kCalmLayer);
        FUNC(audio_stop_sound, kStabbedLayer);
        GVAR(mystery_end_choice) = 0;
        // Destroying the instance does not end the running event, so the ending object below is
        // still created.
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, kEnding);
    }
}
}  // namespace

//> (card_eyescene: Create)
void vql_Object_card_eyescene_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
    CALL(click_init);
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(sinus) = 0;
    VAR(blood) = 0;
    // The worm count goes with the delay in Alarm 0: a screen_fps of 1 gives 40 worms, 11 to 14
    // steps apart.
    VAR(worms) = GVAR(screen_fps) == 1 ? 40 : 80;
    VAR(thing_pressed) = L_empty;
    VAR(tab) = 0;
    FUNC(audio_play_sound, kCalmLayer, 1, true);
    FUNC(audio_play_sound, kStabbedLayer, 1, true);
    FUNC(audio_sound_gain, kCalmLayer, 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, kStabbedLayer, 0, 0);
}

//> (card_eyescene: Step)
void vql_Object_card_eyescene_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.1;
    CALL(click_load);
    // worms falls only in Alarm 0, so this waits for the whole crawl. Setting tab to 1 then keeps
    // the branch from running again and stops EyePage, so resetting blood cannot allow a second
    // stab.
    if (VAR(blood) == 1 && VAR(worms) == 0 && VAR(tab) == 0) {
        VAR(blood) = 0;
        CALL(audio_play_sound_ext, 62, 1, false);
        VAR(tab) = 1;
        // The last worm is created in the same alarm that brings worms to 0, so it is cleared here
        // along with the rest before the texts appear.
        for (int32_t mark : {game_objects::o_eyecard_worm, game_objects::o_eyecard_blood}) {
            ZVRValue selector(mark);
            ZVVQL_instance_destroy(self, other, 1, &selector);
        }
        Create(self, other, game_objects::o_glitch, 10);
    }
    ClosePanels(self, other);
}

//> (card_eyescene: Alarm 0)
void vql_Object_card_eyescene_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(VAR(worms) > 0 && VAR(tab) == 0)) return;
    VAR(chance) = ZVChoose(0, 0, 1);
    if (VAR(chance) == 1) CALL(audio_play_sound_ext, 66, 1, false);
    // Counting down before the test means the last worm (1 to 0) is still created below but sets
    // no further alarm.
    VAR(worms) -= 1;
    //> if (worms > 0) alarm[0] = random(3) + 1 + 10 * global.screen_fps;
    if (VAR(worms) > 0) ZVAlarm(self, 0) = ZVVQL_random(3) + 1 + 10 * ZVReal(GVAR(screen_fps));
    CALL(instance_create, 299, 149, game_objects::o_eyecard_worm);
}

//> (card_eyescene: Draw)
void vql_Object_card_eyescene_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 0) EyePage(self, other);
    if (VAR(tab) == 1) EndingPage(self, other);
}
