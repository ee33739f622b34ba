// The shifted-rows form of a game's shader pair: a wavy picture's rows drawn in one quad under the
// game's shader, as the engine's own row program draws them under none (ShiftedRows in
// builtin_shaders.h). The form is the game's vertex text as it is and its fragment text with the
// texture coordinate varying turned into a plain variable, which the form's own main fills from
// the row table (or discards the pixel, outside every row) before it runs the game's main.
//
// Only a pair whose pixels cannot tell the one quad from a quad a row gets a form:
//  - the vertex text's main only places the vertex by the world-view-projection matrix and passes
//    the colour and the texture coordinate through (so every varying the fragment text reads is
//    the same at a pixel in both ways of drawing: the colour is the tint of every corner);
//  - the fragment text declares no varying but the coordinate (vec2 v_vTexcoord) and the colour
//    (vec4 v_vColour), reads the coordinate only as texture2D(kf_BaseTexture, v_vTexcoord) (the
//    texel the row table is worked out to give) and takes no derivatives;
//  - neither text defines macros, and the names the form adds are not the game's.
// The texts are read once each, token by token: the work is linear in their length.
#pragma once

#include <string>

// The row table's uniforms and ShiftedRowsCoordinate(), the texture coordinate the pixel's row
// gives it (the pixel discarded outside every row): the engine's row program and every form read it.
extern const char* const SVR_RowCoordinate;

// The fragment text of the pair's form, or "" when the pair has none.
std::string ShiftedRowsFragment(const char* vertexText, const char* fragmentText);
