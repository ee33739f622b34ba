// The enemy's blow at the end of a turn: dodged, or struck by one of the enemies, scaled by a
// strong attack, a brace, the old god and the fight's multiplier, split onto stamina, reason or
// doom, reduced or shifted by items and statuses, then applied with its injuries, curses and the
// enemy's own skill.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_stamina_damage("stamina damage");
// An enemy's damage that is no number (odd custom data) deals nothing and says so on the console.
ZVLiteral L_enemy_damage_is_no_number_colon_sp("enemy damage is no number: ");

using namespace game_objects;

// The old god who doubles the stamina a blow costs; the backstories that draw an injury or a
// curse with a landed blow; the priest's portrait.
constexpr int32_t kHardGod = 1, kInjuredBackstory = 1, kCursedBackstory = 5, kPriestPortrait = 154;

//> chance = choose(1, 0, 0, 0, 0);
//> if (chance == 1) { log(_transl.<item>[4]); <damage> = 0; }
void Absorb(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& item, const SZVVar& damage) {
    VAR(chance) = ZVChoose(1, 0, 0, 0, 0);
    if (VAR(chance) == 1) {
        CALL(log, ZVAt(_transl, item)[4]);
        ZVVar(self, damage) = 0;
    }
}

//> if (level == 1) chance = choose(1, 0, 0, 0);
//> else if (level == 2) chance = 1;
//> else { chance = 1; log(_transl.<status>[4]); <added> += 1; }
//> if (chance == 1) { log(_transl.<status>[4]); <added> += 1; }
void StatusAdds(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& level, const SZVVar& status,
                const SZVVar& added) {
    if (level == 1) {
        VAR(chance) = ZVChoose(1, 0, 0, 0);
    } else if (level == 2) {
        VAR(chance) = 1;
    } else {
        VAR(chance) = 1;
        CALL(log, ZVAt(_transl, status)[4]);
        ZVVar(self, added) += 1;
    }
    if (VAR(chance) == 1) {
        CALL(log, ZVAt(_transl, status)[4]);
        ZVVar(self, added) += 1;
    }
}

//> if (global.backstory == <backstory>) {
//>     temp_roll = choose(0, 0, 0, 0, 1);
//>     if (temp_roll == 1) newcard_random(<kind>);
//> }
void BackstoryCard(ZVObjectBase* self, ZVObjectBase* other, int32_t backstory, const ZVRValue& kind) {
    if (GVAR(backstory) == backstory) {
        VAR(temp_roll) = ZVChoose(0, 0, 0, 0, 1);
        if (VAR(temp_roll) == 1) CALL(newcard_random, kind);
    }
}
}  // namespace

//> global.ritual_active == _transl.trnsl_witnesscurse[4]
bool CombatWitnessCurse() {
    return GVAR(ritual_active) == ZVAt(_transl, g_VAR_trnsl_witnesscurse)[4];
}

ZVRValue& vql_Script_newcombat_penalty(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //> var witness = <the witness curse is in force>;
    //> stamina_damage = 0; reason_damage = 0; doom_damage = 0;
    //> if (move_dodge == 1) unik = choose(1, 0, 0, 0, 0, global.upgrade_swiftmaneuver, 1, 1, 1, 1);
    bool witness = CombatWitnessCurse();
    VAR(stamina_damage) = 0;
    VAR(reason_damage) = 0;
    VAR(doom_damage) = 0;
    if (VAR(move_dodge) == 1) VAR(unik) = ZVChoose(1, 0, 0, 0, 0, GVAR(upgrade_swiftmaneuver), 1, 1, 1, 1);
    if (VAR(unik) == 0) {
        ZVRValue a = 0;
        if (VAR(s_enemy_health) > 0 && VAR(enemy_health) > 0)
            a = ZVChoose(0, 1);
        else if (VAR(s_enemy_health) > 0 && VAR(enemy_health) < 1)
            a = 1;
        //> sta_mod = global.chosen_god == 1 ? 2 : 1;
        //> str_mod = enemy_strongattack == 1 ? 2 : 1;
        //> if (move_brace == 1) str_mod = 0.5;
        //> var amount = enemy_penalty[a][0], target = enemy_penalty[a][1];
        //> if (!is_real(amount)) {
        //>     show_debug_message("enemy damage is no number: " + string(amount));
        //>     amount = 0;
        //>     target = "";
        //> }
        //> penalty_mod = floor(amount * str_mod);
        //> if (penalty_mod == 0) penalty_mod = 1;
        VAR(sta_mod) = GVAR(chosen_god) == kHardGod ? 2 : 1;
        VAR(str_mod) = VAR(enemy_strongattack) == 1 ? 2 : 1;
        if (VAR(move_brace) == 1) VAR(str_mod) = 0.5;
        ZVRValue amount = VAR(enemy_penalty)[a][0], target = VAR(enemy_penalty)[a][1];
        if (!ZVBool(FUNC(is_real, amount))) {
            ZVVQL_show_debug_message(L_enemy_damage_is_no_number_colon_sp + FUNC(string, amount));
            amount = 0;
            target = L_empty;
        }
        VAR(penalty_mod) = FUNC(floor, amount * VAR(str_mod));
        if (VAR(penalty_mod) == 0) VAR(penalty_mod) = 1;
        if (target == L_STA) {
            ZVVQL_show_debug_message(L_stamina_damage);
            VAR(stamina_damage) = VAR(penalty_mod) * VAR(sta_mod) * VAR(enemy_damage_multi);
        }
        if (target == L_REA) VAR(reason_damage) = VAR(penalty_mod) * VAR(enemy_damage_multi);
        if (target == L_ALL) {
            VAR(stamina_damage) = VAR(penalty_mod) * VAR(sta_mod) * VAR(enemy_damage_multi);
            VAR(reason_damage) = VAR(penalty_mod) * VAR(enemy_damage_multi);
        }
        if (target == L_DOOM) VAR(doom_damage) = VAR(penalty_mod) * VAR(enemy_damage_multi);
        CALL(newcombat_damage_ext);
        ZVRValue total = VAR(reason_damage) + VAR(stamina_damage) + VAR(doom_damage);
        if (total > 0) CALL(instance_create, 0, 0, o_effect_bloodsplat);
        if (GVAR(upgrade_fastlearner) > 0) GVAR(experience) += ZVVQL_abs(ZVReal(total));
        if (VAR(enemy_strongattack) == 1) {
            CALL(log, VAR(monster_hit04));
            CALL(log, VAR(monster_hit05));
        } else if (VAR(second_enemy) == true) {
            if (a == 0) CALL(log, ZVChoose(VAR(monster_hit01), VAR(monster_hit02)));
            if (a == 1) CALL(log, VAR(monster_hit03));
        } else {
            CALL(log, ZVChoose(VAR(monster_hit01), VAR(monster_hit02), VAR(monster_hit03)));
        }
        CALL(event_reason_loss, VAR(reason_damage));
        if (witness)
            CALL(doom_add, VAR(stamina_damage));
        else
            CALL(event_stamina_loss, VAR(stamina_damage));
        CALL(doom_add, VAR(doom_damage));
        //> <the injury of backstory 1>
        //> <the curse of backstory 5>
        //> newcombat_attack_skill();
        BackstoryCard(self, other, kInjuredBackstory, L_injury);
        BackstoryCard(self, other, kCursedBackstory, L_curse);
        CALL(newcombat_attack_skill);
        //> if (global.char_portrait == 154 && total != 0) global.gary_faith -= total;
        //> if (enemy_strongattack == 1 && dealt_type == "injury" && move_brace == 0) newcard_injury(dealt_status);
        if (GVAR(char_portrait) == kPriestPortrait && total != 0) GVAR(gary_faith) -= total;
        if (VAR(enemy_strongattack) == 1 && VAR(dealt_type) == L_injury && VAR(move_brace) == 0)
            CALL(newcard_injury, VAR(dealt_status));
        //> } else {
        //>     log(_transl.e00_text[3]);
        //>     unik = 0;
        //> }
    } else {
        CALL(log, ZVAt(_transl, g_VAR_e00_text)[3]);
        VAR(unik) = 0;
    }
    return result;
}

ZVRValue& vql_Script_newcombat_damage_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //> if (global.item_acc_name == _transl.trnsl_kendohelmet[0]) <absorbed: stamina_damage>;
    //> if (global.item_acc_name == _transl.trnsl_ritualmask[0]) <absorbed: reason_damage>;
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_kendohelmet)[0])
        Absorb(self, other, g_VAR_trnsl_kendohelmet, g_VAR_stamina_damage);
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_ritualmask)[0])
        Absorb(self, other, g_VAR_trnsl_ritualmask, g_VAR_reason_damage);
    //> if (<the witness curse is in force>) {
    //>     doom_damage += stamina_damage + reason_damage;
    //>     stamina_damage = 0;
    //>     reason_damage = 0;
    //> }
    if (CombatWitnessCurse()) {
        VAR(doom_damage) += VAR(stamina_damage) + VAR(reason_damage);
        VAR(stamina_damage) = 0;
        VAR(reason_damage) = 0;
    }
    //> if (global.status_paranoia > 0 && stamina_damage > 0) <paranoia adds to reason_damage>;
    //> if (global.status_suicidal > 0 && reason_damage > 0) <suicide adds to stamina_damage>;
    if (GVAR(status_paranoia) > 0 && VAR(stamina_damage) > 0)
        StatusAdds(self, other, GVAR(status_paranoia), g_VAR_trnsl_paranoia, g_VAR_reason_damage);
    if (GVAR(status_suicidal) > 0 && VAR(reason_damage) > 0)
        StatusAdds(self, other, GVAR(status_suicidal), g_VAR_trnsl_suicidal, g_VAR_stamina_damage);
    return result;
}

ZVRValue& vql_Script_newcombat_attack_skill(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e12_setup)[2] && VAR(move_brace) == 0 &&
        GVAR(status_concussion) == 0) {
        VAR(roll) = ZVChoose(0, 0, 1);
        if (VAR(roll) == 1) CALL(log, ZVAt(_transl, g_VAR_e00_text)[1]);
        CALL(newcard_injury, stat_002_concussion);
    }
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e16_setup)[2]) CALL(doom_add, 1);
    VAR(miniroll) = ZVChoose(0, 0, 0, 1);
    if (VAR(miniroll) == 1) {
        WITH(o_status_small) {
            if (VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_treatment)[2]) {
                ZVVQL_instance_destroy(self, other, 0, nullptr);
                CALL(newcard_random, L_injury);
                CALL(log, ZVAt(_transl, g_VAR_e00_text)[2]);
            }
        }
    }
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e03_setup)[2]) {
        VAR(miniroll) = ZVChoose(0, 1);
        if (VAR(miniroll) == 1) {
            VAR(enemy_health) += 1;
            CALL(log, ZVAt(_transl, g_VAR_e03)[8]);
        }
    }
    //> if (monster_skill_name == _transl.e04_setup[2] && attacked_this_turn == 1) {
    //>     enemy_damage_multi = 2;
    //>     log(_transl.e04[8]);
    //> }
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e04_setup)[2] && VAR(attacked_this_turn) == 1) {
        VAR(enemy_damage_multi) = 2;
        CALL(log, ZVAt(_transl, g_VAR_e04)[8]);
    }
    return result;
}
