// The run's rules (roguelite_main): money and the REASON and STAMINA limits by difficulty, the
// enemy spacing, the builders of the run's decks and pools, and the districts' starting threat.
#include <iterator>

#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
// A difficulty's money, REASON and STAMINA, and the starting threat values dealt to the seven
// districts.
struct DifficultyRules {
    int funds;
    int sanity_max;
    int body_max;
    int threat[7];
};
constexpr DifficultyRules kDifficulties[] = {
    {5, 21, 21, {0, 0, 0, 0, 0, 0, 0}}, {4, 17, 17, {0, 0, 0, 0, 1, 1, 2}},
    {0, 13, 13, {0, 0, 0, 1, 1, 2, 3}}, {0, 13, 13, {0, 0, 1, 1, 2, 3, 3}},
    {6, 21, 21, {0, 0, 0, 0, 0, 0, 1}},
};
constexpr int kDifficultyCount = static_cast<int>(std::size(kDifficulties));
// A district whose starting threat was never dealt (a difficulty without rules) starts calm.
constexpr int kUndealtThreat = 0;
}  // namespace

//> function roguelite_main() {
//>     if (global.paxdemo == 1) enemies_howoften = 10;
//>     if (global.paxdemo == 0) enemies_howoften = 4;
//>     if (global.difficulty == 0) { global.funds = 5; global.sanity_max = 21; global.sanity = global.sanity_max; global.body_max = 21; global.body = global.body_max; }
//>     // the same for the difficulties 1 to 4: each row of kDifficulties
//>     roguelite_school();
//>     roguelite_deck();
//>     roguelite_shop();
//>     roguelite_minordecks();
//>     roguelite_gossip();
//>     roguelite_allies();
//>     roguelite_townstatus();
//>     roguelite_upgrade();
//>     start_threat = ds_list_create();
//>     if (global.difficulty == 0) ds_list_add(start_threat, 0, 0, 0, 0, 0, 0, 0);
//>     else if (global.difficulty == 1) ds_list_add(start_threat, 0, 0, 0, 0, 1, 1, 2);
//>     // the same for the difficulties 2 to 4: each row of kDifficulties
//>     ds_list_shuffle(start_threat);
//>     if (global.mechanics_threat == true) {
//>         for (var i = 1; i <= 7; i += 1) global.map_threat[i] = ds_list_find_value(overload.start_threat, i - 1);
//>         global.map_threat[8] = 0; global.map_threat[9] = 0; global.map_threat[10] = 0; global.map_threat[99] = 0;
//>     } else {
//>         for (var i = 1; i <= 10; i += 1) global.map_threat[i] = 0;
//>         global.map_threat[99] = 0;
//>     }
//> }
ZVRValue& vql_Script_roguelite_main(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // The lists of the runs before this one, whose holders have gone, go before this run's are made.
    FreeRunLists(self, other);
    if (GVAR(paxdemo) == 1) VAR(enemies_howoften) = 10;
    if (GVAR(paxdemo) == 0) VAR(enemies_howoften) = 4;
    for (int level = 0; level < kDifficultyCount; ++level) {
        if (GVAR(difficulty) != level) continue;
        const DifficultyRules& rules = kDifficulties[level];
        GVAR(funds) = rules.funds;
        GVAR(sanity_max) = rules.sanity_max;
        GVAR(sanity) = GVAR(sanity_max);
        GVAR(body_max) = rules.body_max;
        GVAR(body) = GVAR(body_max);
    }
    CALL(roguelite_school);
    CALL(roguelite_deck);
    CALL(roguelite_shop);
    CALL(roguelite_minordecks);
    CALL(roguelite_gossip);
    CALL(roguelite_allies);
    CALL(roguelite_townstatus);
    CALL(roguelite_upgrade);
    VAR(start_threat) = RunList(self, other);
    for (int level = 0; level < kDifficultyCount; ++level) {
        if (GVAR(difficulty) != level) continue;
        const int* threat = kDifficulties[level].threat;
        FUNC(ds_list_add, VAR(start_threat), threat[0], threat[1], threat[2], threat[3], threat[4], threat[5],
             threat[6]);
        break;
    }
    FUNC(ds_list_shuffle, VAR(start_threat));
    if (GVAR(mechanics_threat) == ZVRValue(true)) {
        for (int i = 1; i <= 7; i += 1) {
            ZVRValue dealt =
                FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_start_threat), i - 1);
            GVAR(map_threat)[i] = ZVBool(FUNC(is_undefined, dealt)) ? ZVRValue(kUndealtThreat) : dealt;
        }
        for (int district : {8, 9, 10, 99}) GVAR(map_threat)[district] = 0;
    } else {
        for (int i = 1; i <= 10; i += 1) GVAR(map_threat)[i] = 0;
        GVAR(map_threat)[99] = 0;
    }
    return result;
}
