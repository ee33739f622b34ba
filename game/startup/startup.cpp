// The start-up hooks, which run the compatibility initialisers before the first room, and the
// compatibility scripts: legacy particle slots and draw settings, the legacy object depth table
// and object creation, the legacy view variables and the restart action.
#include "game/startup/startup.h"

#include "game/startup/object_depth_table.h"

namespace {
// Runs an initialiser in the script form, as the hooks call theirs: directly, no arguments.
void RunInitialiser(ZVObjectBase* self, ZVObjectBase* other, PFUNC_ZVC_SCRIPT initialiser) {
    ZVRValue temporary;
    initialiser(self, other, temporary, 0, nullptr);
}
}  // namespace

// The start-up hooks (the last three entries of the function table).
ZVRValue& vql_GlobalScript_0(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunInitialiser(self, other, vql_Script___init_action);
    // The game's own ini library is set up here too, before any script can use it.
    RunInitialiser(self, other, vql_Script_file_ini_init);
    return result;
}

ZVRValue& vql_GlobalScript_1(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunInitialiser(self, other, vql_Script___init_global);
    // The developer switch starts off: the run-state object's developer keys read it in every
    // room, the boot rooms before the title menu (which sets it on entry) included.
    GVAR(debug) = 0;
    return result;
}

ZVRValue& vql_GlobalScript_2(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunInitialiser(self, other, vql_Script___global_object_depths);
    return result;
}

//> function __init_action() {
//>     global.__part_emit = [];
//>     global.__part_type = [];
//>     for (var i = 0; i <= 15; i++) {
//>         global.__part_type[i] = -1;
//>         global.__part_emit[i] = -1;
//>     }
//> }
ZVRValue& vql_Script___init_action(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(__part_emit) = ZVArray({});
    GVAR(__part_type) = ZVArray({});
    for (int i = 0; i <= 15; ++i) {
        GVAR(__part_type)[i] = -1;
        GVAR(__part_emit)[i] = -1;
    }
    return result;
}

//> function __init_view() {}
ZVRValue& vql_Script___init_view(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

//> function __init_global() {
//>     layer_force_draw_depth(true, 0);
//>     draw_set_colour(c_black);
//> }
ZVRValue& vql_Script___init_global(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    FUNC(layer_force_draw_depth, true, 0);
    ZVVQL_draw_set_colour(c_black);
    return result;
}

//> function __global_object_depths() {
//>     global.__objectDepths[<slot>] = <depth>;  // each named row of kLegacyDepthTable
//>     global.__objectNames[<slot>] = <name>;  // each named row of kLegacyDepthTable
//>     var len = array_length_1d(global.__objectDepths);
//>     global.__objectID2Depth = [];
//>     for (var i = 0; i < len; i++) {
//>         var objID = asset_get_index(global.__objectNames[i]);
//>         if (objID >= 0) global.__objectID2Depth[objID] = global.__objectDepths[i];
//>     }
//> }
ZVRValue& vql_Script___global_object_depths(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int slot = 0; slot < kLegacyDepthSlots; ++slot) {
        if (kLegacyDepthTable[slot].name == nullptr) continue;
        GVAR(__objectDepths)[slot] = kLegacyDepthTable[slot].depth;
    }
    for (int slot = 0; slot < kLegacyDepthSlots; ++slot) {
        if (kLegacyDepthTable[slot].name == nullptr) continue;
        GVAR(__objectNames)[slot] = ZVString(kLegacyDepthTable[slot].name);
    }
    ZVRValue length = FUNC(array_length_1d, GVAR(__objectDepths));
    GVAR(__objectID2Depth) = ZVArray({});
    for (ZVRValue i = 0; i < length; ++i) {
        ZVRValue object = FUNC(asset_get_index, GVAR(__objectNames)[ZVInt(i)]);
        if (object >= 0) {
            GVAR(__objectID2Depth)[ZVInt(object)] = GVAR(__objectDepths)[ZVInt(i)];
        }
    }
    return result;
}

//> function object_get_depth(obj) {
//>     var depths = global.__objectID2Depth;
//>     if (obj >= 0 && obj < array_length_1d(depths)) return depths[obj];
//>     return 0;
//> }
ZVRValue& vql_Script_object_get_depth(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue(0);
    ZVRValue length = FUNC(array_length_1d, GVAR(__objectID2Depth));
    if (arg[0] >= 0 && arg[0] < length) result = GVAR(__objectID2Depth)[ZVInt(arg[0])];
    return result;
}

//> function instance_create(x, y, obj) {
//>     return instance_create_depth(x, y, object_get_depth(obj), obj);
//> }
ZVRValue& vql_Script_instance_create(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    ZVRValue depth = CALL(object_get_depth, arg[2]);
    result = FUNC(instance_create_depth, arg[0], arg[1], depth, arg[2]);
    return result;
}

//> function action_restart_game() {
//>     game_restart();
//> }
ZVRValue& vql_Script_action_restart_game(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    (void)ZVGetStatic(g_Script_vql_Script_action_restart_game);
    ZVVQL_game_restart();
    return result;
}

namespace {
// The legacy view property codes: matched by value against 0 to 16, the first equal one wins.
int ViewCode(const ZVRValue& code) {
    for (int c = 0; c <= 16; ++c) {
        if (code == ZVRValue(c)) return c;
    }
    return -1;
}
}  // namespace

//> function __view_get(_what, _view) {
//>     var __res = -1;
//>     switch (_what) {
//>         case 0: var __cam = view_get_camera(_view); __res = camera_get_view_x(__cam); break;
//>         case <code>: var __cam = view_get_camera(_view); __res = <getter>(__cam); break;  // codes 1 to 9: each of kCameraGetters
//>         case <code>: __res = <getter>(_view); break;  // codes 10 to 16: each of kViewGetters
//>     }
//>     return __res;
//> }
ZVRValue& vql_Script___view_get(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    const ZVRValue& view = arg[1];
    ZVRValue res = -1;
    static const SZVFunc* const kCameraGetters[] = {
        &g_FUNC_camera_get_view_x,        &g_FUNC_camera_get_view_y,       &g_FUNC_camera_get_view_width,
        &g_FUNC_camera_get_view_height,   &g_FUNC_camera_get_view_angle,   &g_FUNC_camera_get_view_border_x,
        &g_FUNC_camera_get_view_border_y, &g_FUNC_camera_get_view_speed_x, &g_FUNC_camera_get_view_speed_y,
        &g_FUNC_camera_get_view_target};
    static const SZVFunc* const kViewGetters[] = {
        &g_FUNC_view_get_visible, &g_FUNC_view_get_xport,  &g_FUNC_view_get_yport,     &g_FUNC_view_get_wport,
        &g_FUNC_view_get_hport,   &g_FUNC_view_get_camera, &g_FUNC_view_get_surface_id};
    int code = ViewCode(arg[0]);
    if (code >= 0 && code <= 9) {
        ZVRValue camera = FUNC(view_get_camera, view);
        res = ZVCall(self, other, *kCameraGetters[code], camera);
    } else if (code >= 10) {
        res = ZVCall(self, other, *kViewGetters[code - 10], view);
    }
    result = res;
    return result;
}

//> function __view_set(_what, _view, _value) {
ZVRValue& vql_Script___view_set(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    CALL(__view_set_internal, arg[0], arg[1], arg[2]);
    result = CALL(__view_get, arg[0], arg[1]);
    return result;
}

//> function __view_set_internal(_what, _view, _value) {
//>     switch (_what) {
//>         case 0: var __cam = view_get_camera(_view);
//>                 camera_set_view_pos(__cam, _value, camera_get_view_y(__cam)); break;
//>         case 1: var __cam = view_get_camera(_view); camera_set_view_pos(__cam, camera_get_view_x(__cam), _value); break;
//>         case 2: var __cam = view_get_camera(_view); camera_set_view_size(__cam, _value, camera_get_view_height(__cam)); break;
//>         case 3: var __cam = view_get_camera(_view); camera_set_view_size(__cam, camera_get_view_width(__cam), _value); break;
//>         case 4: var __cam = view_get_camera(_view); camera_set_view_angle(__cam, _value); break;
//>         case 5: var __cam = view_get_camera(_view); camera_set_view_border(__cam, _value, camera_get_view_border_y(__cam)); break;
//>         case 6: var __cam = view_get_camera(_view); camera_set_view_border(__cam, camera_get_view_border_x(__cam), _value); break;
//>         case 7: var __cam = view_get_camera(_view); camera_set_view_speed(__cam, _value, camera_get_view_speed_y(__cam)); break;
//>         case 8: var __cam = view_get_camera(_view); camera_set_view_speed(__cam, camera_get_view_speed_x(__cam), _value); break;
//>         case 9: var __cam = view_get_camera(_view); camera_set_view_target(__cam, _value); break;
//>         case <code>: <setter>(_view, _value); break;  // codes 10 to 16: each of kViewSetters
//>     }
//> }
ZVRValue& vql_Script___view_set_internal(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    const ZVRValue& view = arg[1];
    const ZVRValue& value = arg[2];
    int code = ViewCode(arg[0]);
    if (code < 0) return result;
    if (code >= 10) {
        static const SZVFunc* const kViewSetters[] = {&g_FUNC_view_set_visible,   &g_FUNC_view_set_xport,
                                                      &g_FUNC_view_set_yport,     &g_FUNC_view_set_wport,
                                                      &g_FUNC_view_set_hport,     &g_FUNC_view_set_camera,
                                                      &g_FUNC_view_set_surface_id};
        ZVCall(self, other, *kViewSetters[code - 10], view, value);
        return result;
    }
    ZVRValue camera = FUNC(view_get_camera, view);
    switch (code) {
        case 0:
            FUNC(camera_set_view_pos, camera, value, FUNC(camera_get_view_y, camera));
            break;
        case 1:
            FUNC(camera_set_view_pos, camera, FUNC(camera_get_view_x, camera), value);
            break;
        case 2:
            FUNC(camera_set_view_size, camera, value, FUNC(camera_get_view_height, camera));
            break;
        case 3:
            FUNC(camera_set_view_size, camera, FUNC(camera_get_view_width, camera), value);
            break;
        case 4:
            FUNC(camera_set_view_angle, camera, value);
            break;
        case 5:
            FUNC(camera_set_view_border, camera, value, FUNC(camera_get_view_border_y, camera));
            break;
        case 6:
            FUNC(camera_set_view_border, camera, FUNC(camera_get_view_border_x, camera), value);
            break;
        case 7:
            FUNC(camera_set_view_speed, camera, value, FUNC(camera_get_view_speed_y, camera));
            break;
        case 8:
            FUNC(camera_set_view_speed, camera, FUNC(camera_get_view_speed_x, camera), value);
            break;
        case 9:
            FUNC(camera_set_view_target, camera, value);
            break;
    }
    return result;
}
