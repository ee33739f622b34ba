// The direct entry points of the text and sprite-drawing builtins: compiled code calls them with
// native arguments, without argument values.
#pragma once

#include <cstdint>

void ZVVQL_draw_set_font(int32_t font);
void ZVVQL_draw_set_halign(int32_t align);
void ZVVQL_draw_set_valign(int32_t align);
void ZVVQL_draw_text(float x, float y, const char* text);
void ZVVQL_draw_text_transformed(float x, float y, const char* text, float xscale, float yscale, float angle);
void ZVVQL_draw_text_color(float x, float y, const char* text, int32_t c1, int32_t c2, int32_t c3, int32_t c4,
                           float alpha);
void ZVVQL_draw_text_transformed_color(float x, float y, const char* text, float xscale, float yscale,
                                       float angle, int32_t c1, int32_t c2, int32_t c3, int32_t c4,
                                       float alpha);
void ZVVQL_draw_text_ext_color(float x, float y, const char* text, int32_t separation, int32_t width,
                               int32_t c1, int32_t c2, int32_t c3, int32_t c4, float alpha);
void ZVVQL_draw_text_ext_transformed_color(float x, float y, const char* text, int32_t separation,
                                           int32_t width, float xscale, float yscale, float angle, int32_t c1,
                                           int32_t c2, int32_t c3, int32_t c4, float alpha);

// Sprite drawing (sprite_draw_builtins.cpp).
class ZVObjectBase;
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
