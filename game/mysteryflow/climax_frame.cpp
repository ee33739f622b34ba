// The frame the climax cards share: their set-up (endcard_init, and midend_init for the sailor
// mystery's mid card) and the drawing of a page with its one or two option buttons (endcard_draw).
#include "game/mysteryflow/mysteryflow.h"

namespace {

constexpr int32_t kPictures = 98;
constexpr int32_t kTwoButtons = 4;
constexpr int32_t kOverlay = 6;
constexpr int kPlainPictures = 3;  // pages 1 to 3 show their picture without the wave
}  // namespace

//> function endcard_init(card_style) {
ZVRValue& vql_Script_endcard_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    VAR(card_pack) = arg[0];
    VAR(teraz) = 0;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(thing_pressed) = L_empty;
    WITH(game_objects::o_card_map) ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(special) = 0;
    //> }
    return result;
}

//> function midend_init(title, card_style, image) {
ZVRValue& vql_Script_midend_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(quest_image) = arg[2];
    VAR(quest_name) = arg[0];
    VAR(card_pack) = arg[1];
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 0);
    FUNC(audio_sound_gain, GVAR(music_combat), 0 * GVAR(volume_ini), 0);
    VAR(thing_pressed) = L_empty;
    VAR(teraz) = 0;
    //> }
    return result;
}

ZVRValue& vql_Script_endcard_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const ZVRValue page = VAR(teraz);
    //>     if (teraz == 0) draw_wavy(0, 0, spr_climax, quest_image[0], 8 - 8 * amp_mix, freq, 0);
    if (page == 0) {
        CALL(draw_wavy, 0, 0, kPictures, VAR(quest_image)[0], 8 - 8 * VAR(amp_mix), VAR(freq), 0);
        //>     if (teraz == 1 || teraz == 2 || teraz == 3) draw_sprite(spr_climax, quest_image[teraz], 0, 0);
    } else {
        for (int p = 1; p <= kPlainPictures; ++p)
            if (page == p)
                ZVVQL_draw_sprite(self, kPictures, static_cast<float>(ZVReal(VAR(quest_image)[p])), 0, 0);
    }
    //>     draw_sprite(sprite_index, quest_back[teraz], x, y);
    ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), static_cast<float>(ZVReal(VAR(quest_back)[page])),
                      static_cast<float>(ZVReal(ZVX(self))), static_cast<float>(ZVReal(ZVY(self))));
    //>     if (special == 1) draw_sprite(sprite_index, 6, 0, 0);
    if (VAR(special) == 1) ZVVQL_draw_sprite(self, ZVInt(ZVSpriteIndex(self)), kOverlay, 0, 0);
    //>     text_init(7, c_black, fa_left, fa_top); draw_text_zur(220, 8, string_hash_to_newline(quest_name[teraz]), 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 220, 8, FUNC(string_hash_to_newline, VAR(quest_name)[page]), 0);
    //>     text_init(2, c_black, fa_center, fa_top); draw_text_hext(375, 50, quest_flavor[teraz], sep, 250);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 375, 50, VAR(quest_flavor)[page], VAR(sep), 250);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    //>     clickable(237, 247, 369, 273, "option1"); draw_text_hext(303, 260 + global.newvalign[0], quest_button[teraz][1], sep, 134);
    CALL(clickable, 237, 247, 369, 273, L_option1);
    CALL(draw_text_hext, 303, 260 + GVAR(newvalign)[0], VAR(quest_button)[page][1], VAR(sep), 134);
    //>     if (quest_back[teraz] == 4) { clickable(374, 247, 506, 273, "option2"); draw_text_hext(440, 260 + global.newvalign[0], quest_button[teraz][2], sep, 134); }
    if (VAR(quest_back)[page] == kTwoButtons) {
        CALL(clickable, 374, 247, 506, 273, L_option2);
        CALL(draw_text_hext, 440, 260 + GVAR(newvalign)[0], VAR(quest_button)[page][2], VAR(sep), 134);
    }
    CALL(draw_cardpack_end);
    //> }
    return result;
}
