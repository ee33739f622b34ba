// The small rules of fights: the after-fight effects of weapons, perks, allies and the enemy's
// skill, a spell's cost, the guard on changing equipment during a fight, and the spare scripts the
// game carries.
#include "game/achievements/unlock_codes.h"
#include "game/combat/combat.h"

namespace {
ZVLiteral L_ATTACK("ATTACK");
ZVLiteral L_LOOK_FOR_hash_A_WEAK_SPOT("LOOK FOR#A WEAK SPOT");
ZVLiteral L_OUTMANEUVER_hash_THE_ENEMY("OUTMANEUVER#THE ENEMY");
ZVLiteral L_TACKLE_hash_THE_ENEMY("TACKLE#THE ENEMY");
ZVLiteral L_COMPOSE_hash_YOURSELF("COMPOSE#YOURSELF");
ZVLiteral L_PREDICT_hash_THEIR_ATTACK("PREDICT#THEIR ATTACK");

using namespace game_objects;

// The old god who takes spells' costs in doom; the priest's portrait; the swap refusal's sound.
constexpr int32_t kDoomSpellGod = 3, kPriestPortrait = 154, kRefusedSound = 26;

//> if (global.item_eq_name == _transl.<item>[0]) {
//>     chance = choose(0, 0, 1);
//>     if (chance == 1) { <loss>(-1); log(_transl.<item>[4]); }
//> }
void WeaponRecovery(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& item, PFUNC_ZVC_SCRIPT loss) {
    if (GVAR(item_eq_name) == ZVAt(_transl, item)[0]) {
        VAR(chance) = ZVChoose(0, 0, 1);
        if (VAR(chance) == 1) {
            ZVCall(self, other, loss, -1);
            CALL(log, ZVAt(_transl, item)[4]);
        }
    }
}
}  // namespace

//> function combat_aftercombat() {
//>     <the carpenter hammer: stamina>
//>     <the ritual dagger: reason>
//> }
ZVRValue& vql_Script_combat_aftercombat(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    WeaponRecovery(self, other, g_VAR_trnsl_carpenterhammer, vql_Script_event_stamina_loss);
    WeaponRecovery(self, other, g_VAR_trnsl_ritualdagger, vql_Script_event_reason_loss);
    return result;
}

ZVRValue& vql_Script_newcombat_death_skill(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e40_setup)[2]) GVAR(doom) -= 3;
    if (VAR(enemy_run) != 0) return result;
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_shovel)[0] && ZVChoose(0, 0, 0, 1) == 1) {
        GVAR(funds) += 1;
        CALL(log, ZVAt(_transl, g_VAR_trnsl_shovel)[4]);
    }
    //> if (global.upgrade_looting == 1) { global.funds += 1; log(_transl.trnsl_upgrade_extra[28]); }
    //> if (global.upgrade_firstaid == 1) { event_reason_loss(-2); log(_transl.trnsl_upgrade_extra[23]); }
    //> if (global.ally_maria > 0) { global.cigarettes += 1; log(_transl.ally11[4]); }
    //> if (global.char_portrait == 154) global.gary_faith += 2;
    if (GVAR(upgrade_looting) == 1) {
        GVAR(funds) += 1;
        CALL(log, ZVAt(_transl, g_VAR_trnsl_upgrade_extra)[28]);
    }
    if (GVAR(upgrade_firstaid) == 1) {
        CALL(event_reason_loss, -2);
        CALL(log, ZVAt(_transl, g_VAR_trnsl_upgrade_extra)[23]);
    }
    if (GVAR(ally_maria) > 0) {
        GVAR(cigarettes) += 1;
        CALL(log, ZVAt(_transl, g_VAR_ally11)[4]);
    }
    if (GVAR(char_portrait) == kPriestPortrait) GVAR(gary_faith) += 2;
    //> if (global.tebrakol[6] == <its marker> && turn == 1 && enemy_type == "human" && global.achiev[11][5] == "")
    //>     achievement_unlock(11, 5);
    if (GVAR(tebrakol)[6] == edition_markers::kContentUpdate && VAR(turn) == 1 &&
        VAR(enemy_type) == L_human && GVAR(achiev)[11][5] == L_empty)
        CALL(achievement_unlock, 11, 5);
    return result;
}

//> function sanity_cost(cost) {
//>     var total = cost + global.townstatus_arcane;
//>     if (global.free_spell > 0) { global.free_spell -= 1; exit; }
//>     if (global.chosen_god == 3) doom_add(total + 1);
//>     else event_reason_loss(total);
//> }
ZVRValue& vql_Script_sanity_cost(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue total = arg[0] + GVAR(townstatus_arcane);
    if (GVAR(free_spell) > 0) {
        GVAR(free_spell) -= 1;
        return result;
    }
    if (GVAR(chosen_god) == kDoomSpellGod)
        CALL(doom_add, total + 1);
    else
        CALL(event_reason_loss, total);
    return result;
}

//> function combat_itemswap() {
//>     swapp = true;
//>     if (instance_exists(parent_newcombat) && global.upgrade_fasthands == 0) {
//>         log(_transl.combat_swap[0]);
//>         audio_play_sound_ext(26, 1, 0);
//>         new_card();
//>         swapp = false;
//>     }
//> }
ZVRValue& vql_Script_combat_itemswap(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(swapp) = true;
    if (ZVVQL_instance_exists(self, other, parent_newcombat) && GVAR(upgrade_fasthands) == 0) {
        CALL(log, ZVAt(_transl, g_VAR_combat_swap)[0]);
        CALL(audio_play_sound_ext, kRefusedSound, 1, 0);
        CALL(new_card);
        VAR(swapp) = false;
    }
    return result;
}

//> function attack_changetype() {
//>     if (attack_type == "ATTACK") attack_type = "KICK";
//>     else if (attack_type == "KICK") attack_type = "PRAY";
//>     else attack_type = "ATTACK";
//> }
ZVRValue& vql_Script_attack_changetype(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(attack_type) == L_ATTACK)
        VAR(attack_type) = L_KICK;
    else if (VAR(attack_type) == L_KICK)
        VAR(attack_type) = L_PRAY;
    else
        VAR(attack_type) = L_ATTACK;
    return result;
}

//> function combat_soundinit() { timer[0] = 60; }
ZVRValue& vql_Script_combat_soundinit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(timer)[0] = 60;
    return result;
}

//> function miniscript_combat() {}
ZVRValue& vql_Script_miniscript_combat(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

//> function miniscript_combat_genericaction() {
//>     unique_attack = choose(0, 1, 2, 3, 4);
//>     switch (unique_attack) {
//>         case 0: monster_[0][0] = "LOOK FOR#A WEAK SPOT"; break;
//>         case 1: monster_[0][0] = "OUTMANEUVER#THE ENEMY"; break;
//>         case 2: monster_[0][0] = "TACKLE#THE ENEMY"; break;
//>         case 3: monster_[0][0] = "COMPOSE#YOURSELF"; break;
//>         case 4: monster_[0][0] = "PREDICT#THEIR ATTACK"; break;
//>     }
//> }
ZVRValue& vql_Script_miniscript_combat_genericaction(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    static const ZVLiteral* const kTitles[] = {&L_LOOK_FOR_hash_A_WEAK_SPOT, &L_OUTMANEUVER_hash_THE_ENEMY,
                                               &L_TACKLE_hash_THE_ENEMY, &L_COMPOSE_hash_YOURSELF,
                                               &L_PREDICT_hash_THEIR_ATTACK};
    VAR(unique_attack) = ZVChoose(0, 1, 2, 3, 4);
    VAR(monster_)[0][0] = *kTitles[ZVInt(VAR(unique_attack))];
    return result;
}
