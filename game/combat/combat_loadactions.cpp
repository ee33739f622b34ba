// A saved turn bar restored action by action: each saved code is queued again only while it is
// available against this enemy today, at the time it costs today.
#include "game/combat/action_codes.h"
#include "game/combat/combat.h"

namespace {
ZVLiteral L_canattack_1_colon_sp("canattack 1: ");
ZVLiteral L_sp_slash_hascross_1_colon_sp(" /hascross 1: ");
ZVLiteral L_sp_slash_ghastly_0_colon_sp(" /ghastly 0: ");

using namespace game_objects;

// The old god who forbids running; a firearm's handling with the deft-handling perk.
constexpr int32_t kNoRunGod = 6;
constexpr double kDeftHandling = 0.8;

// One row of the table: the code and whether it is available and at what time, from the working
// values.
struct Load {
    const ZVRValue& code;
    bool available;
    ZVRValue time;
};

}  // namespace

//> function combat_loadactions(code) {
ZVRValue& vql_Script_combat_loadactions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& code = arg[0];
    //> var canattack = enemy_normal, isghost = enemy_type == "ghost", ghastly = global.status_ghastlypresence != 0;
    //> var hascross = <the crucifix rule>;
    //> var noattack = combat_specialmoves[1] == 2 || (combat_specialmoves[1] == 3 && my_number != 75);
    //> var hasweapon = <a weapon>, hastool = <the crowbar or the wrench>;
    //> var handling = (global.item_eq_firearm[0] != 0 && global.upgrade_defthandling > 0) ? 0.8 : 1;
    bool canattack = ZVBool(VAR(enemy_normal));
    bool isghost = VAR(enemy_type) == L_ghost;
    bool ghastly = GVAR(status_ghastlypresence) != 0;
    bool hascross = CombatHasCross(self);
    bool noattack =
        VAR(combat_specialmoves)[1] == 2 || (VAR(combat_specialmoves)[1] == 3 && VAR(my_number) != 75);
    bool hasweapon = CombatHasWeapon(), hastool = CombatHasTool();
    ZVRValue handling =
        (GVAR(item_eq_firearm)[0] != 0 && GVAR(upgrade_defthandling) > 0) ? kDeftHandling : 1.0;
    //> var s = undefined;
    //> switch (global.item_eq_boost) {
    //>     case "str": s = global.strength; break;
    //>     case "dex": s = global.dexterity; break;
    //>     case "knw": s = global.knowledge; break;
    //>     case "per": s = global.perception; break;
    //> }
    //> var atk_time = 0, satk_time = 0;
    //> if (s != undefined) {
    //>     atk_time = floor(handling * global.item_eq_time * action_offensive - 3 * s);
    //>     satk_time = floor(handling * global.item_eq_time * action_offensive * 1.5 - 4 * s);
    //> }
    ZVRValue boost = GVAR(item_eq_boost), atk_time = 0, satk_time = 0;
    const SZVVar* stat = boost == L_str   ? &g_VAR_strength
                         : boost == L_dex ? &g_VAR_dexterity
                         : boost == L_knw ? &g_VAR_knowledge
                         : boost == L_per ? &g_VAR_perception
                                          : nullptr;
    if (stat != nullptr) {
        ZVRValue s = ZVGlobal(*stat);
        atk_time = FUNC(floor, handling * GVAR(item_eq_time) * VAR(action_offensive) - 3 * s);
        satk_time = FUNC(floor, handling * GVAR(item_eq_time) * VAR(action_offensive) * 1.5 - 4 * s);
    }
    ZVRValue off = VAR(action_offensive), def = VAR(action_defensive), spi = VAR(action_spiritual),
             sup = VAR(action_support);
    // The conditions read only what their row needs, as the script's && does: the fight against
    // enemy 59's counters exist only in that fight.
    //> if (code == "ALLY ATK" && global.allies > 0 && !ghastly && canattack) newcombat_slot(code, 140 * action_offensive - 5 * global.charisma);
    //> else if (code == "UNPLUG A PATIENT" && enemy_name == _transl.e18_setup[0] && canattack && !isghost) newcombat_slot(code, 190);
    //> else if (code == <code> && <available>) newcombat_slot(code, <time>);  // each row of rows, in its order
    //>     // ("KICK" first adds 1 to tutorial_kick, "IMPROV" to tutorial_improv)
    //> else if (code == "+" && combat_tutorial != 1 && canattack && hascross && !ghastly) newcombat_slot(code, 10 * action_support);
    bool evil = !canattack;
    const Load rows[] = {
        {L_ALLY_ATK, GVAR(allies) > 0 && !ghastly && canattack, 140 * off - 5 * GVAR(charisma)},
        {L_UNPLUG_A_PATIENT, VAR(enemy_name) == ZVAt(_transl, g_VAR_e18_setup)[0] && canattack && !isghost,
         190},
        {L_KILL_GUEST, VAR(enemy_name) == ZVAt(_transl, g_VAR_e58_setup)[0] && canattack && !isghost, 120},
        {L_SACRIFICE, VAR(combat_specialmoves)[0] == 2 && GVAR(allies) > 0 && canattack && !isghost, 160},
        {L_BURN_IT_ALL_DOWN, VAR(combat_specialmoves)[1] == 1, 200},
        {L_RAMBLING, VAR(combat_specialmoves)[0] == 3, 120 * spi - 5 * GVAR(perception)},
        {L_S_dot_RUN, VAR(combat_specialmoves)[0] == 2 && canattack && !isghost, 100},
        {L_MANHOLEB, VAR(combat_specialmoves)[0] == 1 && hastool, 120},
        {L_MANHOLEA, VAR(combat_specialmoves)[0] == 1 && !hastool, 120},
        {L_SVR_KICK, isghost && !hasweapon && !hascross, 55 * spi},
        {L_SEVER, isghost && hasweapon && !hascross, VAR(attack_timer) * spi},
        {L_EVIL_STAMINA3, evil && VAR(something_progressa) > 1, 120},
        {L_EVIL_REASON3, evil && VAR(something_progressb) > 1, 120},
        {L_TEETH, ZVBool(GVAR(spelleffect_teeth)) && canattack && hascross, 55 * off},
        {L_EVIL_STAMINA1, evil, 120},
        {L_KICK, !noattack && canattack && hascross && !ghastly, 55 * off},
        {L_FLASH, GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_camera)[0], 80 * def},
        {L_CLAP, true, 30 * spi},
        {L_EVIL_REASON2, evil && VAR(something_progressb) > 0, 120},
        {L_FIRE, GVAR(item_eq_firearm)[0] != 0 && canattack && hascross, 120 * off - 5 * GVAR(perception)},
        {L_CMB, true, 100 * sup - 5 * GVAR(knowledge)},
        {L_BRACE, true, 165 * off - 8 * GVAR(strength)},
        {L_EVIL_REASON1, evil, 120},
        {L_S_dot_ATK,
         hasweapon && VAR(combat_tutorial) != 1 && !noattack && canattack && hascross && !ghastly, satk_time},
        {L_PRAY, true, 20 * spi},
        {L_MED, true, 20 * spi},
        {L_EVIL_ENCOUNTER, evil && VAR(something_progressa) + VAR(something_progressb) > 3, 120},
        {L_ATK, hasweapon && VAR(combat_tutorial) != 1 && !noattack && canattack && hascross && !ghastly,
         atk_time},
        {L_IMPROV, true, 120 * sup},
        {L_ESCAPE, VAR(can_run) == true && GVAR(chosen_god) != kNoRunGod && GVAR(status_swollenjoint) == 0,
         160 * def},
        {L_BOW, true, 30 * spi},
        {L_OFFERING, isghost && GVAR(funds) > 0 && !hascross, 105 * spi},
        {L_EVIL_STAMINA2, evil && VAR(something_progressa) > 0, 120},
        {L_DISTR, GVAR(allies) > 0, 80 * sup},
        {L_PREP, VAR(combat_tutorial) != 1 && canattack && hascross && !ghastly, 40 * off},
        {L_DODGE, true, 140 * def - 8 * GVAR(dexterity)},
        {L_DESP, VAR(desperate_check) == true, 40 * sup},
        {L_plussign, VAR(combat_tutorial) != 1 && canattack && hascross && !ghastly, 10 * sup},
    };
    for (const Load& row : rows) {
        if (code == row.code) {
            if (row.available) {
                if (row.code == L_KICK) VAR(tutorial_kick) += 1;
                if (row.code == L_IMPROV) VAR(tutorial_improv) += 1;
                CALL(newcombat_slot, code, row.time);
            }
            break;
        }
    }
    //> if (code == "+") show_debug_message("canattack 1: " + string(canattack) + " /hascross 1: " + string(hascross)
    //>     + " /ghastly 0: " + string(ghastly));
    if (code == L_plussign)
        ZVVQL_show_debug_message(L_canattack_1_colon_sp + FUNC(string, canattack) +
                                 L_sp_slash_hascross_1_colon_sp + FUNC(string, hascross) +
                                 L_sp_slash_ghastly_0_colon_sp + FUNC(string, ghastly));
    return result;
}
