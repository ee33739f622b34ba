// The school mystery's screen q007_map: a fresh instance each visit, showing the stage the run's
// mystery_timer holds. Its Create reads nothing but globals, its Step runs the shake down and the
// last stage's animations, Alarms 2 and 3 knock in stage 7, Alarm 4 flickers the head pillar.
#include "game/scenes_school/scenes_school.h"

namespace {
ZVLiteral L_roof("roof");
ZVLiteral L_pool("pool");

constexpr int32_t kKnockSound = 49;
// The knocks' flash: the event curtain's frame.
constexpr int32_t kFlashFrame = 8;
// Stage 7's first knock comes this many steps after its screen opens.
constexpr int32_t kFirstKnock = 120;
}  // namespace

namespace school {

ZVRValue Text(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trn_mystery07)[k]);
}

ZVRValue Title(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_mystery07)[k]);
}

ZVRValue StorageHover() {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_evt_storage)[0]);
}

void Shaken(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, double x, double y) {
    ZVVQL_draw_sprite_ext(self, sprite, static_cast<float>(ZVReal(frame)),
                          static_cast<float>(x + ZVReal(VAR(shake_x))),
                          static_cast<float>(y + ZVReal(VAR(shake_y))), 1, 1, 0, c_white, 1);
}

void TownScene(ZVObjectBase* self, int32_t frame) {
    Shaken(self, kScene, frame, kSceneX, 0);
    if (GVAR(town_burned) == 1) Shaken(self, kScene, 1, kSceneX, 0);
}

void DialBoard(ZVObjectBase* self) {
    Shaken(self, kInset, 0, kInsetX, kInsetY);
    Shaken(self, kInset, GVAR(mystery07_myring1), kInsetX, kInsetY);
    Shaken(self, kInset, GVAR(mystery07_myring2), kInsetX, kInsetY);
}

void DrawTitle(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& text) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, x, 12, FUNC(string_hash_to_newline, text), VAR(sep), 240);
}

void DrawBody(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& text) {
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, x, kBodyY, FUNC(string_hash_to_newline, text), VAR(sep), 240);
}

void DrawHover(ZVObjectBase* self, ZVObjectBase* other, bool wrapped) {
    CALL(text_init, 2, c_white, fa_center, fa_top);
    if (wrapped)
        CALL(draw_text_hext, 130, 261, FUNC(string_hash_to_newline, VAR(shown)), VAR(sep), 240);
    else
        CALL(draw_text_zur, 130, 261, FUNC(string_hash_to_newline, VAR(shown)), 0);
}

bool MouseInside(ZVObjectBase* self, double x1, double y1, double x2, double y2) {
    const double mx = ZVReal(VAR(mouse_x)), my = ZVReal(VAR(mouse_y));
    return x1 < mx && mx < x2 && y1 < my && my < y2;
}

}  // namespace school

void vql_Object_q007_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(ttimage) = 18;
    VAR(peek) = 0;
    VAR(icona) = ZVChoose(0, 1);
    VAR(iconb) = ZVChoose(0, 1);
    VAR(iconc) = ZVChoose(0, 1);
    VAR(icond) = ZVChoose(0, 1);
    VAR(icone) = ZVChoose(0, 1);
    VAR(icon_run) = false;
    VAR(icon_timer) = -30;
    VAR(icon_phase) = 0;
    VAR(sacred_symbol) = 0;
    VAR(tText) = school::Text(44);
    if (GVAR(debug) == 1) GVAR(timeline) = 1;
    VAR(hold) = 0;
    VAR(xxmouse)[0] = 0;
    VAR(xxmouse)[1] = 0;
    VAR(yyfade) = 0;
    VAR(movefade) = 0;
    VAR(lock) = 0;
    VAR(view_lock) = 0;
    VAR(headpillar) = 30;
    ZVAlarm(self, 4) = 30;
    // No drag has a start until a press inside the peek view's grab area gives it one.
    VAR(mousestartx) = ZVRValue();
    VAR(creep_peek) = ZVChoose(13, 15, 16, 17);
    VAR(mystery_item)[0] = ZVChoose(L_roof, L_pool);
    FUNC(mouse_clear, 1);
    GVAR(mystery_location) = L_mystery_07;
    VAR(hit) = 0;
    VAR(shake_x) = 0;
    VAR(shake_y) = 0;
    VAR(alfa) = 0;
    VAR(death) = 0;
    VAR(imm) = 3;
    CALL(instance_create, 0, 0, game_objects::o_curtain_event);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(freq) = 0;
    VAR(amp_mix) = 0;
    VAR(button_pressed) = 0;
    if (GVAR(mystery_timer) == 7) {
        ZVAlarm(self, 2) = kFirstKnock;
        VAR(imm) = 3;
        FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 15);
    }
    VAR(yyy) = 0;
    VAR(sinus) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(shown) = L_empty;
    VAR(knocked) = 0;
}

void vql_Object_q007_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(event_step);
    if (VAR(shake_x) > 0) VAR(shake_x) -= 0.5;
    if (VAR(shake_y) > 0) VAR(shake_y) -= 0.5;
    if (GVAR(mystery_timer) == 8) VAR(yyy) += 6;
    VAR(sinus) += 0.2;
    if (VAR(movefade) == 1) VAR(yyfade) += 8;
    if (GVAR(mystery_timer) == 8 && VAR(ttimage) < 25) VAR(ttimage) += 0.1;
}

// A knock on the door in stage 7: a flash, a shake and the sound; the next one comes at random.
void vql_Object_q007_map_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 2) = ZVChoose(10, 15, 20, 30, 40, 50);
    ZVAlarm(self, 3) = 5;
    if (VAR(hit) == 0) {
        VAR(imm) = 4;
        VAR(hit) = 1;
        VAR(aaa) = CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        ZVAt(VAR(aaa), g_VAR_image_index) = kFlashFrame;
        VAR(shake_x) = ZVChoose(2, 3, 4);
        VAR(shake_y) = ZVChoose(2, 3);
        CALL(audio_play_sound_ext, kKnockSound, 1, 0);
        VAR(knocked) = 1;
    }
}

void vql_Object_q007_map_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hit) = 0;
    VAR(imm) = 3;
}

void vql_Object_q007_map_Alarm_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(headpillar) = VAR(headpillar) == 30 ? ZVRValue(31) : ZVRValue(30);
    ZVAlarm(self, 4) = ZVVQL_random(20) + 5;
}

// The developer keys: Enter held jumps to the last stage's symbols, Control picks their timeline.
void vql_Object_q007_map_Keyboard_13(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) {
        GVAR(mystery_timer) = 8;
        GVAR(my_timeline) = 1;
    }
}

void vql_Object_q007_map_KeyPress_17(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) GVAR(my_timeline) = 1;
}

void vql_Object_q007_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const bool noItemCard = !ZVVQL_instance_exists(self, other, game_objects::o_item);
    if (ZVBool(GVAR(q07locker)[0])) {
        school::LockerRoom(self, other, noItemCard);
        return;
    }
    school::StagesOneToThree(self, other);
    school::RitualStages(self, other);
    school::LastStage(self, other);
}
