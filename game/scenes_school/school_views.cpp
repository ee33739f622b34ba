// Two views of the school screen: the locker room, which covers the screen in any stage while
// q07locker[0] holds, and the peek view of stage 3, a panel dragged aside to see what stands behind
// the gap.
#include "game/scenes_school/scenes_school.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_locker1("locker1");
ZVLiteral L_locker2("locker2");
ZVLiteral L_locker3("locker3");

constexpr int32_t kLockerSound = 36;
constexpr int32_t kScareSound = 69;
constexpr int32_t kPeekScareSound = 49;
constexpr int32_t kFlashFrame = 8;
// The heading's pictures: the card sheet's frames and the room's label.
constexpr int32_t kCardSheet = 0;
constexpr int32_t kLabel = 100;
// Locker 3 gives the rifle and this much ammunition.
constexpr int kLockerAmmo = 2;
// A drag past this many pixels springs the peek view's scare.
constexpr double kPeekDrag = 82;

// The first frames of a press on a locker: its flash and the shake.
void Flash(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(aaa) = CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    ZVAt(VAR(aaa), g_VAR_image_index) = kFlashFrame;
    VAR(shake_x) = 2;
    VAR(shake_y) = 2;
}

bool Pressed(ZVObjectBase* self, const ZVLiteral& id) {
    return VAR(thing_pressed) == id && GVAR(warstwa) == 1;
}
}  // namespace

namespace school {

void LockerRoom(ZVObjectBase* self, ZVObjectBase* other, bool noItemCard) {
    Shaken(self, kLockers, 0, 0, 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, Text(33), 0);
    Shaken(self, kCardSheet, 98, ZVReal(VAR(xx)) + 11, ZVReal(VAR(yy)) + 36);
    Shaken(self, kLabel, 0, 322, 4);
    Shaken(self, kCardSheet, 24, ZVReal(VAR(xx)) + 11, ZVReal(VAR(yy)) + 59);
    if (GVAR(q07locker)[1] == 0 && noItemCard)
        CALL(clickable, 86, 42, 140, 221, L_locker1);
    else
        Shaken(self, kLockers, ZVChoose(2, 3), 0, 0);
    if (GVAR(q07locker)[2] == 0 && noItemCard)
        CALL(clickable, 144, 42, 191, 234, L_locker2);
    else
        Shaken(self, kLockers, 1, 0, 0);
    if (noItemCard) CALL(clickable, 484, 261, 503, 280, L_exit);
    if (noItemCard) CALL(clickable, 400, 39, 460, 283, L_locker3);

    if (Pressed(self, L_locker3)) {
        CALL(audio_play_sound_ext, kLockerSound, 100, 0);
        VAR(shake_x) = 2;
        VAR(shake_y) = 2;
        CALL(thing);
        if (GVAR(item_tinykey) == 0) {
            CALL(log, Text(34));
        } else {
            // Every tiny key held is used up (each card's own end counts it off).
            const ZVRValue key = ZVAt(game_objects::_transl, g_VAR_trnsl_tinykey)[0];
            WITH(game_objects::o_item_small) {
                if (VAR(spell_name) == key) ZVVQL_instance_destroy(self, other, 0, nullptr);
            }
            CALL(newcard_item, card_objects::itm_105_sportrifle);
            GVAR(ammo) += kLockerAmmo;
        }
    }
    if (Pressed(self, L_locker1)) {
        Flash(self, other);
        CALL(thing);
        GVAR(q07locker)[1] = 1;
        CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
        CALL(audio_play_sound_ext, kScareSound, 1, 0);
        CALL(audio_play_sound_ext, kLockerSound, 100, 0);
        CALL(log, Text(32));
        CALL(event_reason_loss, 1);
    }
    if (Pressed(self, L_locker2)) {
        Flash(self, other);
        CALL(thing);
        GVAR(q07locker)[2] = 1;
        CALL(audio_play_sound_ext, kLockerSound, 100, 0);
        if (GVAR(item_from_locker) == 0) {
            GVAR(item_from_locker) = 1;
            CALL(log, Text(26));
            CALL(log, Text(27));
            if (GVAR(town_burned) == 1)
                CALL(newcard_item, card_objects::itm_089_torch);
            else
                CALL(newcard_item, card_objects::itm_060_woodenbat);
        } else {
            CALL(log, Text(28));
        }
    }
    if (Pressed(self, L_exit)) {
        FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 15);
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        CALL(thing);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        GVAR(q07locker)[0] = false;
    }
}

void PeekView(ZVObjectBase* self, ZVObjectBase* other) {
    const double xm = ZVReal(VAR(xxmouse)[0]);
    Shaken(self, kScene, 10, kSceneX, 0);
    Shaken(self, kScene, VAR(creep_peek), 270 - xm / 10, 0);
    Shaken(self, kScene, 11, kSceneX, 0);
    Shaken(self, kScene, 12, kSceneX - xm, 0);
    Shaken(self, kScene, 6, kSceneX, -ZVReal(VAR(yyfade)));
    Shaken(self, kScene, 9, kSceneX, 0);
    if (ZVBool(CALL(check_mousehover, 417 - xm, 128, 431 - xm, 183)))
        Shaken(self, kScene, 14, kSceneX - xm, 0);
    const bool inGrab = MouseInside(self, 397 - xm, 108, 451 - xm, 203);
    if (VAR(view_lock) == 0) {
        if (inGrab && ZVBool(FUNC(mouse_check_button_pressed, 1))) VAR(mousestartx) = VAR(mouse_x);
        VAR(hold) = ZVBool(FUNC(mouse_check_button, 1)) && inGrab ? 1 : 0;
    }
    if (VAR(view_lock) == 1 && ZVBool(FUNC(mouse_check_button_pressed, 1)) &&
        MouseInside(self, 417 - xm, 128, 431 - xm, 183))
        CALL(log, Text(8));
    // A hold that began outside the grab area has no start: no drag until a press inside gives one.
    if (VAR(hold) == 1 && VAR(lock) == 0 && !ZVBool(FUNC(is_undefined, VAR(mousestartx)))) {
        VAR(xxmouse)[0] = VAR(mousestartx) - VAR(mouse_x);
        if (VAR(xxmouse)[0] < 1) VAR(xxmouse)[0] = 0;
        if (VAR(xxmouse)[0] > kPeekDrag) VAR(lock) = 1;
    }
    if (VAR(hold) == 0 && VAR(lock) == 0) VAR(xxmouse)[0] = 0;
    if (VAR(lock) == 1 && VAR(view_lock) == 0) {
        VAR(lock) = 0;
        VAR(view_lock) = 1;
        VAR(xxmouse)[0] = 0;
        if (GVAR(achiev)[3][3] == L_empty) CALL(achievement_unlock, 3, 3);
        VAR(shake_x) = ZVChoose(2, 3, 4);
        VAR(shake_y) = ZVChoose(2, 3);
        CALL(audio_play_sound_ext, kPeekScareSound, 1, 0);
    }
    if (VAR(view_lock) == 1) VAR(xxmouse)[0] = 0;
    ZVVQL_draw_sprite_ext(self, kFrame, 6, 0, 0, 1, 1, 0, c_white, 1);
}

}  // namespace school
