// The status, allies and perks, town, old god and game tabs of the run screen.
#include <array>

#include "game/runscreen/tab_sections.h"

namespace {
ZVLiteral L_empty("");
ZVLiteral L_crlf("\r\n");
ZVLiteral L_colon_open(": [");
ZVLiteral L_colon(":");
ZVLiteral L_close("]");
ZVLiteral L_colon_space(": ");
ZVLiteral L_open_paren(" (");
ZVLiteral L_slash(" /");
ZVLiteral L_close_paren(")");
ZVLiteral L_hash("#");
ZVLiteral L_percent("%");
ZVLiteral L_dash("-");
ZVLiteral L_developer("dwn cus en: ");
ZVLiteral L_fulllog("fulllog");
ZVLiteral L_levelup("levelup");

constexpr int32_t kSheetSprite = 284;
constexpr int32_t kTownIcons = 238;
constexpr int32_t kGodPictures = 101;
constexpr int32_t kGodCards = 0;
constexpr int32_t kBackgrounds = 249;
constexpr int32_t kExperienceBar = 176;
constexpr int32_t kWhite = 16777215;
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
    //> text_init(4, c_black, 0, 0);
    CALL(text_init, 4, 0, 0, 0);
    //> <the status count frame>
    CountFrame(self, other, game_objects::o_status_small);
    //> <the attribute values>
    SheetAttributes(self, other);
    //> script_draw_character();
    CALL(script_draw_character);
    //> <the stamina and reason values>
    SheetValues(self, other);
}

void AlliesTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> <the sheet's backdrop with the own sprite's frames 4 and 6, and the faith panel>
    SheetBackdrop(self, other, ZVInt(VAR(sprite_index)), 4, 6);
    //> <the stat labels, after text_init(0, c_black, 2, 0) alone>
    SheetLabels(self, other, false);
    //> text_init(4, c_black, 0, 0);
    CALL(text_init, 4, 0, 0, 0);
    //> <the perk and ally count frame>
    CountFrame(self, other, game_objects::o_perk_small);
    //> <the attribute values>
    SheetAttributes(self, other);
    //> draw_set_halign(fa_center);
    ZVVQL_draw_set_halign(1);
    //> draw_text(x + 26, y + 183, string_hash_to_newline(_transl.transl_stats[0]));
    FUNC(draw_text, VAR(x) + 26, VAR(y) + 183,
         FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_transl_stats)[0]));
    //> draw_text(x + 145, y + 183, string_hash_to_newline(_transl.transl_stats[1]));
    FUNC(draw_text, VAR(x) + 145, VAR(y) + 183,
         FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_transl_stats)[1]));
    //> script_draw_character();
    CALL(script_draw_character);
    //> <the stamina and reason values>
    SheetValues(self, other);
}

void TownTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> var title = scrScript(43, global.LOC_ui);
    ZVRValue title = CALL(scrScript, 43, GVAR(LOC_ui));
    //> var fallback = scrScript(45, global.LOC_ui);
    ZVRValue fallback = CALL(scrScript, 45, GVAR(LOC_ui));
    //> draw_sprite(sprite_index, 11, x, y);
    DrawOwn(self, 11);
    //> tab_curtain();
    CALL(tab_curtain);
    //> draw_sprite(sprite_index, 12, x, y);
    DrawOwn(self, 12);
    //> if (global.town_burned == 1) draw_sprite(sprite_index, 13, x, y);
    if (GVAR(town_burned) == 1) DrawOwn(self, 13);
    //> if (global.townstatus_count > 3) draw_sprite(sprite_index, 14, x, y);
    if (GVAR(townstatus_count) > 3) DrawOwn(self, 14);
    //> if (global.townstatus_count > 5) draw_sprite(sprite_index, 15, x, y);
    if (GVAR(townstatus_count) > 5) DrawOwn(self, 15);
    //> text_init(2, c_black, 1, 0);
    CALL(text_init, 2, 0, 1, 0);
    //> draw_text_zur(x + 81, 5, title, 0);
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
    //> text_init(4, c_black, 1, 0);
    CALL(text_init, 4, 0, 1, 0);
    //> draw_text_hext(x + 80, 75, string_hash_to_newline(shown), sep, 150);
    CALL(draw_text_hext, VAR(x) + 80, 75, FUNC(string_hash_to_newline, VAR(shown)), VAR(sep), 150);
    //> if (global.debug == 1) {
    if (GVAR(debug) != 1) return;
    //>     text_init(4, c_black, 0, 0);
    CALL(text_init, 4, 0, 0, 0);
    //>     draw_text_hext(x + 2, 120, "dwn cus en: " + string(global.downtown_fanlist_enemy) + "\r\n"
    //>                    + string(global.townstatus[0][1]) + string(global.townstatus[1][1]), sep, 150);
    CALL(draw_text_hext, VAR(x) + 2, 120,
         L_developer + FUNC(string, GVAR(downtown_fanlist_enemy)) + L_crlf +
             FUNC(string, GVAR(townstatus)[0][1]) + FUNC(string, GVAR(townstatus)[1][1]),
         VAR(sep), 150);
    //> }
}

void OldGodTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(sprite_index, 2, x, y);
    DrawOwn(self, 2);
    //> tab_curtain();
    CALL(tab_curtain);
    //> draw_wavy(x + 13, y + 41, spr_gods, god_image, 1, 0.05, sinus);
    CALL(draw_wavy, VAR(x) + 13, VAR(y) + 41, kGodPictures, VAR(god_image), 1, 0.05, VAR(sinus));
    //> draw_sprite(sprite_index, 18, x, y);
    DrawOwn(self, 18);
    //> text_init(2, c_white, 1, 0);
    CALL(text_init, 2, kWhite, 1, 0);
    //> draw_text_hext(x + 80, y + 175, string_hash_to_newline(skill_nazwa), sep, 155);
    CALL(draw_text_hext, VAR(x) + 80, VAR(y) + 175, FUNC(string_hash_to_newline, VAR(skill_nazwa)), VAR(sep),
         155);
    //> text_init(4, c_black, 0, 0);
    CALL(text_init, 4, 0, 0, 0);
    //> if (global.language >= 1 && global.language <= 4) draw_set_font(5);
    if (GVAR(language) >= 1 && GVAR(language) <= 4) ZVVQL_draw_set_font(5);
    //> draw_text_hext(x + 11, y + 17, string_hash_to_newline(nazwa), sep, 155);
    CALL(draw_text_hext, VAR(x) + 11, VAR(y) + 17, FUNC(string_hash_to_newline, VAR(nazwa)), VAR(sep), 155);
    //> text_init(2, c_black, 1, 0);
    CALL(text_init, 2, 0, 1, 0);
    //> var d = (global.language == 6) ? 1 : 0;
    int d = GVAR(language) == 6 ? 1 : 0;
    //> draw_text_hext(x + 80, y + 193, string_hash_to_newline(skill_text), sep - d, 155);
    CALL(draw_text_hext, VAR(x) + 80, VAR(y) + 193, FUNC(string_hash_to_newline, VAR(skill_text)),
         VAR(sep) - d, 155);
    //> draw_sprite(sprite_index, 1, x, y);
    DrawOwn(self, 1);
    //> draw_sprite_ext(spr_cards, image, x + 91, y + 121, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kGodCards, static_cast<float>(ZVReal(VAR(image))),
                          static_cast<float>(ZVReal(VAR(x)) + 91), static_cast<float>(ZVReal(VAR(y)) + 121),
                          1, 1, 0, 0xFFFFFF, 1);
    //> text_init(4, c_black, 0, 0);
    CALL(text_init, 4, 0, 0, 0);
    //> draw_text_hext(x + 5, 256, scrScript(106, global.LOC_hal) + "#" + string(global.doom) + "%", sep, 120);
    CALL(draw_text_hext, VAR(x) + 5, 256,
         CALL(scrScript, 106, GVAR(LOC_hal)) + L_hash + FUNC(string, GVAR(doom)) + L_percent, VAR(sep), 120);
}

void GameTab(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(sprite_index, 2, x, y);
    DrawOwn(self, 2);
    //> tab_curtain();
    CALL(tab_curtain);
    //> draw_sprite(sprite_index, 17, x, y);
    DrawOwn(self, 17);
    //> draw_sprite(spr_backgrounds, global.backstory, x, y);
    ZVVQL_draw_sprite(self, kBackgrounds, static_cast<float>(ZVReal(GVAR(backstory))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    //> texta = string(global.back_name) + "\r\n" + scrScript(103, global.LOC_hal) + ": [" + string(my_minute) + ":"
    //>         + string(round(my_second)) + "]" + "\r\n" + scrScript(104, global.LOC_hal) + ": [" + string(global.seedword) + "]";
    VAR(texta) = FUNC(string, GVAR(back_name)) + L_crlf + CALL(scrScript, 103, GVAR(LOC_hal)) + L_colon_open +
                 FUNC(string, VAR(my_minute)) + L_colon + FUNC(string, FUNC(round, VAR(my_second))) +
                 L_close + L_crlf + CALL(scrScript, 104, GVAR(LOC_hal)) + L_colon_open +
                 FUNC(string, GVAR(seedword)) + L_close;
    //> textb = string(global.back_name);
    VAR(textb) = FUNC(string, GVAR(back_name));
    //> text_init(2, c_black, 0, 0);
    CALL(text_init, 2, 0, 0, 0);
    //> draw_text_hext(x + 10, y + 40, texta, (global.language >= 1 && global.language <= 4) ? sep - 1 : sep, 200);
    CALL(draw_text_hext, VAR(x) + 10, VAR(y) + 40, VAR(texta), TighterSeparation(self), 200);
    //> draw_text_zur(x + 11, y + 40, textb, 0);
    CALL(draw_text_zur, VAR(x) + 11, VAR(y) + 40, VAR(textb), 0);
    //> var threshold = 100 + 20 * global.status_ominousletter;
    ZVRValue threshold = 100 + 20 * GVAR(status_ominousletter);
    //> draw_sprite_ext(spr_expbar, 0, x + 2, y + 172, global.experience / threshold, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, kExperienceBar, 0, static_cast<float>(ZVReal(VAR(x)) + 2),
                          static_cast<float>(ZVReal(VAR(y)) + 172),
                          static_cast<float>(ZVReal(GVAR(experience)) / ZVReal(threshold)), 1, 0, 0xFFFFFF,
                          1);
    //> draw_text(x + 2, y + 184, string_hash_to_newline(scrScript(105, global.LOC_hal) + ": " + string(global.level)
    //>           + " (" + string(global.experience) + " /" + string(threshold) + ")"));
    FUNC(draw_text, VAR(x) + 2, VAR(y) + 184,
         FUNC(string_hash_to_newline,
              CALL(scrScript, 105, GVAR(LOC_hal)) + L_colon_space + FUNC(string, GVAR(level)) + L_open_paren +
                  FUNC(string, GVAR(experience)) + L_slash + FUNC(string, threshold) + L_close_paren));
    //> text_init(2, c_white, 1, 1);
    CALL(text_init, 2, kWhite, 1, 1);
    //> if (!shut) {
    if (!ZVBool(VAR(shut))) {
        //>     clickable_text(2, 197, 93, 218, "levelup", x, global.newvalign[2] - 1, scrScript(171, global.LOC_ni));
        CALL(clickable_text, 2, 197, 93, 218, L_levelup, VAR(x), GVAR(newvalign)[2] - 1,
             CALL(scrScript, 171, GVAR(LOC_ni)));
        //>     clickable_text(8, 78, 87, 93, "fulllog", x, global.newvalign[2] - 1, scrScript(170, global.LOC_ni));
        CALL(clickable_text, 8, 78, 87, 93, L_fulllog, VAR(x), GVAR(newvalign)[2] - 1,
             CALL(scrScript, 170, GVAR(LOC_ni)));
        //> }
    }
    //> if (thing_pressed == "fulllog") { thing_pressed = ""; instance_create(0, 0, o_log); }
    if (VAR(thing_pressed) == L_fulllog) {
        VAR(thing_pressed) = L_empty;
        CALL(instance_create, 0, 0, game_objects::o_log);
    }
    //> if (thing_pressed == "levelup") {
    if (VAR(thing_pressed) == L_levelup) {
        //>     thing();
        CALL(thing);
        //>     if (global.experience < 100 + 20 * global.status_ominousletter - 50 * global.status_ontherun) log(_transl.e00_text[9]);
        if (GVAR(experience) < 100 + 20 * GVAR(status_ominousletter) - 50 * GVAR(status_ontherun)) {
            CALL(log, ZVAt(game_objects::_transl, g_VAR_e00_text)[9]);
            //>     else if (!instance_exists(o_cardupgrade)) instance_create(0, 0, o_cardupgrade);
        } else if (!ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade)) {
            CALL(instance_create, 0, 0, game_objects::o_cardupgrade);
        }
        //> }
    }
    //> text_init(4, c_black, 1, 2);
    CALL(text_init, 4, 0, 1, 2);
    //> draw_text_zur(x + 79, 290, "-" + string(global.achievement_track[1]) + "\r\n" + "-" + string(global.achievement_track[2]), 0);
    CALL(draw_text_zur, VAR(x) + 79, 290,
         L_dash + FUNC(string, GVAR(achievement_track)[1]) + L_crlf + L_dash +
             FUNC(string, GVAR(achievement_track)[2]),
         0);
}
}  // namespace runscreen
