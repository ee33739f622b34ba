// The apartment furnished for a new run (geminit_house), and two named scripts nothing calls.
#include "game/mysteryflow/mysteryflow.h"

ZVRValue& vql_Script_geminit_house(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(house)[0] = 0;
    GVAR(house_painting) = ZVChoose(0, 1, 2);
    GVAR(house_table) = ZVChoose(0, 1, 2);
    GVAR(house_wall) = ZVChoose(0, 1, 2);
    GVAR(house_hifi) = ZVChoose(0, 1, 2);
    GVAR(house_secondpaint) = ZVChoose(0, 1, 2);
    GVAR(house_wardrobe) = ZVChoose(0, 1);
    GVAR(house_statue) = 0;
    //> }
    return result;
}

//> function pas_swap_reset() { shader_reset(); }
ZVRValue& vql_Script_pas_swap_reset(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_shader_reset();
    return result;
}

//> function schoolally_status() { }
ZVRValue& vql_Script_schoolally_status(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}
