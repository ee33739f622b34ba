// The investigator's strikes: the weapon attack and the strong attack, the kick, the bite and the
// shot, each rolled against its own chance, with its damage, its line and its effects.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_STAB("STAB");
ZVLiteral L_SLASH("SLASH");
ZVLiteral L_BASH("BASH");
ZVLiteral L_SAW("SAW");
ZVLiteral L_BURN("BURN");
ZVLiteral L_BITE("BITE");
ZVLiteral L_bang_sp_lparen_dash("! (-");
ZVLiteral L_を突き刺した_bang_sp_lparen("を突き刺した! (");
ZVLiteral L_を殴りつけた_bang_sp_lparen("を殴りつけた! (");
ZVLiteral L_を切りつけた_bang_sp_lparen("を切りつけた! (");
ZVLiteral L_を蹴った_bang_sp_lparen("を蹴った! (");
ZVLiteral L_に体当たりした_bang_sp_lparen("に体当たりした! (");
ZVLiteral L_を見抜いた_bang_sp_lparen("を見抜いた! (");
ZVLiteral L_を燃やした_bang_sp_lparen("を燃やした! (");

using namespace game_objects;

// The kinds of strike with their line's head (an entry of `combat`) and Japanese fragment; a
// slash also shows its effect. A kind outside the table (the crowbar's "HIT") takes effect
// without a line.
struct StrikeKind {
    const ZVLiteral& kind;
    int32_t entry;
    const ZVLiteral& fragment;
};
const StrikeKind kStrikeKinds[] = {
    {L_STAB, 5, L_を突き刺した_bang_sp_lparen},   {L_PUNCH, 3, L_を殴りつけた_bang_sp_lparen},
    {L_SLASH, 6, L_を切りつけた_bang_sp_lparen},  {L_KICK, 4, L_を蹴った_bang_sp_lparen},
    {L_BASH, 8, L_に体当たりした_bang_sp_lparen}, {L_SAW, 9, L_を見抜いた_bang_sp_lparen},
    {L_BURN, 12, L_を燃やした_bang_sp_lparen},
};

// The shot's time factor while the ears ring.
constexpr double kRingingTime = 1.2;

//> else if (kind == <kind>) log(<the hit line of _transl.combat[<entry>] and <fragment>>);  // each row of kStrikeKinds
//> ("SLASH" first makes oeff_combatslash)
void StrikeLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& kind, const ZVRValue& name,
                const ZVRValue& figure) {
    for (const StrikeKind& strike : kStrikeKinds) {
        if (kind == strike.kind) {
            if (kind == L_SLASH) CALL(instance_create, 0, 0, oeff_combatslash);
            CombatHitLine(self, other, ZVAt(_transl, g_VAR_combat)[strike.entry], strike.fragment, name,
                          figure);
            return;
        }
    }
}
}  // namespace

// <weapon> is item_eq_damage * desp_mod, and floor(item_eq_damage * 1.5 * desp_mod) for the strong
// attack.
//> attacked_this_turn = 1;
//> roll = random(100);
//> var chance = global.item_eq_basechance - enemy_power + 10 * global.level + modifier_attack
//>     - 10 * global.status_panic - 10 * global.duvo_effect[1] + boost_chance;
//> rolled = roll <= chance;
//> iu = choose(1, 2);
//> if (rolled == 1) {
//>     var target = <the chosen enemy>, name = <its name>;
//>     miniaction_whenattack();
//>     extra_damage[1] = (global.item_eq_firearm[0] != 0 && global.upgrade_cqctraining > 0) ? 1 : 0;
//>     var damage = <weapon> - global.status_cutarmsinew - global.status_tornmuscle + global.ally_vudor
//>         + extra_damage[0] + extra_damage[1] + extra_damage[2] + extra_damage[3];
//>     if (extra_damage[2] > 0) extra_damage[2] = 0;
//>     if (damage < 1) damage = 1;
//>     var bonus = <the weapon is effective> ? 1 : 0;
//>     <the line of global.item_eq_attack[iu], showing damage + bonus>
//>     modifier_attack = 0;
//>     instance_create(0, 0, o_splatter);
//>     <the target's health> -= damage;
//>     if (bonus == 1) {
//>         if (custom == false && weakness_learn == false) {
//>             log(scrScript(273, global.LOC_cbt));
//>             weakness_learn = true;
//>         }
//>         <the target's health> -= 1;
//>     }
//>     audio_play_sound_ext(27, 1, 0);
//> } else <the miss>
//> boost_chance = 0;
void CombatWeaponAttack(ZVObjectBase* self, ZVObjectBase* other, bool strong) {
    ZVRValue chance = GVAR(item_eq_basechance) - VAR(enemy_power) + 10 * GVAR(level) + VAR(modifier_attack) -
                      10 * GVAR(status_panic) - 10 * GVAR(duvo_effect)[1] + VAR(boost_chance);
    bool hit = CombatHitRoll(self, chance);
    VAR(iu) = ZVChoose(1, 2);
    if (hit) {
        bool second = CombatSecondTargeted(self);
        ZVRValue name = CombatTargetName(self, second);
        CALL(miniaction_whenattack);
        VAR(extra_damage)[1] = (GVAR(item_eq_firearm)[0] != 0 && GVAR(upgrade_cqctraining) > 0) ? 1 : 0;
        ZVRValue weapon = strong ? FUNC(floor, GVAR(item_eq_damage) * 1.5 * VAR(desp_mod))
                                 : ZVRValue(GVAR(item_eq_damage) * VAR(desp_mod));
        ZVRValue damage = weapon - GVAR(status_cutarmsinew) - GVAR(status_tornmuscle) + GVAR(ally_vudor) +
                          VAR(extra_damage)[0] + VAR(extra_damage)[1] + VAR(extra_damage)[2] +
                          VAR(extra_damage)[3];
        if (VAR(extra_damage)[2] > 0) VAR(extra_damage)[2] = 0;
        if (damage < 1) damage = 1;
        bool effective = CombatWeaponEffective(self);
        StrikeLine(self, other, GVAR(item_eq_attack)[VAR(iu)], name, damage + (effective ? 1 : 0));
        VAR(modifier_attack) = 0;
        CALL(instance_create, 0, 0, o_splatter);
        CombatHurtTarget(self, second, damage);
        if (effective) {
            if (VAR(custom) == false && VAR(weakness_learn) == false) {
                CALL(log, CALL(scrScript, 273, GVAR(LOC_cbt)));
                VAR(weakness_learn) = true;
            }
            CombatHurtTarget(self, second, 1);
        }
        CALL(audio_play_sound_ext, kHitSound, 1, 0);
    } else {
        CombatMiss(self, other);
    }
    VAR(boost_chance) = 0;
}

//> <the hit roll, chance 80 - 10 * global.status_panic - 10 * global.duvo_effect[1] + modifier_attack + boost_chance>
//> if (rolled == 1) {
//>     var target = <the chosen enemy>, name = <its name>;
//>     miniaction_whenattack();
//>     var damage = 2 * desp_mod + global.ally_junko - global.status_cutarmsinew - global.status_tornmuscle
//>         + extra_damage[0] + 2 * global.duvo_effect[5];
//>     if (damage < 1) damage = 1;
//>     iu = choose("PUNCH", "KICK");
//>     <the line of iu, showing damage>
//>     instance_create(0, 0, o_splatter);
//>     <the target's health> -= damage;
//>     if (damage > 9 && global.achiev[2][0] == "") achievement_unlock(2, 0);
//>     audio_play_sound_ext(27, 1, 0);
//> } else <the miss>
//> boost_chance = 0;
void CombatKick(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chance =
        80 - 10 * GVAR(status_panic) - 10 * GVAR(duvo_effect)[1] + VAR(modifier_attack) + VAR(boost_chance);
    if (CombatHitRoll(self, chance)) {
        bool second = CombatSecondTargeted(self);
        ZVRValue name = CombatTargetName(self, second);
        CALL(miniaction_whenattack);
        ZVRValue damage = 2 * VAR(desp_mod) + GVAR(ally_junko) - GVAR(status_cutarmsinew) -
                          GVAR(status_tornmuscle) + VAR(extra_damage)[0] + 2 * GVAR(duvo_effect)[5];
        if (damage < 1) damage = 1;
        VAR(iu) = ZVChoose(L_PUNCH, L_KICK);
        StrikeLine(self, other, VAR(iu), name, damage);
        CALL(instance_create, 0, 0, o_splatter);
        CombatHurtTarget(self, second, damage);
        if (damage > 9 && GVAR(achiev)[2][0] == L_empty) CALL(achievement_unlock, 2, 0);
        CALL(audio_play_sound_ext, kHitSound, 1, 0);
    } else {
        CombatMiss(self, other);
    }
    VAR(boost_chance) = 0;
}

//> <the hit roll, chance 80 - 10 * global.status_panic - 10 * global.duvo_effect[1] + modifier_attack + boost_chance>
//> if (rolled == 1) {
//>     miniaction_whenattack();
//>     temp_attack = extra_damage[0] + 3 * desp_mod + global.ally_junko - global.status_cutarmsinew
//>         - global.status_tornmuscle;
//>     iu = choose("BITE");
//>     if (iu == "BITE") log(_transl.combat_new[29] + " " + enemy_name + "! (-" + string(temp_attack) + " "
//>         + scrScript(199, global.LOC_cbt) + ")");
//>     instance_create(0, 0, o_splatter);
//>     enemy_health -= temp_attack;
//>     audio_play_sound_ext(27, 1, 0);
//> } else <the miss>
//> boost_chance = 0;
void CombatTeeth(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chance =
        80 - 10 * GVAR(status_panic) - 10 * GVAR(duvo_effect)[1] + VAR(modifier_attack) + VAR(boost_chance);
    if (CombatHitRoll(self, chance)) {
        CALL(miniaction_whenattack);
        VAR(temp_attack) = VAR(extra_damage)[0] + 3 * VAR(desp_mod) + GVAR(ally_junko) -
                           GVAR(status_cutarmsinew) - GVAR(status_tornmuscle);
        VAR(iu) = ZVChoose(L_BITE);
        if (VAR(iu) == L_BITE)
            CALL(log, ZVAt(_transl, g_VAR_combat_new)[29] + L_sp + VAR(enemy_name) + L_bang_sp_lparen_dash +
                          FUNC(string, VAR(temp_attack)) + L_sp + CALL(scrScript, 199, GVAR(LOC_cbt)) +
                          L_rparen);
        CALL(instance_create, 0, 0, o_splatter);
        VAR(enemy_health) -= VAR(temp_attack);
        CALL(audio_play_sound_ext, kHitSound, 1, 0);
    } else {
        CombatMiss(self, other);
    }
    VAR(boost_chance) = 0;
}

//> if (global.ammo <= 0) log(_transl.trnsl_policerevolver[4]);
//> else {
//>     global.ammo -= 1;
//>     <the hit roll, chance global.item_eq_basechance - enemy_power + my_exp_bonus + 10 * global.level - 10
//>         - 10 * global.status_panic - 10 * global.duvo_effect[1] + boost_chance + modifier_attack>
//>     if (rolled == 1) {
//>         miniaction_whenattack();
//>         instance_create(0, 0, o_curtain_white);
//>         log(_transl.combat[7] + " " + enemy_name + "!");
//>         instance_create(0, 0, o_splatter);
//>         enemy_health -= global.item_eq_firearm[1] + extra_damage[0] + combatmod_blessedshell;
//>         audio_play_sound_ext(27, 1, 0);
//>     } else <the miss>
//>     if (global.status_ringingears == 0) {
//>         log(scrScript(193, global.LOC_cbt));
//>         newcard_injury(stat_041_ringingears);
//>         action_offensive *= 1.2; action_defensive *= 1.2; action_spiritual *= 1.2; action_support *= 1.2;
//>     }
//> }
//> boost_chance = 0;
void CombatFire(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(ammo) <= 0) {
        CALL(log, ZVAt(_transl, g_VAR_trnsl_policerevolver)[4]);
    } else {
        GVAR(ammo) -= 1;
        ZVRValue chance = GVAR(item_eq_basechance) - VAR(enemy_power) + VAR(my_exp_bonus) + 10 * GVAR(level) -
                          10 - 10 * GVAR(status_panic) - 10 * GVAR(duvo_effect)[1] + VAR(boost_chance) +
                          VAR(modifier_attack);
        if (CombatHitRoll(self, chance)) {
            CALL(miniaction_whenattack);
            CALL(instance_create, 0, 0, o_curtain_white);
            CALL(log, ZVAt(_transl, g_VAR_combat)[7] + L_sp + VAR(enemy_name) + L_bang);
            CALL(instance_create, 0, 0, o_splatter);
            VAR(enemy_health) -=
                GVAR(item_eq_firearm)[1] + VAR(extra_damage)[0] + VAR(combatmod_blessedshell);
            CALL(audio_play_sound_ext, kHitSound, 1, 0);
        } else {
            CombatMiss(self, other);
        }
        if (GVAR(status_ringingears) == 0) {
            CALL(log, CALL(scrScript, 193, GVAR(LOC_cbt)));
            CALL(newcard_injury, stat_041_ringingears);
            VAR(action_offensive) *= kRingingTime;
            VAR(action_defensive) *= kRingingTime;
            VAR(action_spiritual) *= kRingingTime;
            VAR(action_support) *= kRingingTime;
        }
    }
    VAR(boost_chance) = 0;
}
