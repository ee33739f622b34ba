// The ally roster's cards: the common set-up (ally_init_ext, and its reduced form ally_init), the
// Create of every named ally's card and of the six students' cards.
#include "game/allies/allies.h"

namespace {
ZVLiteral L_follower("follower");
ZVLiteral L_Al("Al");
ZVLiteral L_ALLY("ALLY");
ZVLiteral L_COMMON("COMMON");
ZVLiteral L_JUNKO("JUNKO");
ZVLiteral L_crlf3("\r\n\r\n\r\n");
constexpr int32_t kCardSprite = 179;
// Kana's two pictures: her eyes shut, and open.
constexpr int32_t kKanaShut = 55, kKanaOpen = 56;
// What the students' set-up passes before their roster entries replace it.
constexpr int32_t kStudentNumber = 13, kStudentPicture = 22, kStudentPortrait = 8, kStudentBackdrop = 50;

// Entry `index` of the student roster list `list` on the run-state object.
ZVRValue RosterEntry(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& list, int32_t index) {
    return FUNC(ds_list_find_value, ZVAt(game_objects::overload, list), index);
}
//> spell_type = "ally";
//> alfa = 0; xx = 0; yy = 0; fire_image = 0;
//> sprite_index = 179;
//> button_pressed = 0;
//> spell_name = argument0; numer = argument1; spell_image = argument2;
void AllyCardBase(ZVObjectBase* self, ZVLocalArgs& arg) {
    VAR(spell_type) = L_ally;
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    ZVSpriteIndex(self) = kCardSprite;
    VAR(button_pressed) = 0;
    VAR(spell_name) = arg[0];
    VAR(numer) = arg[1];
    VAR(spell_image) = arg[2];
}
}  // namespace

//> function ally_init_ext(name, number, picture, portrait, backdrop) {
//>     click_init();
//>     thing_pressed = "";
//>     card_type = 1; spell_type = "ally";
//>     alfa = 0; xx = 0; yy = 0; fire_image = 0;
//>     sprite_index = 179;
//>     button_pressed = 0;
//>     spell_name = argument0; numer = argument1; spell_image = argument2; chibi = argument3; back = argument4;
//>     opis = ""; important = false;
//>     item_image = spell_image; numer_ext = spell_image;
//>     prickable = false;
//>     asset = "follower";
//>     race = "human"; fade = 0; depth = -5; sinus = 0;
//> }
ZVRValue& vql_Script_ally_init_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    CALL(click_init);
    VAR(thing_pressed) = L_empty;
    VAR(card_type) = 1;
    AllyCardBase(self, arg);
    VAR(chibi) = arg[3];
    VAR(back) = arg[4];
    VAR(opis) = L_empty;
    VAR(important) = false;
    VAR(item_image) = ZVRValue(VAR(spell_image));
    VAR(numer_ext) = ZVRValue(VAR(spell_image));
    VAR(prickable) = false;
    VAR(asset) = L_follower;
    VAR(race) = L_human;
    VAR(fade) = 0;
    ZVDepth(self) = -5;
    VAR(sinus) = 0;
    return result;
}

//> function ally_init(name, number, picture) {
//>     spell_type = "ally";
//>     alfa = 0; xx = 0; yy = 0; fire_image = 0;
//>     sprite_index = 179;
//>     button_pressed = 0;
//>     spell_name = argument0; numer = argument1; spell_image = argument2;
//>     item_image = spell_image;
//> }
ZVRValue& vql_Script_ally_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    AllyCardBase(self, arg);
    VAR(item_image) = ZVRValue(VAR(spell_image));
    return result;
}

//> ally_init_ext(_transl.<record>[0], <number>, <picture>, <portrait>, <backdrop>);
//> card = _transl.<record>;
//> name = card[0]; spell_flavor = card[1]; spell_flavor2 = card[2];
//> small_card_typedeck("Al", "QUELLMOOR - BASE GAME", "ALLY", <temper>, "COMMON");
//> damage = <damage>;
//> race = "dog";  (the dogs)
//> if (global.kana_eyes == 0) { spell_image = 55; numer_ext = 55; }  (Kana)
//> if (global.kana_eyes == 1) { spell_image = 56; numer_ext = 56; }
//> important = true;
void AllyCardCreate(ZVObjectBase* self, ZVObjectBase* other, const AllyCardRow& row) {
    CALL(ally_init_ext, ZVAt(game_objects::_transl, row.record)[0], row.number, row.picture, row.portrait,
         row.backdrop);
    VAR(card) = ZVRValue(ZVAt(game_objects::_transl, row.record));
    VAR(name) = VAR(card)[0];
    VAR(spell_flavor) = VAR(card)[1];
    VAR(spell_flavor2) = VAR(card)[2];
    CALL(small_card_typedeck, L_Al, L_QUELLMOOR_sp_dash_sp_BASE_GAME, L_ALLY, row.temper, L_COMMON);
    VAR(damage) = row.damage;
    if (row.race != L_human) VAR(race) = row.race;
    if (!row.kana) return;
    if (GVAR(kana_eyes) == 0) {
        VAR(spell_image) = kKanaShut;
        VAR(numer_ext) = kKanaShut;
    }
    if (GVAR(kana_eyes) == 1) {
        VAR(spell_image) = kKanaOpen;
        VAR(numer_ext) = kKanaOpen;
    }
    VAR(important) = true;
}

//> ally_init_ext("JUNKO", 13, 22, 8, 50);
//> back = ds_list_find_value(overload.student_background, <index>);
//> spell_image = ds_list_find_value(overload.student_look, <index>); numer_ext = spell_image;
//> name = ds_list_find_value(overload.student_realname, <index>);
//> card = _transl.ally01;
//> spell_name = ds_list_find_value(overload.student_realname, <index>);
//> spell_flavora = "[" + ds_list_find_value(overload.student_realname, <index>) + "]" + "\r\n\r\n\r\n" + string(ds_list_find_value(overload.student_skill, <index>));
//> spell_flavorb = "[" + ds_list_find_value(overload.student_name, <index>) + "]";
//> small_card_typedeck("Al", "QUELLMOOR - BASE GAME", "ALLY", "BRAVE", "COMMON");
//> atr1 = "ALLY"; atr2 = ds_list_find_value(overload.student_brave, <index>); atr3 = "COMMON";
//> thing_pressed = "";
//> damage = ds_list_find_value(overload.student_damage, <index>);
void StudentCardCreate(ZVObjectBase* self, ZVObjectBase* other, int32_t index) {
    CALL(ally_init_ext, L_JUNKO, kStudentNumber, kStudentPicture, kStudentPortrait, kStudentBackdrop);
    VAR(back) = RosterEntry(self, other, g_VAR_student_background, index);
    VAR(spell_image) = RosterEntry(self, other, g_VAR_student_look, index);
    VAR(numer_ext) = ZVRValue(VAR(spell_image));
    VAR(name) = RosterEntry(self, other, g_VAR_student_realname, index);
    VAR(card) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_ally01));
    VAR(spell_name) = RosterEntry(self, other, g_VAR_student_realname, index);
    VAR(spell_flavora) = L_lbracket + RosterEntry(self, other, g_VAR_student_realname, index) + L_rbracket +
                         L_crlf3 + FUNC(string, RosterEntry(self, other, g_VAR_student_skill, index));
    VAR(spell_flavorb) = L_lbracket + RosterEntry(self, other, g_VAR_student_name, index) + L_rbracket;
    CALL(small_card_typedeck, L_Al, L_QUELLMOOR_sp_dash_sp_BASE_GAME, L_ALLY, L_BRAVE, L_COMMON);
    VAR(atr1) = L_ALLY;
    VAR(atr2) = RosterEntry(self, other, g_VAR_student_brave, index);
    VAR(atr3) = L_COMMON;
    VAR(thing_pressed) = L_empty;
    VAR(damage) = RosterEntry(self, other, g_VAR_student_damage, index);
}
