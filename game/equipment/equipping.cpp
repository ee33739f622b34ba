// The equip button of an item card (script_item_equip): the item's row (equip_items.tsv) asks for
// the swap, moves the item into its slot through the slot operations and writes the item's values
// (equip_values.tsv), each change to a character value recorded in the slot.
#include "game/equipment/equip_items.gen.h"
#include "game/equipment/equip_values.gen.h"
#include "game/equipment/equipment.h"

namespace {
ZVLiteral L_card("card");
ZVLiteral L_late("late");
ZVLiteral L_fill("fill");
ZVLiteral L_fill_call("fill_call");
ZVLiteral L_fill_keep_type("fill_keep_type");
ZVLiteral L_console("console");
ZVLiteral L_mirror("mirror");

constexpr int32_t kRefusedSound = 26;

//> audio_play_sound_ext(<sound>, 1, 0);
void Sound(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& sound) {
    CALL(audio_play_sound_ext, sound, 1, 0);
}
}  // namespace

//> if (argument0 == <number>) {
//>     combat_itemswap(); if (swapp == true) {          (swap "yes"; "set": swapp = true; if (swapp == true) {)
//>         item_script_<slot>uip(); item_script_<slot>();
//>         new_card(); audio_play_sound_ext(item_sound, 1, 0);   (ending "card")
//>         (the item's writes, each row of equip_values.tsv)
//>         new_card(); audio_play_sound_ext(26, 1, 0);          (ending "late")
//>     }
//> }
void EquipItemRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& item, int32_t number,
                  const ZVRValue& slot, const ZVRValue& swap, const ZVRValue& attack1,
                  const ZVRValue& attack2, const ZVRValue& ending) {
    if (!IsNumberValue(item) || item != number) return;
    if (swap == L_yes) {
        CALL(combat_itemswap);
        if (VAR(swapp) != true) return;
    } else if (swap == L_set) {
        VAR(swapp) = true;
        if (VAR(swapp) != true) return;
    }
    if (slot == L_A) {
        CALL(item_script_equip);
        CALL(item_script_eq);
    } else if (slot == L_B) {
        CALL(item_script_accuip);
        CALL(item_script_acc);
    } else {
        CALL(item_script_smluip);
        CALL(item_script_sml);
    }
    if (ending == L_card) {
        CALL(new_card);
        Sound(self, other, VAR(item_sound));
    }
    EquipValueRows(self, other, item, attack1, attack2);
    if (ending == L_late) {
        CALL(new_card);
        Sound(self, other, kRefusedSound);
    }
}

//> global.item_eq_name = item_name; global.item_eq_attack[1] = a1; global.item_eq_attack[2] = a2;
//> global.item_eq_damage = my_damage; global.item_eq_time = my_speed; global.item_eq_basechance = my_chance;
//> global.item_eq_boost = my_boost; global.item_eq_type = type;   ("fill"; "fill_keep_type" stops before the type)
//> global.item_eq_firearm[0] = 1; global.item_eq_firearm[1] = my_firearmdamage;   ("firearm")
//> item_script_weapon(a1, a2);   ("fill_call")
//> global.<global> = <amount>; global.<global> += <amount>;   ("set", "add")
//> event_reason_loss(<amount>); event_stamina_loss(<amount>); doom_add(<amount>);
//> show_debug_message(string(global.<global>));   ("console")
//> global.<name> = item_name;   ("name")
//> if (instance_exists(o_event)) log(_transl.<global>[<amount>]);   ("mirror")
void EquipValueRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& item, const ZVRValue& attack1,
                   const ZVRValue& attack2, int32_t number, const ZVRValue& change, const SZVVar& global,
                   const ZVRValue& amount) {
    if (item != number) return;
    if (change == L_fill || change == L_fill_keep_type) {
        GVAR(item_eq_name) = VAR(item_name);
        GVAR(item_eq_attack)[1] = attack1;
        GVAR(item_eq_attack)[2] = attack2;
        GVAR(item_eq_damage) = VAR(my_damage);
        GVAR(item_eq_time) = VAR(my_speed);
        GVAR(item_eq_basechance) = VAR(my_chance);
        GVAR(item_eq_boost) = VAR(my_boost);
        if (change == L_fill) GVAR(item_eq_type) = VAR(type);
    } else if (change == L_fill_call) {
        CALL(item_script_weapon, attack1, attack2);
    } else if (change == L_firearm) {
        GVAR(item_eq_firearm)[0] = 1;
        GVAR(item_eq_firearm)[1] = VAR(my_firearmdamage);
    } else if (change == L_set) {
        ZVGlobal(global) = amount;
    } else if (change == L_add) {
        ZVGlobal(global) += amount;
    } else if (change == L_reason) {
        CALL(event_reason_loss, amount);
    } else if (change == L_stamina) {
        CALL(event_stamina_loss, amount);
    } else if (change == L_doom) {
        CALL(doom_add, amount);
    } else if (change == L_console) {
        ZVVQL_show_debug_message(FUNC(string, ZVGlobal(global)));
    } else if (change == L_name) {
        ZVGlobal(global) = VAR(item_name);
    } else if (change == L_mirror) {
        if (ZVVQL_instance_exists(self, other, game_objects::o_event))
            CALL(log, ZVAt(game_objects::_transl, global)[ZVInt(amount)]);
    }
}

//> function script_item_equip(item) {
//>     thing();
//>     (each row of equip_items.tsv, in order)
//> }
ZVRValue& vql_Script_script_item_equip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    EquipItemRows(self, other, arg[0]);
    return result;
}
