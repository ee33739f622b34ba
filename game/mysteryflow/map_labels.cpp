// Two scripts of the town's map screens: the map card's clock and place labels
// (script_map_timelocation), and a town action switched on or off in the run's town layout within
// its location's limit (script_mapactions).
#include "game/mysteryflow/mysteryflow.h"

namespace {
ZVLiteral L_am("am");
ZVLiteral L_pm("pm");

constexpr int32_t kFirstPlaceRow = 94;  // LOC_hal rows 94 to 101: the places coded 0 to 7
constexpr int32_t kApartmentsRow = 102;
constexpr int32_t kApartments = 9;
constexpr int32_t kSpecial = 10;
constexpr int32_t kOneActionBackstory = 10;

// The label of a location code: " " and the place's name, "#" and the apartment building's name,
// the running mystery's special label; another code has none (the label keeps its value).
bool Label(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& location, ZVRValue& label) {
    for (int code = 0; code <= 7; ++code) {
        if (location == code) {
            label = L_sp + CALL(scrScript, kFirstPlaceRow + code, GVAR(LOC_hal));
            return true;
        }
    }
    if (location == kApartments) {
        label = L_hash + CALL(scrScript, kApartmentsRow, GVAR(LOC_hal));
        return true;
    }
    if (location == kSpecial) {
        label = ZVAt(game_objects::overload, g_VAR_special_location)[3];
        return true;
    }
    return false;
}
}  // namespace

// The map card's clock shows the card's own day and hour (taken from the run's when the card is
// made): past 23 the hour wraps into the card's next day.
//> function script_map_timelocation() {
ZVRValue& vql_Script_script_map_timelocation(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // The wrap adds the day to the card's own day, which it took from the run's `time_day`: the
    // game sets no global `day`, and reading one would end the game at the first wrap.
    if (VAR(hour) > 23) {
        VAR(hour) -= 24;
        VAR(day) += 1;
    }
    //>     jednostka = hour < 12 ? "am" : "pm"; show_hour = hour > 12 ? hour - 12 : hour;
    VAR(jednostka) = VAR(hour) < 12 ? ZVRValue(L_am) : ZVRValue(L_pm);
    VAR(show_hour) = VAR(hour) > 12 ? ZVRValue(VAR(hour) - 12) : ZVRValue(VAR(hour));
    //>     switch (my_location) { case <code>: locname = " " + scrScript(94 + <code>, global.LOC_hal); break; case 9: locname = "#" + scrScript(102, global.LOC_hal); break; case 10: locname = overload.special_location[3]; }  // code = 0 to 7
    ZVRValue label;
    if (Label(self, other, VAR(my_location), label)) VAR(locname) = label;
    //>     <the same for target_location into target_locname>
    if (Label(self, other, VAR(target_location), label)) VAR(target_locname) = label;
    //> }
    return result;
}

//> function script_mapactions(location, slot) {
ZVRValue& vql_Script_script_mapactions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    CALL(thing);
    //>     if (global.townaction[location][slot] == 1) global.townaction[location][slot] = 0;
    const ZVRValue cell = GVAR(townaction)[arg[0]][arg[1]];
    if (cell == 1) {
        GVAR(townaction)[arg[0]][arg[1]] = 0;
        //>     else if (global.townaction[location][slot] == 0) {
    } else if (cell == 0) {
        //>         var total = <the sum of global.townaction[location][s]>;  // s = 0 to 3
        ZVRValue total = 0;
        for (int s = 0; s < 4; ++s) total = total + GVAR(townaction)[arg[0]][s];
        //>         var limit = global.backstory == 10 ? 1 : 2; if (total < limit) global.townaction[location][slot] = 1;
        const int limit = GVAR(backstory) == kOneActionBackstory ? 1 : 2;
        if (total < limit) GVAR(townaction)[arg[0]][arg[1]] = 1;
    }
    //> }
    return result;
}
