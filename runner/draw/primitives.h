// 2D primitives: points, lines, wide lines, triangles, rectangles, circles and ellipses, rounded
// rectangles, arrows, bevelled buttons, health bars and free-form primitives, built with exact
// geometry in room coordinates at the current drawing depth and appended to the vertex batch on
// the 1 x 1 white texture, in the draw colour or in colours given per vertex (each with the draw
// alpha). Also the clear of the render target.
#pragma once

#include <cstdint>

#include "runner/render/vertex_batch.h"

constexpr int32_t kMaxCircleSteps = 64;
constexpr int32_t kMaxPrimitiveVertices = 1001;

struct PrimitiveState {
    int32_t circleSteps = 24;
    float circleCos[kMaxCircleSteps + 4] = {};
    float circleSin[kMaxCircleSteps + 4] = {};
    float coordFixScaleX = 1.0f;
    float coordFixScaleY = 1.0f;
    // The free-form primitive.
    int32_t primType = 0;
    int32_t primTexture = -1;
    const void* primEntry = nullptr;  // a texture-page entry, or null
    float primTextureWidth = 0.0f;
    float primTextureHeight = 0.0f;
    int32_t numPrims = 0;
    Vertex24 vertices[kMaxPrimitiveVertices] = {};
};
extern PrimitiveState g_Primitives;

void INITIALIZE_Graphics_Draw();

void ZVVQL_draw_point(float x, float y);
void ZVVQL_draw_point_ext(float x, float y, uint32_t colour);
void GR_Draw_Line(float x1, float y1, float x2, float y2);
void GR_Draw_Line_Ext(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void GR_Draw_Line_Width(float x1, float y1, float x2, float y2, float width);
void GR_Draw_Line_Width_Ext(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                            uint32_t colour2);
void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void GR_Draw_Triangle_Ext(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                          uint32_t colour2, uint32_t colour3, bool outline);
void ZVVQL_draw_rectangle(float x1, float y1, float x2, float y2, bool outline);
void GR_Draw_Rectangle_Ext(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                           uint32_t colour3, uint32_t colour4, bool outline);
void GR_Draw_Circle(float x, float y, float radius, bool outline);
void GR_Draw_Circle_Ext(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void GR_Draw_Ellipse_Ext(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                         bool outline);
void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                       bool outline);
void GR_Draw_RoundRect_Ext(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                           uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up);
void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minimum,
                       uint32_t middle, uint32_t maximum, int32_t direction, bool showBack, bool showBorder);
void GR_Draw_Circle_Precision(int32_t steps);
int32_t GR_Draw_Get_Circle_Precision();
// `texture`: -1 for none, a texture-page index, or the address of a texture-page entry the
// engine holds; anything else raises "Illegal texture supplied.".
void GR_Draw_Primitive_Begin(int32_t kind, int64_t texture);
void GR_Draw_Vertex(float x, float y);
void GR_Draw_Vertex_Color(float x, float y, uint32_t colour, float alpha);
void GR_Draw_Vertex_Texture(float x, float y, float u, float v);
void GR_Draw_Vertex_Texture_Color(float x, float y, float u, float v, uint32_t colour, float alpha);
void GR_Draw_Primitive_End();
void GR_Draw_Clear(uint32_t colour);
void GR_Draw_Clear_Alpha(uint32_t colour, float alpha);
