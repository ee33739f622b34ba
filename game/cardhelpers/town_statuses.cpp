// The town statuses: each new chapter deals one of the fifteen from the run's pool and announces
// it (new_townstatus); a continued run gets its saved ones back without announcements
// (new_townstatus_load); and the map card's world check that lowers high threats (check_threat).
#include <array>

#include "game/cardhelpers/cardhelpers.h"

namespace {
// Between a status's name and its description in the table of active statuses.

// Status k (1 to 15): its flag, the value the flag takes, and its picture on the run screen.
struct TownStatus {
    SZVVar* flag;
    int value;
    int frame;
};
const std::array<TownStatus, 15> kStatuses = {{{&g_VAR_townstatus_dog, 1, 1},
                                               {&g_VAR_townstatus_roadsclosed, 1, 2},
                                               {&g_VAR_town_burned, 1, 3},
                                               {&g_VAR_townstatus_riots, 1, 4},
                                               {&g_VAR_townstatus_plague, 1, 5},
                                               {&g_VAR_townstatus_mast, 1, 6},
                                               {&g_VAR_townstatus_fumes, 1, 7},
                                               {&g_VAR_townstatus_oilywater, 1, 9},
                                               {&g_VAR_townstatus_arcane, 1, 10},
                                               {&g_VAR_townstatus_pricehike, 1, 11},
                                               {&g_VAR_townstatus_flood, 1, 12},
                                               {&g_VAR_townstatus_heart, 1, 13},
                                               {&g_VAR_townstatus_curfew, 1, 14},
                                               {&g_VAR_townstatus_timeskip, 1, 15},
                                               {&g_VAR_townstatus_bloodmoon, 20, 16}}};
constexpr int kCurfew = 13;
constexpr int kTimeskip = 14;
constexpr int kTimeskipDoom = 5;

// The status a number names, or null for anything but 1 to 15.
const TownStatus* StatusOf(const ZVRValue& number) {
    for (size_t k = 1; k <= kStatuses.size(); ++k)
        if (number == static_cast<int>(k)) return &kStatuses[k - 1];
    return nullptr;
}

// Status k struck: its row in the table, its effect, its record (with the announcement when
// `announce`), its flag.
void Apply(ZVObjectBase* self, ZVObjectBase* other, int k, bool announce) {
    const TownStatus& status = kStatuses[static_cast<size_t>(k - 1)];
    const ZVRValue texts = ZVAt(game_objects::_transl, g_VAR_trnsl_townstatus);
    //> global.townstatus[global.townstatus_count, 0] = t[3k-3] + "\r\n\r\n\t" + t[3k-2];
    GVAR(townstatus)[GVAR(townstatus_count)][0] = texts[3 * k - 3] + L_crlf2_tab + texts[3 * k - 2];
    //> if (k == 14) doom_add(5);
    if (k == kTimeskip) CALL(doom_add, kTimeskipDoom);
    //> script_townstatus(t[3k-3], t[3k-1], global.<flag>, frame);   (or script_townstatus_load)
    if (announce)
        CALL(script_townstatus, texts[3 * k - 3], texts[3 * k - 1], ZVGlobal(*status.flag), status.frame);
    else
        CALL(script_townstatus_load, texts[3 * k - 3], texts[3 * k - 1], ZVGlobal(*status.flag),
             status.frame);
    //> global.<flag> = value;
    ZVGlobal(*status.flag) = status.value;
    //> if (k == 13) global.townaction[2, 0] = 0;
    if (k == kCurfew) GVAR(townaction)[2][0] = 0;
}

int Number(const TownStatus* status) {
    return static_cast<int>(status - kStatuses.data()) + 1;
}
}  // namespace

//> function new_townstatus() {
//>     ds_list_shuffle(overload.townstatus);
//>     var k = ds_list_find_value(overload.townstatus, 0);
//>     <apply status k, announced, when k is 1 to 15>
//>     ds_list_delete(overload.townstatus, 0);
//>     global.townstatus_count += 1;
//> }
ZVRValue& vql_Script_new_townstatus(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const ZVRValue deck = ZVAt(game_objects::overload, g_VAR_townstatus);
    FUNC(ds_list_shuffle, deck);
    if (const TownStatus* status = StatusOf(FUNC(ds_list_find_value, deck, 0)))
        Apply(self, other, Number(status), true);
    FUNC(ds_list_delete, deck, 0);
    GVAR(townstatus_count) += 1;
    return result;
}

//> function new_townstatus_load(k) {
//>     <apply status k, unannounced, when k is 1 to 15>
//>     global.townstatus_count += 1;
//> }
ZVRValue& vql_Script_new_townstatus_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (const TownStatus* status = StatusOf(arg[0])) Apply(self, other, Number(status), false);
    GVAR(townstatus_count) += 1;
    return result;
}

//> function check_threat() {
//>     for (var i = 1; i <= 6; i++) if (global.map_threat[i] > 3) global.map_threat[i] -= 1;
//> }
ZVRValue& vql_Script_check_threat(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int i = 1; i <= 6; ++i)
        if (GVAR(map_threat)[i] > 3) GVAR(map_threat)[i] -= 1;
    return result;
}
