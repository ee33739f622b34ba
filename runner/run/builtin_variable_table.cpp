#include "runner/run/builtin_variable_table.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/object/instance_variables.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/hash_map.h"
#include "runner/platform/os_queries.h"

const char* const g_InstanceGroupNames[] = {
    "x",
    "y",
    "xprevious",
    "yprevious",
    "xstart",
    "ystart",
    "hspeed",
    "vspeed",
    "direction",
    "speed",
    "friction",
    "gravity",
    "gravity_direction",
    "in_collision_tree",
    "object_index",
    "id",
    "alarm",
    "solid",
    "visible",
    "managed",
    "persistent",
    "depth",
    "bbox_left",
    "bbox_right",
    "bbox_top",
    "bbox_bottom",
    "sprite_index",
    "image_index",
    "image_single",
    "image_number",
    "sprite_width",
    "sprite_height",
    "sprite_xoffset",
    "sprite_yoffset",
    "image_xscale",
    "image_yscale",
    "image_angle",
    "image_alpha",
    "image_blend",
    "image_speed",
    "mask_index",
    "path_index",
    "path_position",
    "path_positionprevious",
    "path_speed",
    "path_scale",
    "path_orientation",
    "path_endaction",
    "timeline_index",
    "timeline_position",
    "timeline_speed",
    "timeline_running",
    "timeline_loop",
    "async_load",
    "event_data",
    "iap_data",
    "phy_rotation",
    "phy_position_x",
    "phy_position_y",
    "phy_angular_velocity",
    "phy_linear_velocity_x",
    "phy_linear_velocity_y",
    "phy_speed_x",
    "phy_speed_y",
    "phy_angular_damping",
    "phy_linear_damping",
    "phy_bullet",
    "phy_fixed_rotation",
    "phy_active",
    "phy_mass",
    "phy_inertia",
    "phy_com_x",
    "phy_com_y",
    "phy_speed",
    "phy_dynamic",
    "phy_kinematic",
    "phy_sleeping",
    "phy_position_xprevious",
    "phy_position_yprevious",
    "phy_collision_points",
    "phy_collision_x",
    "phy_collision_y",
    "phy_col_normal_x",
    "phy_col_normal_y",
    "display_aa",
    "delta_time",
    "webgl_enabled",
    "layer",
    "in_sequence",
    "sequence_instance",
    "drawn_by_sequence",
};
const int32_t g_InstanceGroupCount = static_cast<int32_t>(sizeof(g_InstanceGroupNames) / sizeof(char*));

const char* const g_GlobalGroupNames[] = {
    "argument_relative",
    "argument",
    "argument0",
    "argument1",
    "argument2",
    "argument3",
    "argument4",
    "argument5",
    "argument6",
    "argument7",
    "argument8",
    "argument9",
    "argument10",
    "argument11",
    "argument12",
    "argument13",
    "argument14",
    "argument15",
    "argument_count",
    "debug_mode",
    "pointer_invalid",
    "pointer_null",
    "undefined",
    "NaN",
    "infinity",
    "room",
    "room_first",
    "room_last",
    "transition_kind",
    "transition_steps",
    "score",
    "lives",
    "health",
    "game_id",
    "game_display_name",
    "game_project_name",
    "game_save_id",
    "working_directory",
    "temp_directory",
    "program_directory",
    "instance_count",
    "instance_id",
    "room_width",
    "room_height",
    "room_caption",
    "room_speed",
    "room_persistent",
    "background_color",
    "background_showcolor",
    "background_colour",
    "background_showcolour",
    "background_visible",
    "background_foreground",
    "background_index",
    "background_x",
    "background_y",
    "background_width",
    "background_height",
    "background_htiled",
    "background_vtiled",
    "background_xscale",
    "background_yscale",
    "background_hspeed",
    "background_vspeed",
    "background_blend",
    "background_alpha",
    "view_enabled",
    "view_current",
    "view_visible",
    "view_xview",
    "view_yview",
    "view_wview",
    "view_hview",
    "view_xport",
    "view_yport",
    "view_wport",
    "view_hport",
    "view_angle",
    "view_hborder",
    "view_vborder",
    "view_hspeed",
    "view_vspeed",
    "view_object",
    "view_surface_id",
    "view_camera",
    "mouse_x",
    "mouse_y",
    "mouse_button",
    "mouse_lastbutton",
    "keyboard_key",
    "keyboard_lastkey",
    "keyboard_lastchar",
    "keyboard_string",
    "cursor_sprite",
    "show_score",
    "show_lives",
    "show_health",
    "caption_score",
    "caption_lives",
    "caption_health",
    "fps",
    "fps_real",
    "current_time",
    "current_year",
    "current_month",
    "current_day",
    "current_weekday",
    "current_hour",
    "current_minute",
    "current_second",
    "event_type",
    "event_number",
    "event_object",
    "event_action",
    "error_occurred",
    "error_last",
    "application_surface",
    "font_texture_page_size",
};
const int32_t g_GlobalGroupCount = static_cast<int32_t>(sizeof(g_GlobalGroupNames) / sizeof(char*));

namespace {

// The routines of a name: from the instance's table, else the runner's, else the physics
// variables'. A name found nowhere is registered without getter or setter, which the direct
// entries refuse.
SBuiltinVariableRoutines RoutinesOf(const char* name) {
    struct Table {
        const SBuiltinVariableRoutines* routines;
        int32_t count;
    };
    const Table tables[] = {
        {g_InstanceVariableRoutines, g_InstanceVariableRoutineCount},
        {g_RunnerVariableRoutines, g_RunnerVariableRoutineCount},
        {g_PhysicsVariableRoutines, g_PhysicsVariableRoutineCount},
    };
    for (const Table& table : tables) {
        for (int32_t i = 0; i < table.count; ++i) {
            if (strcmp(table.routines[i].name, name) == 0) return table.routines[i];
        }
    }
    return {name, nullptr, nullptr};
}

void Register(const char* name) {
    SBuiltinVariableRoutines routines = RoutinesOf(name);
    Variable_BuiltIn_Add(name, routines.getter, routines.setter, false);
}

// ---------------------------------------------------------------------------------------------
// The platform's names and the rollback layer's

bool Real(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}

bool Text(RValue* value, const char* text) {
    value->kind = VALUE_UNDEFINED;
    ZVSetString(value, text);
    value->flags = 0;
    return true;
}

// The operating-system values this platform reports: os_type 1 (the desktop value every game
// branch expects), no device kind, the packed system version, no browser; the browser size is the
// device's (the window's drawing size).
bool GetOsType(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, 1);
}
bool GetOsDevice(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, -1);
}
bool GetOsVersion(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, GetVersionM());
}
bool GetOsBrowser(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, -1);
}
bool GetBrowserWidth(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, g_DeviceWidth);
}
bool GetBrowserHeight(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, g_DeviceHeight);
}

// Minimal form of the rollback layer's variables: no rollback game runs, so the frames read 0,
// no event is pending and no server is known.
bool GetRollbackNumber(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, 0);
}
bool GetRollbackEventId(ZVObjectBase*, int32_t, RValue* value) {
    return Real(value, -1);
}
bool GetRollbackText(ZVObjectBase*, int32_t, RValue* value) {
    return Text(value, "");
}

void InitRollbackVariables() {
    Variable_BuiltIn_Add("rollback_current_frame", GetRollbackNumber, nullptr, false);
    Variable_BuiltIn_Add("rollback_confirmed_frame", GetRollbackNumber, nullptr, false);
    Variable_BuiltIn_Add("rollback_event_id", GetRollbackEventId, nullptr, false);
    Variable_BuiltIn_Add("rollback_event_param", GetRollbackNumber, nullptr, false);
    Variable_BuiltIn_Add("rollback_game_running", GetRollbackNumber, nullptr, false);
    Variable_BuiltIn_Add("rollback_api_server", GetRollbackText, nullptr, false);
}

}  // namespace

void InitLocalVariables() {
    for (int32_t i = 0; i < g_InstanceGroupCount; ++i) Register(g_InstanceGroupNames[i]);
}

void InitZorvoBuiltInVariables() {
    Variable_BuiltIn_Add("os_type", GetOsType, nullptr, false);
    Variable_BuiltIn_Add("os_device", GetOsDevice, nullptr, false);
    Variable_BuiltIn_Add("os_version", GetOsVersion, nullptr, false);
    Variable_BuiltIn_Add("os_browser", GetOsBrowser, nullptr, false);
    Variable_BuiltIn_Add("browser_width", GetBrowserWidth, nullptr, false);
    Variable_BuiltIn_Add("browser_height", GetBrowserHeight, nullptr, false);
}

void InitGlobalVariables() {
    g_nStartGlobalVariables = builtin_numb;
    for (int32_t i = 0; i < g_GlobalGroupCount; ++i) Register(g_GlobalGroupNames[i]);
    InitZorvoBuiltInVariables();
    InitRollbackVariables();
}

void INITIALIZE_Variable_BuiltIn() {
    FINALIZE_Variable_Main();
    g_builtinVarLookup = new CHashMap<const char*, int, 7>();
    InitLocalVariables();
    InitGlobalVariables();
}
