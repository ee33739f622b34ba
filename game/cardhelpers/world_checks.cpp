// Checks and changes of the run's world: the run's variation of an item-table row, the endings of
// an exhausted investigator or of a doom past its limit, and whether the investigator has light.
#include "game/cardhelpers/cardhelpers.h"

#include <cmath>

//> function dtb_variation(r) {
//>     if (global.stat_vary == 1) {
//>         idb[r][2] += choose(0, 0, 1, -1);
//>         if (idb[r][2] == 0) idb[r][2] += 1;
//>         idb[r][3] += choose(0, 0, -1, 1);
//>         idb[r][4] += choose(-10, -7, -5, -2, 0, 2, 5, 7, 10);
//>         idb[r][5] += choose(10, 5, 0, 0, -5, -10);
//>         idb[r][9] += choose(0, 0, 0, 1, -1);
//>     }
//>     if (global.stat_vary == 2) {
//>         idb[r][2] += choose(0, 0, 0, 1, -1);
//>         if (idb[r][2] == 0) idb[r][2] += 1;
//>         idb[r][3] += choose(0, 0, -1, 1, -2, 2);
//>         idb[r][4] += floor(random(20)) - floor(random(20));
//>         idb[r][5] += floor(random(20)) - floor(random(20));
//>         idb[r][9] += choose(0, 0, 1, -1, 2, -2);
//>     }
//> }
ZVRValue& vql_Script_dtb_variation(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue r = arg[0];
    if (GVAR(stat_vary) == 1) {
        VAR(idb)[r][2] += ZVChoose(0, 0, 1, -1);
        if (VAR(idb)[r][2] == 0) VAR(idb)[r][2] += 1;
        VAR(idb)[r][3] += ZVChoose(0, 0, -1, 1);
        VAR(idb)[r][4] += ZVChoose(-10, -7, -5, -2, 0, 2, 5, 7, 10);
        VAR(idb)[r][5] += ZVChoose(10, 5, 0, 0, -5, -10);
        VAR(idb)[r][9] += ZVChoose(0, 0, 0, 1, -1);
    }
    if (GVAR(stat_vary) == 2) {
        VAR(idb)[r][2] += ZVChoose(0, 0, 0, 1, -1);
        if (VAR(idb)[r][2] == 0) VAR(idb)[r][2] += 1;
        VAR(idb)[r][3] += ZVChoose(0, 0, -1, 1, -2, 2);
        double first = std::floor(ZVVQL_random(20));
        VAR(idb)[r][4] += first - std::floor(ZVVQL_random(20));
        first = std::floor(ZVVQL_random(20));
        VAR(idb)[r][5] += first - std::floor(ZVVQL_random(20));
        VAR(idb)[r][9] += ZVChoose(0, 0, 1, -1, 2, -2);
    }
    return result;
}

//> function check_ending() {
//>     if (global.sanity < 1 && !instance_exists(ending_reason)) { instance_create(0, 0, ending_reason); instance_destroy(); }
//>     else if (global.body < 1 && !instance_exists(ending_stamina)) { instance_create(0, 0, ending_stamina); instance_destroy(); }
//>     else if (global.doom > 99 && !instance_exists(ending_doom)) { instance_create(0, 0, ending_doom); instance_destroy(); }
//> }
ZVRValue& vql_Script_check_ending(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    using namespace game_objects;
    if (GVAR(sanity) < 1 && !ZVVQL_instance_exists(self, other, ending_reason)) {
        CALL(instance_create, 0, 0, ending_reason);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    } else if (GVAR(body) < 1 && !ZVVQL_instance_exists(self, other, ending_stamina)) {
        CALL(instance_create, 0, 0, ending_stamina);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    } else if (GVAR(doom) > 99 && !ZVVQL_instance_exists(self, other, ending_doom)) {
        CALL(instance_create, 0, 0, ending_doom);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    return result;
}

//> function checkfor_lightsource() {
//>     if (global.item_acc_name == _transl.trnsl_flashlight[0]) return true;
//>     if (global.item_flashlight > 0) return true;
//>     if (global.item_eq_name == _transl.trnsl_torch[0]) return true;
//>     if (global.item_torch > 0) return true;
//>     if (global.item_eq_name == _transl.trnsl_heavydutyflashlight[0]) return true;
//>     return false;
//> }
ZVRValue& vql_Script_checkfor_lightsource(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    using game_objects::_transl;
    result = true;
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_flashlight)[0]) return result;
    if (GVAR(item_flashlight) > 0) return result;
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_torch)[0]) return result;
    if (GVAR(item_torch) > 0) return result;
    if (GVAR(item_eq_name) == ZVAt(_transl, g_VAR_trnsl_heavydutyflashlight)[0]) return result;
    result = false;
    return result;
}
