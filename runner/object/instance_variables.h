// The built-in variables of the instance group that live with the instance: identity, flags,
// position, motion, alarms, depth, layer and sequences; sprite, image, mask, bounding box, path
// and timeline. The registration table (run/builtin_variable_table.cpp) finds each name's getter
// and setter here, by name; the physics names and the few instance-group names whose value does
// not depend on the instance live with the runner.
//
// Every routine answers false, leaving the value as it was, for an object that is not an
// instance: a struct reached through the direct built-in entries has none of these fields.
#pragma once

#include <cstdint>

#include "runner/core/builtin_variables.h"

class CInstance;

// The ids of the instance group, fixed by its registration order (a test holds the table to it).
enum BuiltinInstanceVariableId : int32_t {
    BV_x = 0,
    BV_y = 1,
    BV_xprevious = 2,
    BV_yprevious = 3,
    BV_xstart = 4,
    BV_ystart = 5,
    BV_hspeed = 6,
    BV_vspeed = 7,
    BV_direction = 8,
    BV_speed = 9,
    BV_friction = 10,
    BV_gravity = 11,
    BV_gravity_direction = 12,
    BV_in_collision_tree = 13,
    BV_object_index = 14,
    BV_id = 15,
    BV_alarm = 16,
    BV_solid = 17,
    BV_visible = 18,
    BV_managed = 19,
    BV_persistent = 20,
    BV_depth = 21,
    BV_bbox_left = 22,
    BV_bbox_right = 23,
    BV_bbox_top = 24,
    BV_bbox_bottom = 25,
    BV_sprite_index = 26,
    BV_image_index = 27,
    BV_image_single = 28,
    BV_image_number = 29,
    BV_sprite_width = 30,
    BV_sprite_height = 31,
    BV_sprite_xoffset = 32,
    BV_sprite_yoffset = 33,
    BV_image_xscale = 34,
    BV_image_yscale = 35,
    BV_image_angle = 36,
    BV_image_alpha = 37,
    BV_image_blend = 38,
    BV_image_speed = 39,
    BV_mask_index = 40,
    BV_path_index = 41,
    BV_path_position = 42,
    BV_path_positionprevious = 43,
    BV_path_speed = 44,
    BV_path_scale = 45,
    BV_path_orientation = 46,
    BV_path_endaction = 47,
    BV_timeline_index = 48,
    BV_timeline_position = 49,
    BV_timeline_speed = 50,
    BV_timeline_running = 51,
    BV_timeline_loop = 52,
    BV_async_load = 53,
    BV_event_data = 54,
    BV_iap_data = 55,
    BV_phy_rotation = 56,
    BV_phy_position_x = 57,
    BV_phy_position_y = 58,
    BV_phy_angular_velocity = 59,
    BV_phy_linear_velocity_x = 60,
    BV_phy_linear_velocity_y = 61,
    BV_phy_speed_x = 62,
    BV_phy_speed_y = 63,
    BV_phy_angular_damping = 64,
    BV_phy_linear_damping = 65,
    BV_phy_bullet = 66,
    BV_phy_fixed_rotation = 67,
    BV_phy_active = 68,
    BV_phy_mass = 69,
    BV_phy_inertia = 70,
    BV_phy_com_x = 71,
    BV_phy_com_y = 72,
    BV_phy_speed = 73,
    BV_phy_dynamic = 74,
    BV_phy_kinematic = 75,
    BV_phy_sleeping = 76,
    BV_phy_position_xprevious = 77,
    BV_phy_position_yprevious = 78,
    BV_phy_collision_points = 79,
    BV_phy_collision_x = 80,
    BV_phy_collision_y = 81,
    BV_phy_col_normal_x = 82,
    BV_phy_col_normal_y = 83,
    BV_display_aa = 84,
    BV_delta_time = 85,
    BV_webgl_enabled = 86,
    BV_layer = 87,
    BV_in_sequence = 88,
    BV_sequence_instance = 89,
    BV_drawn_by_sequence = 90,
    BV_INSTANCE_GROUP_COUNT = 91,
};

extern const SBuiltinVariableRoutines g_InstanceVariableRoutines[];
extern const int32_t g_InstanceVariableRoutineCount;

// The payload of an instance reference value (kind VALUE_REF): the tag 0x7FF80000 in the high
// half, the id in the low half.
constexpr int64_t MakeInstanceRefPayload(int32_t id) {
    return static_cast<int64_t>(static_cast<uint64_t>(0x7FF80000u) << 32 | static_cast<uint32_t>(id));
}

// The value conversions every built-in setter uses: a real (REAL_RValue_Ex for any other kind),
// rounded to the nearest integer (halves to even) as a float or as an int32.
double BuiltinVariableReal(const RValue* value);
float BuiltinVariableRoundedFloat(const RValue* value);
int32_t BuiltinVariableRounded(const RValue* value);
// The alarm an array index names: 0 to 11, anything else (the no-index marker too) alarm 0.
int32_t BuiltinAlarmIndex(int32_t arrayIndex);

// The effects of the setters, shared with the compiled-code fast paths of the interface.
// solid: set marks the box and the collision data dirty; cleared, the instance leaves the
// spatial index unless every object is indexed or its object takes part in collisions.
void SetInstanceSolid(CInstance* instance, bool solid);
// A changed depth is stored and the instance joins the depth-change list once.
void SetInstanceDepth(CInstance* instance, float depth);
// The plain-drawing flag: set when both scales are 1, the angle 0, the blend white and alpha 1.
void UpdateSimpleTransformFlag(CInstance* instance);
