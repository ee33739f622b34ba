// What the pointer rests on while a turn is planned: the "retarget" button, the style buttons, the
// enemy's three statistics or a cell of the wheel, put into the tooltip texts that the turn display
// draws; and the hover test of one wheel cell.
#include "game/cardhelpers/cardhelpers.h"
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_rbracket_crlf("]\r\n");
ZVLiteral L_enemy_apos_s_health("enemy's health");
ZVLiteral L_enemy_apos_s_damage("enemy's damage");
ZVLiteral L_enemy_apos_s_power("enemy's power");
ZVLiteral L_NOTHING("NOTHING");
ZVLiteral L_EVIL_STAMINA1("EVIL_STAMINA1");
ZVLiteral L_EVIL_STAMINA2("EVIL_STAMINA2");
ZVLiteral L_EVIL_STAMINA3("EVIL_STAMINA3");
ZVLiteral L_EVIL_REASON1("EVIL_REASON1");
ZVLiteral L_EVIL_REASON2("EVIL_REASON2");
ZVLiteral L_EVIL_REASON3("EVIL_REASON3");
ZVLiteral L_EVIL_ENCOUNTER("EVIL_ENCOUNTER");
ZVLiteral L_TEETH("TEETH");
ZVLiteral L_GHASTLY("GHASTLY");
ZVLiteral L_WEAPON_ATTACK("WEAPON ATTACK");
ZVLiteral L_NEEDS_WEAPON("NEEDS WEAPON");
ZVLiteral L_STRONG_ATTACK("STRONG ATTACK");
ZVLiteral L_BOOST("BOOST");
ZVLiteral L_ENEMY_MASSIVE("ENEMY MASSIVE");
ZVLiteral L_UNPLUG("UNPLUG");
ZVLiteral L_SACRIFICE_ALLY("SACRIFICE ALLY");
ZVLiteral L_BREAK_IN_CAR("BREAK IN CAR");
ZVLiteral L_DUDE1("DUDE1");
ZVLiteral L_DUDE2("DUDE2");
ZVLiteral L_DUDE3("DUDE3");
ZVLiteral L_ALLY_ATTACK("ALLY_ATTACK");
ZVLiteral L_SPECIALRUN("SPECIALRUN");
ZVLiteral L_PRIEST("PRIEST");
ZVLiteral L_AXEPLANTS("AXEPLANTS");
ZVLiteral L_ATTACK_THE_TEACHER("ATTACK THE TEACHER");
ZVLiteral L_NEEDS_ALLY("NEEDS ALLY");
ZVLiteral L_SACRIFICE_GUEST("SACRIFICE GUEST");
ZVLiteral L_PREPARE_ATTACK("PREPARE ATTACK");
ZVLiteral L_FIRE_WEAPON("FIRE WEAPON");
ZVLiteral L_NEEDS_FIREARM("NEEDS FIREARM");
ZVLiteral L_SHIROPROTECT("SHIROPROTECT");
ZVLiteral L_SHIROCONTINUE("SHIROCONTINUE");
ZVLiteral L_SHIROWHATS("SHIROWHATS");
ZVLiteral L_NEEDAXE("NEEDAXE");
ZVLiteral L_GHOST_ATTACK("GHOST ATTACK");
ZVLiteral L_ALLY_DISTRACT("ALLY DISTRACT");
ZVLiteral L_FLASH("FLASH");
ZVLiteral L_IMPROVISED_WEAPON("IMPROVISED WEAPON");
ZVLiteral L_ASSESS("ASSESS");
ZVLiteral L_COMBAT_SKILL("COMBAT SKILL");
ZVLiteral L_DESPERATE_STRUGGLE("DESPERATE STRUGGLE");
ZVLiteral L_DESPERATE_FAIL("DESPERATE FAIL");
ZVLiteral L_RUN_ATORASU("RUN ATORASU");
ZVLiteral L_RUN("RUN");
ZVLiteral L_CAN_apos_T_RUN("CAN'T RUN");
ZVLiteral L_DODGE("DODGE");
ZVLiteral L_BRACE_FOR_IMPACT("BRACE FOR IMPACT");
ZVLiteral L_MANHOLE_WITHOUT_CROWBAR("MANHOLE WITHOUT CROWBAR");
ZVLiteral L_MANHOLE_WITH_CROWBAR("MANHOLE WITH CROWBAR");
ZVLiteral L_JANITOR_BURN("JANITOR BURN");
ZVLiteral L_MEDITATE("MEDITATE");
ZVLiteral L_RAMBLING("RAMBLING");
ZVLiteral L_CLAP("CLAP");
ZVLiteral L_BOW("BOW");
ZVLiteral L_OFFERING("OFFERING");
ZVLiteral L_NO_CASH("NO CASH");
ZVLiteral L_SEVER("SEVER");
ZVLiteral L_SVR_KICK("SVR KICK");

// The wheel's pitch: the reference cell moved by whole cells of 21 pixels.
constexpr int32_t kCellPitch = 21;
// The special-move mode of the escort, the priest's move, the old god who lets the investigator
// run in any case, the glitched enemy that keeps its ordinary attacks, and the minivan's
// background.
constexpr int32_t kEscortMode = 5, kPriestMove = 3, kRunningGod = 6, kGlitchedPriest = 75,
                  kMinivanBackground = 30;

// The offered code for the pointer over the wheel, by the layout the encounter's state picks.
class WheelCodes {
public:
    WheelCodes(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame)
        : self(self), other(other), frame(frame) {}

    const ZVLiteral& Code() {
        bool normal = frame.enemy_normal == true;
        if (frame.enemy_normal == false && VAR(style) == 0) return ProgressWheel();
        if (normal && VAR(style) == 0 && frame.can_hit) return Offensive();
        if (normal && VAR(style) == 1 && VAR(combat_specialmoves)[0] == kEscortMode) return Escort();
        if (normal && VAR(style) == 0 && !frame.can_hit) return Ghost();
        return OtherStyles();
    }

private:
    //> check_combathover(column, row, style, cell_style)
    bool Over(int32_t column, int32_t row, int32_t cellStyle) {
        return ZVBool(CALL(check_combathover, column, row, VAR(style), cellStyle));
    }

    //> if (check_combathover(0, 0, style, 0)) newcombat_movedesc("EVIL_STAMINA1");
    //> else if (check_combathover(2, 0, style, 0)) newcombat_movedesc("EVIL_REASON1");
    //> else if (check_combathover(0, 1, style, 0) && something_progressa > 0) newcombat_movedesc("EVIL_STAMINA2");
    //> else if (check_combathover(2, 1, style, 0) && something_progressb > 0) newcombat_movedesc("EVIL_REASON2");
    //> else if (check_combathover(0, 2, style, 0) && something_progressa > 1) newcombat_movedesc("EVIL_STAMINA3");
    //> else if (check_combathover(2, 2, style, 0) && something_progressb > 1) newcombat_movedesc("EVIL_REASON3");
    //> else if (check_combathover(1, 0, style, 0) && something_progressa + something_progressb > 3) newcombat_movedesc("EVIL_ENCOUNTER");
    //> else newcombat_movedesc("NOTHING");
    const ZVLiteral& ProgressWheel() {
        if (Over(0, 0, 0)) return L_EVIL_STAMINA1;
        if (Over(2, 0, 0)) return L_EVIL_REASON1;
        if (Over(0, 1, 0) && VAR(something_progressa) > 0) return L_EVIL_STAMINA2;
        if (Over(2, 1, 0) && VAR(something_progressb) > 0) return L_EVIL_REASON2;
        if (Over(0, 2, 0) && VAR(something_progressa) > 1) return L_EVIL_STAMINA3;
        if (Over(2, 2, 0) && VAR(something_progressb) > 1) return L_EVIL_REASON3;
        if (Over(1, 0, 0) && VAR(something_progressa) + VAR(something_progressb) > 3) return L_EVIL_ENCOUNTER;
        return L_NOTHING;
    }

    //> var notut = (tutorial != 1), gardener = (enemy_name == _transl.e62_setup[0]), dude = (my_card == _transl.e87);
    //> if (check_combathover(2, 2, style, 0) && global.spelleffect_teeth == true && !special_attack) newcombat_movedesc("TEETH");
    //> else if (check_combathover(0, 0, style, 0) && !special_attack && !ghastly) newcombat_movedesc("KICK");
    //> else if (check_combathover(0, 0, style, 0) && !special_attack && ghastly) newcombat_movedesc("GHASTLY");
    //> else if (check_combathover(1, 0, style, 0) && !special_attack && ghastly && notut) newcombat_movedesc("GHASTLY");
    //> else if (check_combathover(1, 0, style, 0) && !special_attack && has_weapon && !ghastly && notut) newcombat_movedesc("WEAPON ATTACK");
    //> else if (check_combathover(1, 0, style, 0) && !special_attack && !has_weapon && !ghastly && notut) newcombat_movedesc("NEEDS WEAPON");
    //> else if (check_combathover(2, 0, style, 0) && !special_attack && ghastly && notut) newcombat_movedesc("GHASTLY");
    //> else if (check_combathover(2, 0, style, 0) && !special_attack && has_weapon && !ghastly && notut) newcombat_movedesc("STRONG ATTACK");
    //> else if (check_combathover(2, 0, style, 0) && !special_attack && !has_weapon && !ghastly && notut) newcombat_movedesc("NEEDS WEAPON");
    //> else if (check_combathover(1, 2, style, 0) && notut) newcombat_movedesc("BOOST");
    //> else if (check_combathover(0, 0, style, 0) && special_attack) newcombat_movedesc("ENEMY MASSIVE");
    //> else if (check_combathover(1, 0, style, 0) && special_attack) newcombat_movedesc("ENEMY MASSIVE");
    //> else if (check_combathover(2, 0, style, 0) && special_attack) newcombat_movedesc("ENEMY MASSIVE");
    //> else if (check_combathover(-1, 0, style, 0) && combat_specialmoves[0] == 4) newcombat_movedesc("UNPLUG");
    //> else if (check_combathover(-1, 0, style, 0) && combat_specialmoves[0] == 2 && global.allies > 0) newcombat_movedesc("SACRIFICE ALLY");
    //> else if (check_combathover(-1, 1, style, 0) && gardener && my_background == 30) newcombat_movedesc("BREAK IN CAR");
    //> else if (check_combathover(-1, 0, style, 0) && dude && global.mystery_trigger[1] < 1) newcombat_movedesc("DUDE1");
    //> else if (check_combathover(-1, 1, style, 0) && dude && global.mystery_trigger[2] < 1) newcombat_movedesc("DUDE2");
    //> else if (check_combathover(-1, 2, style, 0) && dude && global.mystery_trigger[3] < 1) newcombat_movedesc("DUDE3");
    //> else if (check_combathover(0, 2, style, 0) && global.allies > 0 && !ghastly) newcombat_movedesc("ALLY_ATTACK");
    //> else if (check_combathover(-1, 1, style, 0) && combat_specialmoves[1] == 3) newcombat_movedesc("SPECIALRUN");
    //> else if (check_combathover(-1, 0, style, 0) && combat_specialmoves[1] == 3 && my_number != 75) newcombat_movedesc("PRIEST");
    //> else if (check_combathover(-1, 0, style, 0) && has_fireaxe && gardener && my_background == 30) newcombat_movedesc("AXEPLANTS");
    //> else if (check_combathover(-1, 0, style, 0) && combat_specialmoves[1] == 4) newcombat_movedesc("ATTACK THE TEACHER");
    //> else if (check_combathover(-1, 0, style, 0) && combat_specialmoves[0] == 2 && global.allies == 0) newcombat_movedesc("NEEDS ALLY");
    //> else if (check_combathover(-1, 1, style, 0) && combat_specialmoves[0] == 2) newcombat_movedesc("SPECIALRUN");
    //> else if (check_combathover(-1, 0, style, 0) && enemy_name == _transl.e58_setup[0]) newcombat_movedesc("SACRIFICE GUEST");
    //> else if (check_combathover(0, 1, style, 0) && ghastly && notut) newcombat_movedesc("GHASTLY");
    //> else if (check_combathover(0, 1, style, 0) && !ghastly && notut) newcombat_movedesc("PREPARE ATTACK");
    //> else if (check_combathover(2, 1, style, 0) && global.item_eq_firearm[0] != 0 && notut) newcombat_movedesc("FIRE WEAPON");
    //> else if (check_combathover(2, 1, style, 0) && global.item_eq_firearm[0] == 0 && notut) newcombat_movedesc("NEEDS FIREARM");
    //> else newcombat_movedesc("NOTHING");
    const ZVLiteral& Offensive() {
        const bool locked = frame.special_attack, ghastly = frame.ghastly, armed = frame.has_weapon;
        const bool notut = !(frame.combat_tutorial == 1);
        auto gardener = [&] { return VAR(enemy_name) == ZVAt(_transl, g_VAR_e62_setup)[0]; };
        auto dude = [&] { return VAR(my_card) == ZVAt(_transl, g_VAR_e87); };
        ZVRValue moveA = VAR(combat_specialmoves)[0], moveB = VAR(combat_specialmoves)[1];
        if (Over(2, 2, 0) && GVAR(spelleffect_teeth) == true && !locked) return L_TEETH;
        if (Over(0, 0, 0) && !locked && !ghastly) return L_KICK;
        if (Over(0, 0, 0) && !locked && ghastly) return L_GHASTLY;
        if (Over(1, 0, 0) && !locked && ghastly && notut) return L_GHASTLY;
        if (Over(1, 0, 0) && !locked && armed && !ghastly && notut) return L_WEAPON_ATTACK;
        if (Over(1, 0, 0) && !locked && !armed && !ghastly && notut) return L_NEEDS_WEAPON;
        if (Over(2, 0, 0) && !locked && ghastly && notut) return L_GHASTLY;
        if (Over(2, 0, 0) && !locked && armed && !ghastly && notut) return L_STRONG_ATTACK;
        if (Over(2, 0, 0) && !locked && !armed && !ghastly && notut) return L_NEEDS_WEAPON;
        if (Over(1, 2, 0) && notut) return L_BOOST;
        if (Over(0, 0, 0) && locked) return L_ENEMY_MASSIVE;
        if (Over(1, 0, 0) && locked) return L_ENEMY_MASSIVE;
        if (Over(2, 0, 0) && locked) return L_ENEMY_MASSIVE;
        if (Over(-1, 0, 0) && moveA == 4) return L_UNPLUG;
        if (Over(-1, 0, 0) && moveA == 2 && GVAR(allies) > 0) return L_SACRIFICE_ALLY;
        if (Over(-1, 1, 0) && gardener() && VAR(my_background) == kMinivanBackground) return L_BREAK_IN_CAR;
        if (Over(-1, 0, 0) && dude() && GVAR(mystery_trigger)[1] < 1) return L_DUDE1;
        if (Over(-1, 1, 0) && dude() && GVAR(mystery_trigger)[2] < 1) return L_DUDE2;
        if (Over(-1, 2, 0) && dude() && GVAR(mystery_trigger)[3] < 1) return L_DUDE3;
        if (Over(0, 2, 0) && GVAR(allies) > 0 && !ghastly) return L_ALLY_ATTACK;
        if (Over(-1, 1, 0) && moveB == kPriestMove) return L_SPECIALRUN;
        if (Over(-1, 0, 0) && moveB == kPriestMove && !(VAR(my_number) == kGlitchedPriest)) return L_PRIEST;
        if (Over(-1, 0, 0) && frame.has_fireaxe && gardener() && VAR(my_background) == kMinivanBackground)
            return L_AXEPLANTS;
        if (Over(-1, 0, 0) && moveB == 4) return L_ATTACK_THE_TEACHER;
        if (Over(-1, 0, 0) && moveA == 2 && GVAR(allies) == 0) return L_NEEDS_ALLY;
        if (Over(-1, 1, 0) && moveA == 2) return L_SPECIALRUN;
        if (Over(-1, 0, 0) && VAR(enemy_name) == ZVAt(_transl, g_VAR_e58_setup)[0]) return L_SACRIFICE_GUEST;
        if (Over(0, 1, 0) && ghastly && notut) return L_GHASTLY;
        if (Over(0, 1, 0) && !ghastly && notut) return L_PREPARE_ATTACK;
        if (Over(2, 1, 0) && !(GVAR(item_eq_firearm)[0] == 0) && notut) return L_FIRE_WEAPON;
        if (Over(2, 1, 0) && GVAR(item_eq_firearm)[0] == 0 && notut) return L_NEEDS_FIREARM;
        return L_NOTHING;
    }

    //> if (check_combathover(0, 0, style, 1)) newcombat_movedesc("SHIROPROTECT");
    //> else if (check_combathover(1, 0, style, 1)) newcombat_movedesc("SHIROCONTINUE");
    //> else if (check_combathover(0, 2, style, 1) && global.sidequest == 1) newcombat_movedesc("SHIROWHATS");
    //> else if (check_combathover(1, 2, style, 1) && has_fireaxe) newcombat_movedesc("AXEPLANTS");
    //> else if (check_combathover(1, 2, style, 1) && !has_fireaxe) newcombat_movedesc("NEEDAXE");
    //> else if (check_combathover(2, 1, style, 1)) newcombat_movedesc("");
    //> else if (check_combathover(2, 2, style, 1)) newcombat_movedesc("");
    //> else newcombat_movedesc("NOTHING");
    const ZVLiteral& Escort() {
        if (Over(0, 0, 1)) return L_SHIROPROTECT;
        if (Over(1, 0, 1)) return L_SHIROCONTINUE;
        if (Over(0, 2, 1) && GVAR(sidequest) == 1) return L_SHIROWHATS;
        if (Over(1, 2, 1) && frame.has_fireaxe) return L_AXEPLANTS;
        if (Over(1, 2, 1) && !frame.has_fireaxe) return L_NEEDAXE;
        if (Over(2, 1, 1)) return L_empty;
        if (Over(2, 2, 1)) return L_empty;
        return L_NOTHING;
    }

    //> if (check_combathover(0, 0, style, 0)) newcombat_movedesc("GHOST ATTACK");
    //> else if (check_combathover(<column>, <row>, style, 0)) newcombat_movedesc("GHOST ATTACK");
    //>     // (column, row) = (0, 1), (0, 2), (1, 0), (1, 2), (2, 0), (2, 1), (2, 2)
    //> else newcombat_movedesc("NOTHING");
    const ZVLiteral& Ghost() {
        const int32_t cells[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
        for (const auto& [column, row] : cells)
            if (Over(column, row, 0)) return L_GHOST_ATTACK;
        return L_NOTHING;
    }

    //> if (check_combathover(0, 1, style, 1) && global.allies == 0) newcombat_movedesc("NEEDS ALLY");
    //> else if (check_combathover(0, 1, style, 1) && global.allies > 0) newcombat_movedesc("ALLY DISTRACT");
    //> else if (check_combathover(0, 0, style, 1) && acc_check(_transl.trnsl_camera[0])) newcombat_movedesc("FLASH");
    //> else if (check_combathover(1, 0, style, 1)) newcombat_movedesc("IMPROVISED WEAPON");
    //> else if (check_combathover(2, 0, style, 1) && global.paxdemo == 0 && custom == false) newcombat_movedesc("ASSESS");
    //> else if (check_combathover(2, 1, style, 1)) newcombat_movedesc("COMBAT SKILL");
    //> else if (check_combathover(1, 2, style, 1) && desperate_check == true) newcombat_movedesc("DESPERATE STRUGGLE");
    //> else if (check_combathover(1, 2, style, 1) && desperate_check == false) newcombat_movedesc("DESPERATE FAIL");
    //> else if (check_combathover(1, 0, style, 2) && can_run == true && global.chosen_god == 6) newcombat_movedesc("RUN ATORASU");
    //> else if (check_combathover(1, 0, style, 2) && can_run == true && global.chosen_god != 6 && global.status_swollenjoint == 0) newcombat_movedesc("RUN");
    //> else if (check_combathover(1, 0, style, 2) && can_run == false) newcombat_movedesc("CAN'T RUN");
    //> else if (check_combathover(1, 0, style, 2) && can_run == true && global.chosen_god != 6 && global.status_swollenjoint > 0) newcombat_movedesc("CAN'T RUN");
    //> else if (check_combathover(0, 1, style, 2)) newcombat_movedesc("DODGE");
    //> else if (check_combathover(2, 1, style, 2)) newcombat_movedesc("BRACE FOR IMPACT");
    //> else if (check_combathover(-1, 1, style, 2) && combat_specialmoves[0] == 1 && !has_crowbar) newcombat_movedesc("MANHOLE WITHOUT CROWBAR");
    //> else if (check_combathover(-1, 1, style, 2) && combat_specialmoves[0] == 1 && has_crowbar) newcombat_movedesc("MANHOLE WITH CROWBAR");
    //> else if (check_combathover(-1, 0, style, 2) && combat_specialmoves[1] == 1) newcombat_movedesc("JANITOR BURN");
    //> else if (check_mouse_ext(490, 207, 505, 222, style, 2)) newcombat_movedesc("MEDITATE");
    //> else if (check_combathover(-1, 0, style, 3) && combat_specialmoves[0] == 3) newcombat_movedesc("RAMBLING");
    //> else if (check_combathover(0, 0, style, 3)) newcombat_movedesc("CLAP");
    //> else if (check_combathover(1, 0, style, 3)) newcombat_movedesc("BOW");
    //> else if (check_combathover(2, 0, style, 3)) newcombat_movedesc("PRAY");
    //> else if (check_combathover(0, 1, style, 3) && enemy_type == "ghost" && global.funds > 0 && !can_hit) newcombat_movedesc("OFFERING");
    //> else if (check_combathover(0, 1, style, 3) && enemy_type == "ghost" && global.funds < 1 && !can_hit) newcombat_movedesc("NO CASH");
    //> else if (check_combathover(0, 2, style, 3) && enemy_type == "ghost" && has_weapon && !can_hit) newcombat_movedesc("SEVER");
    //> else if (check_combathover(0, 2, style, 3) && enemy_type == "ghost" && !has_weapon && !can_hit) newcombat_movedesc("SVR KICK");
    //> else newcombat_movedesc("NOTHING");
    const ZVLiteral& OtherStyles() {
        ZVRValue moveA = VAR(combat_specialmoves)[0], moveB = VAR(combat_specialmoves)[1];
        const bool ghost = VAR(enemy_type) == L_ghost;
        const bool runs = VAR(can_run) == true, godRuns = GVAR(chosen_god) == kRunningGod;
        if (Over(0, 1, 1) && GVAR(allies) == 0) return L_NEEDS_ALLY;
        if (Over(0, 1, 1) && GVAR(allies) > 0) return L_ALLY_DISTRACT;
        if (Over(0, 0, 1) && ZVBool(CALL(acc_check, ZVAt(_transl, g_VAR_trnsl_camera)[0]))) return L_FLASH;
        if (Over(1, 0, 1)) return L_IMPROVISED_WEAPON;
        if (Over(2, 0, 1) && GVAR(paxdemo) == 0 && VAR(custom) == false) return L_ASSESS;
        if (Over(2, 1, 1)) return L_COMBAT_SKILL;
        if (Over(1, 2, 1) && VAR(desperate_check) == true) return L_DESPERATE_STRUGGLE;
        if (Over(1, 2, 1) && VAR(desperate_check) == false) return L_DESPERATE_FAIL;
        if (Over(1, 0, 2) && runs && godRuns) return L_RUN_ATORASU;
        if (Over(1, 0, 2) && runs && !godRuns && GVAR(status_swollenjoint) == 0) return L_RUN;
        if (Over(1, 0, 2) && VAR(can_run) == false) return L_CAN_apos_T_RUN;
        if (Over(1, 0, 2) && runs && !godRuns && GVAR(status_swollenjoint) > 0) return L_CAN_apos_T_RUN;
        if (Over(0, 1, 2)) return L_DODGE;
        if (Over(2, 1, 2)) return L_BRACE_FOR_IMPACT;
        if (Over(-1, 1, 2) && moveA == 1 && !frame.has_crowbar) return L_MANHOLE_WITHOUT_CROWBAR;
        if (Over(-1, 1, 2) && moveA == 1 && frame.has_crowbar) return L_MANHOLE_WITH_CROWBAR;
        if (Over(-1, 0, 2) && moveB == 1) return L_JANITOR_BURN;
        if (ZVBool(CALL(check_mouse_ext, 490, 207, 505, 222, VAR(style), 2))) return L_MEDITATE;
        if (Over(-1, 0, 3) && moveA == 3) return L_RAMBLING;
        if (Over(0, 0, 3)) return L_CLAP;
        if (Over(1, 0, 3)) return L_BOW;
        if (Over(2, 0, 3)) return L_PRAY;
        if (Over(0, 1, 3) && ghost && GVAR(funds) > 0 && !frame.can_hit) return L_OFFERING;
        if (Over(0, 1, 3) && ghost && GVAR(funds) < 1 && !frame.can_hit) return L_NO_CASH;
        if (Over(0, 2, 3) && ghost && frame.has_weapon && !frame.can_hit) return L_SEVER;
        if (Over(0, 2, 3) && ghost && !frame.has_weapon && !frame.can_hit) return L_SVR_KICK;
        return L_NOTHING;
    }

    ZVObjectBase* self;
    ZVObjectBase* other;
    const CombatFrame& frame;
};

// A style button's tooltip: the style's heading, its time factor with the multiplication sign, and
// the line under every style's tooltip.
//> _transl.combat_new[4 + s] + "#[" + _transl.combat_new[8] + ": " + string(factor) + multiply + "]\r\n" + cbt_text10
ZVRValue StyleText(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame, int32_t style,
                   const ZVRValue& factor) {
    auto label = [&](int32_t i) { return ZVRValue(ZVAt(_transl, g_VAR_combat_new)[i]); };
    return label(4 + style) + L_hash_lbracket + label(8) + L_colon_sp + FUNC(string, factor) +
           frame.multiply + L_rbracket_crlf + frame.cbt_text10;
}
}  // namespace

//> if (check_mouse(377, 255, 408, 272) && second_enemy == true) { shown_double = _transl.combat_new[30]; shown = _transl.combat_new[31]; }
//> else if (check_mouse(312, 210, 329, 227)) shown = <style text of 0, action_offensive>;
//> else if (check_mouse(331, 210, 348, 227) && combat_tutorial != 1) shown = <style text of 1, action_support>;
//> else if (check_mouse(312, 229, 329, 246) && combat_tutorial != 1) shown = <style text of 2, action_defensive>;
//> else if (check_mouse(331, 229, 348, 246) && combat_tutorial != 1) shown = <style text of 3, action_spiritual>;
//> else if (check_mouse(2, 27, 50, 45)) newcombat_movedesc("enemy's health");
//> else if (check_mouse(2, 48, 50, 66)) newcombat_movedesc("enemy's damage");
//> else if (check_mouse(2, 69, 50, 87)) newcombat_movedesc("enemy's power");
//> else <the wheel's cells, by layout>
void CombatTooltips(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    auto area = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return ZVBool(CALL(check_mouse, x1, y1, x2, y2));
    };
    const bool notut = !(VAR(combat_tutorial) == 1);
    if (area(377, 255, 408, 272) && VAR(second_enemy) == true) {
        VAR(shown_double) = ZVAt(_transl, g_VAR_combat_new)[30];
        VAR(shown) = ZVAt(_transl, g_VAR_combat_new)[31];
    } else if (area(312, 210, 329, 227)) {
        VAR(shown) = StyleText(self, other, frame, 0, VAR(action_offensive));
    } else if (area(331, 210, 348, 227) && notut) {
        VAR(shown) = StyleText(self, other, frame, 1, VAR(action_support));
    } else if (area(312, 229, 329, 246) && notut) {
        VAR(shown) = StyleText(self, other, frame, 2, VAR(action_defensive));
    } else if (area(331, 229, 348, 246) && notut) {
        VAR(shown) = StyleText(self, other, frame, 3, VAR(action_spiritual));
    } else if (area(2, 27, 50, 45)) {
        CALL(newcombat_movedesc, L_enemy_apos_s_health);
    } else if (area(2, 48, 50, 66)) {
        CALL(newcombat_movedesc, L_enemy_apos_s_damage);
    } else if (area(2, 69, 50, 87)) {
        CALL(newcombat_movedesc, L_enemy_apos_s_power);
    } else {
        CALL(newcombat_movedesc, WheelCodes(self, other, frame).Code());
    }
}

// With a gamepad in use and no cursor object, the pointer is over no cell.
//> function check_combathover(column, row, style, cell_style) {
//>     var px, py;
//>     if (global.device == 99) { px = mouse_x; py = mouse_y; }
//>     else { px = o_cursor.offset_x; py = o_cursor.offset_y; }
//>     return px > bxa + 21 * column && px < bxb + 21 * column && py > bya + 21 * row && py < byb + 21 * row
//>         && style == cell_style;
//> }
ZVRValue& vql_Script_check_combathover(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    if (!(GVAR(device) == 99) && !ZVVQL_instance_exists(self, other, o_cursor)) {
        result = false;
        return result;
    }
    ZVRValue px = HoverPointerX(self), py = HoverPointerY(self);
    ZVRValue dx = arg[0] * kCellPitch, dy = arg[1] * kCellPitch;
    result = px > VAR(bxa) + dx && px < VAR(bxb) + dx && py > VAR(bya) + dy && py < VAR(byb) + dy &&
             arg[2] == arg[3];
    return result;
}
