// The manoeuvres that need no weapon, ally or particular encounter: dodging, bracing, the combat
// skill, assessing the enemy, preparing an attack, kicking, biting, running away (the ordinary and
// the special run), and the texts shown where nothing can be done or running is not allowed.
#include "game/actiondescs/actiondescs.h"

namespace actiondescs {
namespace {
ZVLiteral L_NOTHING("NOTHING");
ZVLiteral L_COMBAT_SKILL("COMBAT SKILL");
ZVLiteral L_BRACE_FOR_IMPACT("BRACE FOR IMPACT");
ZVLiteral L_PREPARE_ATTACK("PREPARE ATTACK");
ZVLiteral L_ASSESS("ASSESS");
ZVLiteral L_SPECIALRUN("SPECIALRUN");
ZVLiteral L_RUN("RUN");
ZVLiteral L_CAN_apos_T_RUN("CAN'T RUN");
ZVLiteral L_rbracket_crlf_tab("]\r\n\t");
ZVLiteral L_dmg_slash_55t_crlf_tab("dmg/55t\r\n\t");
ZVLiteral L_55_crlf_tab("55\r\n\t");

// The escort's mode, whose idle text is its own, and the enemy whose special run reads otherwise.
constexpr int32_t kEscortMode = 5, kGlitchedPriest = 75;
// What running away costs in doom, and what the running shoes and the small candle each take off.
constexpr int32_t kRunDoom = 5, kRunDoomSaved = 2;

// A manoeuvre of the plain shape: titles of row `title`, the bracket after "\r\n\t[" closed by "]",
// the stat's label row, an empty line and the text row, the preview.
void Plain(const Description& d, const ZVRValue& cost, int32_t title, int32_t label, int32_t text) {
    ZVObjectBase* self = d.self;
    ZVRValue move_time = Clamped(cost);
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket) + d.Cbt(label) +
                 L_hash2 + d.Cbt(text);
    d.Preview(move_time);
}

// A run's tooltip with titles of row `title` and text row `text`, at the fixed cost of 100.
void SpecialRun(const Description& d, int32_t title, int32_t text) {
    ZVObjectBase* self = d.self;
    ZVRValue move_time = Clamped(100);
    d.Titles(d.CbtJp(title), d.Cbt(title));
    VAR(shown) = d.Cbt(title) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_hash2) + d.Cbt(text);
    d.Preview(move_time);
}

// The bite and the kick: title, bracket, the move's text, the damage line that always names the
// time 55, the chance line.
void Strike(const Description& d, const ZVRValue& title, int32_t jpRow, const ZVRValue& text,
            const ZVRValue& damage) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    ZVRValue move_time = Clamped(55 * VAR(action_offensive));
    ZVRValue chance = 80 + VAR(my_exp_bonus) - 10 * GVAR(status_panic) - 10 * GVAR(duvo_effect)[1];
    d.Titles(d.CbtJp(jpRow), title);
    VAR(shown) = title + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf_tab) + text + L_crlf2_tab +
                 FUNC(string, damage) +
                 (d.Japanese() ? d.JapaneseWords() + L_55_crlf_tab : ZVRValue(L_dmg_slash_55t_crlf_tab)) +
                 d.ChanceLine(d.Percent(chance));
    d.Preview(move_time);
}
}  // namespace

void DescribeManoeuvres(const Description& d, const ZVRValue& code) {
    ZVObjectBase* self = d.self;
    ZVObjectBase* other = d.other;
    if (code == L_NOTHING && !(VAR(combat_specialmoves)[0] == kEscortMode)) {
        d.Titles(L_empty, L_empty);
        VAR(shown) = d.New(21);
    }
    if (code == L_NOTHING && VAR(combat_specialmoves)[0] == kEscortMode) {
        d.Titles(L_empty, L_empty);
        VAR(shown) = d.Cbt(71);
    }
    if (code == L_DODGE) Plain(d, 155 * VAR(action_defensive) - 8 * GVAR(dexterity), 74, 72, 75);
    if (code == L_COMBAT_SKILL) Plain(d, 100 * VAR(action_support) - 5 * GVAR(knowledge), 76, 73, 77);
    if (code == L_BRACE_FOR_IMPACT) Plain(d, 165 * VAR(action_defensive) - 8 * GVAR(strength), 79, 78, 80);
    if (code == L_TEETH) Strike(d, d.New(28), 111, d.New(15), 3 + VAR(extra_damage)[0]);
    if (code == L_KICK) {
        ZVRValue move_damage = 2 * VAR(desp_mod) + GVAR(ally_junko) - GVAR(status_cutarmsinew) -
                               GVAR(status_tornmuscle) + VAR(extra_damage)[0] + 2 * GVAR(duvo_effect)[5];
        if (move_damage < 1) move_damage = 1;
        Strike(d, d.Cbt(6), 6, d.Cbt(7), move_damage);
    }
    if (code == L_PREPARE_ATTACK) {
        ZVRValue move_time = Clamped(40 * VAR(action_offensive));
        d.Titles(d.CbtJp(107), d.New(24));
        VAR(shown) = d.New(24) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf2_tab) + d.New(25);
        d.Preview(move_time);
    }
    if (code == L_ASSESS) {
        ZVRValue move_time = Clamped(30 * VAR(action_support));
        d.Titles(d.CbtJp(115), d.Cbt(115));
        VAR(shown) = d.Cbt(115) + d.Bracket(L_hash_lbracket, move_time, L_rbracket_hash2) + d.Cbt(116);
        d.Preview(move_time);
    }
    if (code == L_SPECIALRUN && !(VAR(my_number) == kGlitchedPriest)) SpecialRun(d, 120, 121);
    if (code == L_SPECIALRUN && VAR(my_number) == kGlitchedPriest) SpecialRun(d, 122, 123);
    if (code == L_RUN) {
        ZVRValue run_doom = kRunDoom;
        if (GVAR(upgrade_runningshoes) > 0) run_doom -= kRunDoomSaved;
        if (GVAR(item_eq_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_smallcandle)[0])
            run_doom -= kRunDoomSaved;
        ZVRValue run_doom_text = d.Japanese() ? d.Add(91) + L_plussign + FUNC(string, run_doom) + L_percent
                                              : L_plussign + FUNC(string, run_doom) + L_sp + d.Cbt(126);
        ZVRValue move_time = Clamped(160 * VAR(action_defensive));
        d.Titles(d.CbtJp(106), d.New(23));
        if (GVAR(shadows) == 1)
            VAR(shown) = d.New(23) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_hash2) + d.Cbt(124);
        else if (GVAR(upgrade_runningshoes) > 0)
            VAR(shown) = d.New(23) + L_sp + d.Cbt(125) +
                         d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf2_tab) + d.Cbt(127) +
                         L_crlf_tab_lbracket + run_doom_text + L_rbracket;
        else
            VAR(shown) = d.New(23) + d.Bracket(L_crlf_tab_lbracket, move_time, L_rbracket_crlf2_tab) +
                         d.Cbt(127) + L_crlf_tab_lbracket + run_doom_text + L_rbracket;
        d.Preview(move_time);
    }
    if (code == L_CAN_apos_T_RUN) VAR(shown) = d.New(22);
}

}  // namespace actiondescs
