// The run-state object's Step event (the cursor sprite, the run built when one is requested,
// the heads-up strip's status slots) and its Draw event (the full-screen frame, the screen
// noise, the heads-up strip, the stretched cursor, the date click and the death countdown).
#include "game/runstate/runstate.h"

namespace {
// The enemy whose fight replaces the date with a warning.
constexpr int32_t kTrulyEvil = 463;
// The doom group's shift to the left.
constexpr int kDoomShift = 108;

ZVLiteral L_screen_scale("screen_scale");
ZVLiteral L_meme_demon("meme demon");
ZVLiteral L_rioter("rioter");
ZVLiteral L_1984年5月("1984年5月");
ZVLiteral L_1984年6月("1984年6月");
ZVLiteral L_1984("1984");
ZVLiteral L_question("?");
ZVLiteral L_END("END");

void Text(float x, float y, const ZVRValue& text) {
    ZVVQL_draw_text(x, y, ZVText(text));
}
}  // namespace

//> click_load();
//> xx += 0.02;
//> if (global.device == 99) {
//>     if (__view_get(13, 0) == __view_get(2, 0)) cursor_sprite = 135;
//>     else if (__view_get(13, 0) == __view_get(2, 0) * 2) cursor_sprite = 181;
//>     else if (__view_get(13, 0) == __view_get(2, 0) * 3) cursor_sprite = 136;
//> } else cursor_sprite = 228;
//> if (variable_global_exists("screen_scale") && global.screen_scale == 3) cursor_sprite = 136;
//> if (global.game_start == 1) {
//>     roguelite_main();
//>     if (global.additional_pack[1] == true && global.paxdemo == 0) {
//>         ds_list_add(student_look, 38, 39, 40);
//>         ds_list_shuffle(student_look);
//>     }
//>     roguelite_cassette();   (the cassette tables are built with the run, before any cassette card)
//>     global.game_start = 0;
//> }
//> if (global.status_meme > 0 && hud_up[0, 1] == "") hud_up[0, 1] = "meme demon";
//> else if (global.status_meme > 0 && hud_up[1, 1] == "" && hud_up[0, 1] != "meme demon") hud_up[1, 1] = "meme demon";
//> if (global.status_prescriptionrioter > 0 && hud_up[0, 1] == "") hud_up[0, 1] = "rioter";
//> else if (global.status_prescriptionrioter > 0 && hud_up[1, 1] == "" && hud_up[0, 1] != "rioter") hud_up[1, 1] = "rioter";
//> if (instance_exists(o_newgod)) if (o_newgod.endscreen == true) hud_sprite = 0;
void vql_Object_overload_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(xx) += 0.02;
    if (GVAR(device) == 99) {
        if (CALL(__view_get, 13, 0) == CALL(__view_get, 2, 0)) {
            VAR(cursor_sprite) = 135;
        } else if (CALL(__view_get, 13, 0) == CALL(__view_get, 2, 0) * 2) {
            VAR(cursor_sprite) = 181;
        } else if (CALL(__view_get, 13, 0) == CALL(__view_get, 2, 0) * 3) {
            VAR(cursor_sprite) = 136;
        }
    } else {
        VAR(cursor_sprite) = 228;
    }
    if (ZVBool(FUNC(variable_global_exists, L_screen_scale)) && GVAR(screen_scale) == 3)
        VAR(cursor_sprite) = 136;
    if (GVAR(game_start) == 1) {
        CALL(roguelite_main);
        if (GVAR(additional_pack)[1] == ZVRValue(true) && GVAR(paxdemo) == 0) {
            FUNC(ds_list_add, VAR(student_look), 38, 39, 40);
            FUNC(ds_list_shuffle, VAR(student_look));
        }
        CALL(roguelite_cassette);
        GVAR(game_start) = 0;
    }
    if (GVAR(status_meme) > 0 && VAR(hud_up)[0][1] == L_empty) {
        VAR(hud_up)[0][1] = L_meme_demon;
    } else if (GVAR(status_meme) > 0 && VAR(hud_up)[1][1] == L_empty && VAR(hud_up)[0][1] != L_meme_demon) {
        VAR(hud_up)[1][1] = L_meme_demon;
    }
    if (GVAR(status_prescriptionrioter) > 0 && VAR(hud_up)[0][1] == L_empty) {
        VAR(hud_up)[0][1] = L_rioter;
    } else if (GVAR(status_prescriptionrioter) > 0 && VAR(hud_up)[1][1] == L_empty &&
               VAR(hud_up)[0][1] != L_rioter) {
        VAR(hud_up)[1][1] = L_rioter;
    }
    if (ZVVQL_instance_exists(self, other, game_objects::o_newgod)) {
        if (ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(true)) VAR(hud_sprite) = 0;
    }
}

//> var date;
//> if (instance_exists(nenm_059_somethingtrulyevil)) date = "[" + scrScript(95, global.LOC_ui) + "]";
//> else if (global.language == 1) { if (!june) date = "1984年5月"; else date = "1984年6月"; }
//> else { if (!june) date = scrScript(96, global.LOC_ui) + "1984"; else date = scrScript(97, global.LOC_ui) + "1984"; }
//> if (full == 1) draw_sprite(178, 0, 750, -3);
//> if (full == 1) draw_sprite(178, 1, 750 + xx, 13);
//> if (full == 1 && global.fullscreen_display == 0) draw_sprite(263, 0, 0, 0);
//> if (full == 1 && global.fullscreen_display == 1) draw_sprite_ext(263, 0, 0, 0, 1, 1, 0, c_black, 1);
//> draw_sprite(269, hud_sprite, 0, -20);
//> if (hud_up[0, 1] != "") draw_sprite(269, 2, 0, -20);
//> if (hud_up[1, 1] != "") draw_sprite(269, 3, 0, -20);
//> if (global.display_noise == true) draw_sprite_tiled_ext(222, 0, 0, 0, 0.5, 0.5, c_white, 1);
//> if (hud_sprite == 1) {
//>     text_init(4, c_white, 0, 0); draw_text(24, -16, date);
//>     text_init(4, c_white, 2, 0); draw_text(666, -16, string(global.current_version));
//>     if (global.item_lighthousekeya > 0) draw_sprite(293, 0, 543, -18);   (and b to e at 554, 565, 576, 587)
//>     if (hud_up[0, 1] == "meme demon") <the meme figure at icon 187, text 223>;
//>     if (hud_up[1, 1] == "meme demon") <the meme figure at icon 130, text 166>;
//>     if (hud_up[0, 1] == "rioter") <the rioter figure at icon 187, text 223>;
//>     if (hud_up[1, 1] == "rioter") <the rioter figure at icon 130, text 166>;
//>     draw_sprite(269, 4, 0, -20);
//>     text_init(4, c_white, 2, 0);
//>     draw_text_zur(516, -16, string(global.cigarettes), 0);
//>     draw_text_zur(465, -16, string(global.ammo), 0);
//>     var s = 108;
//>     draw_sprite(269, 5, 0 - s, -20);
//>     if (global.doom < 100) draw_sprite_ext(75, 0, 400 - s, -18, global.doom, 16, 0, c_white, 1);
//>     else draw_sprite_ext(75, 0, 400 - s, -18, 100, 16, 0, c_white, 1);
//>     text_init(4, c_black, 2, 0);
//>     if (global.doom < 100) draw_text(520 - s, -15 + global.newvalign[1] - 1, string(global.doom) + "%");
//>     else draw_text(520 - s, -15, "END");
//>     if (global.doom < 100) draw_sprite_ext(269, 7, -s + global.doom, -20, 1, 1, 0, c_white, 1);
//>     draw_sprite(269, 6, -s, -20);
//> }
//> if (global.fullscreen_stretch == 1) { window_set_cursor(cr_none); draw_sprite(135, 0, mouse_x, mouse_y); }
//> if (mouse_check_button_pressed(mb_left) && !june && mouse_x > 2 && mouse_x < 25 && mouse_y > -20
//>     && mouse_y < 0 && hud_sprite == 1) {
//>     if (global.achiev[3, 7] == "") achievement_unlock(3, 7);
//>     june = true;
//> }
//> if (instance_exists(o_newgod)) if (o_newgod.death_timer > 0) draw_sprite(300, o_newgod.death_timer, 192, 72);
void vql_Object_overload_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue date;
    if (ZVVQL_instance_exists(self, other, kTrulyEvil)) {
        date = L_lbracket + CALL(scrScript, 95, GVAR(LOC_ui)) + L_rbracket;
    } else if (GVAR(language) == 1) {
        date = ZVBool(VAR(june)) ? ZVRValue(L_1984年6月) : ZVRValue(L_1984年5月);
    } else {
        date = CALL(scrScript, ZVBool(VAR(june)) ? 97 : 96, GVAR(LOC_ui)) + L_1984;
    }
    if (VAR(full) == 1) ZVVQL_draw_sprite(self, 178, 0, 750, -3);
    if (VAR(full) == 1) ZVVQL_draw_sprite(self, 178, 1, static_cast<float>(ZVReal(750 + VAR(xx))), 13);
    if (VAR(full) == 1 && GVAR(fullscreen_display) == 0) ZVVQL_draw_sprite(self, 263, 0, 0, 0);
    if (VAR(full) == 1 && GVAR(fullscreen_display) == 1)
        ZVVQL_draw_sprite_ext(self, 263, 0, 0, 0, 1, 1, 0, c_black, 1);
    ZVVQL_draw_sprite(self, 269, static_cast<float>(ZVReal(VAR(hud_sprite))), 0, -20);
    if (VAR(hud_up)[0][1] != L_empty) ZVVQL_draw_sprite(self, 269, 2, 0, -20);
    if (VAR(hud_up)[1][1] != L_empty) ZVVQL_draw_sprite(self, 269, 3, 0, -20);
    if (GVAR(display_noise) == ZVRValue(true))
        FUNC(draw_sprite_tiled_ext, 222, 0, 0, 0, 0.5, 0.5, c_white, 1);
    if (VAR(hud_sprite) == 1) {
        CALL(text_init, 4, c_white, fa_left, fa_top);
        Text(24, -16, date);
        CALL(text_init, 4, c_white, fa_right, fa_top);
        Text(666, -16, FUNC(string, GVAR(current_version)));
        SZVVar* const keys[] = {&g_VAR_item_lighthousekeya, &g_VAR_item_lighthousekeyb,
                                &g_VAR_item_lighthousekeyc, &g_VAR_item_lighthousekeyd,
                                &g_VAR_item_lighthousekeye};
        for (int k = 0; k < 5; ++k)
            if (ZVGlobal(*keys[k]) > 0)
                ZVVQL_draw_sprite(self, 293, 0, static_cast<float>(543 + 11 * k), -18);
        // The status figures: slot 0 then slot 1 for each status, icon and text places per slot.
        const float icon_x[] = {187, 130}, text_x[] = {223, 166};
        for (int slot = 0; slot < 2; ++slot) {
            if (VAR(hud_up)[slot][1] == L_meme_demon) {
                ZVVQL_draw_sprite(self, 0, 137, icon_x[slot], -19);
                ZVVQL_draw_sprite(self, 0, 138, icon_x[slot], -19);
                CALL(text_init, 4, c_black, fa_center, fa_top);
                Text(text_x[slot], -16, FUNC(string, GVAR(status_meme)) + L_question);
                Text(text_x[slot] - 1, -16, FUNC(string, GVAR(status_meme)) + L_question);
            }
        }
        for (int slot = 0; slot < 2; ++slot) {
            if (VAR(hud_up)[slot][1] == L_rioter) {
                ZVVQL_draw_sprite(self, 0, 144, icon_x[slot], -19);
                ZVVQL_draw_sprite(self, 0, 138, icon_x[slot], -19);
                CALL(text_init, 4, c_black, fa_center, fa_top);
                Text(text_x[slot], -16, FUNC(string, GVAR(status_prescriptionrioter)));
            }
        }
        ZVVQL_draw_sprite(self, 269, 4, 0, -20);
        CALL(text_init, 4, c_white, fa_right, fa_top);
        CALL(draw_text_zur, 516, -16, FUNC(string, GVAR(cigarettes)), 0);
        CALL(draw_text_zur, 465, -16, FUNC(string, GVAR(ammo)), 0);
        constexpr float s = kDoomShift;
        ZVVQL_draw_sprite(self, 269, 5, 0 - s, -20);
        float bar = GVAR(doom) < 100 ? static_cast<float>(ZVReal(GVAR(doom))) : 100.0f;
        ZVVQL_draw_sprite_ext(self, 75, 0, 400 - s, -18, bar, 16, 0, c_white, 1);
        CALL(text_init, 4, c_black, fa_right, fa_top);
        if (GVAR(doom) < 100) {
            Text(520 - s, static_cast<float>(ZVReal(-15 + GVAR(newvalign)[1] - 1)),
                 FUNC(string, GVAR(doom)) + L_percent);
        } else {
            Text(520 - s, -15, L_END);
        }
        if (GVAR(doom) < 100)
            ZVVQL_draw_sprite_ext(self, 269, 7, static_cast<float>(ZVReal(-s + GVAR(doom))), -20, 1, 1, 0,
                                  c_white, 1);
        ZVVQL_draw_sprite(self, 269, 6, -s, -20);
    }
    if (GVAR(fullscreen_stretch) == 1) {
        FUNC(window_set_cursor, -1);
        ZVVQL_draw_sprite(self, 135, 0, static_cast<float>(ZVReal(VAR(mouse_x))),
                          static_cast<float>(ZVReal(VAR(mouse_y))));
    }
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && !ZVBool(VAR(june)) && VAR(mouse_x) > 2 &&
        VAR(mouse_x) < 25 && VAR(mouse_y) > -20 && VAR(mouse_y) < 0 && VAR(hud_sprite) == 1) {
        if (GVAR(achiev)[3][7] == L_empty) CALL(achievement_unlock, 3, 7);
        VAR(june) = true;
    }
    if (ZVVQL_instance_exists(self, other, game_objects::o_newgod)) {
        if (ZVAt(game_objects::o_newgod, g_VAR_death_timer) > 0)
            ZVVQL_draw_sprite(self, 300,
                              static_cast<float>(ZVReal(ZVAt(game_objects::o_newgod, g_VAR_death_timer))),
                              192, 72);
    }
}
