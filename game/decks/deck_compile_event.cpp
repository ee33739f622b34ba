// The merge of a custom list into a deck (deck_compile_event).
#include "game/decks/decks.h"

//> function deck_compile_event(argument0, argument1) {
//>     if (global.paxdemo == 0) {
//>         for (i = 0; i < ds_list_size(argument1); i += 1) ds_list_add(argument0, ds_list_find_value(argument1, i));
//>     }
//>     ds_list_shuffle(argument0);
//> }
ZVRValue& vql_Script_deck_compile_event(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    if (GVAR(paxdemo) == 0) {
        for (VAR(i) = 0; VAR(i) < FUNC(ds_list_size, arg[1]); VAR(i) += 1)
            FUNC(ds_list_add, arg[0], FUNC(ds_list_find_value, arg[1], VAR(i)));
    }
    FUNC(ds_list_shuffle, arg[0]);
    return result;
}
