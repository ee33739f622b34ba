// The actions that deal no damage themselves: preparing an attack, the desperate struggle, buying
// hit chance with experience, improvised weapons; bracing, dodging and the camera's flash; and the
// two flights, which end a fight without a victory for a price in doom.
#include "game/achievements/unlock_codes.h"
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

// The unlock code of the achievement that adds the brick to the improvised weapons.
constexpr unlock_codes::Code kBrickCode = unlock_codes::Achievement(4, 7);
ZVLiteral L_brick_code(kBrickCode.c_str());

// The experience a combat skill costs and the hit chance it buys.
constexpr int32_t kSkillCost = 5, kSkillBonus = 10;
// A flight's doom, and what running shoes and the small candle take off it.
constexpr int32_t kFlightDoom = 5, kShoesOff = 2, kCandleOff = 2;
// The story fights whose special run decides the mystery's ending.
constexpr int32_t kRunEndsStoryA = 75, kRunEndsStoryB = 88;

void Stealth(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(upgrade_stealth) == 1) {
        GVAR(experience) += 10;
        CALL(log, ZVAt(_transl, g_VAR_trnsl_upgrade_extra)[49]);
    }
}

//> audio_play_sound_ext(27, 1, 0);
//> <flag> = 1;
//> instance_create(0, 0, o_curtain_white);
//> log(scrScript(<row>, global.LOC_cbt));
void Guard(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& flag, int32_t row) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    ZVVar(self, flag) = 1;
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(log, CALL(scrScript, row, GVAR(LOC_cbt)));
}
}  // namespace

void CombatFlee(ZVObjectBase* self) {
    VAR(enemy_run) = 1;
    VAR(enemy_reward) = L_empty;
    VAR(enemy_reward_type) = L_empty;
    VAR(enemy_health) = 0;
}

//> prepared = true;
//> modifier_attack = 100;
//> if (global.upgrade_swingandhit == 1) extra_damage[2] = 2;
//> log(_transl.combat_new[20]);
//> audio_play_sound_ext(41, 1, 0);
void CombatPrepare(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(prepared) = true;
    VAR(modifier_attack) = 100;
    if (GVAR(upgrade_swingandhit) == 1) VAR(extra_damage)[2] = 2;
    CALL(log, ZVAt(_transl, g_VAR_combat_new)[20]);
    CALL(audio_play_sound_ext, kMissSound, 1, 0);
}

//> audio_play_sound_ext(27, 1, 0);
//> desp_done = true;
//> desp_mod = 2;
//> instance_create(0, 0, o_curtain_white);
//> log(scrScript(185, global.LOC_cbt));
void CombatDesperate(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    VAR(desp_done) = true;
    VAR(desp_mod) = 2;
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(log, CALL(scrScript, 185, GVAR(LOC_cbt)));
}

//> if (global.experience >= 5) {
//>     log(scrScript(194, global.LOC_cbt));
//>     my_exp_bonus += 10;
//>     global.experience -= 5;
//> } else log(scrScript(195, global.LOC_cbt));
void CombatSkill(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(experience) >= kSkillCost) {
        CALL(log, CALL(scrScript, 194, GVAR(LOC_cbt)));
        VAR(my_exp_bonus) += kSkillBonus;
        GVAR(experience) -= kSkillCost;
    } else {
        CALL(log, CALL(scrScript, 195, GVAR(LOC_cbt)));
    }
}

//> if (global.combat_tutorial == 0) global.combat_tutorial = 1;
//> audio_play_sound_ext(27, 1, 0);
//> instance_create(0, 0, o_curtain_event);
//> log(scrScript(202, global.LOC_cbt));
//> newcard_item(choose(itm_063_woodenstick, itm_069_brokenbottle));
//> if (global.upgrade_fasthands > 0) {
//>     if (global.achiev[4][7] == <its unlock code>) newcard_item(choose(itm_119_brick, itm_035_emptybottle));
//>     else newcard_item(itm_035_emptybottle);
//> }
void CombatImprovise(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(combat_tutorial) == 0) GVAR(combat_tutorial) = 1;
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(instance_create, 0, 0, o_curtain_event);
    CALL(log, CALL(scrScript, 202, GVAR(LOC_cbt)));
    CALL(newcard_item, ZVChoose(itm_063_woodenstick, itm_069_brokenbottle));
    if (GVAR(upgrade_fasthands) > 0) {
        if (GVAR(achiev)[4][7] == L_brick_code)
            CALL(newcard_item, ZVChoose(itm_119_brick, itm_035_emptybottle));
        else
            CALL(newcard_item, itm_035_emptybottle);
    }
}

//> <the guard move_brace, line 183>
void CombatBrace(ZVObjectBase* self, ZVObjectBase* other) {
    Guard(self, other, g_VAR_move_brace, 183);
}

//> <the guard move_dodge, line 184>
void CombatDodge(ZVObjectBase* self, ZVObjectBase* other) {
    Guard(self, other, g_VAR_move_dodge, 184);
}

void CombatFlash(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(enemy_power) -= 10;
    VAR(move_dodge) = 1;
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(log, ZVAt(_transl, g_VAR_trnsl_camera)[4]);
}

//> var cost = 5;
//> <the stealth perk>
//> if (global.upgrade_runningshoes > 0) cost -= 2;
//> if (global.item_eq_name == _transl.trnsl_smallcandle[0]) cost -= 2;
//> <the flight>
//> s_enemy_health = 0;
//> if (global.shadows == 1) doom_add(0); else doom_add(cost);
void CombatEscape(ZVObjectBase* self, ZVObjectBase* other) {
    int32_t cost = kFlightDoom;
    Stealth(self, other);
    if (GVAR(upgrade_runningshoes) > 0) cost -= kShoesOff;
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_smallcandle)[0]) cost -= kCandleOff;
    CombatFlee(self);
    VAR(s_enemy_health) = 0;
    if (GVAR(shadows) == 1)
        CALL(doom_add, 0);
    else
        CALL(doom_add, cost);
}

//> if (my_number == 75) global.mystery_end_choice = 1;
//> if (my_number == 88) global.mystery_end_choice = 1;
//> <the stealth perk>
//> <the flight>
//> if (global.shadows == 1) doom_add(0);
//> else if (global.upgrade_runningshoes > 0) doom_add(3);
//> else doom_add(5);
void CombatSpecialRun(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(my_number) == kRunEndsStoryA) GVAR(mystery_end_choice) = 1;
    if (VAR(my_number) == kRunEndsStoryB) GVAR(mystery_end_choice) = 1;
    Stealth(self, other);
    CombatFlee(self);
    if (GVAR(shadows) == 1)
        CALL(doom_add, 0);
    else if (GVAR(upgrade_runningshoes) > 0)
        CALL(doom_add, kFlightDoom - kShoesOff);
    else
        CALL(doom_add, kFlightDoom);
}
