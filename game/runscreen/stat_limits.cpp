// The stat-limit pass, every 10 steps on the run screen's alarm 3: the item and spell limits and
// the maxima of STAMINA and REASON from the difficulty and the perks, statuses, allies and items in
// force, with the experience lock, the possession bonus, the attribute doom rule, the funds floor
// and the revival of the status that is always there.
#include <array>

#include "game/runscreen/runscreen.h"

namespace {
// The five attributes, in the order the pass changes and tests them.
const std::array<SZVVar*, 5> kAttributes = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_perception,
                                            &g_VAR_knowledge, &g_VAR_charisma};

// The item limit's ceiling, and the maxima and stats the always-there status holds the run at.
constexpr int kItemCeiling = 6;
constexpr int kAlwaysThere = 8;
}  // namespace

void vql_Object_o_newgod_Alarm_3(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(backstory) == 12) GVAR(experience) = 0;
    if (GVAR(heiress)[1] == 1) GVAR(experience) = 0;
    if (GVAR(upgrade_eldritchpossession) > 0) {
        ZVRValue bonus = FUNC(floor, GVAR(active_curses) / 2.4);
        if (VAR(tempstat)[0] != bonus) {
            //>         global.<attribute> -= tempstat[0];  // each of kAttributes: strength to charisma
            for (SZVVar* attribute : kAttributes) ZVGlobal(*attribute) -= VAR(tempstat)[0];
            VAR(tempstat)[0] = bonus;
            //>         global.<attribute> += tempstat[0];  // each of kAttributes
            for (SZVVar* attribute : kAttributes) ZVGlobal(*attribute) += VAR(tempstat)[0];
        }
    }
    //> switch (global.difficulty) { case 0: ccc = 21; break; case 1: ccc = 17; break; case 2: ccc = 13; break;
    //>                              case 3: ccc = 13; break; case 4: ccc = 21; break; }
    if (GVAR(difficulty) == 0) VAR(ccc) = 21;
    if (GVAR(difficulty) == 1) VAR(ccc) = 17;
    if (GVAR(difficulty) == 2) VAR(ccc) = 13;
    if (GVAR(difficulty) == 3) VAR(ccc) = 13;
    if (GVAR(difficulty) == 4) VAR(ccc) = 21;
    if (GVAR(stat_doomcheck) == 1) {
        //>     if (global.<attribute> < 1) global.doom = 100;  // each of kAttributes
        for (SZVVar* attribute : kAttributes)
            if (ZVGlobal(*attribute) < 1) GVAR(doom) = 100;
    }
    //> var backstory_term = (global.backstory == 8) ? 3 : 0;
    ZVRValue backstory_term = GVAR(backstory) == 8 ? 3 : 0;
    //> var zeal_term = (global.upgrade_zeal == 1) ? 4 : 0;
    ZVRValue zeal_term = GVAR(upgrade_zeal) == 1 ? 4 : 0;
    ZVRValue traumatized = FUNC(floor, VAR(ccc) * 0.1 * GVAR(status_traumatized));
    ZVRValue braindamage = FUNC(floor, VAR(ccc) * 0.1 * GVAR(status_braindamage));
    ZVRValue exposedribs = FUNC(floor, VAR(ccc) * 0.2 * GVAR(status_exposedribs));
    ZVRValue abdominalcut = FUNC(floor, VAR(ccc) * 0.1 * GVAR(status_abdominalcut));
    ZVRValue bloodloss = FUNC(floor, VAR(ccc) * 0.1 * GVAR(treatment_bloodloss));
    ZVRValue bloodmania = VAR(ccc) * 0.1 * GVAR(upgrade_bloodmania);
    ZVRValue doomeffigy = VAR(ccc) * 0.1 * GVAR(upgrade_doomeffigy);
    ZVRValue possession = VAR(ccc) * 0.1 * GVAR(upgrade_eldritchpossession);
    //> var obsession = (global.status_mimisobsession == 1) ? 0.8 : 1;
    ZVRValue obsession = GVAR(status_mimisobsession) == 1 ? 0.8 : 1.0;
    if (GVAR(funds) < 0) GVAR(funds) = 0;
    //> temp_item[0] = (global.item_acc_name == _transl.trnsl_backpack[0]) ? 2 : 0;
    VAR(temp_item)[0] = GVAR(item_acc_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_backpack)[0] ? 2 : 0;
    //> temp_item[1] = (global.upgrade_reportersbag > 0) ? 1 : 0;
    VAR(temp_item)[1] = GVAR(upgrade_reportersbag) > 0 ? 1 : 0;
    //> temp_reasonloss = (global.item_sml_name == _transl.trnsl_gruesometotem[0]) ? 3 : 0;
    VAR(temp_reasonloss) =
        GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_gruesometotem)[0] ? 3 : 0;
    //> temp_spell[0] = (global.item_sml_name == _transl.trnsl_ritualrobe[0]) ? 1 : 0;
    VAR(temp_spell)
    [0] = GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_ritualrobe)[0] ? 1 : 0;
    //> temp_item[2] = (global.ally_campdog > 0) ? 1 : 0;
    VAR(temp_item)[2] = GVAR(ally_campdog) > 0 ? 1 : 0;
    //> temp_item[3] = (global.ally_aikosfriend > 0) ? 1 : 0;
    VAR(temp_item)[3] = GVAR(ally_aikosfriend) > 0 ? 1 : 0;
    //> temp_sanity[0] = (global.status_strengthinnumbers > 0) ? 1 : 0;
    VAR(temp_sanity)[0] = GVAR(status_strengthinnumbers) > 0 ? 1 : 0;
    //> temp_sanity[1] = (global.upgrade_predestined > 0) ? 2 : 0;
    VAR(temp_sanity)[1] = GVAR(upgrade_predestined) > 0 ? 2 : 0;
    //> temp_stamina[0] = (global.upgrade_unrelenting > 0) ? 2 : 0;
    VAR(temp_stamina)[0] = GVAR(upgrade_unrelenting) > 0 ? 2 : 0;
    GVAR(maxspells) = 4 + 2 * GVAR(upgrade_arcanegrasp) + VAR(temp_spell)[0];
    GVAR(maxitems) = 4 + VAR(temp_item)[1] + VAR(temp_item)[0] + VAR(temp_item)[2] + VAR(temp_item)[3] -
                     GVAR(duvo_effect)[4];
    //> if (global.maxitems > 6) global.maxitems = 6;
    if (GVAR(maxitems) > kItemCeiling) GVAR(maxitems) = kItemCeiling;
    if (GVAR(status_alwaysthere) == 0) {
        GVAR(sanity_max) =
            FUNC(floor, FUNC(floor, VAR(ccc) + braindamage - traumatized -
                                        FUNC(floor, doomeffigy + possession) - GVAR(item_painmedication) -
                                        VAR(temp_reasonloss) + GVAR(item_sml_maxreason)) *
                            obsession * GVAR(reason_multiplier)) -
            backstory_term - zeal_term + VAR(faith_health) + GVAR(sanity_mod) + VAR(temp_sanity)[0] +
            VAR(temp_sanity)[1];
        GVAR(body_max) = FUNC(floor, FUNC(floor, VAR(ccc) - exposedribs - abdominalcut - bloodloss -
                                                     FUNC(floor, bloodmania + possession) -
                                                     GVAR(item_experimentaldrug) + GVAR(maxstamina_mod)) *
                                         GVAR(stamina_multiplier)) -
                         backstory_term + GVAR(item_acc_maxstamina) + GVAR(item_sml_maxstamina) - zeal_term +
                         VAR(faith_health) + GVAR(body_mod) + VAR(temp_stamina)[0];
    } else if (GVAR(status_alwaysthere) == 1) {
        //>     global.sanity_max = 8;
        GVAR(sanity_max) = kAlwaysThere;
        //>     global.body_max = 8;
        GVAR(body_max) = kAlwaysThere;
        if (GVAR(body) < 1 || GVAR(sanity) < 1) {
            //>         if (global.body < 1) global.body = 8;
            if (GVAR(body) < 1) GVAR(body) = kAlwaysThere;
            //>         if (global.sanity < 1) global.sanity = 8;
            if (GVAR(sanity) < 1) GVAR(sanity) = kAlwaysThere;
            CALL(log, CALL(scrScript, 9, GVAR(LOC_ichi)));
            if (GVAR(status_catscuriosity) == 0) CALL(newcard_status, game_objects::stat_057_catscuriosity);
            GVAR(status_catscuriosity) += 1;
            CALL(doom_add, 5);
        }
    }
    ZVAlarm(self, 3) = 10;
}
