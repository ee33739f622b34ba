// Stand-ins for the mystery map card and its clock, which the town map's panels run inside.
#include <array>

#include "game/standins/standins.h"

namespace {
ZVLiteral L_am("am");
ZVLiteral L_pm("pm");
const std::array<SZVVar*, 11> kSteps = {&g_VAR_loc_01, &g_VAR_loc_02, &g_VAR_loc_03, &g_VAR_loc_04,
                                        &g_VAR_loc_05, &g_VAR_loc_06, &g_VAR_loc_07, &g_VAR_loc_08,
                                        &g_VAR_loc_09, &g_VAR_loc_10, &g_VAR_loc_11};
}  // namespace

// Minimal form: the mystery map card's creation (o_card_map): the step, its locations and the
// card's clock from the run, the side quest's copies and the solution's place; the book's first
// pictures, no progress tip, the click state, and the town's high threats lowered.
void vql_Object_o_card_map_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    VAR(quest_progress) = ZVAt(run, g_VAR_event_teraz);
    VAR(quest_progress_max) = ZVAt(run, g_VAR_event_max);
    VAR(my_location) = GVAR(location) == 10 ? ZVRValue(0) : ZVRValue(GVAR(location));
    if (VAR(quest_progress) < VAR(quest_progress_max))
        VAR(target_location) = ZVAt(run, g_VAR_mystery_array)[VAR(quest_progress) + 1];
    else
        VAR(target_location) = ZVAt(run, g_VAR_mystery_array)[VAR(quest_progress)];
    for (size_t k = 0; k < kSteps.size(); ++k)
        ZVVar(self, *kSteps[k]) = ZVAt(run, g_VAR_mystery_array)[static_cast<int>(k) + 1];
    VAR(hour) = GVAR(time_hour);
    VAR(hh) = 0;
    VAR(page) = 0;
    VAR(additional_quest_goal) = ZVAt(run, g_VAR_additional_quest_goal);
    VAR(additonal_quest_location) = ZVAt(run, g_VAR_additonal_quest_location);
    VAR(additonal_quest_progress) = ZVAt(run, g_VAR_additional_quest_progress);
    VAR(thing_pressed) = L_empty;
    VAR(t1) = 308;
    VAR(t2) = 148;
    VAR(intro) = 0;
    VAR(move) = 5;
    VAR(mapnotes) = 0;
    VAR(sinus) = 0;
    VAR(info_progress) = false;
    VAR(s_back) = 0;
    VAR(s_book) = 0;
    VAR(quest_solution_place) = ZVAt(run, g_VAR_quest_solution_place);
    VAR(additional_quest_name) = ZVAt(run, g_VAR_additional_quest_name);
    VAR(additional_quest_flavor) = ZVAt(run, g_VAR_additional_quest_flavor);
    CALL(click_init);
    CALL(check_threat);
}

// Minimal form: the card's Step: the notes, the wave and the arrival run on.
void vql_Object_o_card_map_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(mapnotes) += 0.4;
    VAR(sinus) += 0.05;
    VAR(move) += 0.25;
}

// Minimal form: the mystery map card's page (o_card_map's Draw): while its page is 0 and the run
// has not ended, the map page; no storage page.
void vql_Object_o_card_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(page) != 0 || ZVBool(ZVAt(game_objects::o_newgod, g_VAR_endscreen))) return;
    CALL(mapdraw_screenmapa);
}

// Minimal form: the map card's clock and location names (script_map_timelocation): past 23 the
// hour wraps into the next day; the 12-hour clock; the names of the location held and the target.
ZVRValue& vql_Script_script_map_timelocation(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(hour) > 23) {
        VAR(hour) -= 24;
        GVAR(day) += 1;
    }
    VAR(jednostka) = VAR(hour) < 12 ? ZVRValue(L_am) : ZVRValue(L_pm);
    VAR(show_hour) = VAR(hour) > 12 ? ZVRValue(VAR(hour) - 12) : ZVRValue(VAR(hour));
    auto name = [&](const ZVRValue& location) -> ZVRValue {
        if (location >= 0 && location <= 7) return L_sp + CALL(scrScript, 94 + location, GVAR(LOC_hal));
        if (location == 9) return L_hash + CALL(scrScript, 102, GVAR(LOC_hal));
        if (location == 10) return ZVAt(game_objects::overload, g_VAR_special_location)[3];
        return ZVRValue(L_sp);
    };
    VAR(locname) = name(VAR(my_location));
    VAR(target_locname) = name(VAR(target_location));
    return result;
}

namespace {
// A grid map's cell (script_q02_travel and its kin): the press solves the mystery at once with a
// chance of one in the counter plus one while the counter is below its bound, or else sends the
// investigator to a random step at the mode's location and closes the cell.
void GridTravel(ZVObjectBase* self, ZVObjectBase* other, ZVLocalArgs& arg, int counter, int bound,
                int location) {
    if (VAR(thing_pressed) != arg[0]) return;
    CALL(thing);
    VAR(chance) = ZVVQL_irandom(ZVReal(GVAR(mystery_trigger)[counter]));
    if (VAR(chance) == 0 && GVAR(mystery_trigger)[counter] < bound) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(location) = location;
        GVAR(investigation)[0] = ZVAt(game_objects::overload, g_VAR_quest_solution_card);
        CALL(instance_create, 0, 0, game_objects::o_investigating_ext);
        return;
    }
    ZVAt(game_objects::overload, g_VAR_event_teraz) = ZVChoose(4, 5, 6);
    GVAR(location) = location;
    VAR(iit) = CALL(instance_create, 0, 0, game_objects::o_investigating);
    GVAR(mystery_map)[arg[1]][arg[2]] = false;
    GVAR(mystery_trigger)[counter] -= 1;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
}  // namespace

// Minimal form: the grid map cells of mystery 2 (script_q02_travel(id, row, column)).
ZVRValue& vql_Script_script_q02_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    GridTravel(self, other, arg, 0, 8, 5);
    return result;
}

// Minimal form: the grid map cells of mystery 5 (script_q05_travel(id, row, column)).
ZVRValue& vql_Script_script_q05_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    GridTravel(self, other, arg, 2, 6, 6);
    return result;
}

// Minimal form: the grid map cells of mystery 19 (script_q19_travel(id, row, column)).
ZVRValue& vql_Script_script_q19_travel(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    GridTravel(self, other, arg, 0, 5, 5);
    return result;
}
