// The card draw's variants: the otherworld's deal that an event sends the investigator to, and the
// investigation of a chosen place, with or without a fixed card after it.
#include "game/mysterycontrollers/mysterycontrollers.h"

namespace {
ZVLiteral L_Reshuffling_enemy_deck("Reshuffling enemy deck");
ZVLiteral L_new_card_prepared("new card prepared");
ZVLiteral L_colon_sp_slash(": /");

ZVRValue Run(SZVVar& field) {
    return ZVAt(game_objects::overload, field);
}
}  // namespace

ZVRValue& vql_Script_draw_card_otherworld(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    CALL(thing);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    //>     overload.howoften_otherworld_enemies -= 1;
    ZVAt(run, g_VAR_howoften_otherworld_enemies) -= 1;
    //>     if (overload.howoften_otherworld_enemies < 1) {
    if (Run(g_VAR_howoften_otherworld_enemies) < 1) {
        //>         overload.howoften_otherworld_enemies = overload.enemies_howoften + choose(-1, 1, 1);
        ZVAt(run, g_VAR_howoften_otherworld_enemies) = Run(g_VAR_enemies_howoften) + ZVChoose(-1, 1, 1);
        //>         if (overload.currentcard_otherworld_enemies > overload.maxcard_otherworld_enemies) {
        //>             overload.currentcard_otherworld_enemies = 0; ds_list_shuffle(overload.otherworld_deck_enemies);
        //>             if (global.debug == 1) log("Reshuffling enemy deck"); }
        if (Run(g_VAR_currentcard_otherworld_enemies) > Run(g_VAR_maxcard_otherworld_enemies)) {
            ZVAt(run, g_VAR_currentcard_otherworld_enemies) = 0;
            FUNC(ds_list_shuffle, Run(g_VAR_otherworld_deck_enemies));
            if (GVAR(debug) == 1) CALL(log, L_Reshuffling_enemy_deck);
        }
        //>         instance_create(0, 0, ds_list_find_value(overload.otherworld_deck_enemies, overload.currentcard_otherworld_enemies));
        CALL(instance_create, 0, 0,
             FUNC(ds_list_find_value, Run(g_VAR_otherworld_deck_enemies),
                  Run(g_VAR_currentcard_otherworld_enemies)));
        //>         overload.currentcard_otherworld_enemies += 1;
        ZVAt(run, g_VAR_currentcard_otherworld_enemies) += 1;
    } else {
        //>         if (overload.currentcard_otherworld > overload.maxcard_otherworld) { <reshuffle>; <deal index 0> }
        if (Run(g_VAR_currentcard_otherworld) > Run(g_VAR_maxcard_otherworld)) {
            ZVAt(run, g_VAR_currentcard_otherworld) = 0;
            FUNC(ds_list_shuffle, Run(g_VAR_otherworld_deck));
            if (GVAR(debug) == 1) CALL(log, L_Reshuffling_deck);
            CALL(instance_create, 0, 0, FUNC(ds_list_find_value, Run(g_VAR_otherworld_deck), 0));
            //>         else { <deal the pointer's entry>; if (global.debug == 1) log("new card prepared" + string(pointer) + ": /" + string(max)); }
        } else {
            CALL(instance_create, 0, 0,
                 FUNC(ds_list_find_value, Run(g_VAR_otherworld_deck), Run(g_VAR_currentcard_otherworld)));
            if (GVAR(debug) == 1)
                CALL(log, L_new_card_prepared + FUNC(string, Run(g_VAR_currentcard_otherworld)) +
                              L_colon_sp_slash + FUNC(string, Run(g_VAR_maxcard_otherworld)));
        }
        //>         overload.currentcard_otherworld += 1;
        ZVAt(run, g_VAR_currentcard_otherworld) += 1;
    }
    VAR(death) = 1;
    ZVDepth(self) += 1;
    CALL(doom_add, 1);
    //> }
    return result;
}

//> function draw_card_inv(location) {
//>     global.location = location;
//>     instance_create(0, 0, o_investigating);
//>     instance_destroy();
//> }
ZVRValue& vql_Script_draw_card_inv(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    GVAR(location) = arg[0];
    CALL(instance_create, 0, 0, game_objects::o_investigating);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    return result;
}

//> function draw_card_inv_ext(location, card) {
//>     global.location = location;
//>     global.investigation[0] = card;
//>     instance_create(0, 0, o_investigating_ext);
//>     instance_destroy();
//> }
ZVRValue& vql_Script_draw_card_inv_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    GVAR(location) = arg[0];
    GVAR(investigation)[0] = arg[1];
    CALL(instance_create, 0, 0, game_objects::o_investigating_ext);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    return result;
}
