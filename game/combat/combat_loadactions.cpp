// A saved turn bar restored action by action: each saved code is queued again only while it is
// available against this enemy today, at the time it costs today.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_ghost("ghost");
ZVLiteral L_str("str");
ZVLiteral L_dex("dex");
ZVLiteral L_knw("knw");
ZVLiteral L_per("per");
ZVLiteral L_plus("+");
ZVLiteral L_canattack("canattack 1: ");
ZVLiteral L_hascross(" /hascross 1: ");
ZVLiteral L_ghastly(" /ghastly 0: ");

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

// The literals of the codes, by their row.
ZVLiteral L_ally_atk("ALLY ATK");
ZVLiteral L_unplug("UNPLUG A PATIENT");
ZVLiteral L_kill_guest("KILL GUEST");
ZVLiteral L_sacrifice("SACRIFICE");
ZVLiteral L_burn("BURN IT ALL DOWN");
ZVLiteral L_rambling("RAMBLING");
ZVLiteral L_s_run("S.RUN");
ZVLiteral L_manholeb("MANHOLEB");
ZVLiteral L_manholea("MANHOLEA");
ZVLiteral L_svr_kick("SVR KICK");
ZVLiteral L_sever("SEVER");
ZVLiteral L_evil_stamina3("EVIL_STAMINA3");
ZVLiteral L_evil_reason3("EVIL_REASON3");
ZVLiteral L_teeth("TEETH");
ZVLiteral L_evil_stamina1("EVIL_STAMINA1");
ZVLiteral L_kick("KICK");
ZVLiteral L_flash("FLASH");
ZVLiteral L_clap("CLAP");
ZVLiteral L_evil_reason2("EVIL_REASON2");
ZVLiteral L_fire("FIRE");
ZVLiteral L_cmb("CMB");
ZVLiteral L_brace("BRACE");
ZVLiteral L_evil_reason1("EVIL_REASON1");
ZVLiteral L_s_atk("S.ATK");
ZVLiteral L_pray("PRAY");
ZVLiteral L_med("MED");
ZVLiteral L_evil_encounter("EVIL_ENCOUNTER");
ZVLiteral L_atk("ATK");
ZVLiteral L_improv("IMPROV");
ZVLiteral L_escape("ESCAPE");
ZVLiteral L_bow("BOW");
ZVLiteral L_offering("OFFERING");
ZVLiteral L_evil_stamina2("EVIL_STAMINA2");
ZVLiteral L_distr("DISTR");
ZVLiteral L_prep("PREP");
ZVLiteral L_dodge("DODGE");
ZVLiteral L_desp("DESP");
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
    //> switch (global.item_eq_boost) { case "str": s = global.strength; ... case "per": s = global.perception; }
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
    //> if (code == "ALLY ATK" && global.allies > 0 && !ghastly && canattack) newcombat_slot(code, 140 * action_offensive - 5 * global.charisma);
    //> else if (code == "UNPLUG A PATIENT" && enemy_name == _transl.e18_setup[0] && canattack && !isghost) newcombat_slot(code, 190);
    //> ... one line per row, in the table's order; "KICK" and "IMPROV" count themselves first ...
    //> else if (code == "+" && combat_tutorial != 1 && canattack && hascross && !ghastly) newcombat_slot(code, 10 * action_support);
    // The conditions read only what their row needs, as the script's && does: the fight against
    // enemy 59's counters exist only in that fight.
    bool evil = !canattack;
    const Load rows[] = {
        {L_ally_atk, GVAR(allies) > 0 && !ghastly && canattack, 140 * off - 5 * GVAR(charisma)},
        {L_unplug, VAR(enemy_name) == ZVAt(_transl, g_VAR_e18_setup)[0] && canattack && !isghost, 190},
        {L_kill_guest, VAR(enemy_name) == ZVAt(_transl, g_VAR_e58_setup)[0] && canattack && !isghost, 120},
        {L_sacrifice, VAR(combat_specialmoves)[0] == 2 && GVAR(allies) > 0 && canattack && !isghost, 160},
        {L_burn, VAR(combat_specialmoves)[1] == 1, 200},
        {L_rambling, VAR(combat_specialmoves)[0] == 3, 120 * spi - 5 * GVAR(perception)},
        {L_s_run, VAR(combat_specialmoves)[0] == 2 && canattack && !isghost, 100},
        {L_manholeb, VAR(combat_specialmoves)[0] == 1 && hastool, 120},
        {L_manholea, VAR(combat_specialmoves)[0] == 1 && !hastool, 120},
        {L_svr_kick, isghost && !hasweapon && !hascross, 55 * spi},
        {L_sever, isghost && hasweapon && !hascross, VAR(attack_timer) * spi},
        {L_evil_stamina3, evil && VAR(something_progressa) > 1, 120},
        {L_evil_reason3, evil && VAR(something_progressb) > 1, 120},
        {L_teeth, ZVBool(GVAR(spelleffect_teeth)) && canattack && hascross, 55 * off},
        {L_evil_stamina1, evil, 120},
        {L_kick, !noattack && canattack && hascross && !ghastly, 55 * off},
        {L_flash, GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_camera)[0], 80 * def},
        {L_clap, true, 30 * spi},
        {L_evil_reason2, evil && VAR(something_progressb) > 0, 120},
        {L_fire, GVAR(item_eq_firearm)[0] != 0 && canattack && hascross, 120 * off - 5 * GVAR(perception)},
        {L_cmb, true, 100 * sup - 5 * GVAR(knowledge)},
        {L_brace, true, 165 * off - 8 * GVAR(strength)},
        {L_evil_reason1, evil, 120},
        {L_s_atk, hasweapon && VAR(combat_tutorial) != 1 && !noattack && canattack && hascross && !ghastly,
         satk_time},
        {L_pray, true, 20 * spi},
        {L_med, true, 20 * spi},
        {L_evil_encounter, evil && VAR(something_progressa) + VAR(something_progressb) > 3, 120},
        {L_atk, hasweapon && VAR(combat_tutorial) != 1 && !noattack && canattack && hascross && !ghastly,
         atk_time},
        {L_improv, true, 120 * sup},
        {L_escape, VAR(can_run) == true && GVAR(chosen_god) != kNoRunGod && GVAR(status_swollenjoint) == 0,
         160 * def},
        {L_bow, true, 30 * spi},
        {L_offering, isghost && GVAR(funds) > 0 && !hascross, 105 * spi},
        {L_evil_stamina2, evil && VAR(something_progressa) > 0, 120},
        {L_distr, GVAR(allies) > 0, 80 * sup},
        {L_prep, VAR(combat_tutorial) != 1 && canattack && hascross && !ghastly, 40 * off},
        {L_dodge, true, 140 * def - 8 * GVAR(dexterity)},
        {L_desp, VAR(desperate_check) == true, 40 * sup},
        {L_plus, VAR(combat_tutorial) != 1 && canattack && hascross && !ghastly, 10 * sup},
    };
    for (const Load& row : rows) {
        if (code == row.code) {
            if (row.available) {
                if (row.code == L_kick) VAR(tutorial_kick) += 1;
                if (row.code == L_improv) VAR(tutorial_improv) += 1;
                CALL(newcombat_slot, code, row.time);
            }
            break;
        }
    }
    //> if (code == "+") show_debug_message("canattack 1: " + string(canattack) + " /hascross 1: " + string(hascross)
    //>     + " /ghastly 0: " + string(ghastly));
    if (code == L_plus)
        ZVVQL_show_debug_message(L_canattack + FUNC(string, canattack) + L_hascross + FUNC(string, hascross) +
                                 L_ghastly + FUNC(string, ghastly));
    return result;
}
//> }
