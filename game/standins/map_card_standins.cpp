// Stand-ins for the mystery map card, which the town map's panels run inside.
#include <array>

#include "game/standins/standins.h"

namespace {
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
    VAR(day) = GVAR(time_day);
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
