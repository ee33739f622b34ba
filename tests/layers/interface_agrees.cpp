// The game's interface declares the entry points it offers of the engine's builtins again, since
// game code may not include the engine's headers. Both declarations meet here: a return type
// that differs does not compile, and a parameter list that differs makes a second function whose
// address cannot be taken without naming its type.
#include "runner/interface/zorvo.h"

#include "runner/builtins/buffer_builtins.h"
#include "runner/builtins/draw_fast_paths.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/ini_fast_paths.h"
#include "runner/builtins/input_builtins.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/builtins/misc_builtins.h"
#include "runner/builtins/shader_builtins.h"
#include "runner/draw/primitives.h"
#include "runner/render/colours.h"

// One function of each name: an overloaded name cannot be deduced.
template <typename... F>
constexpr int OneEach(F*...) {
    return sizeof...(F);
}
static_assert(OneEach(&ZVVQL_BUFFER_Write, &ZVVQL_abs, &ZVVQL_array_set, &ZVVQL_choose, &ZVVQL_draw_rectangle,
                      &ZVVQL_draw_self, &ZVVQL_draw_set_colour, &ZVVQL_draw_set_font, &ZVVQL_draw_set_halign,
                      &ZVVQL_draw_set_valign, &ZVVQL_draw_sprite, &ZVVQL_draw_sprite_ext,
                      &ZVVQL_draw_sprite_part, &ZVVQL_draw_text, &ZVVQL_ds_grid_cells, &ZVVQL_ds_grid_create,
                      &ZVVQL_ds_grid_get_read, &ZVVQL_ds_grid_set, &ZVVQL_event_perform,
                      &ZVVQL_ini_close_succeeded, &ZVVQL_ini_open, &ZVVQL_ini_read_real,
                      &ZVVQL_ini_write_real, &ZVVQL_instance_create, &ZVVQL_instance_destroy,
                      &ZVVQL_instance_exists, &ZVVQL_instance_number, &ZVVQL_irandom, &ZVVQL_keyboard_check,
                      &ZVVQL_lengthdir_x, &ZVVQL_lengthdir_y, &ZVVQL_max, &ZVVQL_min, &ZVVQL_point_direction,
                      &ZVVQL_random, &ZVVQL_shader_reset, &ZVVQL_shader_set, &ZVVQL_shader_set_uniform_f,
                      &ZVVQL_show_debug_message, &ZVVQL_string_hash_to_newline) == 40);
