// The title menu's developer tools: the panel of switches (omenu_debug) and the text-table
// viewer, which shows one row of a language table in the current language and in column 1.
#include "game/frontmenu/frontmenu.h"

namespace {
ZVLiteral L_goddebug("goddebug");
ZVLiteral L_paxdebug("paxdebug");
ZVLiteral L_introdebug("introdebug");
ZVLiteral L_myst15("myst15");
ZVLiteral L_myst610("myst610");
ZVLiteral L_tamsk("tamsk");
ZVLiteral L_pax2("pax2");
ZVLiteral L_filter("filter");
ZVLiteral L_noachiev("noachiev");
ZVLiteral L_allachiev("allachiev");
ZVLiteral L_line_colon_sp("line: ");
ZVLiteral L_sp_slash_sp_file_colon_sp(" / file: ");
ZVLiteral L_琴_and_氤("琴 and 氤");
ZVLiteral L_lparen_F2_rparen_sp_Language_colon_sp("(F2) Language: ");
ZVLiteral L_F3_Line_break_6a547fbd(" / (F3) Line break: ");
ZVLiteral L_PRESS_U_TO_LEAVE_RIGHT_104df940(
    "[PRESS 'U' TO LEAVE]          [RIGHT SIDE]: Language: 1 / Line break: 1");

// A label of the panel at (xx + x, y).
void Label(ZVObjectBase* self, int x, int y, const char* text) {
    ZVVQL_draw_text(static_cast<float>(ZVReal(VAR(xx) + x)), static_cast<float>(y), text);
}

// A button of the panel: (xx + x1, y1)-(xx + x2, y2).
void PanelButton(ZVObjectBase* self, ZVObjectBase* other, int x1, int y1, int x2, int y2,
                 const ZVRValue& id) {
    CALL(clickable, VAR(xx) + x1, y1, VAR(xx) + x2, y2, id);
}

// The viewer's tables, by `testLine_file`, and their short names.
struct ViewerTable {
    SZVVar* grid;
    const char* name;
};
const ViewerTable kViewerTables[] = {
    {&g_VAR_LOC_add, "add"},     {&g_VAR_LOC_hal, "hal"},   {&g_VAR_LOC_chl, "chl"},
    {&g_VAR_LOC_cha, "cha"},     {&g_VAR_LOC_cbt, "cbt"},   {&g_VAR_LOC_enm, "enm"},
    {&g_VAR_LOC_evt, "evt"},     {&g_VAR_LOC_go, "go"},     {&g_VAR_LOC_home, "home"},
    {&g_VAR_LOC_ichi, "ichi"},   {&g_VAR_LOC_mys, "mys"},   {&g_VAR_LOC_ni, "ni"},
    {&g_VAR_LOC_pal, "palette"}, {&g_VAR_LOC_perk, "perk"}, {&g_VAR_LOC_san, "san"},
    {&g_VAR_LOC_small, "small"}, {&g_VAR_LOC_spl, "spell"}, {&g_VAR_LOC_ui, "ui"},
};
}  // namespace

//> function omenu_debug(mode) {
//>     if (global.god_debug != 1) exit;
//>     if (mode == 0) {
//>         draw_sprite(sprite_index, 16, xx, 0);
//>         text_init(4, c_white, 0, 0);
//>         if (global.debug == 0) draw_text(xx + 2, 167, "debug: off");
//>         if (global.debug == 1) draw_text(xx + 2, 167, "debug: on");
//>         if (global.paxdemo == 0) draw_text(xx + 2, 187, "paxdemo: off");
//>         if (global.paxdemo == 1) draw_text(xx + 2, 187, "paxdemo: on");
//>         if (global.goddebug_intro == 0) draw_text(xx + 2, 147, "intro: off");
//>         if (global.goddebug_intro == 1) draw_text(xx + 2, 147, "intro: on");
//>         if (global.tamsk_test) draw_text(xx + 93, 29, "vesk's font: on");
//>         else draw_text(xx + 93, 29, "vesk's font: off");
//>         if (global.display_allowfilter) draw_text(xx + 93, 69, "noise allowed");
//>         else draw_text(xx + 93, 69, "noise not allowed");
//>         draw_text(xx + 93, 49, "new pax demo");
//>         if (global.goddebug_mystery == 0 || global.goddebug_mystery == 2)
//>             draw_text(xx + 2, 109, "force mystery\r\n\t1-5: OFF");
//>         if (global.goddebug_mystery == 1) draw_text(xx + 2, 109, "force mystery\r\n\t1-5: ON");
//>         if (global.goddebug_mystery == 0 || global.goddebug_mystery == 1)
//>             draw_text(xx + 2, 71, "force mystery\r\n\t6-10: OFF");
//>         if (global.goddebug_mystery == 2) draw_text(xx + 2, 71, "force mystery\r\n\t6-10: ON");
//>         draw_text(xx + 2, 34, "clear achievmt");
//>         draw_text(xx + 2, 54, "all achievmt");
//>     }
//>     if (mode == 1) {
//>         clickable(xx + 0, 165, xx + 89, 182, "goddebug");
//>         clickable(xx + 0, 185, xx + 89, 202, "paxdebug");
//>         clickable(xx + 0, 145, xx + 91, 163, "introdebug");
//>         clickable(xx + 0, 107, xx + 91, 143, "myst15");
//>         clickable(xx + 0, 69, xx + 91, 105, "myst610");
//>         clickable(xx + 93, 29, xx + 184, 47, "tamsk");
//>         clickable(xx + 93, 49, xx + 184, 67, "pax2");
//>         clickable(xx + 93, 69, xx + 184, 87, "filter");
//>         clickable(xx + 0, 29, xx + 91, 47, "noachiev");
//>         clickable(xx + 0, 49, xx + 91, 67, "allachiev");
//>     }
//> }
ZVRValue& vql_Script_omenu_debug(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (GVAR(god_debug) != 1) return result;
    if (argc > 0 && arg[0] == 0) {
        ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 16, static_cast<float>(ZVReal(VAR(xx))),
                          0);
        CALL(text_init, 4, c_white, fa_left, fa_top);
        if (GVAR(debug) == 0) Label(self, 2, 167, "debug: off");
        if (GVAR(debug) == 1) Label(self, 2, 167, "debug: on");
        if (GVAR(paxdemo) == 0) Label(self, 2, 187, "paxdemo: off");
        if (GVAR(paxdemo) == 1) Label(self, 2, 187, "paxdemo: on");
        if (GVAR(goddebug_intro) == 0) Label(self, 2, 147, "intro: off");
        if (GVAR(goddebug_intro) == 1) Label(self, 2, 147, "intro: on");
        Label(self, 93, 29, ZVBool(GVAR(tamsk_test)) ? "vesk's font: on" : "vesk's font: off");
        Label(self, 93, 69, ZVBool(GVAR(display_allowfilter)) ? "noise allowed" : "noise not allowed");
        Label(self, 93, 49, "new pax demo");
        if (GVAR(goddebug_mystery) == 0 || GVAR(goddebug_mystery) == 2)
            Label(self, 2, 109, "force mystery\r\n\t1-5: OFF");
        if (GVAR(goddebug_mystery) == 1) Label(self, 2, 109, "force mystery\r\n\t1-5: ON");
        if (GVAR(goddebug_mystery) == 0 || GVAR(goddebug_mystery) == 1)
            Label(self, 2, 71, "force mystery\r\n\t6-10: OFF");
        if (GVAR(goddebug_mystery) == 2) Label(self, 2, 71, "force mystery\r\n\t6-10: ON");
        Label(self, 2, 34, "clear achievmt");
        Label(self, 2, 54, "all achievmt");
    }
    if (argc > 0 && arg[0] == 1) {
        PanelButton(self, other, 0, 165, 89, 182, L_goddebug);
        PanelButton(self, other, 0, 185, 89, 202, L_paxdebug);
        PanelButton(self, other, 0, 145, 91, 163, L_introdebug);
        PanelButton(self, other, 0, 107, 91, 143, L_myst15);
        PanelButton(self, other, 0, 69, 91, 105, L_myst610);
        PanelButton(self, other, 93, 29, 184, 47, L_tamsk);
        PanelButton(self, other, 93, 49, 184, 67, L_pax2);
        PanelButton(self, other, 93, 69, 184, 87, L_filter);
        PanelButton(self, other, 0, 29, 91, 47, L_noachiev);
        PanelButton(self, other, 0, 49, 91, 67, L_allachiev);
    }
    return result;
}

//> draw_sprite(sprite_index, 51, 0, 0);
//> if (keyboard_check_pressed(vk_left) && testLine_file > 0) testLine_file -= 1;
//> if (keyboard_check_pressed(vk_right) && testLine_file < 20) testLine_file += 1;
//> if (keyboard_check(vk_lshift) && keyboard_check(vk_lcontrol) && keyboard_check_pressed(vk_up)) testLine_id += 100;
//> else if (keyboard_check(vk_lshift) && keyboard_check(vk_lcontrol) && keyboard_check_pressed(vk_down))
//>     { if (testLine_id > 100) testLine_id -= 100; }
//> else if (keyboard_check(vk_lshift) && keyboard_check_pressed(vk_up)) testLine_id += 10;
//> else if (keyboard_check(vk_lshift) && keyboard_check_pressed(vk_down)) { if (testLine_id > 10) testLine_id -= 10; }
//> else if (keyboard_check_pressed(vk_up)) testLine_id += 1;
//> else if (keyboard_check_pressed(vk_down)) { if (testLine_id > 1) testLine_id -= 1; }
//> var grid = global.LOC_add; tString = "add";
//> switch (testLine_file) { case <n>: grid = global.<grid>; tString = <name>; break; }  // each row n of kViewerTables, from 1
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(340, 5, "line: " + string(testLine_id) + " / file: " + string(tString), sep, 291);
//> text_init(2, c_black, 1, 0);
//> draw_text_hext(168, 33, scrScript(testLine_id, grid), sep, 291);
//> draw_text_hext_debug(510, 33, scrScript_ext(testLine_id, grid, 1), sep, 291);
//> draw_text_hext(168, 135, "琴 and 氤", sep + 2, 260);
//> draw_text_hext_debug(510, 135, scrScript_ext(testLine_id, grid, 1), sep, 260);
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(540, 1, "(F2) Language: " + string(global.language) + " / (F3) Line break: "
//>     + string(global.short_ini), sep, 591);
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(340, 313, "[PRESS 'U' TO LEAVE]          [RIGHT SIDE]: Language: 1 / Line break: 1", sep, 591);
void OmenuTextViewer(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), 51, 0, 0);
    if (ZVBool(FUNC(keyboard_check_pressed, 37)) && VAR(testLine_file) > 0) VAR(testLine_file) -= 1;
    if (ZVBool(FUNC(keyboard_check_pressed, 39)) && VAR(testLine_file) < 20) VAR(testLine_file) += 1;
    bool shift = ZVVQL_keyboard_check(160), control = ZVVQL_keyboard_check(162);
    bool up = ZVBool(FUNC(keyboard_check_pressed, 38)), down = ZVBool(FUNC(keyboard_check_pressed, 40));
    if (shift && control && up) {
        VAR(testLine_id) += 100;
    } else if (shift && control && down) {
        if (VAR(testLine_id) > 100) VAR(testLine_id) -= 100;
    } else if (shift && up) {
        VAR(testLine_id) += 10;
    } else if (shift && down) {
        if (VAR(testLine_id) > 10) VAR(testLine_id) -= 10;
    } else if (up) {
        VAR(testLine_id) += 1;
    } else if (down) {
        if (VAR(testLine_id) > 1) VAR(testLine_id) -= 1;
    }
    const ViewerTable* table = &kViewerTables[0];
    for (const ViewerTable& candidate : kViewerTables)
        if (VAR(testLine_file) == static_cast<int>(&candidate - kViewerTables)) table = &candidate;
    ZVRValue grid = ZVGlobal(*table->grid);
    VAR(tString) = ZVString(table->name);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 340, 5,
         L_line_colon_sp + FUNC(string, VAR(testLine_id)) + L_sp_slash_sp_file_colon_sp +
             FUNC(string, VAR(tString)),
         VAR(sep), 291);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 168, 33, CALL(scrScript, VAR(testLine_id), grid), VAR(sep), 291);
    CALL(draw_text_hext_debug, 510, 33, CALL(scrScript_ext, VAR(testLine_id), grid, 1), VAR(sep), 291);
    CALL(draw_text_hext, 168, 135, L_琴_and_氤, VAR(sep) + 2, 260);
    CALL(draw_text_hext_debug, 510, 135, CALL(scrScript_ext, VAR(testLine_id), grid, 1), VAR(sep), 260);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 540, 1,
         L_lparen_F2_rparen_sp_Language_colon_sp + FUNC(string, GVAR(language)) + L_F3_Line_break_6a547fbd +
             FUNC(string, GVAR(short_ini)),
         VAR(sep), 591);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 340, 313, L_PRESS_U_TO_LEAVE_RIGHT_104df940, VAR(sep), 591);
}
