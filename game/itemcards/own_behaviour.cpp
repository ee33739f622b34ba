// The item cards that depart from the common Create: the steel pipe's own set-up, the nice ring's Draw (it
// sells and discards itself, its slot with it), the blue gem's and the prescription's flavour by where the
// card is made, the champagne's face, the broken box cutter's name and the lost wallet's mark.
#include "game/cards/cards.h"
#include "game/equipment/equipment.h"

#include <cmath>

#include "game/itemcards/itemcards.h"

namespace {
ZVLiteral L_sell("sell");
ZVLiteral L_equip("equip");
ZVLiteral L_WEAPON("WEAPON");
ZVLiteral L_BLUNT("BLUNT");
ZVLiteral L_COMMON("COMMON");

constexpr int32_t kCombat = 397, kPharmacy = 226;
constexpr int32_t kSteelPipe = 3, kSteelPipePicture = 4, kSteelPipeCardType = 6;
constexpr int32_t kPlainSound = 26, kRevealSprite = 77, kRevealFrames = 11, kChampagneFace = 15;
constexpr double kCardWidth = 415, kCardHeight = 255;

//> if (global.item_taken_sml == o_newgod.id) {
//>     with (global.item_hidden_sml) instance_destroy();
//>     if (item_equip_type == "C") item_script_sml();
//>     global.items += 1;
//> } else if (global.item_taken_sml != "") with (global.item_taken_sml) instance_destroy();
void RingSlotStep(ZVObjectBase* self, ZVObjectBase* other) {
    const bool fromSlot = ZVVQL_instance_exists(self, other, game_objects::o_newgod) &&
                          GVAR(item_taken_sml) == ZVAt(game_objects::o_newgod, g_VAR_id);
    if (fromSlot) {
        DestroyMarked(self, other, GVAR(item_hidden_sml));
        if (VAR(item_equip_type) == L_C) CALL(item_script_sml);
        GVAR(items) += 1;
    } else if (GVAR(item_taken_sml) != L_empty) {
        DestroyMarked(self, other, GVAR(item_taken_sml));
    }
}
}  // namespace

//> small_card_item_init(_transl.trnsl_steelpipe, "usable", 3, 4, "dedez", 6);
//> small_card_background("itemdark", 26);
//> small_card_itemdescription(_transl.trnsl_steelpipe, false);
//> small_card_item_init_ext("D", "heavy");
//> small_card_typedeck("I", "QUELLMOOR - BASE GAME", "WEAPON", "BLUNT", "COMMON");
// The older set-up leaves unset what the inherited drawing, options and the grants read. The pipe
// takes them as every item card does: the common face, its tags, its set word and its row's
// fields and weapon numbers.
//> card_look = "standard"; item_tags = card[11]; card_set = "dedez";
//> alfa = 0; xx = 0; yy = 0; fire_image = 0; button_pressed = 0;
//> (the row's fields: ItemRowFields; the weapon numbers: WeaponRowFields)
void vql_Object_itm_003_steelpipe_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue record = ZVAt(game_objects::_transl, g_VAR_trnsl_steelpipe);
    CALL(small_card_item_init, record, L_usable, kSteelPipe, kSteelPipePicture, L_dedez, kSteelPipeCardType);
    CALL(small_card_background, L_itemdark, kPlainSound);
    CALL(small_card_itemdescription, record, false);
    CALL(small_card_item_init_ext, L_D, L_heavy);
    CALL(small_card_typedeck, L_I, L_QUELLMOOR_sp_dash_sp_BASE_GAME, L_WEAPON, L_BLUNT, L_COMMON);
    VAR(card_look) = L_standard;
    VAR(item_tags) = VAR(card)[11];
    VAR(card_set) = L_dedez;
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    VAR(button_pressed) = 0;
    ItemRowFields(self);
    WeaponRowFields(self, GVAR(item_eq_damage), GVAR(item_eq_time), GVAR(item_eq_basechance));
}

//> ItemCardCreate(4, trnsl_nicering, 5, "equipmentusable", "item", "C", "light");
void vql_Object_itm_004_nicering_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 4, g_VAR_trnsl_nicering, 5, L_equipmentusable, L_item, L_C, L_light);
}

//> smallcard_draw();
//> if (thing_pressed == "equip") script_item_equip(numer);
//> if (thing_pressed == "use") script_item_use(numer);
//> if (thing_pressed == "sell") { thing(); audio_play_sound_ext(26, 1, 0); global.funds += floor(price / 2); <slot step>; instance_destroy(); }
//> else if (thing_pressed == "discard") {
//>     thing(); audio_play_sound_ext(26, 1, 0); <slot step>; instance_destroy();
//>     if (overload.additional_quest_type == "item" && !instance_exists(parent_newcombat)) overload.additional_quest_progress += 1;
//> } else small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void vql_Object_itm_004_nicering_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(smallcard_draw);
    if (VAR(thing_pressed) == L_equip) CALL(script_item_equip, VAR(numer));
    if (VAR(thing_pressed) == L_use) CALL(script_item_use, VAR(numer));
    if (VAR(thing_pressed) == L_sell) {
        CALL(thing);
        CALL(audio_play_sound_ext, kPlainSound, 1, 0);
        GVAR(funds) += std::floor(ZVReal(VAR(price) / 2));
        RingSlotStep(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    } else if (VAR(thing_pressed) == L_discard) {
        CALL(thing);
        CALL(audio_play_sound_ext, kPlainSound, 1, 0);
        RingSlotStep(self, other);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        if (ZVAt(game_objects::overload, g_VAR_additional_quest_type) == L_item &&
            !ZVVQL_instance_exists(self, other, kCombat))
            ZVAt(game_objects::overload, g_VAR_additional_quest_progress) += 1;
    } else {
        CALL(small_card_genericoptions);
    }
    if (VAR(fade) < kRevealFrames)
        CALL(draw_sprite_tiled_area, kRevealSprite, VAR(fade), 0, 0, ZVX(self), ZVY(self),
             ZVX(self) + kCardWidth, ZVY(self) + kCardHeight);
}

//> ItemCardCreate(20, trnsl_bluegem, 36, "look and store", "carcosa", "D", "heavy");
//> if (instance_exists(o_event)) {
//>     if (global.ending_ufo == 1 && o_event.event_location == "seaside") item_flavor = card[4];
//>     if (global.ending_ufo == 2 && o_event.event_location == "school") item_flavor = card[4];
//>     if (global.ending_ufo == 3 && o_event.event_location == "forest") item_flavor = card[4];
//> }
void vql_Object_itm_020_bluegem_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 20, g_VAR_trnsl_bluegem, 36, L_look_and_store, L_carcosa, L_D, L_heavy);
    if (!ZVVQL_instance_exists(self, other, game_objects::o_event)) return;
    const ZVLiteral* places[] = {&L_seaside, &L_school, &L_forest};
    for (int32_t k = 0; k < 3; ++k)
        if (GVAR(ending_ufo) == k + 1 && ZVAt(game_objects::o_event, g_VAR_event_location) == *places[k])
            VAR(item_flavor) = VAR(card)[4];
}

//> ItemCardCreate(62, trnsl_prescription, 159, "look and store", "item", "D", "light");
//> if (instance_exists(card_shop_pharmacy)) { item_flavor = card[4]; asset = "usable"; }
void vql_Object_itm_062_prescription_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 62, g_VAR_trnsl_prescription, 159, L_look_and_store, L_item, L_D, L_light);
    if (ZVVQL_instance_exists(self, other, kPharmacy)) {
        VAR(item_flavor) = VAR(card)[4];
        VAR(asset) = L_usable;
    }
}

//> ItemCardCreate(39, trnsl_champagne, 199, "usable", "item", "D", "heavy");
//> card_look = 15;
void vql_Object_itm_039_champagne_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 39, g_VAR_trnsl_champagne, 199, L_usable, L_item, L_D, L_heavy);
    VAR(card_look) = kChampagneFace;
}

//> ItemCardCreate(160, trnsl_boxcutter, 66, "equipment", "itemdark", "A", "light");
//> item_name = _transl.trnsl_boxcutterbroken[0];
void vql_Object_itm_160_boxcutterbroken_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ItemCardCreate(self, other, 160, g_VAR_trnsl_boxcutter, 66, L_equipment, L_itemdark, L_A, L_light);
    VAR(item_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_boxcutterbroken)[0];
}

//> typ = "I";
void vql_Object_itm_h03_lostwallet_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(typ) = L_I;
}
