// The registration tables of the general library, read back from the builtin table: every name
// with its argument count in its fixed order, the conditional rows, the names that share one
// function, and the order of the groups across the whole library.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/builtins/math_builtins.h"
#include "runner/builtins/misc_builtins.h"
#include "runner/builtins/time_builtins.h"
#include "runner/builtins/vql_functions.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/platform/runner_options.h"
#include "runner/render/camera_manager.h"
#include "tests/builtins/registration_order.inc"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

using Row = std::pair<std::string, int>;

// "name (count), name (count), ..." as the tables are written down.
std::vector<Row> ParseRows(const char* list) {
    // Each item splits at its first " (": "array_create (-1)" becomes the name array_create and
    // the count -1, with stoi stopping at the closing bracket. Adjacent string literals are joined
    // before this runs, so a name and its count may stand on different source lines. A comma and a
    // space after the last item leave a blank one, and parsing that throws.
    std::vector<Row> rows;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        size_t start = item.find_first_not_of(' ');
        size_t open = item.find(" (");
        rows.emplace_back(item.substr(start, open - start), std::stoi(item.substr(open + 2)));
    }
    return rows;
}

// Reads the whole table from index 0, so a test that compares it in full must start from an empty
// one. The count is the registered f_argnumb; -1 stands for a varying number of arguments, as for
// min and max.
std::vector<Row> RegisteredRows() {
    std::vector<Row> rows;
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i)
        rows.emplace_back(g_BuiltinRegistry.the_functions[i].f_name,
                          g_BuiltinRegistry.the_functions[i].f_argnumb);
    return rows;
}

// Order matters as much as content, because the test compares position by position. A new maths
// builtin needs its row here at the place where it is registered, a new total instead of 138 in
// the test below, and matching lines in kLibraryOrders.
constexpr const char kMathRows[] =
    "is_bool (1), is_real (1), is_numeric (1), is_string (1), is_array (1), is_undefined (1), is_int32 (1), "
    "is_int64 (1), is_ptr (1), is_vec3 (1), is_vec4 (1), is_matrix (1), is_struct (1), zvAsm (1), method "
    "(2), "
    "method_get_index (1), method_get_self (1), is_method (1), is_nan (1), is_infinity (1), typeof (1), "
    "instanceof (1), array_length (1), array_length_1d (1), array_length_2d (2), array_height_2d (1), "
    "array_get (2), array_set (3), array_set_pre (3), array_set_post (3), array_get_2D (3), array_set_2D "
    "(4), "
    "array_set_2D_pre (4), array_set_2D_post (4), array_equals (2), array_create (-1), array_copy (5), "
    "array_resize (2), array_push (-1), array_pop (1), array_insert (-1), array_delete (3), array_sort (2), "
    "@@array_set_owner@@ (1), random (1), random_range (2), irandom (1), irandom_range (2), "
    "random_set_seed (1), random_get_seed (0), randomize (0), randomise (0), abs (1), round (1), floor (1), "
    "ceil (1), sign (1), frac (1), sqrt (1), sqr (1), exp (1), ln (1), log2 (1), log10 (1), sin (1), cos "
    "(1), "
    "tan (1), arcsin (1), arccos (1), arctan (1), arctan2 (2), dsin (1), dcos (1), dtan (1), darcsin (1), "
    "darccos (1), darctan (1), darctan2 (2), degtorad (1), radtodeg (1), power (2), logn (2), min (-1), "
    "max (-1), mean (-1), median (-1), choose (-1), clamp (3), lerp (3), real (1), bool (1), string (1), "
    "int64 (1), ptr (1), string_format (3), chr (1), ansi_char (1), ord (1), string_length (1), "
    "string_pos (2), string_pos_ext (3), string_last_pos (2), string_last_pos_ext (3), string_copy (3), "
    "string_char_at (2), string_ord_at (2), string_byte_length (1), string_byte_at (2), "
    "string_set_byte_at (3), string_delete (3), string_insert (3), string_lower (1), string_upper (1), "
    "string_repeat (2), string_letters (1), string_digits (1), string_lettersdigits (1), "
    "string_replace (3), string_replace_all (3), string_count (2), string_hash_to_newline (1), "
    "point_distance (4), point_direction (4), lengthdir_x (2), lengthdir_y (2), point_distance_3d (6), "
    "dot_product (4), dot_product_normalised (4), dot_product_normalized (4), dot_product_3d (6), "
    "dot_product_3d_normalised (6), dot_product_3d_normalized (6), math_set_epsilon (1), "
    "math_get_epsilon (0), angle_difference (2), weak_ref_create (1), weak_ref_alive (1), "
    "weak_ref_any_alive (-1)";

// The miscellaneous table with every conditional row present.
constexpr const char kMiscRows[] =
    "event_inherited (0), event_perform (2), event_perform_async (2), event_user (1), "
    "event_perform_object (3), external_define (-1), external_call (-1), external_free (1), "
    "window_handle (0), window_device (0), show_debug_message (1), show_debug_overlay (1), "
    "debug_event (-1), debug_get_callstack (0), gif_add_surface (3), gif_save (2), gif_save_buffer (1), "
    "gif_open (-1), alarm_set (2), alarm_get (1), variable_global_exists (1), variable_global_get (1), "
    "variable_global_set (2), variable_instance_exists (2), variable_instance_get (2), "
    "variable_instance_set (3), variable_instance_get_names (1), variable_instance_names_count (1), "
    "variable_struct_exists (2), variable_struct_get (2), variable_struct_set (3), "
    "variable_struct_set_pre (3), variable_struct_set_post (3), variable_struct_get_names (1), "
    "variable_struct_names_count (1), variable_struct_remove (2), gc_collect (0), gc_enable (1), "
    "gc_is_enabled (0), gc_get_stats (0), gc_target_frame_time (1), gc_get_target_frame_time (1), "
    "clipboard_has_text (0), clipboard_set_text (1), clipboard_get_text (0), date_current_datetime (0), "
    "date_create_datetime (6), date_valid_datetime (6), date_inc_year (2), date_inc_month (2), "
    "date_inc_week (2), date_inc_day (2), date_inc_hour (2), date_inc_minute (2), date_inc_second (2), "
    "date_get_year (1), date_get_month (1), date_get_week (1), date_get_day (1), date_get_hour (1), "
    "date_get_minute (1), date_get_second (1), date_get_weekday (1), date_get_day_of_year (1), "
    "date_get_hour_of_year (1), date_get_minute_of_year (1), date_get_second_of_year (1), "
    "date_year_span (2), date_month_span (2), date_week_span (2), date_day_span (2), date_hour_span (2), "
    "date_minute_span (2), date_second_span (2), date_compare_datetime (2), date_compare_date (2), "
    "date_compare_time (2), date_date_of (1), date_time_of (1), date_datetime_string (1), "
    "date_date_string (1), date_time_string (1), date_days_in_month (1), date_days_in_year (1), "
    "date_leap_year (1), date_is_today (1), date_set_timezone (1), date_get_timezone (0), "
    "game_set_speed (2), game_get_speed (2), extension_exists (1), extension_get_options (1), "
    "extension_get_option_count (1), extension_get_option_names (1), extension_get_option_value (2)";

// time_source_create must stay first, since the group order test expects it directly after the
// last miscellaneous name, extension_get_option_value.
constexpr const char kTimeRows[] =
    "time_source_create (-1), time_source_destroy (-1), time_source_start (1), time_source_stop (1), "
    "time_source_pause (1), time_source_resume (1), time_source_reset (1), time_source_reconfigure (-1), "
    "time_source_get_period (1), time_source_get_reps_completed (1), time_source_get_reps_remaining (1), "
    "time_source_get_units (1), time_source_get_time_remaining (1), time_source_get_state (1), "
    "time_source_get_parent (1), time_source_get_children (1), time_source_exists (1), "
    "time_seconds_to_bpm (1), time_bpm_to_seconds (1), call_later (-1), call_cancel (1)";

// rfind with position 0 can match at the start alone, which makes this a prefix test. In the
// miscellaneous table it picks external_define, external_call and external_free, the three rows
// that community-content mode leaves out.
bool IsNativeCallRow(const std::string& name) {
    return name.rfind("external_", 0) == 0;
}
// Four gif_ names and six gc_ names match, which is the difference of ten rows between the two
// runtimes in the miscellaneous table.
bool IsNewRuntimeRow(const std::string& name) {
    return name.rfind("gif_", 0) == 0 || name.rfind("gc_", 0) == 0;
}

// Turns a failed look-up into -1, which no valid index equals. Tests that use the result as an
// offset must check it first, since -1 would reach before the start of the rows.
int32_t IndexOf(const char* name) {
    int32_t id = -1;
    return Code_Function_Find(name, &id) ? id : -1;
}

// These 99 rows open the library when the groups are registered together, so a row added here
// moves the index of the builtins in every later group.
constexpr const char kGameRows[] =
    "move_random (2), place_free (2), place_empty (2), place_meeting (3), place_snapped (2), "
    "move_snap (2), move_towards_point (3), move_contact_solid (2), move_contact_all (2), "
    "move_outside_solid (2), move_outside_all (2), move_bounce_solid (1), move_bounce_all (1), "
    "move_wrap (3), motion_set (2), motion_add (2), distance_to_point (2), distance_to_object (1), "
    "path_start (4), path_end (0), mp_linear_step (4), mp_linear_path (5), "
    "mp_linear_step_object (4), mp_linear_path_object (5), mp_potential_settings (4), "
    "mp_potential_step (4), mp_potential_path (6), mp_potential_step_object (4), "
    "mp_potential_path_object (6), mp_grid_create (6), mp_grid_destroy (1), mp_grid_clear_all (1), "
    "mp_grid_clear_cell (3), mp_grid_clear_rectangle (5), mp_grid_add_cell (3), "
    "mp_grid_get_cell (3), mp_grid_add_rectangle (5), mp_grid_add_instances (3), mp_grid_path (7), "
    "mp_grid_draw (1), mp_grid_to_ds_grid (2), collision_point (5), collision_point_list (7), "
    "collision_rectangle (7), collision_rectangle_list (9), collision_circle (6), "
    "collision_circle_list (8), collision_ellipse (7), collision_ellipse_list (9), "
    "collision_line (7), collision_line_list (9), instance_find (2), instance_exists (1), "
    "instance_number (1), instance_position (3), instance_position_list (5), instance_nearest (3), "
    "instance_furthest (3), instance_place (3), instance_place_list (5), instance_create_depth (4), "
    "instance_create_layer (4), instance_copy (1), instance_change (2), instance_destroy (-1), "
    "position_empty (2), position_meeting (3), position_destroy (2), position_change (4), "
    "instance_id_get (1), instance_deactivate_all (1), instance_deactivate_object (1), "
    "instance_deactivate_region (6), instance_activate_all (0), instance_activate_object (1), "
    "instance_activate_region (5), room_goto (1), room_goto_previous (0), room_goto_next (0), "
    "room_previous (1), room_next (1), room_restart (0), game_end (-1), game_restart (0), "
    "game_load (1), game_save (1), game_save_buffer (1), game_load_buffer (1), "
    "transition_define (2), transition_exists (1), sleep (1), scheduler_resolution_set (1), "
    "scheduler_resolution_get (0), point_in_rectangle (6), point_in_triangle (8), "
    "point_in_circle (5), rectangle_in_rectangle (8), rectangle_in_triangle (10), "
    "rectangle_in_circle (7)";

// A name that is not registered gives nullptr, so two missing names would compare as sharing a
// function. Check for nullptr before relying on equality.
TRoutine RoutineOf(const char* name) {
    int32_t id = IndexOf(name);
    return id >= 0 ? g_BuiltinRegistry.the_functions[id].f_routine : nullptr;
}

// The builtin table is one global, and the registrars append to it. It is emptied on both sides of
// each test, so indexes start at 0 here and no rows are left for the next test. The two option
// globals decide the conditional rows; tests assign them directly, and the ScopedValue members
// hold the earlier values.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { FINALIZE_Code_Function(); }
    void TearDown() override { FINALIZE_Code_Function(); }

    ScopedValue<bool> m_community{g_CommandLineOptions.communityContent};
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime};
};

TEST_F(RegistrationTest, GameMathAndTimeTablesHoldEveryNameWithItsCountInOrder) {
    // The count is written apart from the rows so that a list damaged in editing fails by itself,
    // before it is compared with the table. The ASSERT on it then leaves the test, as the row
    // comparison would only repeat the failure.
    struct Case {
        const char* group;
        void (*registrar)();
        const char* rows;
        size_t count;
    } cases[] = {
        {"Game", InitGameFunctions, kGameRows, 99},
        {"Math", InitMathFunctions, kMathRows, 138},
        {"Time", InitTimeFunctions, kTimeRows, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Without this the second group's rows would follow the first's and the full comparison
        // would fail.
        FINALIZE_Code_Function();
        c.registrar();
        std::vector<Row> expected = ParseRows(c.rows);
        ASSERT_EQ(expected.size(), c.count);
        EXPECT_EQ(RegisteredRows(), expected);
    }
}

// The sprite family and the asset look-up of the resource table, in registration order; the
// families of other areas take their places between them.
constexpr const char kResourceRows[] =
    "sprite_exists (1), sprite_get_name (1), sprite_get_number (1), sprite_get_width (1), "
    "sprite_get_height (1), sprite_get_xoffset (1), sprite_get_yoffset (1), sprite_get_bbox_mode (1), "
    "sprite_get_bbox_left (1), sprite_get_bbox_right (1), sprite_get_bbox_top (1), "
    "sprite_get_bbox_bottom (1), sprite_collision_mask (9), sprite_set_cache_size (2), "
    "sprite_set_cache_size_ext (3), sprite_get_tpe (2), sprite_set_offset (3), sprite_set_bbox_mode (2), "
    "sprite_set_bbox (5), sprite_set_alpha_from_sprite (2), sprite_add (6), sprite_replace (7), "
    "sprite_create_from_surface (9), sprite_add_from_surface (8), sprite_duplicate (1), sprite_assign (2), "
    "sprite_merge (2), sprite_delete (1), sprite_save (3), "
    "sprite_save_strip (2), sprite_prefetch (1), sprite_prefetch_multi (1), sprite_flush (1), "
    "sprite_flush_multi (1), sprite_set_speed (3), sprite_get_speed_type (1), sprite_get_speed (1), "
    "sprite_get_nineslice (1), sprite_set_nineslice (2), sprite_nineslice_create (0), "
    "texture_is_ready (1), texture_prefetch (1), texture_flush (1), texturegroup_get_textures (1), "
    "texturegroup_get_sprites (1), texturegroup_get_fonts (1), texturegroup_get_tilesets (1), "
    "texturegroup_load (-1), texturegroup_unload (1), texturegroup_get_status (1), texturegroup_set_mode "
    "(-1), "
    "texture_debug_messages (1), asset_get_index (1), asset_get_type (1)";

// The rows only the new runtime registers: the sprite speeds and the texture groups.
bool IsSpriteSpeedRow(const std::string& name) {
    // The three speed names are compared whole, as many other sprite_ rows are registered in both
    // runtimes. The prefix texture covers texture_is_ready as well as the texturegroup_ names.
    return name == "sprite_set_speed" || name == "sprite_get_speed_type" || name == "sprite_get_speed" ||
           name.rfind("texture", 0) == 0;
}

TEST_F(RegistrationTest, ResourceTableHoldsTheSpriteFamilyAndLookUpInOrderAndSpeedsOnlyInTheNewRuntime) {
    for (bool newRuntime : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "new runtime " << newRuntime);
        FINALIZE_Code_Function();
        g_RunnerState.newRuntime = newRuntime;
        InitResourceFunctions();
        std::vector<Row> registered = RegisteredRows();
        // The table holds other families' rows between these, so this checks a subsequence instead
        // of equality. Each search starts just past the last match: for registered A, X, B and
        // wanted A, B it finds 0, then 2. A row registered too early lies behind the starting
        // point, so the search runs to the end and the ASSERT fails.
        size_t at = 0;
        for (const Row& row : ParseRows(kResourceRows)) {
            bool wanted = newRuntime || !IsSpriteSpeedRow(row.first);
            size_t found = at;
            while (found < registered.size() && registered[found].first != row.first) ++found;
            if (!wanted) {
                // Absence is checked against the whole table, not just the part still to be
                // searched, and the starting point stays put so that the next wanted row is sought
                // from the same place.
                EXPECT_EQ(IndexOf(row.first.c_str()), -1) << row.first;
                continue;
            }
            ASSERT_LT(found, registered.size()) << row.first << " missing or out of order";
            EXPECT_EQ(registered[found].second, row.second) << row.first;
            at = found + 1;
        }
    }
}

TEST_F(RegistrationTest, MiscTableLeavesOutItsConditionalRowsByConfiguration) {
    // The full list has 95 rows. Community-content mode takes away the three external_ rows,
    // leaving 92, and the old runtime the ten gif_ and gc_ rows, leaving 85; together they leave
    // 95 - 3 - 10 = 82.
    struct Case {
        bool community;
        bool newRuntime;
        size_t count;
    } cases[] = {{false, true, 95}, {true, true, 92}, {false, false, 85}, {true, false, 82}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "community " << c.community << ", new runtime " << c.newRuntime);
        FINALIZE_Code_Function();
        g_CommandLineOptions.communityContent = c.community;
        g_RunnerState.newRuntime = c.newRuntime;
        InitMiscFunctions();
        // The expected list is the full one with the left-out rows skipped, so the rest must keep
        // their relative order and close up without gaps.
        std::vector<Row> expected;
        for (const Row& row : ParseRows(kMiscRows)) {
            if (c.community && IsNativeCallRow(row.first)) continue;
            if (!c.newRuntime && IsNewRuntimeRow(row.first)) continue;
            expected.push_back(row);
        }
        EXPECT_EQ(expected.size(), c.count);
        EXPECT_EQ(RegisteredRows(), expected);
    }

    // With community-content mode on, window_handle takes external_define's index.
    FINALIZE_Code_Function();
    // Only communityContent differs between the two builds; newRuntime keeps the value of the last
    // case. Five event_ rows come first, so external_define has index 5, and window_handle moves
    // from 8 to 5 when the three external_ rows go.
    g_CommandLineOptions.communityContent = false;
    InitMiscFunctions();
    int32_t externalDefine = IndexOf("external_define");
    FINALIZE_Code_Function();
    g_CommandLineOptions.communityContent = true;
    InitMiscFunctions();
    EXPECT_EQ(IndexOf("external_call"), -1);
    EXPECT_EQ(IndexOf("window_handle"), externalDefine);
}

// The primitives of the graphics table: 42 names after the colours, and the vertex colour pair
// that ends the table.
constexpr const char kPrimitiveRows[] =
    "draw_clear (1), draw_clear_alpha (2), draw_point (2), draw_line (4), draw_line_width (5), "
    "draw_rectangle (5), draw_roundrect (5), draw_roundrect_ext (7), draw_triangle (7), draw_circle (4), "
    "draw_ellipse (5), draw_arrow (5), draw_button (5), draw_healthbar (11), draw_path (4), "
    "draw_point_color (3), draw_point_colour (3), draw_line_color (6), draw_line_colour (6), "
    "draw_line_width_color (7), draw_line_width_colour (7), draw_rectangle_color (9), "
    "draw_rectangle_colour (9), draw_roundrect_color (7), draw_roundrect_colour (7), "
    "draw_roundrect_color_ext (9), draw_roundrect_colour_ext (9), draw_triangle_color (10), "
    "draw_triangle_colour (10), draw_circle_color (6), draw_circle_colour (6), draw_ellipse_color (7), "
    "draw_ellipse_colour (7), draw_get_circle_precision (0), draw_set_circle_precision (1), "
    "draw_primitive_begin (1), draw_primitive_begin_texture (2), draw_primitive_end (0), draw_vertex (2), "
    "draw_vertex_texture (4), draw_vertex_texture_color (6), draw_vertex_texture_colour (6)";
// These rows must end the graphics table: the group order test takes draw_vertex_colour as the
// last name before file_bin_open.
constexpr const char kLastGraphicRows[] =
    "draw_enable_swf_aa (1), draw_set_swf_aa_level (1), draw_get_swf_aa_level (0), draw_vertex_color (4), "
    "draw_vertex_colour (4)";

// The camera manager's table: the camera builtins, then the view builtins.
constexpr const char kCameraRows[] =
    "camera_create (0), camera_create_view (4), camera_destroy (1), camera_apply (1), camera_get_active (0), "
    "camera_get_default (0), camera_set_default (1), camera_set_view_mat (2), camera_set_proj_mat (2), "
    "camera_set_update_script (2), camera_set_begin_script (2), camera_set_end_script (2), "
    "camera_set_view_pos (3), camera_set_view_size (3), camera_set_view_speed (3), "
    "camera_set_view_border (3), camera_set_view_angle (2), camera_set_view_target (2), "
    "camera_get_view_mat (1), camera_get_proj_mat (1), camera_get_update_script (1), "
    "camera_get_begin_script (1), camera_get_end_script (1), camera_get_view_x (1), camera_get_view_y (1), "
    "camera_get_view_width (1), camera_get_view_height (1), camera_get_view_speed_x (1), "
    "camera_get_view_speed_y (1), camera_get_view_border_x (1), camera_get_view_border_y (1), "
    "camera_get_view_angle (1), camera_get_view_target (1), view_get_visible (1), view_get_xport (1), "
    "view_get_yport (1), view_get_wport (1), view_get_hport (1), view_get_surface_id (1), "
    "view_get_camera (1), view_set_visible (2), view_set_xport (2), view_set_yport (2), view_set_wport (2), "
    "view_set_hport (2), view_set_surface_id (2), view_set_camera (2)";

TEST_F(RegistrationTest, PrimitivesFollowTheColoursAndTheVertexColourEndsTheGraphicsTable) {
    InitGraphicFunctions();
    std::vector<Row> registered = RegisteredRows();
    std::vector<Row> primitives = ParseRows(kPrimitiveRows);
    ASSERT_EQ(primitives.size(), 42u);
    // A missing merge_colour gives -1 + 1 = 0, which ASSERT_GT turns into a failure. The next
    // ASSERT proves that 42 rows follow, without which the iterators below would run past the end
    // of the vector.
    int32_t first = IndexOf("merge_colour") + 1;
    ASSERT_GT(first, 0);
    ASSERT_LE(first + primitives.size(), registered.size());
    EXPECT_EQ(std::vector<Row>(registered.begin() + first, registered.begin() + first + primitives.size()),
              primitives);
    std::vector<Row> last = ParseRows(kLastGraphicRows);
    // The five expected rows are counted back from the end, so the table must hold at least that
    // many.
    ASSERT_GE(registered.size(), last.size());
    EXPECT_EQ(std::vector<Row>(registered.end() - static_cast<std::ptrdiff_t>(last.size()), registered.end()),
              last);
    // A list of names cannot show this: the two spellings must share one function, while the
    // textured vertex builtin, with six arguments instead of four, must have another.
    EXPECT_EQ(RoutineOf("draw_vertex_color"), RoutineOf("draw_vertex_colour"));
    EXPECT_NE(RoutineOf("draw_vertex_color"), RoutineOf("draw_vertex_texture_color"));
}

TEST_F(RegistrationTest, TheCameraManagerRegistersTheCameraThenTheViewBuiltins) {
    // This registrar is called alone first, on the empty table, so its 33 camera_ rows and 14
    // view_ rows can be compared in full.
    CCameraManager::SetupVQLFunctions();
    std::vector<Row> expected = ParseRows(kCameraRows);
    EXPECT_EQ(expected.size(), 47u);
    EXPECT_EQ(RegisteredRows(), expected);
    // Ahead of the groups, each name found at its own place.
    InitVQLFunctions();
    // The loop variable must be a reference: its address less the start of the vector is its
    // position, which is the index expected. A look-up that found a later duplicate, or a group
    // that started the table afresh, would give another index.
    for (const Row& row : expected)
        EXPECT_EQ(IndexOf(row.first.c_str()), &row - expected.data()) << row.first;
}

TEST_F(RegistrationTest, SharedFunctionsAndExactNames) {
    InitMathFunctions();
    // Each pair is two names for one builtin, registered as two rows with the same routine.
    const char* pairs[][2] = {
        {"randomize", "randomise"},
        {"array_length", "array_length_1d"},
        {"dot_product_normalised", "dot_product_normalized"},
        {"dot_product_3d_normalised", "dot_product_3d_normalized"},
    };
    for (const auto& pair : pairs) {
        // Two unregistered names would both give nullptr and pass the equality check, so the first
        // name is checked on its own.
        EXPECT_NE(RoutineOf(pair[0]), nullptr) << pair[0];
        EXPECT_EQ(RoutineOf(pair[0]), RoutineOf(pair[1])) << pair[0] << " and " << pair[1];
    }
    // Names are found exactly as registered, case included.
    EXPECT_GE(IndexOf("array_get_2D"), 0);
    EXPECT_EQ(IndexOf("array_get_2d"), -1);
    EXPECT_GE(IndexOf("string_lettersdigits"), 0);
    EXPECT_EQ(IndexOf("string_letters_digits"), -1);
}

// The 3D group: the matrix builtins and the flushes always; in the new runtime also the matrix
// stack, the GPU state builtins and the lights.
constexpr const char kD3DAlwaysRows[] =
    "matrix_get (1), matrix_set (2), matrix_build_identity (0), matrix_build (9), matrix_build_lookat "
    "(9), matrix_build_projection_ortho (4), matrix_build_projection_perspective (4), "
    "matrix_build_projection_perspective_fov (4), matrix_multiply (2), matrix_transform_vertex (4), "
    "draw_texture_flush (0), draw_flush (0)";
// In the new runtime these follow the always-present rows directly, in three runs: 6 for the
// matrix stack, 74 for the GPU state and 8 for the lights. Some gpu_ names come in two spellings,
// such as colorwriteenable and colourwriteenable, and each spelling is a row of its own.
constexpr const char kD3DNewRuntimeRows[] =
    "matrix_stack_push (0), matrix_stack_pop (0), matrix_stack_set (1), matrix_stack_clear (0), "
    "matrix_stack_top (0), matrix_stack_is_empty (0), gpu_set_blendenable (1), gpu_set_ztestenable (1), "
    "gpu_set_zfunc (1), gpu_set_zwriteenable (1), gpu_set_fog (-1), gpu_set_cullmode (1), "
    "gpu_set_blendmode (1), gpu_set_blendmode_ext (-1), gpu_set_blendmode_ext_sepalpha (-1), "
    "gpu_set_colorwriteenable (-1), gpu_set_colourwriteenable (-1), gpu_set_alphatestenable (1), "
    "gpu_set_alphatestref (1), gpu_set_texfilter (1), gpu_set_texfilter_ext (2), gpu_set_texrepeat (1), "
    "gpu_set_texrepeat_ext (2), gpu_set_tex_filter (1), gpu_set_tex_filter_ext (2), gpu_set_tex_repeat "
    "(1), gpu_set_tex_repeat_ext (2), gpu_set_tex_mip_filter (1), gpu_set_tex_mip_filter_ext (2), "
    "gpu_set_tex_mip_bias (1), gpu_set_tex_mip_bias_ext (2), gpu_set_tex_min_mip (1), "
    "gpu_set_tex_min_mip_ext (2), gpu_set_tex_max_mip (1), gpu_set_tex_max_mip_ext (2), "
    "gpu_set_tex_max_aniso (1), gpu_set_tex_max_aniso_ext (2), gpu_set_tex_mip_enable (1), "
    "gpu_set_tex_mip_enable_ext (2), gpu_get_blendenable (0), gpu_get_ztestenable (0), gpu_get_zfunc (0), "
    "gpu_get_zwriteenable (0), gpu_get_fog (0), gpu_get_cullmode (0), gpu_get_blendmode (0), "
    "gpu_get_blendmode_ext (0), gpu_get_blendmode_ext_sepalpha (0), gpu_get_blendmode_src (0), "
    "gpu_get_blendmode_dest (0), gpu_get_blendmode_srcalpha (0), gpu_get_blendmode_destalpha (0), "
    "gpu_get_colorwriteenable (0), gpu_get_colourwriteenable (0), gpu_get_alphatestenable (0), "
    "gpu_get_alphatestref (0), gpu_get_texfilter (0), gpu_get_texfilter_ext (1), gpu_get_texrepeat (0), "
    "gpu_get_texrepeat_ext (1), gpu_get_tex_filter (0), gpu_get_tex_filter_ext (1), gpu_get_tex_repeat "
    "(0), gpu_get_tex_repeat_ext (1), gpu_get_tex_mip_filter (0), gpu_get_tex_mip_filter_ext (1), "
    "gpu_get_tex_mip_bias (0), gpu_get_tex_mip_bias_ext (1), gpu_get_tex_min_mip (0), "
    "gpu_get_tex_min_mip_ext (1), gpu_get_tex_max_mip (0), gpu_get_tex_max_mip_ext (1), "
    "gpu_get_tex_max_aniso (0), gpu_get_tex_max_aniso_ext (1), gpu_get_tex_mip_enable (0), "
    "gpu_get_tex_mip_enable_ext (1), gpu_push_state (0), gpu_pop_state (0), gpu_get_state (0), "
    "gpu_set_state (1), draw_light_define_ambient (1), draw_light_define_direction (5), "
    "draw_light_define_point (6), draw_light_enable (2), draw_set_lighting (1), draw_light_get_ambient "
    "(0), draw_light_get (1), draw_get_lighting (0)";

TEST_F(RegistrationTest, The3DTableHoldsTheMatrixBuiltinsAndInTheNewRuntimeTheStackGPUStatesAndLights) {
    for (bool newRuntime : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "new runtime " << newRuntime);
        FINALIZE_Code_Function();
        g_RunnerState.newRuntime = newRuntime;
        // Rows before this index are cut off below, so the comparison covers what Init3DFunctions
        // added and nothing that stood there before.
        int32_t first = g_BuiltinRegistry.the_numb;
        Init3DFunctions();
        std::vector<Row> expected = ParseRows(kD3DAlwaysRows);
        if (newRuntime) {
            std::vector<Row> more = ParseRows(kD3DNewRuntimeRows);
            expected.insert(expected.end(), more.begin(), more.end());
        }
        // 12 rows are common to both runtimes, and the new one has 12 + 6 + 74 + 8 = 100. The
        // unsigned literals match the signedness of size().
        EXPECT_EQ(expected.size(), newRuntime ? 12u + 6u + 74u + 8u : 12u);
        std::vector<Row> registered = RegisteredRows();
        registered.erase(registered.begin(), registered.begin() + first);
        EXPECT_EQ(registered, expected);
    }
}

// The graphics group's resource texture queries: eleven names right before the two sprite
// texture builtins.
constexpr const char kResourceQueryRows[] =
    "sprite_get_uvs (2), font_get_uvs (2), font_get_info (1), font_cache_glyph (2), sprite_get_texture "
    "(2), sprite_get_info (1), font_get_texture (1), texture_get_width (1), texture_get_height (1), "
    "texture_preload (1), texture_set_priority (2), texture_global_scale (1), texture_get_uvs (1)";

TEST_F(RegistrationTest, TheResourceQueriesStandBeforeTheSpriteTextureBuiltins) {
    InitGraphicFunctions();
    std::vector<Row> expected = ParseRows(kResourceQueryRows);
    std::vector<Row> registered = RegisteredRows();
    int32_t first = IndexOf("sprite_get_uvs");
    // The start must exist and the run must fit, since both iterators below are built from this
    // index. With -1 the range would begin before the vector.
    ASSERT_GE(first, 0);
    ASSERT_LE(first + expected.size(), registered.size());
    // The run is placed relative to sprite_get_uvs, not to the start of the table, so graphics
    // rows registered earlier may change in number without failing this test.
    EXPECT_EQ(std::vector<Row>(registered.begin() + first,
                               registered.begin() + first + static_cast<int32_t>(expected.size())),
              expected);
}

TEST_F(RegistrationTest, TheLibraryRegistersItsGroupsInTheirFixedOrder) {
    // The game group is registered alone to learn its size, then the table is emptied and the
    // whole library built. The first maths name must then stand at that size, which leaves no room
    // for rows ahead of the game group, not even from HighScore, although it is first in the
    // start-up text.
    InitGameFunctions();
    int32_t gameCount = g_BuiltinRegistry.the_numb;
    FINALIZE_Code_Function();
    // The recording must exist before InitVQLFunctions, which writes the group names as it runs;
    // the expected string fixes their order.
    ConsoleRecording consoles;
    g_CommandLineOptions.communityContent = false;
    g_RunnerState.newRuntime = true;
    InitVQLFunctions();
    EXPECT_EQ(
        consoles.startup.text,
        "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle..Misc..Time.."
        "DS..Sound..Physics..Gamepad..Buffers..Networking..Shaders..Zorvo..Multiplayer..Fini\n");
    // The groups follow each other: the game group, then the maths group's first name, ...
    EXPECT_EQ(IndexOf("is_bool"), gameCount);
    // Each check ties the last name of one table to the first name of the next, without fixing
    // absolute indexes. A missing second name gives -1, which cannot equal a sum of 0 or more. A
    // builtin added at the end of a table needs its name put in here.
    EXPECT_EQ(IndexOf("display_get_width"), IndexOf("weak_ref_any_alive") + 1);
    EXPECT_EQ(IndexOf("file_bin_open"), IndexOf("draw_vertex_colour") + 1);
    EXPECT_EQ(IndexOf("sprite_exists"), IndexOf("load_csv") + 1);
    EXPECT_EQ(IndexOf("sequence_length"), IndexOf("asset_get_type") + 1);
    EXPECT_EQ(IndexOf("fx_create"), IndexOf("sequence_instance_override_object") + 1);
    EXPECT_EQ(IndexOf("tag_get_asset_ids"), IndexOf("layer_fx_is_enabled") + 1);
    EXPECT_EQ(IndexOf("show_message"), IndexOf("asset_clear_tags") + 1);
    EXPECT_EQ(IndexOf("iap_activate"), IndexOf("gesture_get_tap_count") + 1);
    EXPECT_EQ(IndexOf("matrix_get"), IndexOf("iap_purchase_details") + 1);
    // This seam and the next lie inside the 3D group, between the matrix stack, the GPU states and
    // the lights; those rows are present because newRuntime was set above.
    EXPECT_EQ(IndexOf("gpu_set_blendenable"), IndexOf("matrix_stack_is_empty") + 1);
    EXPECT_EQ(IndexOf("draw_light_define_ambient"), IndexOf("gpu_set_state") + 1);
    EXPECT_EQ(IndexOf("part_type_create"), IndexOf("draw_get_lighting") + 1);
    EXPECT_EQ(IndexOf("event_inherited"), IndexOf("effect_clear") + 1);
    EXPECT_EQ(IndexOf("time_source_create"), IndexOf("extension_get_option_value") + 1);
    // Every name is registered once, so a look-up finds its own group's record; the one name the
    // platform table registers twice is found at its first place.
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i) {
        // At the second place of this name the look-up would answer the first index and fail the
        // check.
        if (std::string(g_BuiltinRegistry.the_functions[i].f_name) == "psn_account_id_for_pad") continue;
        EXPECT_EQ(IndexOf(g_BuiltinRegistry.the_functions[i].f_name), i)
            << g_BuiltinRegistry.the_functions[i].f_name;
    }
}

// The whole library in each configuration, one row per line: name, argument count and the first
// row that shares its routine (or its own place). The rows are those the library registered before
// the tables moved beside their builtins, so a table moved anywhere keeps the library's order.
std::string LibraryRows() {
    std::string text;
    // A record holds at most 63 characters of a name and an int prints as at most 11, so a line
    // needs 63 + 11 + 11 plus two spaces, the line end and the terminator, 89 bytes. snprintf
    // would cut a longer one.
    char line[128];
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i) {
        const RFunction& row = g_BuiltinRegistry.the_functions[i];
        // The search needs no bound: it stops at row i at the latest, whose routine matches
        // itself. For three rows where the third shares the first's routine it writes 0, 1 and 0,
        // so the text shows sharing without depending on function addresses.
        int32_t shared = 0;
        while (g_BuiltinRegistry.the_functions[shared].f_routine != row.f_routine) ++shared;
        snprintf(line, sizeof(line), "%s %d %d\n", row.f_name, row.f_argnumb, shared);
        text += line;
    }
    return text;
}

TEST_F(RegistrationTest, TheWholeLibraryKeepsItsOrderInEveryConfiguration) {
    // Each entry holds one pair of settings and the full text expected for it. Comparing text
    // covers names, counts, order and sharing at once. A row inserted early also changes the last
    // number on later lines, because that number is an index into the table.
    for (const LibraryOrder& order : kLibraryOrders) {
        SCOPED_TRACE(::testing::Message() << "community content " << order.communityContent
                                          << ", new runtime " << order.newRuntime);
        // The table must be empty and both settings in place before InitVQLFunctions runs: rows
        // left from the last configuration would shift the indexes that LibraryRows writes, and
        // the settings decide which rows are registered.
        FINALIZE_Code_Function();
        ConsoleRecording consoles;
        g_CommandLineOptions.communityContent = order.communityContent;
        g_RunnerState.newRuntime = order.newRuntime;
        InitVQLFunctions();
        // (each table's text opens on a line of its own)
        EXPECT_EQ("\n" + LibraryRows(), order.rows);
    }
}

}  // namespace
