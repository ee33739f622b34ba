// The names of the built-in variables in their registration order: the instance group (ids 0 to
// 90), the global group, the platform's read-only names and the rollback layer's. The registration
// table (builtin_variable_table.cpp) registers them in this order; the game-code interface asks at
// compile time whether a name is one of them (IsBuiltinVariableName), so that a built-in's record
// reaches its getter and setter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Answers, at compile time if asked there, whether a string is one of the listed names. Sorted
// copies the four arrays into one array of views and HeapSort orders that copy; the result,
// kSorted, is a constant that IsBuiltinVariableName searches by halving. The arrays themselves
// keep their written order, so the sort never disturbs the order of registration. A name added to
// one of the arrays reaches the look-up with no further change.
inline constexpr const char* g_InstanceGroupNames[] = {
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
// Taken from the array, so it follows when a name is added: 91 names, the last at index 90.
inline constexpr int32_t g_InstanceGroupCount = static_cast<int32_t>(std::size(g_InstanceGroupNames));

// Spellings such as background_color and background_colour each need an entry, because the look-up
// compares whole strings, letter case included.
inline constexpr const char* g_GlobalGroupNames[] = {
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
inline constexpr int32_t g_GlobalGroupCount = static_cast<int32_t>(std::size(g_GlobalGroupNames));

// The platform's names and the rollback layer's, registered after the global group.
inline constexpr const char* g_PlatformVariableNames[] = {
    "os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height",
};
inline constexpr const char* g_RollbackVariableNames[] = {
    "rollback_current_frame", "rollback_confirmed_frame", "rollback_event_id",
    "rollback_event_param",   "rollback_game_running",    "rollback_api_server",
};

namespace builtin_variable_names {

// 91 + 118 + 6 + 6 = 221 names. The sum must cover exactly the arrays that Sorted copies: one
// copied but not counted would write past the end, which stops the compilation, and one counted
// but not copied would leave empty views, so that an empty name would be found.
constexpr size_t kCount = std::size(g_InstanceGroupNames) + std::size(g_GlobalGroupNames) +
                          std::size(g_PlatformVariableNames) + std::size(g_RollbackVariableNames);

// A heap sort for the compile-time table: n log n steps (every file that reads a variable through
// the game interface sorts it), and no <algorithm> in those files.
template <size_t N>
constexpr void HeapSort(std::array<std::string_view, N>& names) {
    // Moves the name at root down until neither child is greater, looking only at indices below
    // end. The children of i are 2i + 1 and 2i + 2, and the subtrees under them must already be
    // heaps.
    auto siftDown = [&names](size_t root, size_t end) {
        for (size_t child = 2 * root + 1; child < end; root = child, child = 2 * root + 1) {
            // The larger child must be the one to move up, or it would end below a smaller name.
            // Node 109 has children 219 and 220; once end is 220, the first test keeps the name
            // already sorted at 220 out.
            if (child + 1 < end && names[child] < names[child + 1]) ++child;
            if (!(names[root] < names[child])) return;
            std::string_view held = names[root];
            names[root] = names[child];
            names[child] = held;
        }
    };
    // Indices from N / 2 up have no children, so the building starts at the last parent: 221 / 2 =
    // 110, and the first index sifted is 109. The test comes before the decrement, so index 0 is
    // still sifted and the unsigned counter never enters the body wrapped.
    for (size_t i = N / 2; i-- > 0;) siftDown(i, N);
    // Each pass moves the largest name left to index end and shrinks the heap by one. For x, y, id
    // the heap is y, x, id; the first pass leaves x, id, y and the second id, x, y.
    for (size_t end = N; end-- > 1;) {
        std::string_view largest = names[0];
        names[0] = names[end];
        names[end] = largest;
        siftDown(0, end);
    }
}

// Every name, sorted, for the compile-time look-up.
constexpr std::array<std::string_view, kCount> Sorted() {
    std::array<std::string_view, kCount> names{};
    size_t n = 0;
    for (const char* name : g_InstanceGroupNames) names[n++] = name;
    for (const char* name : g_GlobalGroupNames) names[n++] = name;
    for (const char* name : g_PlatformVariableNames) names[n++] = name;
    for (const char* name : g_RollbackVariableNames) names[n++] = name;
    HeapSort(names);
    return names;
}
inline constexpr std::array<std::string_view, kCount> kSorted = Sorted();

}  // namespace builtin_variable_names

// Whether a variable name is a built-in's.
constexpr bool IsBuiltinVariableName(std::string_view name) {
    const auto& names = builtin_variable_names::kSorted;
    size_t low = 0, high = names.size();  // the name, if there, is in [low, high)
    while (low < high) {
        // Each probe at least halves the range, so 221 names take at most eight. NaN sorts first,
        // since capitals come before small letters, and is found by probing 110, 55, 27, 13, 6, 3,
        // 1 and 0.
        size_t middle = low + (high - low) / 2;
        if (names[middle] < name) {
            low = middle + 1;
        } else if (name < names[middle]) {
            high = middle;
        } else {
            return true;
        }
    }
    // The range is empty, so no array holds the name. An empty name ends here too, being less than
    // each entry.
    return false;
}
