// The title menu's Draw event: the intro of piling glyphs, the menu page with its slide show,
// prompt and button column, the saved-run summary and the version notes on hover, the tab pages,
// and the dispatch of the button pressed in this frame.
#include "game/achievements/unlock_codes.h"
#include "game/frontmenu/frontmenu.h"

namespace {
ZVLiteral L_new("new");
ZVLiteral L_options("options");
ZVLiteral L_extra("extra");
ZVLiteral L_mods("mods");
ZVLiteral L_login("login");
ZVLiteral L_eventedit("eventedit");
ZVLiteral L_pax1start("pax1start");
ZVLiteral L_pax2start("pax2start");
ZVLiteral L_english("english");
ZVLiteral L_japanese("japanese");
ZVLiteral L_paxextra("paxextra");
ZVLiteral L_goddebug("goddebug");
ZVLiteral L_introdebug("introdebug");
ZVLiteral L_myst15("myst15");
ZVLiteral L_myst610("myst610");
ZVLiteral L_tamsk("tamsk");
ZVLiteral L_pax2("pax2");
ZVLiteral L_test1("test1");
ZVLiteral L_test0("test0");
ZVLiteral L_crlf_dash7_crlf("\r\n-------\r\n");
ZVLiteral L_percent_crlf_lparen("%\r\n(");
ZVLiteral L_rparen_crlf(")\r\n");

bool TradeShow() {
    return ZVGlobal(g_VAR_tebrakol)[8] == edition_markers::kTradeShow;
}
bool Release() {
    return ZVGlobal(g_VAR_tebrakol)[7] == edition_markers::kVersionText;
}

// The saved investigator's portrait: the roster's names in order, the last match winning.
struct PortraitName {
    SZVVar* grid;
    int row;
    int frame;
};
const PortraitName kPortraits[] = {
    {&g_VAR_LOC_cha, 35, 63},  {&g_VAR_LOC_cha, 39, 67},  {&g_VAR_LOC_cha, 43, 68},
    {&g_VAR_LOC_cha, 47, 69},  {&g_VAR_LOC_cha, 51, 70},  {&g_VAR_LOC_cha, 55, 71},
    {&g_VAR_LOC_cha, 59, 144}, {&g_VAR_LOC_cha, 63, 172}, {&g_VAR_LOC_cha, 67, 156},
    {&g_VAR_LOC_cha, 71, 157}, {&g_VAR_LOC_cha, 75, 162}, {&g_VAR_LOC_ichi, 4, 166},
    {&g_VAR_LOC_ichi, 8, 171}, {&g_VAR_LOC_san, 4, 174},
};

void DrawText(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& x, const ZVRValue& y,
              const ZVRValue& text) {
    ZVVQL_draw_text(static_cast<float>(ZVReal(x)), static_cast<float>(ZVReal(y)), ZVText(text));
    (void)self;
    (void)other;
}

void DrawSprite(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, const ZVRValue& x,
                const ZVRValue& y) {
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(ZVReal(frame)), static_cast<float>(ZVReal(x)),
                      static_cast<float>(ZVReal(y)));
}

//> (the intro, while logo == 0)
//> logo_timer -= 1;
//> if (logo_timer < 1 && logo_teraz < 120) {
//>     audio_play_sound_ext(42, 1, false);
//>     logo_timer = 6 - logo_teraz / 20;
//>     logo_teraz += 1;
//>     logo_x[logo_teraz] = 341 - random(150) + random(150);
//>     logo_y[logo_teraz] = 168 - random(150) + random(150);
//>     logo_text[logo_teraz] = choose(0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
//> }
//> if (logo_teraz == 120 && logo == 0) {
//>     logo = 1; timer = 1; xx += 20; alarm[0] = 10;
//>     audio_play_sound_ext(62, 1, false); audio_stop_sound(73);
//> }
//> draw_sprite(sprite_index, 14, 0, 0);
//> sek_timer -= 1;
//> if (sek_timer == 0) { sek_timer = 10; if (sek_a == 0) sek_a = 1; else sek_a = 0; }
//> text_timer += 0.3;
//> if (text_timer < 8) draw_sprite(258, text_timer, 0, 0); else draw_sprite(258, 8 + sek_a, 0, 0);
//> for (var i = 0; i < logo_teraz; i++) draw_sprite(257, logo_text[i], logo_x[i], logo_y[i]);
//> draw_sprite(sprite_index, 11, 0, 0);
void Intro(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(logo_timer) -= 1;
    if (VAR(logo_timer) < 1 && VAR(logo_teraz) < 120) {
        CALL(audio_play_sound_ext, 42, 1, false);
        VAR(logo_timer) = 6 - VAR(logo_teraz) / 20;
        VAR(logo_teraz) += 1;
        int32_t n = ZVInt(VAR(logo_teraz));
        double first = ZVVQL_random(150);
        VAR(logo_x)[n] = 341 - first + ZVVQL_random(150);
        first = ZVVQL_random(150);
        VAR(logo_y)[n] = 168 - first + ZVVQL_random(150);
        VAR(logo_text)[n] = ZVChoose(0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    }
    if (VAR(logo_teraz) == 120 && VAR(logo) == 0) {
        VAR(logo) = 1;
        VAR(timer) = 1;
        VAR(xx) += 20;
        ZVAlarm(self, 0) = 10;
        CALL(audio_play_sound_ext, 62, 1, false);
        FUNC(audio_stop_sound, 73);
    }
    int32_t sprite = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    ZVVQL_draw_sprite(self, sprite, 14, 0, 0);
    VAR(sek_timer) -= 1;
    if (VAR(sek_timer) == 0) {
        VAR(sek_timer) = 10;
        VAR(sek_a) = VAR(sek_a) == 0 ? 1 : 0;
    }
    VAR(text_timer) += 0.3;
    if (VAR(text_timer) < 8) {
        DrawSprite(self, 258, VAR(text_timer), 0, 0);
    } else {
        DrawSprite(self, 258, 8 + VAR(sek_a), 0, 0);
    }
    for (int32_t i = 0; VAR(logo_teraz) > i; ++i)
        DrawSprite(self, 257, VAR(logo_text)[i], VAR(logo_x)[i], VAR(logo_y)[i]);
    ZVVQL_draw_sprite(self, sprite, 11, 0, 0);
}

//> (the column picture and labels)
//> if (logged_in) {
//>     switch (global.paxdemo) { case 0: menu_image = 8; break; case 1: case 2: menu_image = 47; break;
//>                               default: menu_image = 4; }
//>     if (global.target_platform == 1) menu_image = 27;
//>     if (global.tebrakol[8] == TRADESHOW) menu_image = 46;
//>     draw_sprite(130, menu_image, xx, 0);
//> } else draw_sprite(130, 26, xx, 0);
//> if (global.debug == 1) draw_sprite(97, 13, 200, 207);
//> draw_sprite_ext(277, vert_timer, 50, 50, 1, 1, 315, c_white, 1);
//> draw_sprite_ext(277, vert_timer, 633, 286, 1, 1, 315, c_white, 1);
//> if (global.paxdemo == 0 && !logged_in) {
//>     text_init(2, c_white, 2, 0); draw_text_zur(xx + 156, 207, st_login, 0);
//>     text_init(2, c_black, 2, 0); draw_text_zur(xx + 156, 227, st_options, 0);
//> }
//> if (global.paxdemo == 0 && global.tebrakol[8] == 0 && logged_in) {
//>     text_init(2, c_white, 2, 0);
//>     if (global.tebrakol[7] == RELEASE) draw_sprite(322, 1, xx, 163); else draw_sprite(322, 3, xx, 163);
//>     draw_text(xx + 156, 227 + global.newvalign[4], st_newstory);
//>     draw_text(xx + 155, 227 + global.newvalign[4], st_newstory);
//>     draw_text(xx + 156, 307 + global.newvalign[4], st_exit);
//>     draw_set_font(5); draw_set_halign(fa_left);
//>     if (global.language != 1) { draw_text(xx + 4, 227, st_newstoryjap); draw_text(xx + 4, 307, st_exitjap); }
//>     text_init(2, c_black, 2, 0);
//>     draw_text(xx + 156, 207 + global.newvalign[4], st_continue);
//>     draw_text(xx + 156, 247 + global.newvalign[4], st_options);
//>     draw_text(xx + 156, 267 + global.newvalign[4], st_extra);
//>     if (global.target_platform == 0) draw_text(xx + 156, 287 + global.newvalign[4], st_mods);
//>     draw_set_font(5); draw_set_halign(fa_left);
//>     if (global.language != 1) {
//>         draw_text(xx + 4, 207, st_continuejap); draw_text(xx + 4, 247, st_optionsjap);
//>         draw_text(xx + 4, 267, st_extrajap);
//>         if (global.target_platform == 0) draw_text(xx + 4, 287, st_modsjap);
//>     }
//>     text_init(2, c_black, 0, 0);
//>     if (global.target_platform == 0) draw_text(xx + 4, 148, st_whatsnew);
//> }
//> if (tab != 4 && global.paxdemo == 0) version_display();
//> if (global.paxdemo > 0) paxdemo_omenufront();
//> if (global.tebrakol[8] == TRADESHOW) {
//>     if (global.tebrakol[7] == RELEASE) draw_sprite(322, 1, xx, 163); else draw_sprite(322, 0, xx, 163);
//>     text_init(2, c_black, 2, 0);
//>     draw_text(xx + 156, 207, st_newstory); draw_text(xx + 155, 207, st_newstory);
//>     draw_text(xx + 156, 227, st_options); draw_text(xx + 156, 247, st_extra);
//> }
void ColumnAndLabels(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(logged_in)) {
        if (GVAR(paxdemo) == 0) {
            VAR(menu_image) = 8;
        } else if (GVAR(paxdemo) == 1 || GVAR(paxdemo) == 2) {
            VAR(menu_image) = 47;
        } else {
            VAR(menu_image) = 4;
        }
        if (GVAR(target_platform) == 1) VAR(menu_image) = 27;
        if (TradeShow()) VAR(menu_image) = 46;
        DrawSprite(self, 130, VAR(menu_image), VAR(xx), 0);
    } else {
        DrawSprite(self, 130, 26, VAR(xx), 0);
    }
    if (GVAR(debug) == 1) ZVVQL_draw_sprite(self, 97, 13, 200, 207);
    float frame = static_cast<float>(ZVReal(VAR(vert_timer)));
    ZVVQL_draw_sprite_ext(self, 277, frame, 50, 50, 1, 1, 315, c_white, 1);
    ZVVQL_draw_sprite_ext(self, 277, frame, 633, 286, 1, 1, 315, c_white, 1);
    if (GVAR(paxdemo) == 0 && !ZVBool(VAR(logged_in))) {
        CALL(text_init, 2, c_white, fa_right, fa_top);
        CALL(draw_text_zur, VAR(xx) + 156, 207, VAR(st_login), 0);
        CALL(text_init, 2, c_black, fa_right, fa_top);
        CALL(draw_text_zur, VAR(xx) + 156, 227, VAR(st_options), 0);
    }
    if (GVAR(paxdemo) == 0 && GVAR(tebrakol)[8] == 0 && VAR(logged_in)) {
        ZVRValue valign = GVAR(newvalign)[4];
        CALL(text_init, 2, c_white, fa_right, fa_top);
        DrawSprite(self, 322, Release() ? 1 : 3, VAR(xx), 163);
        DrawText(self, other, VAR(xx) + 156, 227 + valign, VAR(st_newstory));
        DrawText(self, other, VAR(xx) + 155, 227 + valign, VAR(st_newstory));
        DrawText(self, other, VAR(xx) + 156, 307 + valign, VAR(st_exit));
        ZVVQL_draw_set_font(5);
        ZVVQL_draw_set_halign(fa_left);
        if (GVAR(language) != 1) {
            DrawText(self, other, VAR(xx) + 4, 227, VAR(st_newstoryjap));
            DrawText(self, other, VAR(xx) + 4, 307, VAR(st_exitjap));
        }
        CALL(text_init, 2, c_black, fa_right, fa_top);
        DrawText(self, other, VAR(xx) + 156, 207 + valign, VAR(st_continue));
        DrawText(self, other, VAR(xx) + 156, 247 + valign, VAR(st_options));
        DrawText(self, other, VAR(xx) + 156, 267 + valign, VAR(st_extra));
        if (GVAR(target_platform) == 0) DrawText(self, other, VAR(xx) + 156, 287 + valign, VAR(st_mods));
        ZVVQL_draw_set_font(5);
        ZVVQL_draw_set_halign(fa_left);
        if (GVAR(language) != 1) {
            DrawText(self, other, VAR(xx) + 4, 207, VAR(st_continuejap));
            DrawText(self, other, VAR(xx) + 4, 247, VAR(st_optionsjap));
            DrawText(self, other, VAR(xx) + 4, 267, VAR(st_extrajap));
            if (GVAR(target_platform) == 0) DrawText(self, other, VAR(xx) + 4, 287, VAR(st_modsjap));
        }
        CALL(text_init, 2, c_black, fa_left, fa_top);
        if (GVAR(target_platform) == 0) DrawText(self, other, VAR(xx) + 4, 148, VAR(st_whatsnew));
    }
    if (VAR(tab) != 4 && GVAR(paxdemo) == 0) CALL(version_display);
    if (GVAR(paxdemo) > 0) CALL(paxdemo_omenufront);
    if (TradeShow()) {
        DrawSprite(self, 322, Release() ? 1 : 0, VAR(xx), 163);
        CALL(text_init, 2, c_black, fa_right, fa_top);
        DrawText(self, other, VAR(xx) + 156, 207, VAR(st_newstory));
        DrawText(self, other, VAR(xx) + 155, 207, VAR(st_newstory));
        DrawText(self, other, VAR(xx) + 156, 227, VAR(st_options));
        DrawText(self, other, VAR(xx) + 156, 247, VAR(st_extra));
    }
}

// One button of the column: x from xx to xx + 158, 17 pixels from its row down.
void Button(ZVObjectBase* self, ZVObjectBase* other, int row, const ZVRValue& id) {
    CALL(clickable, VAR(xx), row, VAR(xx) + 158, row + 17, id);
}

//> (the buttons)
//> if (global.tebrakol[8] == TRADESHOW) {
//>     clickable(xx, 205, xx + 158, 222, "new"); clickable(xx, 225, xx + 158, 242, "options");
//>     clickable(xx, 245, xx + 158, 262, "extra"); omenu_debug(1);
//> } else if (global.paxdemo == 0 && global.tebrakol[8] == 0 && logged_in) {
//>     if (global.can_load == 1) clickable(xx, 205, xx + 158, 222, "continue");
//>     else draw_sprite_tiled_area(84, 0, xx, 205, xx, 205, xx + 158, 222);
//>     clickable(xx, 225, xx + 158, 242, "new"); clickable(xx, 245, xx + 158, 262, "options");
//>     clickable(xx, 265, xx + 158, 282, "extra");
//>     if (global.target_platform == 0) clickable(xx, 285, xx + 158, 302, "mods");
//>     clickable(xx, 305, xx + 158, 322, "exit"); omenu_debug(1);
//> } else if (global.paxdemo == 0 && !logged_in) {
//>     clickable(xx, 205, xx + 158, 222, "login"); clickable(xx, 225, xx + 158, 242, "options");
//>     omenu_debug(1);
//> }
void Buttons(ZVObjectBase* self, ZVObjectBase* other) {
    if (TradeShow()) {
        Button(self, other, 205, L_new);
        Button(self, other, 225, L_options);
        Button(self, other, 245, L_extra);
        CALL(omenu_debug, 1);
    } else if (GVAR(paxdemo) == 0 && GVAR(tebrakol)[8] == 0 && VAR(logged_in)) {
        if (GVAR(can_load) == 1) {
            Button(self, other, 205, L_continue);
        } else {
            CALL(draw_sprite_tiled_area, 84, 0, VAR(xx), 205, VAR(xx), 205, VAR(xx) + 158, 222);
        }
        Button(self, other, 225, L_new);
        Button(self, other, 245, L_options);
        Button(self, other, 265, L_extra);
        if (GVAR(target_platform) == 0) Button(self, other, 285, L_mods);
        Button(self, other, 305, L_exit);
        CALL(omenu_debug, 1);
    } else if (GVAR(paxdemo) == 0 && !ZVBool(VAR(logged_in))) {
        Button(self, other, 205, L_login);
        Button(self, other, 225, L_options);
        CALL(omenu_debug, 1);
    }
}

//> (the press dispatch)
//> switch (thing_pressed) {
//>     case "continue": thing(); global.game_loaded = true; global.loading = true; room_goto_next(); break;
//>     case "new": thing(); room_goto_next(); break;
//>     case "options": thing(); audio_play_sound_ext(27, 1, false); tab = 1; break;
//>     case "extra": thing(); audio_play_sound_ext(27, 1, false); subtab = "A"; tab = 2; break;
//>     case "mods": thing(); io_clear(); tab = 4; break;
//>     case "eventedit": thing(); audio_play_sound_ext(27, 1, false); tab = 5; break;
//>     case "exit": thing(); audio_play_sound_ext(27, 1, false); game_end(); break;
//>     case "login": thing();
//>         if (xboxlive_user_is_signed_in()) {
//>             if (global.debug == 1) show_message("test1");
//>             global.PlayerTag = xboxlive_gamertag_for_user();
//>         } else if (!xboxlive_user_is_signing_in()) {
//>             xboxlive_show_account_picker();
//>             if (global.debug == 1) show_message("test0");
//>         }
//>         break;
//>     case "pax1start": thing(); global.challenge = 0; global.what_demo = 0; room_goto_next();
//>                       audio_play_sound_ext(27, 1, false); mouse_clear(mb_left); break;
//>     case "pax2start": thing(); global.challenge = 0; global.what_demo = 1; room_goto_next();
//>                       audio_play_sound_ext(27, 1, false); mouse_clear(mb_left); break;
//>     case "english": thing(); options_language(0); break;
//>     case "japanese": thing(); break;
//>     case "paxextra": thing(); tab = 3; break;
//>     case "debug": break;
//>     case "goddebug": thing(); if (global.debug == 1) global.debug = 0; else global.debug = 1; break;
//>     case "introdebug": thing(); if (global.goddebug_intro == 1) global.goddebug_intro = 0;
//>                        else global.goddebug_intro = 1; break;
//>     case "myst15": thing(); if (global.goddebug_mystery == 0) global.goddebug_mystery = 1;
//>                    else global.goddebug_mystery = 0; break;
//>     case "myst610": thing(); if (global.goddebug_mystery == 0) global.goddebug_mystery = 2;
//>                     else global.goddebug_mystery = 0; break;
//>     case "tamsk": thing(); if (global.tamsk_test) global.tamsk_test = false; else global.tamsk_test = true; break;
//>     case "pax2": thing(); if (global.paxdemo == 2) global.paxdemo = 0; else global.paxdemo = 2; break;
//> }
void Dispatch(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue pressed = VAR(thing_pressed);
    if (pressed == L_continue) {
        CALL(thing);
        GVAR(game_loaded) = true;
        GVAR(loading) = true;
        ZVVQL_room_goto_next();
    } else if (pressed == L_new) {
        CALL(thing);
        ZVVQL_room_goto_next();
    } else if (pressed == L_options) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        VAR(tab) = 1;
    } else if (pressed == L_extra) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        VAR(subtab) = L_A;
        VAR(tab) = 2;
    } else if (pressed == L_mods) {
        CALL(thing);
        FUNC(io_clear);
        VAR(tab) = 4;
    } else if (pressed == L_eventedit) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        VAR(tab) = 5;
    } else if (pressed == L_exit) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        ZVVQL_game_end(0, nullptr);
    } else if (pressed == L_login) {
        CALL(thing);
        if (ZVBool(FUNC(xboxlive_user_is_signed_in))) {
            if (GVAR(debug) == 1) FUNC(show_message, L_test1);
            GVAR(PlayerTag) = FUNC(xboxlive_gamertag_for_user);
        } else if (!ZVBool(FUNC(xboxlive_user_is_signing_in))) {
            FUNC(xboxlive_show_account_picker);
            if (GVAR(debug) == 1) FUNC(show_message, L_test0);
        }
    } else if (pressed == L_pax1start || pressed == L_pax2start) {
        CALL(thing);
        GVAR(challenge) = 0;
        GVAR(what_demo) = pressed == L_pax1start ? 0 : 1;
        ZVVQL_room_goto_next();
        CALL(audio_play_sound_ext, 27, 1, false);
        FUNC(mouse_clear, 1);
    } else if (pressed == L_english) {
        CALL(thing);
        CALL(options_language, 0);
    } else if (pressed == L_japanese) {
        CALL(thing);
    } else if (pressed == L_paxextra) {
        CALL(thing);
        VAR(tab) = 3;
    } else if (pressed == L_goddebug) {
        CALL(thing);
        GVAR(debug) = GVAR(debug) == 1 ? 0 : 1;
    } else if (pressed == L_introdebug) {
        CALL(thing);
        GVAR(goddebug_intro) = GVAR(goddebug_intro) == 1 ? 0 : 1;
    } else if (pressed == L_myst15) {
        CALL(thing);
        GVAR(goddebug_mystery) = GVAR(goddebug_mystery) == 0 ? 1 : 0;
    } else if (pressed == L_myst610) {
        CALL(thing);
        GVAR(goddebug_mystery) = GVAR(goddebug_mystery) == 0 ? 2 : 0;
    } else if (pressed == L_tamsk) {
        CALL(thing);
        GVAR(tamsk_test) = ZVBool(GVAR(tamsk_test)) ? false : true;
    } else if (pressed == L_pax2) {
        CALL(thing);
        GVAR(paxdemo) = GVAR(paxdemo) == 2 ? 0 : 2;
    }
}

//> (the saved-run summary, while the pointer rests on the continue row)
//> var portrait = 0;
//> if (global.continue_data[2][3] == scrScript(35, global.LOC_cha)) portrait = 63;
//> if (global.continue_data[2][3] == <name>) portrait = <portrait>;  // each further row of kPortraits, in order
//> draw_sprite(sprite_index, 24, xx, 0);
//> text_init(4, c_white, 0, 0);
//> draw_sprite(0, portrait, xx + 271, 187);
//> for (var k = 0; k < 5; k++) if (global.continue_data[8][5 + k] == 1) draw_sprite(293, 0, xx + 214 + 11 * k, 187);
//> if (global.language == 1)
//>     draw_text_zur(xx + 164, 207, string(global.save_name) + "\r\n-------\r\n" + st_casesolved + ": "
//>         + string(global.mys_solved) + "\r\n" + st_percentdoom + ": " + string(global.save_doom)
//>         + "%\r\n(" + string(global.temp_time) + ")\r\n", 0);
//> else
//>     draw_text_zur(xx + 164, 207, string(global.save_name) + "\r\n-------\r\n" + string(global.mys_solved)
//>         + " " + st_casesolved + "\r\n" + string(global.save_doom) + string(global.ouioui) + "% "
//>         + st_percentdoom + "\r\n(" + string(global.temp_time) + ")\r\n", 0);
//> text_init(2, c_black, 1, 0);
//> draw_text(xx + 227, 208, string(global.save_name)); draw_text(xx + 228, 208, string(global.save_name));
//> if (global.language == 1) { text_init(4, c_white, 0, 0);
//>     draw_text_hext(xx + 165, 269, scrScript(172, global.LOC_ni), sep, 125); }
//> else { text_init(4, c_white, 1, 0); draw_text_hext(xx + 227, 270, scrScript(172, global.LOC_ni), sep, 125); }
// The saved run's panel is 125 pixels wide and no glyph of its fonts is narrower than 4 pixels:
// this many characters of a name always reach past its edge.
constexpr int kMostShownNameCharacters = 32;

void SavedRunSummary(ZVObjectBase* self, ZVObjectBase* other) {
    int portrait = 0;
    for (const PortraitName& name : kPortraits)
        if (GVAR(continue_data)[2][3] == CALL(scrScript, name.row, ZVGlobal(*name.grid)))
            portrait = name.frame;
    int32_t sprite = ZVInt(ZVRValue(ZVSpriteIndex(self)));
    DrawSprite(self, sprite, 24, VAR(xx), 0);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    DrawSprite(self, 0, portrait, VAR(xx) + 271, 187);
    for (int k = 0; k < 5; ++k)
        if (GVAR(continue_data)[8][5 + k] == 1) DrawSprite(self, 293, 0, VAR(xx) + 214 + 11 * k, 187);
    // A saved name longer than the panel is drawn as far as the panel shows it (an edited save may
    // hold megabytes): see kMostShownNameCharacters.
    ZVRValue name = FUNC(string_copy, FUNC(string, GVAR(save_name)), 1, kMostShownNameCharacters);
    if (GVAR(language) == 1) {
        CALL(draw_text_zur, VAR(xx) + 164, 207,
             name + L_crlf_dash7_crlf + VAR(st_casesolved) + L_colon_sp + FUNC(string, GVAR(mys_solved)) +
                 L_crlf + VAR(st_percentdoom) + L_colon_sp + FUNC(string, GVAR(save_doom)) +
                 L_percent_crlf_lparen + FUNC(string, GVAR(temp_time)) + L_rparen_crlf,
             0);
    } else {
        CALL(draw_text_zur, VAR(xx) + 164, 207,
             name + L_crlf_dash7_crlf + FUNC(string, GVAR(mys_solved)) + L_sp + VAR(st_casesolved) + L_crlf +
                 FUNC(string, GVAR(save_doom)) + FUNC(string, GVAR(ouioui)) + L_percent_sp +
                 VAR(st_percentdoom) + L_crlf_lparen + FUNC(string, GVAR(temp_time)) + L_rparen_crlf,
             0);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    DrawText(self, other, VAR(xx) + 227, 208, name);
    DrawText(self, other, VAR(xx) + 228, 208, name);
    if (GVAR(language) == 1) {
        CALL(text_init, 4, c_white, fa_left, fa_top);
        CALL(draw_text_hext, VAR(xx) + 165, 269, CALL(scrScript, 172, GVAR(LOC_ni)), VAR(sep), 125);
    } else {
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, VAR(xx) + 227, 270, CALL(scrScript, 172, GVAR(LOC_ni)), VAR(sep), 125);
    }
}
}  // namespace

//> if (logo == 0) <the intro>;
//> palette_basic();
//> if (logo == 1) {
//>     draw_sprite(130, current_image[0], 0, 0);
//>     if (curtain_show) draw_sprite_tiled_area(81, curtain_image, 0, 0, 0, 0, 670, 540);
//>     draw_sprite(130, 32, 0, 0);
//>     if (quicktrig > 5) { quicktrig = 0; specialwhat[0] = choose(0, 0, 0, 0, 0, 0, 0, 1); }
//>     draw_sprite(298, specialwhat[0], 342, 4);
//>     if (clicked == 0) {
//>         if (!fpscheck) { draw_wavy(0, 0, 130, 1, 1, 0.05, sinus); draw_wavy(0, 0, 130, 2, 1, 0.05, sinus); }
//>         text_init(2, c_white, 1, 0);
//>         draw_text_zur(341, 304, st_clickcontinue, 0);
//>     }
//>     if (timer == 1) {
//>         gamepad_anchor("triangle", 79, 214, xx + 162, 205, 0);
//>         gamepad_anchor("square", 79, 234, xx + 162, 225, 1);
//>         gamepad_anchor("cross", 79, 254, xx + 162, 245, 2);
//>         if (imago > 6) for (var i = 0; i < 3; i++) for (var j = 0; j < 2; j++)
//>             draw_sprite(314, imago, 256 * i, 288 * j);
//>         if (tab != 2 && tab != 4) <the column picture and labels>;
//>         if (imago > 5) draw_sprite(130, 3, 0, 0);
//>         if (clicked == 1 && tab != 2 && tab != 3 && tab != 4) <the buttons>;
//>         <the press dispatch>;
//>         if (check_mousehover(xx + 1, 164, xx + 181, 200) && tab != 4 && global.paxdemo == 0
//>             && global.target_platform == 0) {
//>             draw_sprite(130, 19, 0, 0);
//>             text_init(4, c_white, 0, 0);
//>             draw_text_hext(298, 3, scrScript(1, global.LOC_ver), 10, 365);
//>         }
//>         if (check_mousehover(xx, 205, xx + 158, 222) && global.can_load == 1 && tab != 2
//>             && global.tebrakol[8] == 0 && global.paxdemo == 0) <the saved-run summary>;
//>     }
//>     switch (tab) { case 1: option_tab_options(); break; case 2: option_tab_achievements(); break;
//>                    case 4: option_tab_mods(); break; case 5: option_tab_eventedit(); break; }
//>     _steam_welcome();
//> }
//> if (testing_lines) <the text-table viewer>;
void vql_Object_omenu_front_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(logo) == 0) Intro(self, other);
    CALL(palette_basic);
    if (VAR(logo) == 1) {
        DrawSprite(self, 130, VAR(current_image)[0], 0, 0);
        if (VAR(curtain_show)) CALL(draw_sprite_tiled_area, 81, VAR(curtain_image), 0, 0, 0, 0, 670, 540);
        ZVVQL_draw_sprite(self, 130, 32, 0, 0);
        if (VAR(quicktrig) > 5) {
            VAR(quicktrig) = 0;
            VAR(specialwhat)[0] = ZVChoose(0, 0, 0, 0, 0, 0, 0, 1);
        }
        DrawSprite(self, 298, VAR(specialwhat)[0], 342, 4);
        if (VAR(clicked) == 0) {
            if (!ZVBool(VAR(fpscheck))) {
                CALL(draw_wavy, 0, 0, 130, 1, 1, 0.05, VAR(sinus));
                CALL(draw_wavy, 0, 0, 130, 2, 1, 0.05, VAR(sinus));
            }
            CALL(text_init, 2, c_white, fa_center, fa_top);
            CALL(draw_text_zur, 341, 304, VAR(st_clickcontinue), 0);
        }
        if (VAR(timer) == 1) {
            CALL(gamepad_anchor, L_triangle, 79, 214, VAR(xx) + 162, 205, 0);
            CALL(gamepad_anchor, L_square, 79, 234, VAR(xx) + 162, 225, 1);
            CALL(gamepad_anchor, L_cross, 79, 254, VAR(xx) + 162, 245, 2);
            if (VAR(imago) > 6) {
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 2; ++j) DrawSprite(self, 314, VAR(imago), 256 * i, 288 * j);
            }
            if (VAR(tab) != 2 && VAR(tab) != 4) ColumnAndLabels(self, other);
            if (VAR(imago) > 5) ZVVQL_draw_sprite(self, 130, 3, 0, 0);
            if (VAR(clicked) == 1 && VAR(tab) != 2 && VAR(tab) != 3 && VAR(tab) != 4) Buttons(self, other);
            Dispatch(self, other);
            if (ZVBool(CALL(check_mousehover, VAR(xx) + 1, 164, VAR(xx) + 181, 200)) && VAR(tab) != 4 &&
                GVAR(paxdemo) == 0 && GVAR(target_platform) == 0) {
                ZVVQL_draw_sprite(self, 130, 19, 0, 0);
                CALL(text_init, 4, c_white, fa_left, fa_top);
                CALL(draw_text_hext, 298, 3, CALL(scrScript, 1, GVAR(LOC_ver)), 10, 365);
            }
            if (ZVBool(CALL(check_mousehover, VAR(xx), 205, VAR(xx) + 158, 222)) && GVAR(can_load) == 1 &&
                VAR(tab) != 2 && GVAR(tebrakol)[8] == 0 && GVAR(paxdemo) == 0)
                SavedRunSummary(self, other);
        }
        if (VAR(tab) == 1) {
            CALL(option_tab_options);
        } else if (VAR(tab) == 2) {
            CALL(option_tab_achievements);
        } else if (VAR(tab) == 4) {
            CALL(option_tab_mods);
        } else if (VAR(tab) == 5) {
            CALL(option_tab_eventedit);
        }
        CALL(_steam_welcome);
    }
    if (VAR(testing_lines)) OmenuTextViewer(self, other);
}
