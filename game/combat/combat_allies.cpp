// The allies' actions: their attack, whose damage grows with their number, and the distraction,
// which speeds every later action of the fight when it works and costs the ally's life when not.
#include "game/achievements/achievements.h"
#include "game/combat/combat.h"
#include "game/texts/texts.h"
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_a("a");
ZVLiteral L_b("b");
ZVLiteral L_c("c");
ZVLiteral L_d("d");
ZVLiteral L_empty("");
ZVLiteral L_space(" ");
ZVLiteral L_colon(": ");
ZVLiteral L_open(" (");
ZVLiteral L_minus(" -");
ZVLiteral L_hit_open(" (-");
ZVLiteral L_close(")");
ZVLiteral L_bang("!");
ZVLiteral L_jp_ha("\xE3\x81\xAF");  // は
ZVLiteral L_jp_drew(
    "\xE3\x82\x92\xE5\xBC\x95\xE3\x81\x8D\xE3\x81\xA4\xE3\x81\x91\xE3\x81\x9F");  // を引きつけた
// を引きつけようとしたしかし、殺されてしまった！!
ZVLiteral L_jp_killed(
    "\xE3\x82\x92\xE5\xBC\x95\xE3\x81\x8D\xE3\x81\xA4\xE3\x81\x91\xE3\x82\x88\xE3\x81\x86\xE3\x81\xA8\xE3\x81"
    "\x97"
    "\xE3\x81\x9F\xE3\x81\x97\xE3\x81\x8B\xE3\x81\x97\xE3\x80\x81\xE6\xAE\xBA\xE3\x81\x95\xE3\x82\x8C\xE3\x81"
    "\xA6"
    "\xE3\x81\x97\xE3\x81\xBE\xE3\x81\xA3\xE3\x81\x9F\xEF\xBC\x81!");
ZVLiteral L_A(" A");
ZVLiteral L_B(" B");
ZVLiteral L_C(" C");
ZVLiteral L_D(" D");
ZVLiteral L_E(" E");
ZVLiteral L_F(" F");

using namespace game_objects;

// The allies' blow sound; the distraction's odds (a roll of 0 to 100 below this works).
constexpr int32_t kAllySound = 38, kDistractOdds = 70;

// The named allies who can try a distraction, by their text records.
const SZVVar* const kCandidates[] = {
    &g_VAR_ally01, &g_VAR_ally02, &g_VAR_ally03, &g_VAR_ally04, &g_VAR_ally05, &g_VAR_ally06, &g_VAR_ally07,
    &g_VAR_ally08, &g_VAR_ally09, &g_VAR_ally10, &g_VAR_ally11, &g_VAR_ally12, &g_VAR_ally19, &g_VAR_ally20,
    &g_VAR_ally21, &g_VAR_ally22, &g_VAR_ally26, &g_VAR_ally27, &g_VAR_ally28, &g_VAR_ally29};
const ZVLiteral* const kStudents[] = {&L_A, &L_B, &L_C, &L_D, &L_E, &L_F};

//> minilist = ds_list_create();
//> ds_list_add(minilist, _transl.ally01[0], ..., _transl.ally29[0]);
//> ds_list_add(minilist, scrScript(196, global.LOC_cha) + " A", ..., scrScript(196, global.LOC_cha) + " F");
void Candidates(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(minilist) = FUNC(ds_list_create);
    for (const SZVVar* ally : kCandidates) FUNC(ds_list_add, VAR(minilist), ZVAt(_transl, *ally)[0]);
    ZVRValue students = CALL(scrScript, 196, GVAR(LOC_cha));
    for (const ZVLiteral* letter : kStudents) FUNC(ds_list_add, VAR(minilist), students + *letter);
}

//> with (o_perk_small) for (var i = 0; i < 26; i++)
//>     if (spell_name == ds_list_find_value(other.minilist, i) && other.target == 1) { <the act>; other.target = 0; }
// The first ally card whose title is a candidate acts; answers whether one did.
template <typename Act>
bool FirstCandidateActs(ZVObjectBase* self, ZVObjectBase* other, Act act) {
    ZVObjectBase* encounter = self;
    for (ZVObjectBase* card : ZVWith(self, other, ZVRValue(o_perk_small))) {
        for (int i = 0; i < 26; i++) {
            if (ZVVar(card, g_VAR_spell_name) ==
                    ZVCall(card, encounter, g_FUNC_ds_list_find_value, ZVVar(encounter, g_VAR_minilist), i) &&
                ZVVar(encounter, g_VAR_target) == 1) {
                act(card, encounter);
                ZVVar(encounter, g_VAR_target) = 0;
                return true;
            }
        }
    }
    return false;
}
}  // namespace

//> attacked_this_turn = 1;
//> roll = random(100);
//> rolled = roll <= 70 - enemy_power + my_exp_bonus + 10 * global.level - 10 * global.status_panic
//>     - 10 * global.duvo_effect[1] + boost_chance + modifier_attack;
//> if (rolled == 1) {
//>     var damage = (global.allies - choose(0, 1)) * 2;
//>     if (damage < 1) damage = 1;
//>     iu = choose("a", "b", "c", "d");
//>     var text = _transl.dec_misc[19 + <the position of iu>];
//>     if (global.language == 1) log(global.character_name + ": " + text + " (" + scrScript(199, global.LOC_cbt) + " -" + string(damage) + ")");
//>     else log(global.character_name + ": " + text + " (-" + string(damage) + " " + scrScript(199, global.LOC_cbt) + ")");
//>     instance_create(0, 0, o_splatter);
//>     <the aimed enemy's health> -= damage;
//>     audio_play_sound_ext(38, 1, 0);
//> } else <the miss>
//> boost_chance = 0;
void CombatAllyAttack(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chance = 70 - VAR(enemy_power) + VAR(my_exp_bonus) + 10 * GVAR(level) - 10 * GVAR(status_panic) -
                      10 * GVAR(duvo_effect)[1] + VAR(boost_chance) + VAR(modifier_attack);
    if (CombatHitRoll(self, chance)) {
        ZVRValue damage = (GVAR(allies) - ZVChoose(0, 1)) * 2;
        if (damage < 1) damage = 1;
        VAR(iu) = ZVChoose(L_a, L_b, L_c, L_d);
        int entry = VAR(iu) == L_a ? 19 : VAR(iu) == L_b ? 20 : VAR(iu) == L_c ? 21 : 22;
        ZVRValue text = ZVAt(_transl, g_VAR_dec_misc)[entry];
        ZVRValue unit = CALL(scrScript, 199, GVAR(LOC_cbt));
        if (GVAR(language) == 1)
            CALL(log, GVAR(character_name) + L_colon + text + L_open + unit + L_minus + FUNC(string, damage) +
                          L_close);
        else
            CALL(log, GVAR(character_name) + L_colon + text + L_hit_open + FUNC(string, damage) + L_space +
                          unit + L_close);
        CALL(instance_create, 0, 0, o_splatter);
        CombatHurtTarget(self, CombatSecondTargeted(self), damage);
        CALL(audio_play_sound_ext, kAllySound, 1, 0);
    } else {
        CombatMiss(self, other);
    }
    VAR(boost_chance) = 0;
}

//> if (global.allies <= 0) { log(scrScript(172, global.LOC_cbt)); exit; }
//> var enemy = string(enemy_name);
//> var gap = (global.language == 0 || global.language == 4 || global.language == 5 || global.language == 6) ? " " : "";
//> target = 1;
//> mini_roll = irandom(100);
//> if (mini_roll < 70) {
//>     instance_create(0, 0, o_curtain_white);
//>     mod_allydistract -= 0.1;
//>     <the four action multipliers>
//>     <the candidates>
//>     <the first candidate acts:>
//>         if (global.language == 1) log(spell_name + "は" + enemy + "を引きつけた");
//>         else log(spell_name + gap + scrScript(169, global.LOC_cbt) + gap + enemy + global.ouioui + "!");
//> } else {
//>     instance_create(0, 0, o_effect_bloodsplat);
//>     <the candidates>
//>     <the first candidate acts:>
//>         if (global.language == 1) log(spell_name + "は" + enemy + "を引きつけようとしたしかし、殺されてしまった！!");
//>         else log(spell_name + gap + scrScript(170, global.LOC_cbt) + gap + enemy + gap + scrScript(171, global.LOC_cbt));
//>         instance_destroy();
//>         if (global.achiev[3][5] == "") achievement_unlock(3, 5);
//>         if (global.ritual_knpha == 1) {
//>             var stat = choose("strength", "dexterity", "charisma", "knowledge", "perception");
//>             variable_global_set(stat, variable_global_get(stat) + 1);
//>             log(scrScript(175, global.LOC_cbt));
//>         }
//> }
void CombatDistract(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(allies) <= 0) {
        CALL(log, CALL(scrScript, 172, GVAR(LOC_cbt)));
        return;
    }
    ZVRValue enemy = FUNC(string, VAR(enemy_name));
    bool spaced = GVAR(language) == 0 || GVAR(language) == 4 || GVAR(language) == 5 || GVAR(language) == 6;
    ZVRValue gap = spaced ? L_space : L_empty;
    VAR(target) = 1;
    VAR(mini_roll) = ZVVQL_irandom(100);
    if (VAR(mini_roll) < kDistractOdds) {
        CALL(instance_create, 0, 0, o_curtain_white);
        VAR(mod_allydistract) -= 0.1;
        CombatActionMultipliers(self);
        Candidates(self, other);
        FirstCandidateActs(self, other, [&](ZVObjectBase* card, ZVObjectBase* encounter) {
            ZVObjectBase* self = card;
            ZVObjectBase* other = encounter;
            if (GVAR(language) == 1)
                CALL(log, VAR(spell_name) + L_jp_ha + enemy + L_jp_drew);
            else
                CALL(log, VAR(spell_name) + gap + CALL(scrScript, 169, GVAR(LOC_cbt)) + gap + enemy +
                              GVAR(ouioui) + L_bang);
        });
    } else {
        CALL(instance_create, 0, 0, o_effect_bloodsplat);
        Candidates(self, other);
        FirstCandidateActs(self, other, [&](ZVObjectBase* card, ZVObjectBase* encounter) {
            ZVObjectBase* self = card;
            ZVObjectBase* other = encounter;
            if (GVAR(language) == 1)
                CALL(log, VAR(spell_name) + L_jp_ha + enemy + L_jp_killed);
            else
                CALL(log, VAR(spell_name) + gap + CALL(scrScript, 170, GVAR(LOC_cbt)) + gap + enemy + gap +
                              CALL(scrScript, 171, GVAR(LOC_cbt)));
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            if (GVAR(achiev)[3][5] == L_empty) CALL(achievement_unlock, 3, 5);
            if (GVAR(ritual_knpha) == 1) {
                static const SZVVar* const kStats[] = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_charisma,
                                                       &g_VAR_knowledge, &g_VAR_perception};
                ZVGlobal(*kStats[ZVInt(ZVChoose(0, 1, 2, 3, 4))]) += 1;
                CALL(log, CALL(scrScript, 175, GVAR(LOC_cbt)));
            }
        });
    }
}
