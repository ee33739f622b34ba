// The weapon actions' tooltips: firing the firearm, the strong and the normal attack with the
// equipped weapon (which also set the attack's cost, `attack_timer`, and the close-combat bonus
// `extra_damage[1]`), the improvised weapon, and the notices without a weapon or a firearm.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
ZVLiteral L_FIRE_WEAPON("FIRE WEAPON");
ZVLiteral L_NEEDS_FIREARM("NEEDS FIREARM");
ZVLiteral L_STRONG_ATTACK("STRONG ATTACK");
ZVLiteral L_NEEDS_WEAPON("NEEDS WEAPON");
ZVLiteral L_IMPROVISED_WEAPON("IMPROVISED WEAPON");
ZVLiteral L_WEAPON_ATTACK("WEAPON ATTACK");
ZVLiteral L_cha("cha");
ZVLiteral L_lck("lck");
ZVLiteral L_crlf2_tab_dash("\r\n\r\n\t-");
ZVLiteral L_dash_crlf_tab("-\r\n\t");

// The stat that shortens the equipped weapon's attacks, and the label shown with it. A weapon
// naming none of the six gets no shortening and no label.
struct Boost {
    ZVRValue value = 0, label = L_empty;
};
Boost WeaponBoost(const Description& d) {
    struct Row {
        const ZVLiteral& code;
        const SZVVar& stat;
        int32_t label;
    };
    const Row rows[] = {{L_str, g_VAR_strength, 78},   {L_dex, g_VAR_dexterity, 72},
                        {L_per, g_VAR_perception, 51}, {L_knw, g_VAR_knowledge, 73},
                        {L_cha, g_VAR_charisma, 81},   {L_lck, g_VAR_luck, 82}};
    Boost boost;
    for (const Row& row : rows)
        if (GVAR(item_eq_boost) == row.code) boost = {ZVGlobal(row.stat), d.Cbt(row.label)};
    return boost;
}

// "STRONG ATTACK" (`strong`) and "WEAPON ATTACK": the bonus of close combat with a firearm, the
// damage (at least 1), the chance, the cost into `attack_timer`, the texts, the preview.
void WeaponAttack(const Description& d, bool strong) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    const bool firearm = !(GVAR(item_eq_firearm)[0] == 0);
    if (firearm && GVAR(upgrade_cqctraining) > 0)
        VAR(extra_damage)[1] = 1;
    else
        VAR(extra_damage)[1] = 0;
    ZVRValue base = strong ? FUNC(floor, GVAR(item_eq_damage) * 1.5 * VAR(desp_mod))
                           : ZVRValue(GVAR(item_eq_damage) * VAR(desp_mod));
    ZVRValue move_damage = base - 1 * GVAR(status_cutarmsinew) - 1 * GVAR(status_tornmuscle) +
                           GVAR(ally_vudor) + VAR(extra_damage)[0] + VAR(extra_damage)[1] +
                           VAR(extra_damage)[3];
    ZVRValue chance_text = d.Percent(d.MeleeChance(GVAR(item_eq_basechance)));
    if (move_damage < 1) move_damage = 1;
    ZVRValue time_mult = firearm && GVAR(upgrade_defthandling) > 0 ? 0.8 : 1;
    const int32_t titleRow = strong ? 99 : 95;
    const ZVRValue title = d.New(strong ? 16 : 12);
    d.Titles(d.CbtJp(titleRow), title);
    Boost boost = WeaponBoost(d);
    if (strong)
        VAR(attack_timer) =
            FUNC(floor, time_mult * GVAR(item_eq_time) * VAR(action_offensive) * 1.5 - 4 * boost.value);
    else
        VAR(attack_timer) =
            FUNC(floor, time_mult * GVAR(item_eq_time) * VAR(action_offensive) - 3 * boost.value);
    VAR(attack_timer) = Clamped(VAR(attack_timer));
    VAR(shown) = title + d.Bracket(L_crlf_tab_lbracket, VAR(attack_timer), L_rbracket) + boost.label +
                 L_crlf2_tab_dash + FUNC(string, GVAR(item_eq_name)) + L_dash_crlf_tab +
                 d.DamageLine(move_damage, VAR(attack_timer), L_crlf_tab) + d.ChanceLine(chance_text);
    d.Preview(VAR(attack_timer));
}
}  // namespace

void DescribeWeapons(const Description& d, const ZVRValue& code) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    if (code == L_FIRE_WEAPON) {
        ZVRValue move_time = Clamped(120 * VAR(action_offensive) - 5 * GVAR(perception));
        d.Titles(d.CbtJp(53), d.Cbt(53));
        ZVRValue raw = 120 * VAR(action_offensive) - 5 * GVAR(perception);
        ZVRValue damage = GVAR(item_eq_firearm)[1] + VAR(extra_damage)[0] + VAR(combatmod_blessedshell);
        ZVRValue chance = d.MeleeChance(GVAR(item_eq_basechance)) - 10;
        VAR(shown) = d.Cbt(53) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket) + d.Cbt(51) + L_hash2 +
                     L_dash + FUNC(string, GVAR(item_eq_name)) + L_dash_crlf_tab +
                     d.DamageLine(damage, raw, L_crlf_tab) + d.ChanceLine(d.Percent(chance));
        d.Preview(move_time);
    }
    if (code == L_NEEDS_FIREARM) VAR(shown) = d.Cbt(58);
    if (code == L_STRONG_ATTACK) WeaponAttack(d, true);
    if (code == L_NEEDS_WEAPON) VAR(shown) = d.New(13);
    if (code == L_IMPROVISED_WEAPON) {
        ZVRValue move_time = Clamped(120 * VAR(action_support));
        d.Titles(d.CbtJp(100), d.New(17));
        VAR(shown) = d.New(17) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf2_tab) + d.New(18);
        d.Preview(move_time);
    }
    if (code == L_WEAPON_ATTACK) WeaponAttack(d, false);
}

}  // namespace actiondescs
