// Stand-ins for the map card's clock, which the town map's panels run inside, and the grid maps'
// travel scripts.
#include "game/standins/standins.h"

namespace {
ZVLiteral L_space(" ");
ZVLiteral L_hash("#");
ZVLiteral L_am("am");
ZVLiteral L_pm("pm");
}  // namespace

// Minimal form: the map card's clock and location names (script_map_timelocation): past 23 the
// hour wraps into the next day; the 12-hour clock; the names of the location held and the target.
ZVRValue& vql_Script_script_map_timelocation(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(hour) > 23) {
        VAR(hour) -= 24;
        VAR(day) += 1;
    }
    VAR(jednostka) = VAR(hour) < 12 ? ZVRValue(L_am) : ZVRValue(L_pm);
    VAR(show_hour) = VAR(hour) > 12 ? ZVRValue(VAR(hour) - 12) : ZVRValue(VAR(hour));
    auto name = [&](const ZVRValue& location) -> ZVRValue {
        if (location.Kind() != VALUE_NUMBER) return ZVRValue(L_space);
        if (location >= 0 && location <= 7) return L_space + CALL(scrScript, 94 + location, GVAR(LOC_hal));
        if (location == 9) return L_hash + CALL(scrScript, 102, GVAR(LOC_hal));
        if (location == 10) return ZVAt(game_objects::overload, g_VAR_special_location)[3];
        return ZVRValue(L_space);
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
