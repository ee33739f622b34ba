// The builtins of the graphics file and its registrar, which adds their script names in the
// file's fixed order. Only the families built so far are registered; each joins the registrar in
// its place as its area is built.
#pragma once

#include "runner/builtins/builtin_results.h"

class ZVObjectBase;

void InitGraphicFunctions();

// Colours and the draw colour.
void F_DrawSetColor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_DrawSetAlpha(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_DrawGetColor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_DrawGetAlpha(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_MakeColorRGB(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_MakeColorHSV(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetRed(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetGreen(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetBlue(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetHue(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetSaturation(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_ColorGetValue(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
void F_MergeColor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// The families' registrars, in their files; InitGraphicFunctions runs them in the file's order.
void RegisterPrimitiveFunctions();      // draw_clear to draw_vertex_texture_colour
void RegisterVertexColourFunctions();   // draw_vertex_color and draw_vertex_colour, the file's last
void RegisterSpriteTextureFunctions();  // texture_global_scale, texture_get_uvs
void RegisterTextFunctions();
void RegisterSpriteDrawFunctions();
