// The old-god card: the chosen god's picture, title, description and summary lines over the
// whole screen; its "continue" hands the god to the run screen and starts the run's sound bed.
// The events are cardgod_atorasu's, which the other god cards inherit (their data: god_data.cpp).
#include "game/godselect/godselect.h"

namespace {
ZVLiteral L_DORMANT_GOD("DORMANT GOD");
ZVLiteral L_unknown_ability("unknown ability");
ZVLiteral L_EDOGA_dash_ARAN_comma_sp_THE_WHITE_WORM("EDOGA-ARAN, THE WHITE WORM");
ZVLiteral L_EDOGA_dash_ARAN_comma_crlf_WHITE_WORM("EDOGA-ARAN,\r\nWHITE WORM");
ZVLiteral L_KEEPER_OF_SECRETS("KEEPER OF SECRETS");
ZVLiteral L_KEEPER_OF_crlf_SECRETS("KEEPER OF\r\nSECRETS");
ZVLiteral L_LADY_OF_THE_DESERT("LADY OF THE DESERT");
ZVLiteral L_LADY_OF_sp_crlf_THE_DESERT("LADY OF \r\nTHE DESERT");
constexpr int32_t o_quest_007_school = 126;
constexpr int32_t o_quest_010_festival = 142;
constexpr int32_t perm_curtain = 852;
constexpr int32_t o_spiral_black = 854;

// The run screen's old-god tab: name, ability and its text, the ability's icon and the picture.
void RunScreenGod(const ZVRValue& name, const ZVRValue& skill, const ZVRValue& skillText, int image,
                  int picture) {
    ZVAt(game_objects::o_newgod, g_VAR_nazwa) = name;
    ZVAt(game_objects::o_newgod, g_VAR_skill_nazwa) = skill;
    ZVAt(game_objects::o_newgod, g_VAR_skill_text) = skillText;
    ZVAt(game_objects::o_newgod, g_VAR_image) = image;
    ZVAt(game_objects::o_newgod, g_VAR_god_image) = picture;
}

//> if (global.chosen_god == <god>) { o_newgod.nazwa = scrScript(<name>, <grid>); o_newgod.skill_nazwa = scrScript(<skill>, <grid>);
//>     o_newgod.skill_text = scrScript(<text>, <grid>); o_newgod.image = <image>; o_newgod.god_image = <picture>; }
//>     // each row of kGods, <grid> global.LOC_ichi or global.LOC_home
//> if (global.chosen_god == 7) { o_newgod.nazwa = _transl.oldgod_extra[7]; o_newgod.skill_nazwa = _transl.oldgod_screentitle[7];
//>     o_newgod.skill_text = _transl.oldgod_screenrule[7]; o_newgod.image = 48; o_newgod.god_image = 4; }
//> if (global.chosen_god == 99) {
//>     o_newgod.nazwa = global.godname; o_newgod.skill_nazwa = "DORMANT GOD"; o_newgod.skill_text = "unknown ability";
//>     o_newgod.image = 21; o_newgod.god_image = 5;
//>     if (global.godname == "EDOGA-ARAN, THE WHITE WORM") o_newgod.nazwa = "EDOGA-ARAN," + "\r\n" + "WHITE WORM";
//>     if (global.godname == "KEEPER OF SECRETS") o_newgod.nazwa = "KEEPER OF" + "\r\n" + "SECRETS";
//>     if (global.godname == "LADY OF THE DESERT") o_newgod.nazwa = "LADY OF " + "\r\n" + "THE DESERT";
//> }
void HandGodToRunScreen(ZVObjectBase* self, ZVObjectBase* other) {
    struct Rows {
        int god;
        bool ichi;  // LOC_ichi, else LOC_home
        int name, skill, text, image, picture;
    };
    constexpr Rows kGods[] = {{1, true, 73, 74, 75, 155, 8},     {2, false, 140, 148, 149, 33, 1},
                              {3, false, 133, 150, 151, 35, 2},  {4, false, 126, 154, 155, 34, 3},
                              {5, false, 119, 152, 153, 160, 7}, {6, false, 156, 157, 158, 32, 0},
                              {9, false, 147, 159, 160, 169, 9}, {10, true, 81, 82, 83, 170, 5}};
    for (const Rows& r : kGods) {
        if (GVAR(chosen_god) != r.god) continue;
        ZVRValue grid = r.ichi ? GVAR(LOC_ichi) : GVAR(LOC_home);
        RunScreenGod(CALL(scrScript, r.name, grid), CALL(scrScript, r.skill, grid),
                     CALL(scrScript, r.text, grid), r.image, r.picture);
    }
    if (GVAR(chosen_god) == 7) {
        auto Holder = [&](const auto& array) { return ZVRValue(ZVAt(game_objects::_transl, array)[7]); };
        RunScreenGod(Holder(g_VAR_oldgod_extra), Holder(g_VAR_oldgod_screentitle),
                     Holder(g_VAR_oldgod_screenrule), 48, 4);
    }
    if (GVAR(chosen_god) == 99) {
        RunScreenGod(GVAR(godname), L_DORMANT_GOD, L_unknown_ability, 21, 5);
        if (GVAR(godname) == L_EDOGA_dash_ARAN_comma_sp_THE_WHITE_WORM)
            ZVAt(game_objects::o_newgod, g_VAR_nazwa) = L_EDOGA_dash_ARAN_comma_crlf_WHITE_WORM;
        if (GVAR(godname) == L_KEEPER_OF_SECRETS)
            ZVAt(game_objects::o_newgod, g_VAR_nazwa) = L_KEEPER_OF_crlf_SECRETS;
        if (GVAR(godname) == L_LADY_OF_THE_DESERT)
            ZVAt(game_objects::o_newgod, g_VAR_nazwa) = L_LADY_OF_sp_crlf_THE_DESERT;
    }
}

//> if (global.target_platform == 1 && obj_Xbox_Controller.xbox_login == true) {
//>     for (var i = 0; i < xboxlive_get_user_count(); i++) user_id[i] = xboxlive_get_user(i);
//>     xboxlive_set_rich_presence(user_id[0], true, "city");
//> }
//> mac_town.xxx = 0;
//> audio_stop_sound(6);
//> audio_stop_sound(97);
//> audio_play_sound_ext(39, 1, 0);
//> audio_play_sound(56, 1, true); audio_sound_pitch(56, 1); audio_sound_gain(56, 0.9 * global.volume_ini, 0);
//> audio_play_sound(global.music_mystery, 1, true); audio_sound_gain(global.music_mystery, 0, 0); audio_sound_pitch(global.music_mystery, 1);
//> audio_play_sound(global.music_combat, 1, true); audio_sound_gain(global.music_combat, 0, 0);
//> with (o_spiral_black) instance_destroy();
//> with (perm_curtain) instance_destroy();
//> if (global.current_mystery == 0) instance_create(0, 0, o_quest_007_school);
//> if (global.current_mystery == 2) instance_create(0, 0, o_quest_010_festival);
//> if (global.current_mystery == 1) global.demo = 1;
//> <the run screen's fields by god>
//> instance_destroy();
//> mac_town.logo_index = 0;
void Continue(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(target_platform) == 1 && ZVAt(game_objects::obj_Xbox_Controller, g_VAR_xbox_login) == true) {
        for (int i = 0; ZVRValue(i) < FUNC(xboxlive_get_user_count); ++i)
            VAR(user_id)[i] = FUNC(xboxlive_get_user, i);
        FUNC(xboxlive_set_rich_presence, VAR(user_id)[0], true, L_city);
    }
    ZVAt(game_objects::mac_town, g_VAR_xxx) = 0;
    FUNC(audio_stop_sound, 6);
    FUNC(audio_stop_sound, 97);
    CALL(audio_play_sound_ext, 39, 1, 0);
    FUNC(audio_play_sound, 56, 1, true);
    FUNC(audio_sound_pitch, 56, 1);
    FUNC(audio_sound_gain, 56, 0.9 * GVAR(volume_ini), 0);
    FUNC(audio_play_sound, GVAR(music_mystery), 1, true);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0, 0);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
    FUNC(audio_play_sound, GVAR(music_combat), 1, true);
    FUNC(audio_sound_gain, GVAR(music_combat), 0, 0);
    WITH(o_spiral_black) ZVVQL_instance_destroy(self, other, 0, nullptr);
    WITH(perm_curtain) ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (GVAR(current_mystery) == 0) CALL(instance_create, 0, 0, o_quest_007_school);
    if (GVAR(current_mystery) == 2) CALL(instance_create, 0, 0, o_quest_010_festival);
    if (GVAR(current_mystery) == 1) GVAR(demo) = 1;
    HandGodToRunScreen(self, other);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    ZVAt(game_objects::mac_town, g_VAR_logo_index) = 0;
}
}  // namespace

void vql_Object_cardgod_atorasu_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) = 0;
    VAR(y) = 0;
}

void vql_Object_cardgod_atorasu_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(sinus) += 0.1;
    CALL(click_load);
}

void GodCardButton(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& label) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 337, 310, label, 0, -2, 0);
}
// The button stands at (237, 304)-(437, 325) of the screen wherever the card stands (a god card
// at the origin, the dormant god's card at (85, 24)); its rectangle is the card's, so its gamepad
// target takes the card's place as its offset and lies over the button too.
//> clickable(237, 304, 437, 325, "continue", 0, 0);
//> if (thing_pressed == "continue") <continue>
void GodCardContinue(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(clickable, 237 - VAR(x), 304 - VAR(y), 437 - VAR(x), 325 - VAR(y), L_continue, VAR(x), VAR(y));
    if (VAR(thing_pressed) == L_continue) Continue(self, other);
}

//> var label = scrScript(12, global.LOC_ui);
//> var subtitle = true, offset = 0;
//> if (global.language == 1 || global.language == 2 || global.language == 3) { subtitle = false; offset = 8; }
//> draw_sprite_ext(75, 0, 0, 0, 683, 336, 0, c_black, 1);
//> draw_sprite(102, 0, 0, 0);
//> draw_wavy(0, 0, sprite_index, god_image, 1, 0.05, sinus);
//> text_init(2, c_black, fa_left, fa_top);
//> if (subtitle) draw_text_zur(8, 20, jap_name, 0);
//> text_init(7, c_black, fa_left, fa_top);
//> draw_set_font(5);
//> draw_text_zur(8, 5 + offset, string_hash_to_newline(name), 0);
//> draw_text_zur(9, 5 + offset, string_hash_to_newline(name), 0);
//> text_init(2, c_white, fa_left, fa_top);
//> draw_text_hext(8, 40, text, sep, 320);
//> text_init(2, c_black, fa_center, fa_top);
//> draw_text_zur(337, 310, label, 0, -2, 0);
//> text_init(2, c_white, fa_left, fa_bottom);
//> draw_text_zur(10, 290, mod1 + "\r\n" + mod2 + "\r\n" + mod3 + "\r\n" + mod4, 0);
//> clickable(237, 304, 437, 325, "continue", 0, 0);
//> if (thing_pressed == "continue") <continue>
void vql_Object_cardgod_atorasu_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue label = CALL(scrScript, 12, GVAR(LOC_ui));
    bool subtitle = !(GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3);
    int offset = subtitle ? 0 : 8;
    ZVVQL_draw_sprite_ext(self, 75, 0, 0, 0, 683, 336, 0, c_black, 1);
    ZVVQL_draw_sprite(self, 102, 0, 0, 0);
    CALL(draw_wavy, 0, 0, ZVInt(ZVRValue(ZVSpriteIndex(self))), VAR(god_image), 1, 0.05, VAR(sinus));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (subtitle) CALL(draw_text_zur, 8, 20, VAR(jap_name), 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    ZVVQL_draw_set_font(5);
    CALL(draw_text_zur, 8, 5 + offset, FUNC(string_hash_to_newline, VAR(name)), 0);
    CALL(draw_text_zur, 9, 5 + offset, FUNC(string_hash_to_newline, VAR(name)), 0);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(draw_text_hext, 8, 40, VAR(text), VAR(sep), 320);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 337, 310, label, 0, -2, 0);
    CALL(text_init, 2, c_white, fa_left, fa_bottom);
    CALL(draw_text_zur, 10, 290, VAR(mod1) + L_crlf + VAR(mod2) + L_crlf + VAR(mod3) + L_crlf + VAR(mod4), 0);
    CALL(clickable, 237, 304, 437, 325, L_continue, 0, 0);
    if (VAR(thing_pressed) == L_continue) Continue(self, other);
}
