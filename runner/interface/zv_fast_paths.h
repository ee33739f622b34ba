// Direct entry points of builtins that game code calls with native arguments, without a record of
// the builtin table (the game's builtin records name only the builtins it calls through the
// table). Each computes what its builtin computes; the engine defines them beside their builtins,
// so a call costs one out-of-line call and no lookup.
//
//     ZVVQL_draw_sprite(self, sprite, 0, x, y);
//     int32_t id = ZVVQL_instance_create(x, y, objectIndex);
//     ZVVQL_shader_set(0);
//     ZVVQL_BUFFER_Write(buffer, 13, text);           // buffer_write(buffer, buffer_text, text)
//     if (ZVVQL_keyboard_check(32)) ...
//     ZVVQL_ini_open("save.ovk");
//     double volume = ZVVQL_ini_read_real("options", "volume", 0.8);
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/core/zv_rvalue.h"

class ZVObjectBase;

// Text: the font, the alignments and the text in the draw colour.
void ZVVQL_draw_set_font(int32_t font);
void ZVVQL_draw_set_halign(int32_t align);
void ZVVQL_draw_set_valign(int32_t align);
void ZVVQL_draw_text(float x, float y, const char* text);

// Sprites, the draw colour and rectangles.
void ZVVQL_draw_self(ZVObjectBase* self);
void ZVVQL_draw_sprite(ZVObjectBase* self, int32_t sprite, float frame, float x, float y);
void ZVVQL_draw_sprite_ext(ZVObjectBase* self, int32_t sprite, float frame, float x, float y, float xscale,
                           float yscale, float rot, int32_t colour, float alpha);
void ZVVQL_draw_sprite_part(ZVObjectBase* self, int32_t sprite, int32_t frame, float left, float top,
                            float width, float height, float x, float y);
// The frame as `rows` pixel rows of the sprite's width, row r drawn as draw_sprite_part(sprite,
// frame, 0, r, width, 1, lefts[r], y + r) draws it; in one quad where the renderer can.
void ZVVQL_draw_sprite_rows(ZVObjectBase* self, int32_t sprite, int32_t frame, const float* lefts,
                            int32_t rows, double y);
void ZVVQL_draw_set_colour(int32_t colour);
void ZVVQL_draw_rectangle(float x1, float y1, float x2, float y2, bool outline);
// sprite_delete(index): frees a sprite added at run time; false when the index names none.
bool ZVVQL_sprite_delete(double index);

// Instances. Selectors: an object index (its instances and its descendants'), an instance id, or
// -1 self, -2 other, -3 all; only live instances count.
// A new instance of the object at the object's depth (PreCreate, then Create); its id, or -1
// when none was made.
int32_t ZVVQL_instance_create(float x, float y, int32_t objectIndex);
bool ZVVQL_instance_exists(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// The number of live instances the selector denotes (self and other: 0 or 1).
int32_t ZVVQL_instance_number(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// instance_destroy([selector [, perform destroy event]]) with argc contiguous arguments.
void ZVVQL_instance_destroy(ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// Events, and show_debug_message(value): the value's text on the release console.
void ZVVQL_event_perform(ZVObjectBase* self, ZVObjectBase* other, int32_t type, int32_t subtype);
void ZVVQL_show_debug_message(const RValue& value);

// Arrays (a pointer-kind argument that points at a value stands for that value), random numbers
// and maths; min, max and choose over `argc` argument pointers: a copy of the chosen one in result.
void ZVVQL_array_set(RValue* array, int32_t index, RValue* value);
double ZVVQL_random(double n);
double ZVVQL_irandom(double n);
double ZVVQL_abs(double x);
RValue& ZVVQL_min(RValue& result, int argc, ZVRValue** args);
RValue& ZVVQL_max(RValue& result, int argc, ZVRValue** args);
RValue& ZVVQL_choose(RValue& result, int argc, ZVRValue** args);
float ZVVQL_point_direction(float x1, float y1, float x2, float y2);
float ZVVQL_lengthdir_x(float length, float direction);
float ZVVQL_lengthdir_y(float length, float direction);
// string_hash_to_newline(value) into result (what result held released).
RValue& ZVVQL_string_hash_to_newline(RValue& result, const RValue& value);

// Grids. ds_grid_get_read answers a string cell in place (for a caller that reads it before any
// script code runs or the grid changes) and copies any other value into `copy`; ds_grid_cells
// gives a grid's cells, (x, y) at x + y * width, or null when it has none.
int32_t ZVVQL_ds_grid_create(int32_t width, int32_t height);
// ds_grid_destroy(handle), with its error for a handle that names no grid.
void ZVVQL_ds_grid_destroy(const RValue& handle);
void ZVVQL_ds_grid_set(int32_t handle, int32_t x, int32_t y, const RValue& value);
const RValue& ZVVQL_ds_grid_get_read(RValue& copy, int32_t handle, int32_t x, int32_t y);
RValue* ZVVQL_ds_grid_cells(int32_t handle);

// The one open ini document. ini_close_succeeded: whether the last close left the document's file
// as the document holds it (false only when writing a changed document's file failed).
void ZVVQL_ini_open(const char* name);
double ZVVQL_ini_read_real(const char* section, const char* key, double defaultValue);
void ZVVQL_ini_write_real(const char* section, const char* key, double value);
bool ZVVQL_ini_close_succeeded();

// keyboard_check as a bool; the shader and its uniforms; buffer_write: the typed write's code, or
// -1 (with "Illegal Buffer Index %d") for an invalid index.
bool ZVVQL_keyboard_check(int32_t key);
void ZVVQL_shader_set(int index);
void ZVVQL_shader_reset();
void ZVVQL_shader_set_uniform_f(int argc, RValue** args);
int ZVVQL_BUFFER_Write(int32_t index, int32_t type, const RValue& value);
