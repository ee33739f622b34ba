// The mystery controllers' intro card, the events every controller inherits from o_quest_parent:
// the frame opened by a shutter over the mystery's picture, the page typed out letter by letter,
// "continue_quest" to the next page and "start", which hands the run to the mystery's place.
#include "game/mysterycontrollers/mysterycontrollers.h"

namespace {
ZVLiteral L_continue_quest("continue_quest");

constexpr int32_t kShutter = 77;
constexpr int32_t kPictures = 95;
constexpr int32_t kFrame = 113;
constexpr int32_t kTypingSound = 41;
constexpr int32_t kPageSound = 26;
// The shutter's frames run below this one.
constexpr double kShutterFrames = 11;
// The misery parasite's status card: while one stands the card offers no buttons.
constexpr int32_t kMiseryParasite = 1;

void Frame(ZVObjectBase* self, int frame, const ZVRValue& x, const ZVRValue& y) {
    ZVVQL_draw_sprite_ext(self, kFrame, static_cast<float>(frame), static_cast<float>(ZVReal(x)),
                          static_cast<float>(ZVReal(y)), 1, 1, 0, c_white, 1);
}
}  // namespace

void vql_Object_o_quest_parent_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
}

void vql_Object_o_quest_parent_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(imm) += 0.2;
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.02;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (VAR(hh) > 0) VAR(hh) -= 16;
    if (VAR(characters) < VAR(length)[VAR(part)]) {
        VAR(characters) += 4;
        CALL(audio_play_sound_ext, kTypingSound, 1, 0);
    }
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
}

void vql_Object_o_quest_parent_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> draw_sprite_ext(113, 4, xx, yy + hh - 106, 1, 1, 0, c_white, 1);  (twice)
    //> draw_sprite_ext(113, 4, 0, yy + hh, 1, 1, 0, c_white, 1);
    Frame(self, 4, VAR(xx), VAR(yy) + VAR(hh) - 106);
    Frame(self, 4, VAR(xx), VAR(yy) + VAR(hh) - 106);
    Frame(self, 4, 0, VAR(yy) + VAR(hh));
    //> if (global.cusMys_active != false) draw_wavy(294, 0, quest_image[0], 6, 8 - amp_mix * 8, freq, 0);
    //> else draw_wavy(294, 0, 95, quest_image[part], 8 - amp_mix * 8, freq, 0);
    if (!(GVAR(cusMys_active) == ZVRValue(false)))
        CALL(draw_wavy, 294, 0, VAR(quest_image)[0], 6, 8 - VAR(amp_mix) * 8, VAR(freq), 0);
    else
        CALL(draw_wavy, 294, 0, kPictures, VAR(quest_image)[VAR(part)], 8 - VAR(amp_mix) * 8, VAR(freq), 0);
    //> if (imm < 11) for (var yy = 0; yy <= 256; yy += 64) { draw_sprite(77, imm, 294, yy); draw_sprite(77, imm, 442, yy); }
    if (VAR(imm) < kShutterFrames)
        for (int y = 0; y <= 256; y += 64)
            for (int x : {294, 442})
                ZVVQL_draw_sprite(self, kShutter, static_cast<float>(ZVReal(VAR(imm))), static_cast<float>(x),
                                  static_cast<float>(y));
    if (VAR(part) < VAR(maxpart)) {
        Frame(self, 2, VAR(xx), VAR(yy) + VAR(hh));
        CALL(gamepad_anchor, L_triangle, 266, 233, 237, 224, 0);
    } else {
        Frame(self, 3, VAR(xx), VAR(yy) + VAR(hh));
    }
    CALL(gamepad_anchor, L_square, 394.5, 248, 393, 266, 1);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    VAR(message_draw) = FUNC(string_copy, VAR(quest_flavor)[VAR(part)], 0, VAR(characters));
    CALL(draw_text_hext, 147, 141 + VAR(hh), VAR(message_draw), VAR(sep), 250);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    const ZVRValue label = ZVAt(game_objects::_transl, g_VAR_trn_mysterygeneric)[0];
    CALL(draw_text_hext, 394, 242, label, VAR(sep), 205);
    CALL(draw_text_hext, 395, 242, label, VAR(sep), 205);
    if (!ZVVQL_instance_exists(self, other, kMiseryParasite))
        CALL(clickable, 258, 225, 274, 241, L_continue_quest);
    if (VAR(thing_pressed) == L_continue_quest) {
        CALL(thing);
        if (VAR(part) < VAR(maxpart)) {
            VAR(part) += 1;
            VAR(characters) = 0;
            CALL(audio_play_sound_ext, kPageSound, 1, 0);
            CALL(instance_create, 0, 0, game_objects::o_curtain_event);
        }
    }
    if (!ZVVQL_instance_exists(self, other, kMiseryParasite)) CALL(clickable, 287, 225, 502, 271, L_start);
    if (VAR(thing_pressed) == L_start) {
        const ZVRValue exclamation = GVAR(language) == 1 ? ZVRValue(L_empty) : ZVRValue(L_bang);
        CALL(thing);
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_popup_intro)[2] + L_sp + VAR(quest_name) + exclamation);
        CALL(draw_card, 0);
        VAR(death) = 1;
    }
    CALL(draw_cardpack_queststart);
}

// The developer steps the shutter by hand.
void vql_Object_o_quest_parent_KeyRelease_32(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) {
        VAR(imm) += 1;
        ZVVQL_show_debug_message(FUNC(string, VAR(imm)));
    }
}
