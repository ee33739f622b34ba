// Direct entry points of builtins that game code calls without a record of the builtin table
// (the game's builtin records name only the builtins it calls through the table): the shader and
// its uniforms, typed buffer writes, the keyboard, rectangles, the one open ini document and the
// deletion of an added sprite.
//
//     ZVVQL_shader_set(0);
//     ZVVQL_BUFFER_Write(buffer, 13, text);           // buffer_write(buffer, buffer_text, text)
//     if (ZVVQL_keyboard_check(32)) ...
//     ZVVQL_ini_open("save.ovk");
//     double volume = ZVVQL_ini_read_real("options", "volume", 0.8);
#pragma once

#include "runner/builtins/buffer_builtins.h"
#include "runner/builtins/ini_fast_paths.h"
#include "runner/builtins/input_builtins.h"
#include "runner/builtins/shader_builtins.h"
#include "runner/draw/primitives.h"
#include "runner/sprite/sprite_runtime.h"

// sprite_delete(index): frees a sprite added at run time; false when the index names none.
inline bool ZVVQL_sprite_delete(double index) {
    return Sprite_Delete(static_cast<int32_t>(index));
}
