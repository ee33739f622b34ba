// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_DEAD_MAN_apos_S_FLOAT("DEAD MAN'S FLOAT");
ZVLiteral L_mystery_Fanlist("mystery_Fanlist");
}  // namespace

// Minimal form: opening an item's card from a slot or a row (scripted_item_ext(object, m1, m2, m3)):
// the card object is made at (16, 16), then the three slot markers take m1, m2 and m3.
ZVRValue& vql_Script_scripted_item_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    CALL(instance_create, 16, 16, arg[0]);
    GVAR(item_taken) = arg[1];
    GVAR(item_taken_acc) = arg[2];
    GVAR(item_taken_sml) = arg[3];
    return result;
}

// Minimal form: sending an item row to home storage (script_storage_add(text)): while `items`
// exceeds `maxitems` the text is logged, the row's name goes to the first empty cell of `storage`
// and the row is destroyed.
ZVRValue& vql_Script_script_storage_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (GVAR(items) <= GVAR(maxitems)) return result;
    CALL(log, arg[0]);
    for (int32_t cell = 0; cell < 11; ++cell) {
        if (GVAR(storage)[cell] == L_empty) {
            GVAR(storage)[cell] = VAR(spell_name);
            break;
        }
    }
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    return result;
}

// Minimal form: opening a spell's card from its row (smallcard_spellshow(object, number)): the open
// item, spell and status cards close and the spell's card object is made at (16, 16); casting the
// spell while its card is open is not built.
ZVRValue& vql_Script_smallcard_spellshow(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    if (ZVVQL_instance_exists(self, other, ZVInt(arg[0]))) return result;
    CALL(smallcard_showdestroy, arg[0]);
    return result;
}

// Minimal form: emptying an equipment slot (item_script_eq, item_script_acc, item_script_sml): the
// slot's name becomes "No Weapon" (the weapon slot) or "Nothing" and the calling card closes a step
// later; the slot's bonuses and attacks are not kept yet, so nothing else is taken back.
ZVRValue& vql_Script_item_script_eq(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(item_eq_name) = L_No_Weapon;
    ZVAlarm(self, 3) = 1;
    return result;
}
ZVRValue& vql_Script_item_script_acc(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(item_acc_name) = L_Nothing;
    ZVAlarm(self, 3) = 1;
    return result;
}
ZVRValue& vql_Script_item_script_sml(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(item_sml_name) = L_Nothing;
    ZVAlarm(self, 3) = 1;
    return result;
}

// Minimal form: storing the open card's item (script_storage_fromequip(text)): the text is logged
// and the name of the row the first non-empty marker names goes to the first empty storage cell.
ZVRValue& vql_Script_script_storage_fromequip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(log, arg[0]);
    ZVRValue row = GVAR(item_taken);
    if (row == L_empty) row = GVAR(item_taken_acc);
    if (row == L_empty) row = GVAR(item_taken_sml);
    if (row == L_empty) return result;
    for (int32_t cell = 0; cell < 11; ++cell) {
        if (GVAR(storage)[cell] == L_empty) {
            GVAR(storage)[cell] = ZVAt(row, g_VAR_spell_name);
            break;
        }
    }
    return result;
}

// Minimal form: equipping, using and casting from an open card (script_item_equip(number),
// script_item_use(number), cast_spell(number)): the press is acknowledged and nothing else happens.
ZVRValue& vql_Script_script_item_equip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    return result;
}
ZVRValue& vql_Script_script_item_use(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    return result;
}
ZVRValue& vql_Script_cast_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(thing);
    return result;
}

// Minimal form: the home storage page (scriptstorage_basic): no slots are drawn; its back button
// is not offered.
ZVRValue& vql_Script_scriptstorage_basic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the scan for custom mysteries (mod_lookformystery): finds none: the ten slots of
// `custom_mysteries` are "", `mystery_Fanlist` a new empty list and `ile_mysteries` 1.
ZVRValue& vql_Script_mod_lookformystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int slot = 0; slot < 10; ++slot) GVAR(custom_mysteries)[slot] = L_empty;
    // The last scan's list goes, so that rescans on every entry of the title menu keep no lists.
    if (ZVBool(FUNC(variable_global_exists, L_mystery_Fanlist))) FUNC(ds_list_destroy, GVAR(mystery_Fanlist));
    GVAR(mystery_Fanlist) = FUNC(ds_list_create);
    GVAR(ile_mysteries) = 1;
    return result;
}

// Minimal form: the title menu's event editor tab (option_tab_eventedit): it draws nothing and
// closes at once (`tab` 0).
ZVRValue& vql_Script_option_tab_eventedit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}

// Minimal form: a spell card's own Create (the children of o_spell): only the card's names,
// `spell_name` and `item_name`, are set, to the name a spell row opens the card by.
void vql_Object_o_spell_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(spell_name) = SpellCardName(self, other, self);
    VAR(item_name) = VAR(spell_name);
}

// Minimal form: a treatment result card's own Create (the children of o_treatment): only its name,
// `spell_name`, which the status row that holds it takes; its face, options and effects are not
// built.
void vql_Object_o_treatment_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(spell_name) = StatusCardTitle(self, other, self);
}

// Minimal form: the Creates of the item cards with a card of their own (the necronomicon, the
// cookbook, Duvo's little project): each names itself (`spell_name` and
// `item_name`) from its text record; none has a screen of its own.
namespace {
void NamedItemCard(ZVObjectBase* self, const SZVVar& record, int element) {
    VAR(spell_name) = ZVRValue(ZVAt(game_objects::_transl, record)[element]);
    VAR(item_name) = VAR(spell_name);
}
}  // namespace
void vql_Object_itm_117_necronomicon_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_necronomicon, 0);
}
void vql_Object_itm_144_cookbook_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_cookbook, 0);
}
void vql_Object_itm_161_mimislittleproject_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    NamedItemCard(self, g_VAR_trnsl_december, 1);
}

// Minimal form: a cassette's listening during an event (cassette_test): no cassette is listened to
// while events are met.
ZVRValue& vql_Script_cassette_test(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

