// The set-up scripts that card objects' Create events call: the general initialisers of item and
// holiday spell cards and of perk cards, and the setters of the equipment slot, the texts, the art
// background and sound, and the labels.
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"

namespace {
constexpr int32_t kCardSprite = 179;
}  // namespace

// A card that passes its name as a plain text in place of its text array takes that text as its
// name and has no flavour text: an element of a text cannot be read.
//> function small_card_item_init(card, asset, numer, image, card_set, card_type) {
//>     sinus = 0;
//>     click_init();
//>     card = argument0;
//>     opis = "";
//>     item_name = card[0];
//>     spell_name = card[0];
//>     spell_flavor = card[1];
//>     asset = argument1;
//>     numer = argument2;
//>     spell_image = argument3;
//>     item_image = argument3;
//>     card_type = argument5;
//>     prickable = false;
//>     sprite_index = 179;
//>     thing_pressed = "";
//>     depth = -5;
//>     fade = 0;
//> }
ZVRValue& vql_Script_small_card_item_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    VAR(sinus) = 0;
    CALL(click_init);
    VAR(card) = arg[0];
    VAR(opis) = L_empty;
    bool text = ZVRValue(VAR(card)).Kind() != VALUE_ARRAY;
    VAR(item_name) = text ? ZVRValue(VAR(card)) : ZVRValue(VAR(card)[0]);
    VAR(spell_name) = text ? ZVRValue(VAR(card)) : ZVRValue(VAR(card)[0]);
    VAR(spell_flavor) = text ? ZVRValue(L_empty) : ZVRValue(VAR(card)[1]);
    VAR(asset) = arg[1];
    VAR(numer) = arg[2];
    VAR(spell_image) = arg[3];
    VAR(item_image) = arg[3];
    VAR(card_type) = arg[5];
    VAR(prickable) = false;
    ZVSpriteIndex(self) = kCardSprite;
    VAR(thing_pressed) = L_empty;
    ZVDepth(self) = -5;
    VAR(fade) = 0;
    return result;
}

//> function small_card_upgrade_init(card, asset, numer, image, card_set, card_type) {
//>     click_init();
//>     sinus = 0;
//>     card = argument0;
//>     opis = "";
//>     asset = argument1;
//>     numer = argument2;
//>     spell_image = argument3;
//>     item_image = argument3;
//>     card_set = argument4;
//>     card_type = argument5;
//>     alfa = 0; xx = 0; yy = 0; fire_image = 0;
//>     sprite_index = 179;
//>     button_pressed = 0;
//>     thing_pressed = "";
//>     depth = -5;
//>     fade = 0;
//> }
ZVRValue& vql_Script_small_card_upgrade_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    CALL(click_init);
    VAR(sinus) = 0;
    VAR(card) = arg[0];
    VAR(opis) = L_empty;
    VAR(asset) = arg[1];
    VAR(numer) = arg[2];
    VAR(spell_image) = arg[3];
    VAR(item_image) = arg[3];
    VAR(card_set) = arg[4];
    VAR(card_type) = arg[5];
    CardFaceAtRest(self);
    return result;
}

//> function small_card_item_init_ext(slot, weight) {
//>     item_equip_type = argument0;
//>     item_notweight = 0;
//> }
ZVRValue& vql_Script_small_card_item_init_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(item_equip_type) = arg[0];
    VAR(item_notweight) = 0;
    return result;
}

//> function small_card_itemdescription(text, description_sanity) {
//>     item_name = argument0[0];
//>     spell_name = argument0[0];
//>     item_flavor = argument0[1];
//>     spell_description[0] = argument0[2];
//>     spell_description[1] = argument0[3];
//>     description_sanity = argument1;
//>     item_flavor2 = argument0[10];
//> }
ZVRValue& vql_Script_small_card_itemdescription(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(item_name) = arg[0][0];
    VAR(spell_name) = arg[0][0];
    VAR(item_flavor) = arg[0][1];
    VAR(spell_description)[0] = arg[0][2];
    VAR(spell_description)[1] = arg[0][3];
    VAR(description_sanity) = arg[1];
    VAR(item_flavor2) = arg[0][10];
    return result;
}

//> function small_card_background(kind, sound) {
//>     item_sound = argument1;
//>     item_background = <the background of the art word: CardBackground>;
//> }
ZVRValue& vql_Script_small_card_background(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(item_sound) = arg[1];
    VAR(item_background) = CardBackground(arg[0]);
    return result;
}

//> function small_card_typedeck(typ, deck, atr1, atr2, atr3) {
//>     typ = argument0; deck = argument1; atr1 = argument2; atr2 = argument3; atr3 = argument4;
//> }
ZVRValue& vql_Script_small_card_typedeck(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    VAR(typ) = arg[0];
    VAR(deck) = arg[1];
    VAR(atr1) = arg[2];
    VAR(atr2) = arg[3];
    VAR(atr3) = arg[4];
    return result;
}

//> function small_card_atr(typ, deck, atr1, atr2, atr3) {
//>     typ = argument0; deck = argument1; atr1 = argument2; atr2 = argument3; atr3 = argument4;  // small_card_typedeck's stores
//>     thing_pressed = "";
//> }
ZVRValue& vql_Script_small_card_atr(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    CALL(small_card_typedeck, arg[0], arg[1], arg[2], arg[3], arg[4]);
    VAR(thing_pressed) = L_empty;
    return result;
}
