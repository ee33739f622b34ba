// Stand-ins for the mystery map card and its clock, which the town map's panels run inside.
#include <array>

#include "game/pointer/pointer.h"
#include "game/standins/standins.h"
#include "game/texts/texts.h"
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_space(" ");
ZVLiteral L_hash("#");
ZVLiteral L_am("am");
ZVLiteral L_pm("pm");
ZVLiteral L_empty("");
const std::array<SZVVar*, 11> kSteps = {&g_VAR_loc_01, &g_VAR_loc_02, &g_VAR_loc_03, &g_VAR_loc_04,
                                        &g_VAR_loc_05, &g_VAR_loc_06, &g_VAR_loc_07, &g_VAR_loc_08,
                                        &g_VAR_loc_09, &g_VAR_loc_10, &g_VAR_loc_11};
}  // namespace

// Minimal form: the mystery map card's creation (o_card_map): the step, its locations and the
// card's clock from the run, the side quest's copies; no map-book pictures, intro or tip.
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
}

// Minimal form: the mystery map card's page (o_card_map's Draw): while its page is 0 and the run
// has not ended, the card's clock and location names, then the travel panel and the small map's
// location buttons.
void vql_Object_o_card_map_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(page) != 0 || ZVBool(ZVAt(game_objects::o_newgod, g_VAR_endscreen))) return;
    CALL(script_map_timelocation);
    for (int location : townmap::kMapLocations) {
        const townmap::Cell& cell = townmap::kCells[location];
        CALL(clickable, cell.left, cell.top, cell.right, cell.bottom, FUNC(string, location));
    }
    CALL(mapdraw_travel);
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
        if (location >= 0 && location <= 7) return L_space + CALL(scrScript, 94 + location, GVAR(LOC_hal));
        if (location == 9) return L_hash + CALL(scrScript, 102, GVAR(LOC_hal));
        if (location == 10) return ZVAt(game_objects::overload, g_VAR_special_location)[3];
        return ZVRValue(L_space);
    };
    VAR(locname) = name(VAR(my_location));
    VAR(target_locname) = name(VAR(target_location));
    return result;
}
