// The item cards' common Create, and the cards whose picture comes from the run: the five
// lighthouse keys (the key's picture of this run) and the 'happy lemon' soft drink (its flavour of
// this run).
#include "game/itemcards/itemcards.h"

namespace {
ZVLiteral L_medium("medium");
}  // namespace

//> smallcard_item_init(number, _transl.<record>, picture, actions, "dedez");
//> smallcard_art_init(art);
//> smallcard_description_init(false);
//> small_card_item_init_ext(slot, weight);
void ItemCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const SZVVar& record,
                    const ZVRValue& picture, const ZVRValue& actions, const ZVRValue& art,
                    const ZVRValue& slot, const ZVRValue& weight) {
    CALL(smallcard_item_init, number, ZVAt(game_objects::_transl, record), picture, actions, L_dedez);
    CALL(smallcard_art_init, art);
    CALL(smallcard_description_init, false);
    CALL(small_card_item_init_ext, slot, weight);
}

//> ItemCardCreate(79, trnsl_lighthousekeya, global.mystery_key[0], "look and store", "carcosa", "D", "heavy");
void vql_Object_itm_079_lighthousekeya_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 79, g_VAR_trnsl_lighthousekeya, GVAR(mystery_key)[0], L_look_and_store,
                   L_carcosa, L_D, L_heavy);
}

//> ItemCardCreate(80, trnsl_lighthousekeyb, global.mystery_key[1], "look and store", "carcosa", "D", "heavy");
void vql_Object_itm_080_lighthousekeyb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 80, g_VAR_trnsl_lighthousekeyb, GVAR(mystery_key)[1], L_look_and_store,
                   L_carcosa, L_D, L_heavy);
}

//> ItemCardCreate(81, trnsl_lighthousekeyc, global.mystery_key[2], "look and store", "carcosa", "D", "heavy");
void vql_Object_itm_081_lighthousekeyc_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 81, g_VAR_trnsl_lighthousekeyc, GVAR(mystery_key)[2], L_look_and_store,
                   L_carcosa, L_D, L_heavy);
}

//> ItemCardCreate(82, trnsl_lighthousekeyd, global.mystery_key[3], "look and store", "carcosa", "D", "heavy");
void vql_Object_itm_082_lighthousekeyd_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 82, g_VAR_trnsl_lighthousekeyd, GVAR(mystery_key)[3], L_look_and_store,
                   L_carcosa, L_D, L_heavy);
}

//> ItemCardCreate(83, trnsl_lighthousekeye, global.mystery_key[4], "look and store", "carcosa", "D", "heavy");
void vql_Object_itm_083_lighthousekeye_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 83, g_VAR_trnsl_lighthousekeye, GVAR(mystery_key)[4], L_look_and_store,
                   L_carcosa, L_D, L_heavy);
}

//> ItemCardCreate(110, trnsl_softdrink, global.happylemon, "usable", "itemdark", "D", "medium");
void vql_Object_itm_110_happylemon_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 110, g_VAR_trnsl_softdrink, GVAR(happylemon), L_usable, L_itemdark, L_D,
                   L_medium);
}
