// The allies' actions: their attack, whose damage grows with their number, and the distraction,
// which speeds every later action of the fight when it works and costs the ally's life when not.
#include <iterator>

#include "game/combat/combat.h"

namespace {
ZVLiteral L_a("a");
ZVLiteral L_b("b");
ZVLiteral L_c("c");
ZVLiteral L_d("d");
ZVLiteral L_sp_dash(" -");
ZVLiteral L_は("は");
ZVLiteral L_を引きつけた("を引きつけた");
ZVLiteral L_を引きつけようとしたしかし_u3001_殺されてしまった_uff01_bang(
    "を引きつけようとしたしかし、殺されてしまった！!");
ZVLiteral L_を祭壇の上へと投げ飛ばし_胸を目がけて突き刺す_afc0916a(
    "を祭壇の上へと投げ飛ばし、胸を目がけて突き刺す！(理性-3)");

using namespace game_objects;

// The allies' blow sound; the distraction's odds (a roll of 0 to 100 below this works).
constexpr int32_t kAllySound = 38, kDistractOdds = 70;

// The named allies who can try a distraction, and those who can be sacrificed, by their text
// records; the six students follow both lists.
const SZVVar* const kDistractors[] = {
    &g_VAR_ally01, &g_VAR_ally02, &g_VAR_ally03, &g_VAR_ally04, &g_VAR_ally05, &g_VAR_ally06, &g_VAR_ally07,
    &g_VAR_ally08, &g_VAR_ally09, &g_VAR_ally10, &g_VAR_ally11, &g_VAR_ally12, &g_VAR_ally19, &g_VAR_ally20,
    &g_VAR_ally21, &g_VAR_ally22, &g_VAR_ally26, &g_VAR_ally27, &g_VAR_ally28, &g_VAR_ally29};
const SZVVar* const kSacrifices[] = {
    &g_VAR_ally01, &g_VAR_ally02, &g_VAR_ally03, &g_VAR_ally04, &g_VAR_ally05, &g_VAR_ally06, &g_VAR_ally24,
    &g_VAR_ally07, &g_VAR_ally08, &g_VAR_ally09, &g_VAR_ally10, &g_VAR_ally11, &g_VAR_ally12, &g_VAR_ally19,
    &g_VAR_ally20, &g_VAR_ally21, &g_VAR_ally22, &g_VAR_ally26, &g_VAR_ally27, &g_VAR_ally28, &g_VAR_ally29};
const ZVLiteral* const kStudents[] = {&L_sp_A, &L_sp_B, &L_sp_C, &L_sp_D, &L_sp_E, &L_sp_F};

// Answers the number of candidates.
//> minilist = ds_list_create();
//> ds_list_add(minilist, _transl.<ally>[0]);  // each ally the caller names, in its order
//> ds_list_add(minilist, scrScript(196, global.LOC_cha) + <letter>);  // letter = " A" to " F"
template <size_t N>
int Candidates(ZVObjectBase* self, ZVObjectBase* other, const SZVVar* const (&allies)[N]) {
    VAR(minilist) = FUNC(ds_list_create);
    for (const SZVVar* ally : allies) FUNC(ds_list_add, VAR(minilist), ZVAt(_transl, *ally)[0]);
    ZVRValue students = CALL(scrScript, 196, GVAR(LOC_cha));
    for (const ZVLiteral* letter : kStudents) FUNC(ds_list_add, VAR(minilist), students + *letter);
    return static_cast<int>(N + std::size(kStudents));
}

// The first ally card whose title is a candidate acts; answers whether one did.
//> with (o_perk_small) for (var i = 0; i < <the candidates>; i++)
//>     if (spell_name == ds_list_find_value(other.minilist, i) && other.target == 1) { <the act>; other.target = 0; }
template <typename Act>
bool FirstCandidateActs(ZVObjectBase* self, ZVObjectBase* other, int candidates, Act act) {
    ZVObjectBase* encounter = self;
    for (ZVObjectBase* card : ZVWith(self, other, ZVRValue(o_perk_small))) {
        for (int i = 0; i < candidates; i++) {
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

//> if (global.ritual_knpha == 1) {
//>     var stat = choose("strength", "dexterity", "charisma", "knowledge", "perception");
//>     variable_global_set(stat, variable_global_get(stat) + 1);
//>     log(scrScript(175, global.LOC_cbt));
//> }
void RitualStatPoint(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(ritual_knpha) == 1) {
        static const SZVVar* const kStats[] = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_charisma,
                                               &g_VAR_knowledge, &g_VAR_perception};
        ZVGlobal(*kStats[ZVInt(ZVChoose(0, 1, 2, 3, 4))]) += 1;
        CALL(log, CALL(scrScript, 175, GVAR(LOC_cbt)));
    }
}

//> (global.language == 0 || global.language == 4 || global.language == 5 || global.language == 6) ? " " : ""
ZVRValue Gap() {
    bool spaced = GVAR(language) == 0 || GVAR(language) == 4 || GVAR(language) == 5 || GVAR(language) == 6;
    return spaced ? L_sp : L_empty;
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
            CALL(log, GVAR(character_name) + L_colon_sp + text + L_sp_lparen + unit + L_sp_dash +
                          FUNC(string, damage) + L_rparen);
        else
            CALL(log, GVAR(character_name) + L_colon_sp + text + L_sp_lparen_dash + FUNC(string, damage) +
                          L_sp + unit + L_rparen);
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
    ZVRValue gap = Gap();
    VAR(target) = 1;
    VAR(mini_roll) = ZVVQL_irandom(100);
    if (VAR(mini_roll) < kDistractOdds) {
        CALL(instance_create, 0, 0, o_curtain_white);
        VAR(mod_allydistract) -= 0.1;
        CombatActionMultipliers(self);
        int candidates = Candidates(self, other, kDistractors);
        FirstCandidateActs(self, other, candidates, [&](ZVObjectBase* card, ZVObjectBase* encounter) {
            ZVObjectBase* self = card;
            ZVObjectBase* other = encounter;
            if (GVAR(language) == 1)
                CALL(log, VAR(spell_name) + L_は + enemy + L_を引きつけた);
            else
                CALL(log, VAR(spell_name) + gap + CALL(scrScript, 169, GVAR(LOC_cbt)) + gap + enemy +
                              GVAR(ouioui) + L_bang);
        });
    } else {
        CALL(instance_create, 0, 0, o_effect_bloodsplat);
        int candidates = Candidates(self, other, kDistractors);
        FirstCandidateActs(self, other, candidates, [&](ZVObjectBase* card, ZVObjectBase* encounter) {
            ZVObjectBase* self = card;
            ZVObjectBase* other = encounter;
            if (GVAR(language) == 1)
                CALL(log, VAR(spell_name) + L_は + enemy +
                              L_を引きつけようとしたしかし_u3001_殺されてしまった_uff01_bang);
            else
                CALL(log, VAR(spell_name) + gap + CALL(scrScript, 170, GVAR(LOC_cbt)) + gap + enemy + gap +
                              CALL(scrScript, 171, GVAR(LOC_cbt)));
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            if (GVAR(achiev)[3][5] == L_empty) CALL(achievement_unlock, 3, 5);
            RitualStatPoint(self, other);
        });
    }
}

//> target = 1;
//> instance_create(0, 0, o_effect_bloodsplat);
//> var gap = <the gap>;
//> <the candidates for the altar>
//> event_reason_loss(3);
//> <the first candidate is sacrificed:>
//>     if (global.language == 1) log(spell_name + "を祭壇の上へと投げ飛ばし、胸を目がけて突き刺す！(理性-3)");
//>     else log(scrScript(173, global.LOC_cbt) + gap + spell_name + gap + scrScript(174, global.LOC_cbt));
//>     instance_destroy();
//> global.mystery_end_choice = 0;
//> <the ritual's stat point>
//> if (global.item_eq_name == _transl.trnsl_ritualdagger[0] && global.achiev[3][2] == "") achievement_unlock(3, 2);
//> <the flight>
void CombatSacrifice(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(target) = 1;
    CALL(instance_create, 0, 0, o_effect_bloodsplat);
    ZVRValue gap = Gap();
    int candidates = Candidates(self, other, kSacrifices);
    CALL(event_reason_loss, 3);
    FirstCandidateActs(self, other, candidates, [&](ZVObjectBase* card, ZVObjectBase* encounter) {
        ZVObjectBase* self = card;
        ZVObjectBase* other = encounter;
        if (GVAR(language) == 1)
            CALL(log, VAR(spell_name) + L_を祭壇の上へと投げ飛ばし_胸を目がけて突き刺す_afc0916a);
        else
            CALL(log, CALL(scrScript, 173, GVAR(LOC_cbt)) + gap + VAR(spell_name) + gap +
                          CALL(scrScript, 174, GVAR(LOC_cbt)));
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    });
    GVAR(mystery_end_choice) = 0;
    RitualStatPoint(self, other);
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_ritualdagger)[0] && GVAR(achiev)[3][2] == L_empty)
        CALL(achievement_unlock, 3, 2);
    CombatFlee(self);
}

//> instance_create(0, 0, o_curtain_white);
//> instance_create(0, 0, o_effect_bloodsplat);
//> audio_play_sound_ext(27, 1, 0);
//> var first = global.q18family_member[1][1], second = global.q18family_member[2][1];
//> if (first == true && second == true) {
//>     global.mystery_end_choice = 1;
//>     log(scrScript(180, global.LOC_cbt));
//>     log(scrScript(181, global.LOC_cbt));
//>     enemy_health -= 15;
//>     global.q18family_member[1][1] = false;
//> } else if (first == false && second == true) {
//>     log(scrScript(182, global.LOC_cbt));
//>     global.q18family_member[2][1] = false;
//>     global.mystery_end_choice = 2;
//>     <the flight>
//> } else if (first == true && second == false) {
//>     log(scrScript(182, global.LOC_cbt));
//>     global.q18family_member[1][1] = false;
//>     global.mystery_end_choice = 2;
//>     <the flight>
//> }
void CombatKillGuest(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(instance_create, 0, 0, o_effect_bloodsplat);
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    ZVRValue first = GVAR(q18family_member)[1][1], second = GVAR(q18family_member)[2][1];
    if (first == true && second == true) {
        GVAR(mystery_end_choice) = 1;
        CALL(log, CALL(scrScript, 180, GVAR(LOC_cbt)));
        CALL(log, CALL(scrScript, 181, GVAR(LOC_cbt)));
        VAR(enemy_health) -= 15;
        GVAR(q18family_member)[1][1] = false;
    } else if (first == false && second == true) {
        CALL(log, CALL(scrScript, 182, GVAR(LOC_cbt)));
        GVAR(q18family_member)[2][1] = false;
        GVAR(mystery_end_choice) = 2;
        CombatFlee(self);
    } else if (first == true && second == false) {
        CALL(log, CALL(scrScript, 182, GVAR(LOC_cbt)));
        GVAR(q18family_member)[1][1] = false;
        GVAR(mystery_end_choice) = 2;
        CombatFlee(self);
    }
}
