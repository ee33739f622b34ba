// The search screens of the forest (02), household (05) and botany (19) mysteries: a press on one
// node of the map card's grid either finds the solution card, or finds nothing there and sends the
// investigator to an ordinary card of the mystery's place. The counter falls with every empty
// search, no search succeeds at or above the threshold, and the last node always holds it.
#include "game/mysteryflow/mysteryflow.h"

namespace {
constexpr int32_t kForest = 5;
constexpr int32_t kMansion = 6;

// One mystery's search: its counter cell of mystery_trigger, its threshold and its place.
struct Search {
    int counter, threshold, location;
};
constexpr Search kForestSearch = {0, 8, kForest};
constexpr Search kHouseholdSearch = {2, 6, kMansion};
constexpr Search kBotanySearch = {0, 5, kForest};

void SearchNode(ZVObjectBase* self, ZVObjectBase* other, ZVLocalArgs& arg, const Search& search) {
    //> if (thing_pressed == id) {
    if (VAR(thing_pressed) != arg[0]) return;
    CALL(thing);
    //>     chance = irandom(global.mystery_trigger[K]);
    VAR(chance) = ZVVQL_irandom(ZVReal(GVAR(mystery_trigger)[search.counter]));
    //>     if (chance == 0 && global.mystery_trigger[K] < T) {
    if (VAR(chance) == 0 && GVAR(mystery_trigger)[search.counter] < search.threshold) {
        //>         thing(); instance_destroy(); global.location = L; global.investigation[0] = overload.quest_solution_card;
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(location) = search.location;
        GVAR(investigation)[0] = ZVAt(game_objects::overload, g_VAR_quest_solution_card);
        //>         instance_create(0, 0, o_investigating_ext);
        CALL(instance_create, 0, 0, game_objects::o_investigating_ext);
        return;
    }
    //>     else { overload.event_teraz = choose(4, 5, 6); global.location = L; instance_create(0, 0, o_investigating);
    ZVAt(game_objects::overload, g_VAR_event_teraz) = ZVChoose(4, 5, 6);
    GVAR(location) = search.location;
    CALL(instance_create, 0, 0, game_objects::o_investigating);
    //>         global.mystery_map[row][column] = false; global.mystery_trigger[K] -= 1; instance_destroy(); }
    GVAR(mystery_map)[arg[1]][arg[2]] = false;
    GVAR(mystery_trigger)[search.counter] -= 1;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
}  // namespace

//> function script_q02_travel(id, row, column) { <the search with K 0, T 8, L 5> }
ZVRValue& vql_Script_script_q02_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    SearchNode(self, other, arg, kForestSearch);
    return result;
}

//> function script_q05_travel(id, row, column) { <the search with K 2, T 6, L 6> }
ZVRValue& vql_Script_script_q05_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    SearchNode(self, other, arg, kHouseholdSearch);
    return result;
}

//> function script_q19_travel(id, row, column) { <the search with K 0, T 5, L 5> }
ZVRValue& vql_Script_script_q19_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    SearchNode(self, other, arg, kBotanySearch);
    return result;
}
