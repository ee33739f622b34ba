// The status, allies and perks, town, old god and game tabs of the run screen.
#include <array>

#include "game/runscreen/tab_sections.h"

namespace {
ZVLiteral L_colon_sp_lbracket(": [");
ZVLiteral L_dwn_cus_en_colon_sp("dwn cus en: ");
ZVLiteral L_fulllog("fulllog");
ZVLiteral L_levelup("levelup");

constexpr int32_t kSheetSprite = 284;
constexpr int32_t kTownIcons = 238;
constexpr int32_t kGodPictures = 101;
constexpr int32_t kGodCards = 0;
constexpr int32_t kBackgrounds = 249;
constexpr int32_t kExperienceBar = 176;
constexpr int kTownCells = 14;

// The run screen's own sprite, frame `frame`, at its position.
void DrawOwn(ZVObjectBase* self, int32_t frame) {
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(frame),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
}

// The count frame over a column of panels: 20 for none or one, 19 + n up to seven, 27 beyond.
void CountFrame(ZVObjectBase* self, ZVObjectBase* other, int32_t panels) {
    //> var n = instance_number(o_status_small);
    int n = ZVVQL_instance_number(self, other, panels);
    //> if (n <= 1) draw_sprite(sprite_index, 20, x, y);
    //> else if (n < 8) draw_sprite(sprite_index, 19 + n, x, y);
    //> else draw_sprite(sprite_index, 27, x, y);
    DrawOwn(self, n <= 1 ? 20 : n < 8 ? 19 + n : 27);
}

// The line separation of a block of text in languages 1 to 4, one pixel less.
ZVRValue TighterSeparation(ZVObjectBase* self) {
    if (GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3 || GVAR(language) == 4)
        return VAR(sep) - 1;
    return VAR(sep);
}
}  // namespace

namespace runscreen {

void StatusTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> <the sheet's backdrop with the own sprite's frames 7 and 6, and the faith panel>
    SheetBackdrop(self, other, ZVInt(VAR(sprite_index)), 7, 6);
    //> <the stat labels>
    SheetLabels(self, other, true);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //> <the status count frame>
    CountFrame(self, other, game_objects::o_status_small);
    //> <the attribute values>
    SheetAttributes(self, other);
    CALL(script_draw_character);
    //> <the stamina and reason values>
    SheetValues(self, other);
}

void AlliesTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> <the sheet's backdrop with the own sprite's frames 4 and 6, and the faith panel>
    SheetBackdrop(self, other, ZVInt(VAR(sprite_index)), 4, 6);
    //> <the stat labels, after text_init(0, c_black, 2, 0) alone>
    SheetLabels(self, other, false);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //> <the perk and ally count frame>
    CountFrame(self, other, game_objects::o_perk_small);
    //> <the attribute values>
    SheetAttributes(self, other);
    ZVVQL_draw_set_halign(fa_center);
    FUNC(draw_text, VAR(x) + 26, VAR(y) + 183,
         FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_transl_stats)[0]));
    FUNC(draw_text, VAR(x) + 145, VAR(y) + 183,
         FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_transl_stats)[1]));
    CALL(script_draw_character);
    //> <the stamina and reason values>
    SheetValues(self, other);
}

void TownTab(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue title = CALL(scrScript, 43, GVAR(LOC_ui));
    ZVRValue fallback = CALL(scrScript, 45, GVAR(LOC_ui));
    //> draw_sprite(sprite_index, 11, x, y);
    DrawOwn(self, 11);
    CALL(tab_curtain);
    //> draw_sprite(sprite_index, 12, x, y);
    DrawOwn(self, 12);
    //> if (global.town_burned == 1) draw_sprite(sprite_index, 13, x, y);
    if (GVAR(town_burned) == 1) DrawOwn(self, 13);
    //> if (global.townstatus_count > 3) draw_sprite(sprite_index, 14, x, y);
    if (GVAR(townstatus_count) > 3) DrawOwn(self, 14);
    //> if (global.townstatus_count > 5) draw_sprite(sprite_index, 15, x, y);
    if (GVAR(townstatus_count) > 5) DrawOwn(self, 15);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 81, 5, title, 0);
    //> for (var i = 0; i < 14; i++) draw_sprite(spr_townstatus, global.townstatus[i][1], x + 2 + 21 * (i mod 7), 29 + 21 * (i div 7));
    for (int i = 0; i < kTownCells; ++i)
        ZVVQL_draw_sprite(self, kTownIcons, static_cast<float>(ZVReal(GVAR(townstatus)[i][1])),
                          static_cast<float>(ZVReal(VAR(x)) + 2 + 21 * (i % 7)),
                          static_cast<float>(29 + 21 * (i / 7)));
    //> shown = fallback;
    //> for (var i = 0; i < 14; i++) if (check_mousehover(2 + 21 * (i mod 7), 29 + 21 * (i div 7), 21 + 21 * (i mod 7), 48 + 21 * (i div 7))
    //>                               && global.townstatus[i][0] != "") { shown = global.townstatus[i][0]; break; }
    VAR(shown) = fallback;
    for (int i = 0; i < kTownCells; ++i) {
        int left = 2 + 21 * (i % 7), top = 29 + 21 * (i / 7);
        if (ZVBool(CALL(check_mousehover, left, top, left + 19, top + 19)) &&
            GVAR(townstatus)[i][0] != L_empty) {
            VAR(shown) = GVAR(townstatus)[i][0];
            break;
        }
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 80, 75, FUNC(string_hash_to_newline, VAR(shown)), VAR(sep), 150);
    //> if (global.debug == 1) {
    if (GVAR(debug) != 1) return;
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //>     draw_text_hext(x + 2, 120, "dwn cus en: " + string(global.downtown_fanlist_enemy) + "\r\n"
    //>                    + string(global.townstatus[0][1]) + string(global.townstatus[1][1]), sep, 150);
    CALL(draw_text_hext, VAR(x) + 2, 120,
         L_dwn_cus_en_colon_sp + FUNC(string, GVAR(downtown_fanlist_enemy)) + L_crlf +
             FUNC(string, GVAR(townstatus)[0][1]) + FUNC(string, GVAR(townstatus)[1][1]),
         VAR(sep), 150);
}

void OldGodTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(sprite_index, 2, x, y);
    DrawOwn(self, 2);
    CALL(tab_curtain);
    //> draw_wavy(x + 13, y + 41, spr_gods, god_image, 1, 0.05, sinus);
    CALL(draw_wavy, VAR(x) + 13, VAR(y) + 41, kGodPictures, VAR(god_image), 1, 0.05, VAR(sinus));
    //> draw_sprite(sprite_index, 18, x, y);
    DrawOwn(self, 18);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 80, VAR(y) + 175, FUNC(string_hash_to_newline, VAR(skill_nazwa)), VAR(sep),
         155);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    if (GVAR(language) >= 1 && GVAR(language) <= 4) ZVVQL_draw_set_font(5);
    CALL(draw_text_hext, VAR(x) + 11, VAR(y) + 17, FUNC(string_hash_to_newline, VAR(nazwa)), VAR(sep), 155);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    //> var d = (global.language == 6) ? 1 : 0;
    int d = GVAR(language) == 6 ? 1 : 0;
    CALL(draw_text_hext, VAR(x) + 80, VAR(y) + 193, FUNC(string_hash_to_newline, VAR(skill_text)),
         VAR(sep) - d, 155);
    //> draw_sprite(sprite_index, 1, x, y);
    DrawOwn(self, 1);
    //> draw_sprite_ext(spr_cards, image, x + 91, y + 121, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kGodCards, static_cast<float>(ZVReal(VAR(image))),
                          static_cast<float>(ZVReal(VAR(x)) + 91), static_cast<float>(ZVReal(VAR(y)) + 121),
                          1, 1, 0, c_white, 1);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_hext, VAR(x) + 5, 256,
         CALL(scrScript, 106, GVAR(LOC_hal)) + L_hash + FUNC(string, GVAR(doom)) + L_percent, VAR(sep), 120);
}

void GameTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(sprite_index, 2, x, y);
    DrawOwn(self, 2);
    CALL(tab_curtain);
    //> draw_sprite(sprite_index, 17, x, y);
    DrawOwn(self, 17);
    //> draw_sprite(spr_backgrounds, global.backstory, x, y);
    ZVVQL_draw_sprite(self, kBackgrounds, static_cast<float>(ZVReal(GVAR(backstory))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    //> texta = string(global.back_name) + "\r\n" + scrScript(103, global.LOC_hal) + ": [" + string(my_minute) + ":"
    //>         + string(round(my_second)) + "]" + "\r\n" + scrScript(104, global.LOC_hal) + ": [" + string(global.seedword) + "]";
    VAR(texta) = FUNC(string, GVAR(back_name)) + L_crlf + CALL(scrScript, 103, GVAR(LOC_hal)) +
                 L_colon_sp_lbracket + FUNC(string, VAR(my_minute)) + L_colon +
                 FUNC(string, FUNC(round, VAR(my_second))) + L_rbracket + L_crlf +
                 CALL(scrScript, 104, GVAR(LOC_hal)) + L_colon_sp_lbracket + FUNC(string, GVAR(seedword)) +
                 L_rbracket;
    VAR(textb) = FUNC(string, GVAR(back_name));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    //> draw_text_hext(x + 10, y + 40, texta, (global.language >= 1 && global.language <= 4) ? sep - 1 : sep, 200);
    CALL(draw_text_hext, VAR(x) + 10, VAR(y) + 40, VAR(texta), TighterSeparation(self), 200);
    CALL(draw_text_zur, VAR(x) + 11, VAR(y) + 40, VAR(textb), 0);
    ZVRValue threshold = 100 + 20 * GVAR(status_ominousletter);
    //> draw_sprite_ext(spr_expbar, 0, x + 2, y + 172, global.experience / threshold, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kExperienceBar, 0, static_cast<float>(ZVReal(VAR(x)) + 2),
                          static_cast<float>(ZVReal(VAR(y)) + 172),
                          static_cast<float>(ZVReal(GVAR(experience)) / ZVReal(threshold)), 1, 0, c_white, 1);
    FUNC(draw_text, VAR(x) + 2, VAR(y) + 184,
         FUNC(string_hash_to_newline,
              CALL(scrScript, 105, GVAR(LOC_hal)) + L_colon_sp + FUNC(string, GVAR(level)) + L_sp_lparen +
                  FUNC(string, GVAR(experience)) + L_sp_slash + FUNC(string, threshold) + L_rparen));
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    if (!ZVBool(VAR(shut))) {
        CALL(clickable_text, 2, 197, 93, 218, L_levelup, VAR(x), GVAR(newvalign)[2] - 1,
             CALL(scrScript, 171, GVAR(LOC_ni)));
        CALL(clickable_text, 8, 78, 87, 93, L_fulllog, VAR(x), GVAR(newvalign)[2] - 1,
             CALL(scrScript, 170, GVAR(LOC_ni)));
    }
    if (VAR(thing_pressed) == L_fulllog) {
        VAR(thing_pressed) = L_empty;
        CALL(instance_create, 0, 0, game_objects::o_log);
    }
    if (VAR(thing_pressed) == L_levelup) {
        CALL(thing);
        if (GVAR(experience) < 100 + 20 * GVAR(status_ominousletter) - 50 * GVAR(status_ontherun)) {
            CALL(log, ZVAt(game_objects::_transl, g_VAR_e00_text)[9]);
        } else if (!ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade)) {
            CALL(instance_create, 0, 0, game_objects::o_cardupgrade);
        }
    }
    CALL(text_init, 4, c_black, fa_center, fa_bottom);
    //> draw_text_zur(x + 79, 290, "-" + string(global.achievement_track[1]) + "\r\n" + "-" + string(global.achievement_track[2]), 0);
    CALL(draw_text_zur, VAR(x) + 79, 290,
         L_dash + FUNC(string, GVAR(achievement_track)[1]) + L_crlf + L_dash +
             FUNC(string, GVAR(achievement_track)[2]),
         0);
}
}  // namespace runscreen
