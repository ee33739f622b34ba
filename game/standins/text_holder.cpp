// Stand-ins for the text holder `_transl` and the text core around the text tables.
#include "game/standins/standins.h"
#include "game/texts_cards/table_frame.h"
#include "game/texts_cards/texts_cards.h"
#include "game/texts_enemies/texts_enemies.h"
#include "game/texts_events/texts_events.h"
#include "game/texts_mysteries/texts_mysteries.h"

// Minimal form: the master text loader (translation_god), run on the text holder: element 26 of
// `trnsl_december` from row 77 of the December grid first (the item texts read it), then the text
// tables that exist, in the loader's order; the loader's own menu arrays are not filled.
//> trnsl_december[26] = scrScript(77, global.LOC_dec);
//> translation_endings(); translation_holidayevent(); translation_mysteries(); translation_events();
//> translation_enemies(); translation_oldgod(); translation_smallcard(); translation_december();
ZVRValue& vql_Script_translation_god(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    TableArrayOwner("trnsl_december");
    VAR(trnsl_december)[26] = CALL(scrScript, 77, GVAR(LOC_dec));
    CALL(translation_endings);
    CALL(translation_holidayevent);
    CALL(translation_mysteries);
    CALL(translation_events);
    CALL(translation_enemies);
    CALL(translation_oldgod);
    CALL(translation_smallcard);
    CALL(translation_december);
    return result;
}

// Minimal form: the text holder's Create event: element 0 of `premystery_value` drawn from 413 to
// 453, the texts loaded, and the second load one step later.
//> global.premystery_value[0] = irandom(40) + 413;
//> translation_god();
//> alarm[2] = 1;
void vql_Object__transl_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(premystery_value)[0] = ZVVQL_irandom(40) + 413;
    CALL(translation_god);
    VAR(alarm)[2] = 1;
}

// Minimal form: the text holder's second load.
//> global.premystery_value[0] = irandom(40) + 413;
//> translation_god();
void vql_Object__transl_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(premystery_value)[0] = ZVVQL_irandom(40) + 413;
    CALL(translation_god);
}

// Minimal form: the text lookup (scrScript(row, grid)): the text of the 1-based row, from column 1
// when the language is 1 and column 0 otherwise, with every "#" not after a backslash turned into
// a line break; a cell outside the grid gives the text "undefined".
//> return string_hash_to_newline(ds_grid_get(grid, global.language == 1 ? 1 : 0, row - 1));
ZVRValue& vql_Script_scrScript(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    int column = GVAR(language) == 1 ? 1 : 0;
    ZVRValue text;
    ZVVQL_ds_grid_get(text, ZVInt(arg[1]), column, ZVInt(arg[0] - 1));
    result = FUNC(string_hash_to_newline, text);
    return result;
}

// Minimal form: the text lookup in a fixed column (scrScript_ext(row, grid, column)): the text of
// the 1-based row in the given column, with "#" turned into line breaks.
//> return string_hash_to_newline(ds_grid_get(grid, column, row - 1));
ZVRValue& vql_Script_scrScript_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    ZVRValue text;
    ZVVQL_ds_grid_get(text, ZVInt(arg[1]), ZVInt(arg[2]), ZVInt(arg[0] - 1));
    result = FUNC(string_hash_to_newline, text);
    return result;
}
