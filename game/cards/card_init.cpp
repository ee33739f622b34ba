// The card initialisers that every card object's Create event calls: an item card's identity,
// art and texts with its item-table columns and the comparison with the equipped weapon; the
// common variables of status, spell and perk cards.
#include "game/cards/cards.h"

namespace {
ZVLiteral L_sp_lparen_plussign_rparen(" (+)");
ZVLiteral L_sp_lparen_dash_rparen(" (-)");
ZVLiteral L_occult_light("occult_light");

// The card sprite's frame and the default item sound.
constexpr int32_t kCardSprite = 179;
constexpr int32_t kDefaultItemSound = 26;

//> prickable = false; <the card's face at rest>
void CardCommonTail(ZVObjectBase* self) {
    VAR(prickable) = false;
    CardFaceAtRest(self);
}
}  // namespace

//> alfa = 0; xx = 0; yy = 0; fire_image = 0;
//> sprite_index = 179;
//> button_pressed = 0;
//> thing_pressed = "";
//> depth = -5;
//> fade = 0;
void CardFaceAtRest(ZVObjectBase* self) {
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    ZVSpriteIndex(self) = kCardSprite;
    VAR(button_pressed) = 0;
    VAR(thing_pressed) = L_empty;
    ZVDepth(self) = -5;
    VAR(fade) = 0;
}

//> function smallcard_item_init(numer, card, image, asset, card_set) {
//>     click_init();
//>     card_look = "standard";
//>     depth = -5;
//>     typ = "I";
//>     numer = argument0;
//>     card = argument1;
//>     spell_image = argument2;
//>     item_image = argument2;
//>     item_name = card[0];
//>     spell_name = card[0];
//>     opis = card[2];
//>     asset = argument3;
//>     card_set = argument4;
//>     card_type = 0; sinus = 0; alfa = 0; xx = 0; yy = 0; fire_image = 0; button_pressed = 0;
//>     thing_pressed = "";
//>     (the row's fields: ItemRowFields)
//>     fade = 0;
//>     prickable = false;
//>     sinus = 0;
//> }
ZVRValue& vql_Script_smallcard_item_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    CALL(click_init);
    VAR(card_look) = L_standard;
    ZVDepth(self) = -5;
    VAR(typ) = L_I;
    VAR(numer) = arg[0];
    VAR(card) = arg[1];
    VAR(spell_image) = arg[2];
    VAR(item_image) = arg[2];
    VAR(item_name) = VAR(card)[0];
    VAR(spell_name) = VAR(card)[0];
    VAR(opis) = VAR(card)[2];
    VAR(asset) = arg[3];
    VAR(card_set) = arg[4];
    VAR(card_type) = 0;
    VAR(sinus) = 0;
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    VAR(button_pressed) = 0;
    VAR(thing_pressed) = L_empty;
    ItemRowFields(self);
    VAR(fade) = 0;
    VAR(prickable) = false;
    VAR(sinus) = 0;
    return result;
}

//> function smallcard_art_init(style) {
//>     item_background = <the background of the art word: CardBackground>;
//>     if (dtb.idb[numer][8] != "") item_sound = dtb.idb[numer][8]; else item_sound = 26;
//> }
ZVRValue& vql_Script_smallcard_art_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(item_background) = CardBackground(arg[0]);
    if (ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][8] != L_empty) {
        VAR(item_sound) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][8];
    } else {
        VAR(item_sound) = kDefaultItemSound;
    }
    return result;
}

//> (the background by its art word)
//> if (style == "item") item_background = 161;
//> else if (style == "itemdark") item_background = 172;
//> else if (style == "hospital") item_background = 163;
//> else if (style == "carcosa") item_background = 180;
//> else if (style == "seaside") item_background = 182;
//> else item_background = style;
ZVRValue CardBackground(const ZVRValue& style) {
    if (style == L_item) return 161;
    if (style == L_itemdark) return 172;
    if (style == L_hospital) return 163;
    if (style == L_carcosa) return 180;
    if (style == L_seaside) return 182;
    return style;
}

//> function smallcard_description_init(description_sanity) {
//>     var eq_damage = global.item_eq_damage, eq_time = global.item_eq_time, eq_chance = global.item_eq_basechance;
//>     item_name = card[0];
//>     spell_name = card[0];
//>     item_flavor = string_hash_to_newline(card[1]);
//>     item_tags = card[11];
//>     spell_description[0] = card[2];
//>     spell_description[1] = card[2];
//>     description_sanity = argument0;
//>     item_flavor2 = string_hash_to_newline(card[10]);
//>     (the weapon numbers and their comparison: WeaponRowFields)
//> }
ZVRValue& vql_Script_smallcard_description_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue eq_damage = GVAR(item_eq_damage), eq_time = GVAR(item_eq_time),
             eq_chance = GVAR(item_eq_basechance);
    VAR(item_name) = VAR(card)[0];
    VAR(spell_name) = VAR(card)[0];
    VAR(item_flavor) = FUNC(string_hash_to_newline, VAR(card)[1]);
    VAR(item_tags) = VAR(card)[11];
    VAR(spell_description)[0] = VAR(card)[2];
    VAR(spell_description)[1] = VAR(card)[2];
    VAR(description_sanity) = arg[0];
    VAR(item_flavor2) = FUNC(string_hash_to_newline, VAR(card)[10]);
    WeaponRowFields(self, eq_damage, eq_time, eq_chance);
    return result;
}

//> what = dtb.idb[numer][1];
//> price = dtb.idb[numer][2];
//> type = dtb.idb[numer][6];
//> item_weight = dtb.idb[numer][11];
//> illicit = dtb.idb[numer][12];
//> is_book = dtb.idb[numer][13];
//> if (global.upgrade_yakuzacard > 0) illicit = false;
void ItemRowFields(ZVObjectBase* self) {
    VAR(what) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][1];
    VAR(price) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][2];
    VAR(type) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][6];
    VAR(item_weight) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][11];
    VAR(illicit) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][12];
    VAR(is_book) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][13];
    if (GVAR(upgrade_yakuzacard) > 0) VAR(illicit) = false;
}

//> weapon_type = dtb.idb[numer][6];
//> my_damage = dtb.idb[numer][3];
//> my_speed = dtb.idb[numer][4];
//> my_chance = dtb.idb[numer][5];
//> hands = dtb.idb[numer][7];
//> my_boost = dtb.idb[numer][10];
//> (the comparison with the equipped weapon: CompareWithEquippedWeapon)
//> if (dtb.idb[numer][6] == "firearm") my_firearmdamage = dtb.idb[numer][9];
void WeaponRowFields(ZVObjectBase* self, const ZVRValue& eq_damage, const ZVRValue& eq_time,
                     const ZVRValue& eq_chance) {
    VAR(weapon_type) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][6];
    VAR(my_damage) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][3];
    VAR(my_speed) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][4];
    VAR(my_chance) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][5];
    VAR(hands) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][7];
    VAR(my_boost) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][10];
    CompareWithEquippedWeapon(self, eq_damage, eq_time, eq_chance);
    if (ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][6] == L_firearm) {
        VAR(my_firearmdamage) = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(numer)][9];
    }
}

//> function smallcard_status_init(numer, name, image, asset, card_set) {
//>     click_init();
//>     numer = argument0;
//>     opis = "";
//>     item_name = argument1;
//>     spell_name = argument1;
//>     spell_image = argument2;
//>     item_image = argument2;
//>     asset = argument3;
//>     card_set = argument4;
//>     sinus = 0;
//>     (the common tail: CardCommonTail)
//> }
ZVRValue& vql_Script_smallcard_status_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    CALL(click_init);
    VAR(numer) = arg[0];
    VAR(opis) = L_empty;
    VAR(item_name) = arg[1];
    VAR(spell_name) = arg[1];
    VAR(spell_image) = arg[2];
    VAR(item_image) = arg[2];
    VAR(asset) = arg[3];
    VAR(card_set) = arg[4];
    VAR(sinus) = 0;
    CardCommonTail(self);
    return result;
}

//> function script_item_init(card, asset, numer, image, card_set, card_type) {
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
//>     card_set = argument4;
//>     card_type = argument5;
//>     (the common tail: CardCommonTail)
//> }
ZVRValue& vql_Script_script_item_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    VAR(sinus) = 0;
    CALL(click_init);
    VAR(card) = arg[0];
    VAR(opis) = L_empty;
    VAR(item_name) = VAR(card)[0];
    VAR(spell_name) = VAR(card)[0];
    VAR(spell_flavor) = VAR(card)[1];
    VAR(asset) = arg[1];
    VAR(numer) = arg[2];
    VAR(spell_image) = arg[3];
    VAR(item_image) = arg[3];
    VAR(card_set) = arg[4];
    VAR(card_type) = arg[5];
    CardCommonTail(self);
    return result;
}

//> function card_art(kind, background, image) {
//>     if (kind == "upgrade") card_type = 6;
//>     if (background == "occult_light") spell_background = 189;
//>     if (background == "hospital") spell_background = 163;
//>     item_image = image;
//>     spell_image = image;
//> }
ZVRValue& vql_Script_card_art(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    if (arg[0] == L_upgrade) VAR(card_type) = 6;
    if (arg[1] == L_occult_light) VAR(spell_background) = 189;
    if (arg[1] == L_hospital) VAR(spell_background) = 163;
    VAR(item_image) = arg[2];
    VAR(spell_image) = arg[2];
    return result;
}

void CompareWithEquippedWeapon(ZVObjectBase* self, const ZVRValue& eq_damage, const ZVRValue& eq_time,
                               const ZVRValue& eq_chance) {
    if (VAR(my_damage) > eq_damage) VAR(damage_result) = L_sp_lparen_plussign_rparen;
    if (VAR(my_damage) == eq_damage) VAR(damage_result) = L_empty;
    if (VAR(my_damage) < eq_damage) VAR(damage_result) = L_sp_lparen_dash_rparen;
    if (VAR(my_speed) < eq_time) VAR(speed_result) = L_sp_lparen_plussign_rparen;
    if (VAR(my_speed) == eq_time) VAR(speed_result) = L_empty;
    if (VAR(my_speed) > eq_time) VAR(speed_result) = L_sp_lparen_dash_rparen;
    if (VAR(my_chance) > eq_chance) VAR(chance_result) = L_sp_lparen_plussign_rparen;
    if (VAR(my_chance) == eq_chance) VAR(chance_result) = L_empty;
    if (VAR(my_chance) < eq_chance) VAR(chance_result) = L_sp_lparen_dash_rparen;
}
