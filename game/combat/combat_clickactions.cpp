// The action wheel's presses: the pressed cell, the list shown, what the investigator carries and
// what kind of fight this is decide which actions a press queues, at what time cost.
#include "game/combat/action_codes.h"
#include "game/combat/combat.h"

namespace {
ZVLiteral L_wheelupleftleft("wheelupleftleft");
ZVLiteral L_wheelleftleft("wheelleftleft");
ZVLiteral L_wheeldownleft("wheeldownleft");
ZVLiteral L_wheeldownright("wheeldownright");
ZVLiteral L_wheelupleft("wheelupleft");
ZVLiteral L_wheelright("wheelright");
ZVLiteral L_wheelupright("wheelupright");
ZVLiteral L_wheelup("wheelup");
ZVLiteral L_wheelleft("wheelleft");
ZVLiteral L_wheeldown("wheeldown");
ZVLiteral L_massiv_sp("massiv ");
ZVLiteral L_slash_enemy_canattack_sp("/enemy_canattack ");
ZVLiteral L_slash_has_ghastly_sp("/has_ghastly ");

using namespace game_objects;

// The old god who forbids running.
constexpr int32_t kNoRunGod = 6;
}  // namespace

//> hascross = enemy_type != "ghost" || global.item_acc_name == _transl.trnsl_bronzecrucifix[0];
bool CombatHasCross(ZVObjectBase* self) {
    return VAR(enemy_type) != L_ghost || GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_bronzecrucifix)[0];
}

//> hasweapon = global.item_eq_name != "No Weapon";
bool CombatHasWeapon() {
    return GVAR(item_eq_name) != L_No_Weapon;
}

//> hastool = global.item_eq_name == _transl.trnsl_crowbar[0] || global.item_eq_name == _transl.trnsl_monkeywrench[0];
bool CombatHasTool() {
    return GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_crowbar)[0] ||
           GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_monkeywrench)[0];
}

ZVRValue& vql_Script_combat_clickactions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //> var massiv = combat_specialmoves[1] == 2 || combat_specialmoves[1] == 4
    //>     || (combat_specialmoves[1] == 3 && my_number != 75);
    //> var has_ghastly = global.status_ghastlypresence != 0;
    //> var hascross = <the crucifix rule>, hasweapon = <a weapon>, hastool = <the crowbar or the wrench>;
    //> var hasaxe = global.item_eq_name == _transl.trnsl_fireaxe[0];
    //> var enemy_canattack = enemy_normal;
    //> var shirofight = combat_specialmoves[0] == 5;
    bool massiv = VAR(combat_specialmoves)[1] == 2 || VAR(combat_specialmoves)[1] == 4 ||
                  (VAR(combat_specialmoves)[1] == 3 && VAR(my_number) != 75);
    bool has_ghastly = GVAR(status_ghastlypresence) != 0;
    bool hascross = CombatHasCross(self), hasweapon = CombatHasWeapon(), hastool = CombatHasTool();
    bool hasaxe = GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_fireaxe)[0];
    bool enemy_canattack = ZVBool(VAR(enemy_normal));
    bool shirofight = VAR(combat_specialmoves)[0] == 5;
    bool ghost = VAR(enemy_type) == L_ghost;
    ZVRValue style = VAR(style);
    ZVRValue off = VAR(action_offensive);
    ZVRValue sup = VAR(action_support);
    ZVRValue def = VAR(action_defensive);
    ZVRValue spi = VAR(action_spiritual);
    //> if (thing_pressed == "wheelupleftleft") {
    //>     thing();
    //>     if (style == 0 && hasaxe && enemy_name == _transl.e62_setup[0]) newcombat_slot("CHOP YOUR WAY OUT (2)", 160);
    //>     if (style == 0 && enemy_name == _transl.e18_setup[0] && enemy_canattack && enemy_type != "ghost")
    //>         newcombat_slot("UNPLUG A PATIENT", 190);
    //>     if (style == 0 && enemy_name == _transl.e58_setup[0] && enemy_canattack && enemy_type != "ghost")
    //>         newcombat_slot("KILL GUEST", 120);
    //>     if (style == 0 && combat_specialmoves[0] == 2 && global.allies > 0 && enemy_canattack && enemy_type != "ghost")
    //>         newcombat_slot("SACRIFICE", 160 * action_offensive);
    //>     if (style == 2 && combat_specialmoves[1] == 1) newcombat_slot("BURN IT ALL DOWN", 200);
    //>     if (style == 3 && combat_specialmoves[0] == 3)
    //>         newcombat_slot("RAMBLING", 120 * action_spiritual - 5 * global.perception);
    //>     if (style == 0 && combat_specialmoves[1] == 3 && my_number != 75) newcombat_slot("PRIEST", 70 * action_offensive);
    //>     if (style == 0 && combat_specialmoves[1] == 4) newcombat_slot("ATK.TEACHER", 80);
    //> }
    if (VAR(thing_pressed) == L_wheelupleftleft) {
        CALL(thing);
        if (style == 0 && hasaxe && VAR(enemy_name) == ZVAt(_transl, g_VAR_e62_setup)[0])
            CALL(newcombat_slot, L_CHOP_YOUR_WAY_OUT_sp_lparen_2_rparen, 160);
        if (style == 0 && VAR(enemy_name) == ZVAt(_transl, g_VAR_e18_setup)[0] && enemy_canattack && !ghost)
            CALL(newcombat_slot, L_UNPLUG_A_PATIENT, 190);
        if (style == 0 && VAR(enemy_name) == ZVAt(_transl, g_VAR_e58_setup)[0] && enemy_canattack && !ghost)
            CALL(newcombat_slot, L_KILL_GUEST, 120);
        if (style == 0 && VAR(combat_specialmoves)[0] == 2 && GVAR(allies) > 0 && enemy_canattack && !ghost)
            CALL(newcombat_slot, L_SACRIFICE, 160 * off);
        if (style == 2 && VAR(combat_specialmoves)[1] == 1) CALL(newcombat_slot, L_BURN_IT_ALL_DOWN, 200);
        if (style == 3 && VAR(combat_specialmoves)[0] == 3)
            CALL(newcombat_slot, L_RAMBLING, 120 * spi - 5 * GVAR(perception));
        if (style == 0 && VAR(combat_specialmoves)[1] == 3 && VAR(my_number) != 75)
            CALL(newcombat_slot, L_PRIEST, 70 * off);
        if (style == 0 && VAR(combat_specialmoves)[1] == 4) CALL(newcombat_slot, L_ATK_dot_TEACHER, 80);
    }
    //> if (thing_pressed == "wheelleftleft") {
    //>     thing();
    //>     if (style == 0 && enemy_name == _transl.e62_setup[0] && my_background == 30) newcombat_slot("MINIVAN", 105);
    //>     if (style == 0 && combat_specialmoves[0] == 2 && enemy_canattack && enemy_type != "ghost") newcombat_slot("S.RUN", 100);
    //>     if (style == 0 && combat_specialmoves[1] == 3) newcombat_slot("S.RUN", 100);
    //>     if (style == 2 && combat_specialmoves[0] == 1 && hastool) newcombat_slot("MANHOLEB", 120);
    //>     if (style == 2 && combat_specialmoves[0] == 1 && !hastool) newcombat_slot("MANHOLEA", 120);
    //> }
    if (VAR(thing_pressed) == L_wheelleftleft) {
        CALL(thing);
        if (style == 0 && VAR(enemy_name) == ZVAt(_transl, g_VAR_e62_setup)[0] && VAR(my_background) == 30)
            CALL(newcombat_slot, L_MINIVAN, 105);
        if (style == 0 && VAR(combat_specialmoves)[0] == 2 && enemy_canattack && !ghost)
            CALL(newcombat_slot, L_S_dot_RUN, 100);
        if (style == 0 && VAR(combat_specialmoves)[1] == 3) CALL(newcombat_slot, L_S_dot_RUN, 100);
        if (style == 2 && VAR(combat_specialmoves)[0] == 1 && hastool) CALL(newcombat_slot, L_MANHOLEB, 120);
        if (style == 2 && VAR(combat_specialmoves)[0] == 1 && !hastool) CALL(newcombat_slot, L_MANHOLEA, 120);
    }
    //> if (thing_pressed == "wheeldownleft") {
    //>     thing();
    //>     if (style == 3 && enemy_type == "ghost" && !hasweapon && !hascross) newcombat_slot("SVR KICK", 55 * action_spiritual);
    //>     if (style == 3 && enemy_type == "ghost" && hasweapon && !hascross) newcombat_slot("SEVER", attack_timer * action_spiritual);
    //>     if (style == 0 && !enemy_canattack && something_progressa > 1) newcombat_slot("EVIL_STAMINA3", 120);
    //>     if (style == 1 && shirofight && global.sidequest == 1) newcombat_slot("SHIRO WHAT", 150);
    //>     if (style == 0 && global.allies > 0 && !massiv && enemy_canattack && hascross && !has_ghastly)
    //>         newcombat_slot("ALLY ATK", 140 * action_offensive - 5 * global.charisma);
    //> }
    if (VAR(thing_pressed) == L_wheeldownleft) {
        CALL(thing);
        if (style == 3 && ghost && !hasweapon && !hascross) CALL(newcombat_slot, L_SVR_KICK, 55 * spi);
        if (style == 3 && ghost && hasweapon && !hascross)
            CALL(newcombat_slot, L_SEVER, VAR(attack_timer) * spi);
        if (style == 0 && !enemy_canattack && VAR(something_progressa) > 1)
            CALL(newcombat_slot, L_EVIL_STAMINA3, 120);
        if (style == 1 && shirofight && GVAR(sidequest) == 1) CALL(newcombat_slot, L_SHIRO_WHAT, 150);
        if (style == 0 && GVAR(allies) > 0 && !massiv && enemy_canattack && hascross && !has_ghastly)
            CALL(newcombat_slot, L_ALLY_ATK, 140 * off - 5 * GVAR(charisma));
    }
    //> if (thing_pressed == "wheeldownright") {
    //>     thing();
    //>     if (style == 0 && !enemy_canattack && something_progressb > 1) newcombat_slot("EVIL_REASON3", 120);
    //>     if (style == 0 && global.spelleffect_teeth && enemy_canattack && hascross) newcombat_slot("TEETH", 55 * action_offensive);
    //> }
    if (VAR(thing_pressed) == L_wheeldownright) {
        CALL(thing);
        if (style == 0 && !enemy_canattack && VAR(something_progressb) > 1)
            CALL(newcombat_slot, L_EVIL_REASON3, 120);
        if (style == 0 && ZVBool(GVAR(spelleffect_teeth)) && enemy_canattack && hascross)
            CALL(newcombat_slot, L_TEETH, 55 * off);
    }
    //> if (thing_pressed == "wheelupleft") {
    //>     thing();
    //>     if (style == 0 && !enemy_canattack) newcombat_slot("EVIL_STAMINA1", 120);
    //>     if (style == 0 && !massiv && enemy_canattack && hascross && !has_ghastly) {
    //>         tutorial_kick += 1;
    //>         newcombat_slot("KICK", 55 * action_offensive);
    //>     } else show_debug_message("massiv " + string(massiv) + "/enemy_canattack " + string(enemy_canattack)
    //>         + "/has_ghastly " + string(has_ghastly));
    //>     if (style == 1 && global.item_acc_name == _transl.trnsl_camera[0] && !shirofight)
    //>         newcombat_slot("FLASH", 80 * action_defensive);
    //>     if (style == 1 && shirofight) newcombat_slot("PROTECT SHIRO", 110);
    //>     if (style == 3) newcombat_slot("CLAP", 30 * action_spiritual);
    //> }
    if (VAR(thing_pressed) == L_wheelupleft) {
        CALL(thing);
        if (style == 0 && !enemy_canattack) CALL(newcombat_slot, L_EVIL_STAMINA1, 120);
        if (style == 0 && !massiv && enemy_canattack && hascross && !has_ghastly) {
            VAR(tutorial_kick) += 1;
            CALL(newcombat_slot, L_KICK, 55 * off);
        } else {
            ZVVQL_show_debug_message(L_massiv_sp + FUNC(string, massiv) + L_slash_enemy_canattack_sp +
                                     FUNC(string, enemy_canattack) + L_slash_has_ghastly_sp +
                                     FUNC(string, has_ghastly));
        }
        if (style == 1 && GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_camera)[0] && !shirofight)
            CALL(newcombat_slot, L_FLASH, 80 * def);
        if (style == 1 && shirofight) CALL(newcombat_slot, L_PROTECT_SHIRO, 110);
        if (style == 3) CALL(newcombat_slot, L_CLAP, 30 * spi);
    }
    //> if (thing_pressed == "wheelright") {
    //>     thing();
    //>     if (style == 0 && !enemy_canattack && something_progressb > 0) newcombat_slot("EVIL_REASON2", 120);
    //>     if (style == 0 && global.item_eq_firearm[0] != 0 && enemy_canattack && hascross && !has_ghastly)
    //>         newcombat_slot("FIRE", 120 * action_offensive - 5 * global.perception);
    //>     if (style == 1 && !shirofight) newcombat_slot("CMB", 100 * action_support - 5 * global.knowledge);
    //>     if (style == 2) newcombat_slot("BRACE", 165 * action_offensive - 8 * global.strength);
    //> }
    if (VAR(thing_pressed) == L_wheelright) {
        CALL(thing);
        if (style == 0 && !enemy_canattack && VAR(something_progressb) > 0)
            CALL(newcombat_slot, L_EVIL_REASON2, 120);
        if (style == 0 && GVAR(item_eq_firearm)[0] != 0 && enemy_canattack && hascross && !has_ghastly)
            CALL(newcombat_slot, L_FIRE, 120 * off - 5 * GVAR(perception));
        if (style == 1 && !shirofight) CALL(newcombat_slot, L_CMB, 100 * sup - 5 * GVAR(knowledge));
        if (style == 2) CALL(newcombat_slot, L_BRACE, 165 * off - 8 * GVAR(strength));
    }
    //> if (thing_pressed == "wheelupright") {
    //>     thing();
    //>     if (style == 0 && !enemy_canattack) newcombat_slot("EVIL_REASON1", 120);
    //>     if (style == 0 && hasweapon && combat_tutorial != 1 && !massiv && enemy_canattack && hascross && !has_ghastly)
    //>         newcombat_slot("S.ATK", attack_timer);
    //>     if (style == 1 && !shirofight && custom == false) newcombat_slot("EYE", 30 * action_support);
    //>     if (style == 3) newcombat_slot("PRAY", 20 * action_spiritual);
    //>     if (style == 2) newcombat_slot("MED", 20 * action_spiritual);
    //> }
    if (VAR(thing_pressed) == L_wheelupright) {
        CALL(thing);
        if (style == 0 && !enemy_canattack) CALL(newcombat_slot, L_EVIL_REASON1, 120);
        if (style == 0 && hasweapon && VAR(combat_tutorial) != 1 && !massiv && enemy_canattack && hascross &&
            !has_ghastly)
            CALL(newcombat_slot, L_S_dot_ATK, VAR(attack_timer));
        if (style == 1 && !shirofight && VAR(custom) == false) CALL(newcombat_slot, L_EYE, 30 * sup);
        if (style == 3) CALL(newcombat_slot, L_PRAY, 20 * spi);
        if (style == 2) CALL(newcombat_slot, L_MED, 20 * spi);
    }
    //> if (thing_pressed == "wheelup") {
    //>     thing();
    //>     if (style == 0 && !enemy_canattack && something_progressa + something_progressb > 3)
    //>         newcombat_slot("EVIL_ENCOUNTER", 120);
    //>     if (style == 0 && hasweapon && combat_tutorial != 1 && !massiv && enemy_canattack && hascross && !has_ghastly)
    //>         newcombat_slot("ATK", attack_timer);
    //>     if (style == 1 && !shirofight) {
    //>         if (!has_ghastly) tutorial_improv += 1;
    //>         newcombat_slot("IMPROV", 120 * action_support);
    //>     }
    //>     if (style == 2 && can_run == true && global.chosen_god != 6 && global.status_swollenjoint == 0)
    //>         newcombat_slot("ESCAPE", 160 * action_defensive);
    //>     if (style == 1 && shirofight) newcombat_slot("LEAD SHIRO", 90);
    //>     if (style == 3) newcombat_slot("BOW", 30 * action_spiritual);
    //> }
    if (VAR(thing_pressed) == L_wheelup) {
        CALL(thing);
        if (style == 0 && !enemy_canattack && VAR(something_progressa) + VAR(something_progressb) > 3)
            CALL(newcombat_slot, L_EVIL_ENCOUNTER, 120);
        if (style == 0 && hasweapon && VAR(combat_tutorial) != 1 && !massiv && enemy_canattack && hascross &&
            !has_ghastly)
            CALL(newcombat_slot, L_ATK, VAR(attack_timer));
        if (style == 1 && !shirofight) {
            if (!has_ghastly) VAR(tutorial_improv) += 1;
            CALL(newcombat_slot, L_IMPROV, 120 * sup);
        }
        if (style == 2 && VAR(can_run) == true && GVAR(chosen_god) != kNoRunGod &&
            GVAR(status_swollenjoint) == 0)
            CALL(newcombat_slot, L_ESCAPE, 160 * def);
        if (style == 1 && shirofight) CALL(newcombat_slot, L_LEAD_SHIRO, 90);
        if (style == 3) CALL(newcombat_slot, L_BOW, 30 * spi);
    }
    //> if (thing_pressed == "wheelleft") {
    //>     thing();
    //>     if (style == 3 && enemy_type == "ghost" && global.funds > 0 && !hascross)
    //>         newcombat_slot("OFFERING", 105 * action_spiritual);
    //>     if (style == 0 && !enemy_canattack && something_progressa > 0) newcombat_slot("EVIL_STAMINA2", 120);
    //>     if (style == 1 && global.allies > 0 && !shirofight) newcombat_slot("DISTR", 80 * action_support);
    //>     if (style == 0 && combat_tutorial != 1 && enemy_canattack && hascross) newcombat_slot("PREP", 40 * action_offensive);
    //>     if (style == 2) newcombat_slot("DODGE", 140 * action_defensive - 8 * global.dexterity);
    //> }
    if (VAR(thing_pressed) == L_wheelleft) {
        CALL(thing);
        if (style == 3 && ghost && GVAR(funds) > 0 && !hascross) CALL(newcombat_slot, L_OFFERING, 105 * spi);
        if (style == 0 && !enemy_canattack && VAR(something_progressa) > 0)
            CALL(newcombat_slot, L_EVIL_STAMINA2, 120);
        if (style == 1 && GVAR(allies) > 0 && !shirofight) CALL(newcombat_slot, L_DISTR, 80 * sup);
        if (style == 0 && VAR(combat_tutorial) != 1 && enemy_canattack && hascross)
            CALL(newcombat_slot, L_PREP, 40 * off);
        if (style == 2) CALL(newcombat_slot, L_DODGE, 140 * def - 8 * GVAR(dexterity));
    }
    //> if (thing_pressed == "wheeldown") {
    //>     thing();
    //>     if (style == 1 && combat_specialmoves[0] == 5 && hasaxe) newcombat_slot("CHOP YOUR WAY OUT (1)", 160);
    //>     if (style == 1 && desperate_check == true && !shirofight) newcombat_slot("DESP", 40 * action_support);
    //>     if (style == 0 && combat_tutorial != 1 && enemy_canattack && hascross && !has_ghastly)
    //>         newcombat_slot("+", 10 * action_support);
    //> }
    if (VAR(thing_pressed) == L_wheeldown) {
        CALL(thing);
        if (style == 1 && VAR(combat_specialmoves)[0] == 5 && hasaxe)
            CALL(newcombat_slot, L_CHOP_YOUR_WAY_OUT_sp_lparen_1_rparen, 160);
        if (style == 1 && VAR(desperate_check) == true && !shirofight) CALL(newcombat_slot, L_DESP, 40 * sup);
        if (style == 0 && VAR(combat_tutorial) != 1 && enemy_canattack && hascross && !has_ghastly)
            CALL(newcombat_slot, L_plussign, 10 * sup);
    }
    return result;
}
