// Giving the investigator an ally: by its card object (newcard_ally_ext), by its shown name
// (newcard_ally_fromname), the next ally of the run's queue or the one at a place of it
// (script_newally, script_newally_ext), one of the three dogs (newcard_ally_dog); and a
// follower's sacrifice (follower_backstab).
#include "game/characters/ally_queue.gen.h"
#include "game/characters/characters.h"

namespace {
ZVLiteral L_uff01("！");
ZVLiteral L_The_ritual_makes_you_4bd852d8("The ritual makes you stronger! (+1 ");
ZVLiteral L_tastes_so_good_2_STAMINA_3561de81(" tastes so good. (+2 STAMINA)");
ZVLiteral L_Why_would_you_do_that_1_568af46d("Why would you do that?1 (-2 REASON)");
constexpr int32_t kPanelOffset = 57, kPerkRow = 221, kPopup = 836, kBloodSplat = 859;
constexpr int32_t kRecordPlace = 500;
constexpr int32_t kDogs[] = {513, 518, 521};
constexpr int32_t kJapanese = 1, kChineseSimplified = 2, kChineseTraditional = 3;
constexpr int32_t kBackstabSound = 28;
constexpr int32_t kFeast = 2, kRegret = 2;

// The new ally's panel beside the run screen, named `name`.
ZVRValue NewPanel(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name) {
    VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kPanelOffset, 0, kPerkRow);
    ZVAt(VAR(a), g_VAR_spell_name) = name;
    return ZVRValue(VAR(a));
}

//> aaa = instance_create(0, 0, o_popup);
//> aaa.my_text = <text>;
void Popup(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& text) {
    VAR(aaa) = CALL(instance_create, 0, 0, kPopup);
    ZVAt(VAR(aaa), g_VAR_my_text) = text;
}

// The ally at place `place` of the queue, given when it names a queued ally.
void GiveQueued(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& place) {
    VAR(noll) = place;
    QueuedAllyRows(self, other,
                   FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_random_allies), VAR(noll)));
}
}  // namespace

//> function newcard_ally_ext(object) {
//>     zz = instance_create(500, 500, argument0);
//>     a = instance_create(o_newgod.x + 57, 0, o_perk_small);
//>     a.spell_name = argument0.spell_name;
//>     var mark = "!";
//>     if (global.language == 1) mark = "";
//>     if (global.language == 2 || global.language == 3) mark = "！";
//>     log(_transl.popup_newcard[2] + " " + a.spell_name + mark);
//>     if (instance_exists(zz)) instance_destroy(zz);
//> }
ZVRValue& vql_Script_newcard_ally_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(zz) = CALL(instance_create, kRecordPlace, kRecordPlace, arg[0]);
    const ZVRValue panel = NewPanel(self, other, ZVAt(arg[0], g_VAR_spell_name));
    ZVRValue mark = L_bang;
    if (GVAR(language) == kJapanese) mark = L_empty;
    if (GVAR(language) == kChineseSimplified || GVAR(language) == kChineseTraditional) mark = L_uff01;
    CALL(log,
         ZVAt(game_objects::_transl, g_VAR_popup_newcard)[2] + L_sp + ZVAt(panel, g_VAR_spell_name) + mark);
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(zz)))) {
        ZVRValue record = VAR(zz);
        ZVVQL_instance_destroy(self, other, 1, &record);
    }
    return result;
}

//> function newcard_ally_fromname(name) {
//>     var mark = "!";
//>     if (global.language == 1) mark = "";
//>     a = instance_create(o_newgod.x + 57, 0, o_perk_small);
//>     a.spell_name = argument0;
//>     log(_transl.popup_newcard[2] + " " + argument0 + global.ouioui + mark);
//> }
ZVRValue& vql_Script_newcard_ally_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue mark = L_bang;
    if (GVAR(language) == kJapanese) mark = L_empty;
    NewPanel(self, other, arg[0]);
    CALL(log, ZVAt(game_objects::_transl, g_VAR_popup_newcard)[2] + L_sp + arg[0] + GVAR(ouioui) + mark);
    return result;
}

//> if (argument0 == _transl.<record>[0]) { newcard_ally_ext(<object>); global.ally_queue += 1; }
void QueuedAllyRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry, const SZVVar& record,
                   int32_t object) {
    if (entry != ZVAt(game_objects::_transl, record)[0]) return;
    CALL(newcard_ally_ext, object);
    GVAR(ally_queue) += 1;
}

//> function script_newally() {
//>     noll = global.ally_queue;
//>     (each row of the ally queue, in order:)
//>     if (ds_list_find_value(overload.random_allies, noll) == _transl.<record>[0]) { newcard_ally_ext(<object>); global.ally_queue += 1; }
//> }
ZVRValue& vql_Script_script_newally(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GiveQueued(self, other, GVAR(ally_queue));
    return result;
}

//> function script_newally_ext(place) { noll = argument0; (the rows as script_newally) }
ZVRValue& vql_Script_script_newally_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    GiveQueued(self, other, arg[0]);
    return result;
}

//> function newcard_ally_dog() {
//>     var dogs = ds_list_create();
//>     ds_list_add(dogs, 513); ds_list_add(dogs, 518); ds_list_add(dogs, 521);
//>     ds_list_shuffle(dogs);
//>     newcard_ally_ext(ds_list_find_value(dogs, 0));
//> }
// The list of dogs is released once a dog is given.
ZVRValue& vql_Script_newcard_ally_dog(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue dogs = FUNC(ds_list_create);
    for (int32_t dog : kDogs) FUNC(ds_list_add, dogs, dog);
    FUNC(ds_list_shuffle, dogs);
    CALL(newcard_ally_ext, FUNC(ds_list_find_value, dogs, 0));
    FUNC(ds_list_destroy, dogs);
    return result;
}

//> roll = choose("strength", "dexterity", "charisma", "knowledge", "perception");
//> if (roll == "<stat>") global.<stat> += 1;  // each of the five
void RitualStatGift(ZVObjectBase* self, ZVObjectBase* /*other*/) {
    VAR(roll) = ZVChoose(L_strength, L_dexterity, L_charisma, L_knowledge, L_perception);
    if (VAR(roll) == L_strength) GVAR(strength) += 1;
    if (VAR(roll) == L_dexterity) GVAR(dexterity) += 1;
    if (VAR(roll) == L_charisma) GVAR(charisma) += 1;
    if (VAR(roll) == L_knowledge) GVAR(knowledge) += 1;
    if (VAR(roll) == L_perception) GVAR(perception) += 1;
}

//> function follower_backstab() {
//>     if (global.ritual_knpha == 1) {
//>         roll = choose("strength", "dexterity", "charisma", "knowledge", "perception");
//>         variable_global_set(roll, variable_global_get(roll) + 1);
//>         aaa = instance_create(0, 0, o_popup); aaa.my_text = "The ritual makes you stronger! (+1 " + roll + ")";
//>     }
//>     if (global.status_hunger > 0) {
//>         global.body += 2;
//>         aaa = instance_create(0, 0, o_popup); aaa.my_text = spell_name + " tastes so good. (+2 STAMINA)";
//>     } else {
//>         global.sanity -= 2;
//>         aaa = instance_create(0, 0, o_popup); aaa.my_text = "Why would you do that?1 (-2 REASON)";
//>     }
//>     with (global.item_taken) instance_destroy();
//>     instance_create(0, 0, o_effect_bloodsplat);
//>     audio_play_sound_ext(28, 1, 0);
//>     instance_destroy();
//> }
ZVRValue& vql_Script_follower_backstab(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(ritual_knpha) == 1) {
        RitualStatGift(self, other);
        Popup(self, other, L_The_ritual_makes_you_4bd852d8 + VAR(roll) + L_rparen);
    }
    if (GVAR(status_hunger) > 0) {
        GVAR(body) += kFeast;
        Popup(self, other, VAR(spell_name) + L_tastes_so_good_2_STAMINA_3561de81);
    } else {
        GVAR(sanity) -= kRegret;
        Popup(self, other, L_Why_would_you_do_that_1_568af46d);
    }
    WITH(GVAR(item_taken)) ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, kBloodSplat);
    CALL(audio_play_sound_ext, kBackstabSound, 1, 0);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    return result;
}
