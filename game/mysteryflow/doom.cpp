// The doom counter's one door: doom_add raises (or lowers) doom, without bounds and without
// checking any threshold; a rise while the investigator is on the run is also counted in cell 0
// of `heiress`.
#include "game/mysteryflow/mysteryflow.h"

//> function doom_add(amount) {
//>     global.doom += amount;
//>     if (amount > 0 && global.status_ontherun == 1) global.heiress[0] += amount;
//> }
ZVRValue& vql_Script_doom_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    GVAR(doom) += arg[0];
    if (arg[0] > 0 && GVAR(status_ontherun) == 1) GVAR(heiress)[0] += arg[0];
    return result;
}
