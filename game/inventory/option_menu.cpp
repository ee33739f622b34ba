// The open card's option dispatcher (small_card_genericoptions): the option whose button took the
// press runs once; eight are the option actions, the others are carried out here (pricking a card,
// treatment and surgery, the two faith choices, a free curse removal, sending an ally against the
// enemy, killing an ally, forgetting a spell, healing with a bandage or a medical kit).
#include "game/characters/characters.h"
#include "game/inventory/inventory.h"

namespace {
ZVLiteral L_treatment("treatment");

constexpr int32_t kCombat = 397, kWhiteCurtain = 850, kBloodSplat = 859, kMessageBox = 835;

// The options handed to the option actions.
const struct {
    const char* id;
    PFUNC_ZVC_SCRIPT action;
} kActions[] = {{"hide", vql_Script_small_card_hide},       {"discard", vql_Script_small_card_discard},
                {"storage", vql_Script_small_card_storage}, {"inspect", vql_Script_small_card_description},
                {"throw", vql_Script_small_card_throw},     {"talk", vql_Script_small_card_talk},
                {"letgo", vql_Script_small_card_letgo}};

ZVRValue Asset(int32_t element) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_asset)[element];
}

//> with (global.item_taken) instance_destroy();
void DestroyRow(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue marker = GVAR(item_taken);
    if (marker == L_empty || !ZVVQL_instance_exists(self, other, ZVInt(marker))) return;
    WITH(marker) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> instance_destroy();   (the card)
void DestroyCard(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> if (global.funds > cost - 1) { instance_destroy(); with (global.item_taken) instance_destroy(); global.funds -= cost;
//>     log(_transl.trnsl_asset[success]); newcard_random("treatment"); }
//> else log(_transl.trnsl_asset[29]);
void PaidCare(ZVObjectBase* self, ZVObjectBase* other, int32_t cost, int32_t success) {
    if (GVAR(funds) > cost - 1) {
        DestroyCard(self, other);
        DestroyRow(self, other);
        GVAR(funds) -= cost;
        CALL(log, Asset(success));
        CALL(newcard_random, L_treatment);
    } else {
        CALL(log, Asset(29));
    }
}

//> if (global.free_heal > 0) { log(free); global.free_heal -= 1; with (global.item_taken) instance_destroy(); instance_destroy(); }
//> else { log(paid); with (global.item_taken) instance_destroy(); instance_destroy();
//>     with (o_item_small) if (spell_name == <the item's name>) { instance_destroy(); break; } }
void Heal(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& freeText, const ZVRValue& paidText,
          const ZVRValue& item) {
    if (GVAR(free_heal) > 0) {
        CALL(log, freeText);
        GVAR(free_heal) -= 1;
        DestroyRow(self, other);
        DestroyCard(self, other);
        return;
    }
    CALL(log, paidText);
    DestroyRow(self, other);
    DestroyCard(self, other);
    WITH(game_objects::o_item_small) {
        if (VAR(spell_name) == item) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            break;
        }
    }
}
}  // namespace

//> function small_card_genericoptions() {
//>     if (thing_pressed == <id>) { thing(); <script>(); }  // each row of kActions: hide, discard, storage, inspect
//>         // (small_card_description), throw, talk, letgo
//>     if (thing_pressed == "sell") { thing(); if (illicit == false) small_card_sell(); }
//>     if (thing_pressed == "prick") {
//>         thing(); instance_destroy(); with (global.item_taken) instance_destroy();
//>         instance_create(0, 0, o_effect_bloodsplat);
//>         bbb = instance_create(0, 0, o_combat_message); bbb.my_text = _transl.trnsl_asset[27];
//>         event_stamina_loss(2); global.maxstamina_mod -= 1;
//>     }
//>     if (thing_pressed == "treatment") { thing(); <paid care, cost 1, text 28> }
//>     if (thing_pressed == "surgery") { thing(); <paid care, cost 2, text 30> }
//>     if (thing_pressed == "strengthen") { thing(); instance_destroy(); var lost = 3 + o_newgod.priest_check_faith; global.gary_faith += 3; event_reason_loss(lost); }
//>     if (thing_pressed == "doubt") { thing(); instance_destroy(); var lost = 3 - o_newgod.priest_check_faith; global.gary_faith -= 3; event_reason_loss(lost); }
//>     if (thing_pressed == "sendagainst") {
//>         thing(); instance_create(0, 0, o_curtain_white); instance_create(0, 0, o_effect_bloodsplat);
//>         instance_destroy(); with (global.item_taken) instance_destroy();
//>         if (instance_exists(parent_newcombat)) {
//>             log(t[31] + " " + string(name) + " " + t[32] + " " + string(parent_newcombat.enemy_name) + " " + t[33]);
//>             log(t[34] + " " + string(damage) + " " + t[35]);
//>             parent_newcombat.enemy_health -= damage;
//>         }
//>     }
//>     if (thing_pressed == "freecurse") { global.free_curse -= 1; thing(); instance_create(0, 0, o_curtain_white); instance_destroy(); with (global.item_taken) instance_destroy(); }
//>     if (thing_pressed == "kill") {
//>         thing();
//>         if (global.status_paranoia == 1) {
//>             log(t[36] + " " + string(spell_name) + " " + t[37]);
//>             if (global.achiev[2][5] == "") achievement_unlock(2, 5);
//>             event_reason_loss(-1);
//>             if (global.ritual_knpha == 1) { roll = choose("strength", "dexterity", "charisma", "knowledge", "perception"); <that stat> += 1; log(scrScript(175, global.LOC_cbt)); }
//>         }
//>         with (global.item_taken) instance_destroy(); instance_destroy();
//>     }
//>     if (thing_pressed == "forget") {
//>         thing(); with (global.item_taken) instance_destroy(); instance_destroy();
//>         if (global.upgrade_selftherapy == 0) { event_reason_loss(-1); log(t[38]); }
//>         if (global.upgrade_selftherapy > 0) { event_reason_loss(-2); log(_transl.trnsl_upgrade_extra[2]); }
//>         if (global.item_kiriesbag > 0) { log(_transl.trnsl_kiriesbag[4]); event_reason_loss(choose(1, 2)); newcard_spell(); doom_add(1); }
//>         global.spells_forgotten += 1;
//>         if (global.spells_forgotten > 4 && global.achiev[11][4] == "") achievement_unlock(11, 4);
//>     }
//>     if (thing_pressed == "bandage") { thing(); <heal: bandage[4], bandage[4], bandage[0]> }
//>     if (thing_pressed == "medicalkit") { thing(); <heal: bandage[4], medicalkit[5], medicalkit[0]> }
//> }
ZVRValue& vql_Script_small_card_genericoptions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    using game_objects::_transl;
    ZVRValue pressed = VAR(thing_pressed);
    for (const auto& option : kActions) {
        if (pressed == ZVString(option.id)) {
            CALL(thing);
            ZVCall(self, other, option.action);
        }
    }
    if (pressed == ZVString("sell")) {
        CALL(thing);
        if (VAR(illicit) == false) CALL(small_card_sell);
    }
    if (pressed == ZVString("prick")) {
        CALL(thing);
        DestroyCard(self, other);
        DestroyRow(self, other);
        CALL(instance_create, 0, 0, kBloodSplat);
        VAR(bbb) = CALL(instance_create, 0, 0, kMessageBox);
        ZVAt(VAR(bbb), g_VAR_my_text) = Asset(27);
        CALL(event_stamina_loss, 2);
        GVAR(maxstamina_mod) -= 1;
    }
    if (pressed == ZVString("treatment")) {
        CALL(thing);
        PaidCare(self, other, 1, 28);
    }
    if (pressed == ZVString("surgery")) {
        CALL(thing);
        PaidCare(self, other, 2, 30);
    }
    if (pressed == ZVString("strengthen") || pressed == ZVString("doubt")) {
        bool strengthen = pressed == ZVString("strengthen");
        CALL(thing);
        DestroyCard(self, other);
        ZVRValue faith = ZVAt(game_objects::o_newgod, g_VAR_priest_check_faith);
        ZVRValue lost = strengthen ? 3 + faith : 3 - faith;
        GVAR(gary_faith) += strengthen ? 3 : -3;
        CALL(event_reason_loss, lost);
    }
    if (pressed == ZVString("sendagainst")) {
        CALL(thing);
        CALL(instance_create, 0, 0, kWhiteCurtain);
        CALL(instance_create, 0, 0, kBloodSplat);
        DestroyCard(self, other);
        DestroyRow(self, other);
        if (ZVVQL_instance_exists(self, other, kCombat)) {
            CALL(log, Asset(31) + L_sp + FUNC(string, VAR(name)) + L_sp + Asset(32) + L_sp +
                          FUNC(string, ZVAt(kCombat, g_VAR_enemy_name)) + L_sp + Asset(33));
            CALL(log, Asset(34) + L_sp + FUNC(string, VAR(damage)) + L_sp + Asset(35));
            ZVAt(kCombat, g_VAR_enemy_health) -= VAR(damage);
        }
    }
    if (pressed == ZVString("freecurse")) {
        GVAR(free_curse) -= 1;
        CALL(thing);
        CALL(instance_create, 0, 0, kWhiteCurtain);
        DestroyCard(self, other);
        DestroyRow(self, other);
    }
    if (pressed == ZVString("kill")) {
        CALL(thing);
        if (GVAR(status_paranoia) == 1) {
            CALL(log, Asset(36) + L_sp + FUNC(string, VAR(spell_name)) + L_sp + Asset(37));
            if (GVAR(achiev)[2][5] == L_empty) CALL(achievement_unlock, 2, 5);
            CALL(event_reason_loss, -1);
            if (GVAR(ritual_knpha) == 1) {
                RitualStatGift(self, other);
                CALL(log, CALL(scrScript, 175, GVAR(LOC_cbt)));
            }
        }
        DestroyRow(self, other);
        DestroyCard(self, other);
    }
    if (pressed == ZVString("forget")) {
        CALL(thing);
        DestroyRow(self, other);
        DestroyCard(self, other);
        if (GVAR(upgrade_selftherapy) == 0) {
            CALL(event_reason_loss, -1);
            CALL(log, Asset(38));
        }
        if (GVAR(upgrade_selftherapy) > 0) {
            CALL(event_reason_loss, -2);
            CALL(log, ZVAt(_transl, g_VAR_trnsl_upgrade_extra)[2]);
        }
        if (GVAR(item_kiriesbag) > 0) {
            CALL(log, ZVAt(_transl, g_VAR_trnsl_kiriesbag)[4]);
            CALL(event_reason_loss, ZVChoose(1, 2));
            CALL(newcard_spell);
            CALL(doom_add, 1);
        }
        GVAR(spells_forgotten) += 1;
        if (GVAR(spells_forgotten) > 4 && GVAR(achiev)[11][4] == L_empty) CALL(achievement_unlock, 11, 4);
    }
    if (pressed == ZVString("bandage")) {
        CALL(thing);
        ZVRValue bandage = ZVAt(_transl, g_VAR_trnsl_bandage);
        Heal(self, other, bandage[4], bandage[4], bandage[0]);
    }
    if (pressed == ZVString("medicalkit")) {
        CALL(thing);
        ZVRValue kit = ZVAt(_transl, g_VAR_trnsl_medicalkit);
        Heal(self, other, ZVAt(_transl, g_VAR_trnsl_bandage)[4], kit[5], kit[0]);
    }
    return result;
}
