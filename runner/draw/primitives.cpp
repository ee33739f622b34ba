/*
 * Turns points, lines, boxes, ellipses, arrows, bars and free-form primitives into vertices,
 * written straight into the shared vertex batch. The fixed shapes draw with the solid white
 * texture; plain variants take the current draw colour, while the Ext ones take colours and add
 * the draw alpha. Free-form primitives go through g_Primitives instead: begin resets it, each
 * vertex call appends to it, and end copies the result to the batch. The same state holds the
 * circle table and the coordinate scales that the shapes read. Clearing flushes the batch first.
 */
#include "runner/draw/primitives.h"

#include <cmath>

#include "runner/core/errors.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"

namespace {

constexpr float kNudge = 0.01f;
// Unlike the nudge, this is added as it stands, without the coordinate scale.
constexpr float kEdgeBump = 0.01f;
constexpr float kPi = 3.1415927f;
// The fewest steps that still give each quarter of a circle one step.
constexpr int32_t kMinCircleSteps = 4;
// Numbers below this are not considered as page entry addresses in GR_Draw_Primitive_Begin.
constexpr int64_t kSmallestEntryHandle = 16385;
constexpr int32_t kClearAll = 7;

// Moves a coordinate slightly off the pixel boundary, where rounding could send it to either side.
// At a scale of 1, 10 becomes 10.01.
float NudgeX(float x) {
    return x + kNudge * g_Primitives.coordFixScaleX;
}

float NudgeY(float y) {
    return y + kNudge * g_Primitives.coordFixScaleY;
}

// A right or bottom edge lying on a whole number moves just past it.
float EdgeBump(float m) {
    // 20 becomes 20.01, while 20.5 stays. Infinite and NaN values come back unchanged. From 262144
    // upwards a float can no longer hold the extra hundredth, and the edge stays where it is.
    float whole = std::floor(m);
    if (std::isfinite(whole) && whole == m) return m + kEdgeBump;
    return m;
}

uint32_t WithDrawAlpha(uint32_t colour) {
    return GR_Color_To_D3DColor(colour, static_cast<uint32_t>(g_DrawColour.drawAlpha));
}

// Multiplying by white leaves a vertex colour as it is, so flat shapes can go through the same
// textured batch as everything else.
Texture* White() {
    return g_DeviceState.solidWhiteTexturePtr;
}

// The 16 is the byte size of a Vertex16: three floats of position and one packed colour. It has to
// follow the struct if that changes.
Vertex16* Alloc16(ePrimType kind, int32_t count) {
    return static_cast<Vertex16*>(Graphics::AllocVerts(kind, White(), 16, count));
}

// The 24 adds two floats of texture coordinates to that layout.
Vertex24* Alloc24(ePrimType kind, int32_t count) {
    return static_cast<Vertex24*>(Graphics::AllocVerts(kind, White(), 24, count));
}

Vertex16 V16(float x, float y, uint32_t colour) {
    return {x, y, g_Transform3D.depth, colour};
}

Vertex24 V24(float x, float y, uint32_t colour) {
    // Any coordinate would do on a texture of one colour, so both are zero.
    return {x, y, g_Transform3D.depth, colour, 0.0f, 0.0f};
}

// The wide line's band: four vertices as a fan, the end colours at 0/3 and 1/2.
void WideLine(float ax, float ay, float bx, float by, float width, float length, uint32_t colour1,
              uint32_t colour2) {
    float h = width / 2.0f;
    // This is the line's direction stretched to half the width; (-ey, ex) is then at right angles
    // to it. From (0, 0) to (10, 0) with width 4 it is (2, 0), and the corners are (0, 2), (10,
    // 2), (10, -2) and (0, -2). The length must not be zero, which both callers check.
    float ex = (bx - ax) * h / length, ey = (by - ay) * h / length;
    Vertex16* v = Alloc16(ePrimType_TriangleFan, 4);
    v[0] = V16(ax - ey, ay + ex, colour1);
    v[1] = V16(bx - ey, by + ex, colour2);
    v[2] = V16(bx + ey, by - ex, colour2);
    v[3] = V16(ax + ey, ay - ex, colour1);
}

// A filled rectangle over (x1, y1)..(x2 + 1, y2 + 1), ordered and edge-bumped, as a five-vertex
// fan in one colour.
void FilledBox(float x1, float y1, float x2, float y2, uint32_t colour) {
    // The far corner is inclusive, so it grows by one scaled unit. At a scale of 1, a box from 10
    // to 19 spans 10 to 20, and the bump then makes its right edge 20.01.
    x2 += g_Primitives.coordFixScaleX;
    y2 += g_Primitives.coordFixScaleY;
    float left = std::fmin(x1, x2), right = EdgeBump(std::fmax(x1, x2));
    float top = std::fmin(y1, y2), bottom = EdgeBump(std::fmax(y1, y2));
    Vertex24* v = Alloc24(ePrimType_TriangleFan, 5);
    v[0] = V24(left, top, colour);
    v[1] = V24(right, top, colour);
    v[2] = V24(right, bottom, colour);
    v[3] = V24(left, bottom, colour);
    v[4] = V24(left, top, colour);
}

void _Draw_Ellipse(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    float cx = (x1 + x2) * 0.5f, cy = (y1 + y2) * 0.5f;
    // The absolute values let the box corners come in either order.
    float rx = std::fabs((x1 - x2) * 0.5f), ry = std::fabs((y1 - y2) * 0.5f);
    int32_t steps = g_Primitives.circleSteps;
    if (outline) {
        // One more vertex than steps: the last table entry is the full turn and closes the ring.
        // The centre colour is not used for an outline.
        Vertex16* v = Alloc16(ePrimType_LineStrip, steps + 1);
        for (int32_t i = 0; i <= steps; ++i)
            v[i] = V16(g_Primitives.circleCos[i] * rx + cx, g_Primitives.circleSin[i] * ry + cy, edge);
        return;
    }
    // Each step is a separate triangle from the centre to two neighbouring points on the rim, so
    // 24 steps take 72 vertices. Giving the centre its own colour makes the fill blend outwards to
    // the edge colour.
    Vertex16* v = Alloc16(ePrimType_TriangleList, 3 * steps);
    for (int32_t i = 0; i < steps; ++i) {
        v[3 * i] = V16(cx, cy, centre);
        v[3 * i + 1] = V16(g_Primitives.circleCos[i] * rx + cx, g_Primitives.circleSin[i] * ry + cy, edge);
        v[3 * i + 2] =
            V16(g_Primitives.circleCos[i + 1] * rx + cx, g_Primitives.circleSin[i + 1] * ry + cy, edge);
    }
}

void _Draw_RoundRect(float left, float top, float right, float bottom, float cornerWidth, float cornerHeight,
                     uint32_t centre, uint32_t edge, bool outline) {
    float w = std::fabs(right - left), h = std::fabs(bottom - top);
    // A corner cannot be larger than the box; at the full width the two quarter arcs meet in the
    // middle and the straight side disappears.
    float cw = std::fmin(w, cornerWidth), ch = std::fmin(h, cornerHeight);
    float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    // Distance from the box's centre to the centres of the corner arcs. A box 100 wide with
    // corners 20 wide gives 40, and the arc's radius of 10 then reaches the side at 50.
    float hx = w * 0.5f - cw * 0.5f, hy = h * 0.5f - ch * 0.5f;
    int32_t steps = g_Primitives.circleSteps;
    // One centre, four quarters of steps / 4 + 1 points each, and one closing point: 24 steps give
    // 1 + 28 + 1 = 30. The count fits just because the steps are a multiple of four, which
    // GR_Draw_Circle_Precision ensures.
    Vertex24* v = Alloc24(outline ? ePrimType_LineStrip : ePrimType_TriangleFan, steps + 6);
    int32_t n = 0;
    v[n++] = V24(cx, cy, centre);
    int32_t q = steps / 4, half = steps / 2;
    struct Quarter {
        int32_t from, to;
        float x, y;
    };
    // The arcs start at the bottom-right and, with y growing downwards, go on to bottom-left,
    // top-left and top-right. Each includes both of its end angles, so the shared angle is used
    // twice with different centres, and the jump between the two points forms the straight side.
    const Quarter quarters[4] = {{0, q, cx + hx, cy + hy},
                                 {q, half, cx - hx, cy + hy},
                                 {half, 3 * q, cx - hx, cy - hy},
                                 {3 * q, steps, cx + hx, cy - hy}};
    for (const Quarter& quarter : quarters) {
        for (int32_t k = quarter.from; k <= quarter.to; ++k)
            v[n++] = V24(g_Primitives.circleCos[k] * cw * 0.5f + quarter.x,
                         g_Primitives.circleSin[k] * ch * 0.5f + quarter.y, edge);
    }
    v[n] = v[1];
    // A line strip must not start from the middle of the box, so the centre's slot is overwritten
    // with the first rim point. The first segment then has no length.
    if (outline) v[0] = v[1];
}

void AddPrimitiveVertex(float x, float y, uint32_t colour, float u, float v, bool textured) {
    // Once the buffer is full, further vertices are dropped without an error.
    if (g_Primitives.numPrims > kMaxPrimitiveVertices - 1) return;
    // Coordinates given from 0 to 1 across the entry are mapped to its place on the page: with
    // sourceX 256, sourceWidth 128 and a page 1024 wide, u = 0.5 becomes 320 / 1024 = 0.3125. If
    // the page size is zero, the coordinates pass through, which avoids a division by zero.
    if (textured && g_Primitives.primEntry != nullptr && g_Primitives.primTextureWidth > 0.0f &&
        g_Primitives.primTextureHeight > 0.0f) {
        const auto* entry = static_cast<const ZVTPageEntry*>(g_Primitives.primEntry);
        u = (entry->sourceX + entry->sourceWidth * u) / g_Primitives.primTextureWidth;
        v = (entry->sourceY + entry->sourceHeight * v) / g_Primitives.primTextureHeight;
    }
    g_Primitives.vertices[g_Primitives.numPrims++] = {x, y, g_Transform3D.depth, colour, u, v};
}

uint32_t ColourWithAlpha(uint32_t colour, float alpha) {
    // The colour's own top byte is masked off first, so the alpha passed in replaces it instead of
    // mixing with it.
    return (colour & 0xFFFFFF) | (ConvertAlpha(alpha) << 24);
}

PrimitiveState StartingPrimitives() {
    // Builds the table in a local state because g_Primitives, which GR_Draw_Circle_Precision
    // writes to, is itself being initialised from this result.
    PrimitiveState state;
    state.circleSteps = 24;
    for (int32_t i = 0; i <= state.circleSteps; ++i) {
        float angle = static_cast<float>(2 * i) * kPi / static_cast<float>(state.circleSteps);
        state.circleCos[i] = std::cos(angle);
        state.circleSin[i] = std::sin(angle);
    }
    return state;
}

}  // namespace

// The precision starts at 24 with its table.
PrimitiveState g_Primitives = StartingPrimitives();

void INITIALIZE_Graphics_Draw() {
    // Computes the table again and replaces any precision set before this call.
    GR_Draw_Circle_Precision(24);
}

void GR_Draw_Circle_Precision(int32_t steps) {
    // The limits come before the rounding, so 5, 6 and 7 also end at 4 and the result cannot reach
    // zero, which would divide by zero below.
    if (steps < 5) steps = kMinCircleSteps;
    if (steps > kMaxCircleSteps) steps = kMaxCircleSteps;
    // Rounds down to a multiple of four, so 30 becomes 28. _Draw_RoundRect relies on this to split
    // the circle into equal quarters.
    steps -= steps % 4;
    g_Primitives.circleSteps = steps;
    // The loop includes the index steps itself, so that drawing code can read i + 1 without
    // wrapping round; the tables need room for that extra entry.
    for (int32_t i = 0; i <= steps; ++i) {
        float angle = static_cast<float>(2 * i) * kPi / static_cast<float>(steps);
        g_Primitives.circleCos[i] = std::cos(angle);
        g_Primitives.circleSin[i] = std::sin(angle);
    }
}

int32_t GR_Draw_Get_Circle_Precision() {
    // This is the adjusted value: after asking for 30 it returns 28.
    return g_Primitives.circleSteps;
}

void ZVVQL_draw_point(float x, float y) {
    Vertex16* v = Alloc16(ePrimType_PointList, 1);
    v[0] = V16(NudgeX(x), NudgeY(y), g_DrawColour.drawColour);
}

void ZVVQL_draw_point_ext(float x, float y, uint32_t colour) {
    Vertex16* v = Alloc16(ePrimType_PointList, 1);
    // The colour passed in gets its alpha from the draw state, whereas the plain point uses the
    // current draw colour as it stands.
    v[0] = V16(NudgeX(x), NudgeY(y), WithDrawAlpha(colour));
}

void GR_Draw_Line(float x1, float y1, float x2, float y2) {
    Vertex16* v = Alloc16(ePrimType_LineList, 2);
    v[0] = V16(NudgeX(x1), NudgeY(y1), g_DrawColour.drawColour);
    v[1] = V16(NudgeX(x2), NudgeY(y2), g_DrawColour.drawColour);
}

void GR_Draw_Line_Ext(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    Vertex16* v = Alloc16(ePrimType_LineList, 2);
    // Each end carries its own colour, and the line blends between them.
    v[0] = V16(NudgeX(x1), NudgeY(y1), WithDrawAlpha(colour1));
    v[1] = V16(NudgeX(x2), NudgeY(y2), WithDrawAlpha(colour2));
}

void GR_Draw_Line_Width(float x1, float y1, float x2, float y2, float width) {
    // Measuring before the nudge gives the same length, as both ends are moved by the same amount.
    float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Without this, WideLine would divide by zero.
    if (length == 0.0f) return;
    WideLine(NudgeX(x1), NudgeY(y1), NudgeX(x2), NudgeY(y2), width, length, g_DrawColour.drawColour,
             g_DrawColour.drawColour);
}

void GR_Draw_Line_Width_Ext(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                            uint32_t colour2) {
    float ax = NudgeX(x1), ay = NudgeY(y1), bx = NudgeX(x2), by = NudgeY(y2);
    float length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    // Coincident ends have no direction: nothing is drawn, as for the plain wide line.
    if (length == 0.0f) return;
    WideLine(ax, ay, bx, by, width, length, WithDrawAlpha(colour1), WithDrawAlpha(colour2));
}

void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    GR_Draw_Triangle_Ext(x1, y1, x2, y2, x3, y3, g_DrawColour.drawColour, g_DrawColour.drawColour,
                         g_DrawColour.drawColour, outline);
}

void GR_Draw_Triangle_Ext(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                          uint32_t colour2, uint32_t colour3, bool outline) {
    uint32_t c1 = WithDrawAlpha(colour1), c2 = WithDrawAlpha(colour2), c3 = WithDrawAlpha(colour3);
    Vertex24 p1 = V24(NudgeX(x1), NudgeY(y1), c1), p2 = V24(NudgeX(x2), NudgeY(y2), c2);
    Vertex24 p3 = V24(NudgeX(x3), NudgeY(y3), c3);
    if (outline) {
        Vertex24* v = Alloc24(ePrimType_LineStrip, 4);
        // The fourth vertex returns to the first, since a line strip does not close by itself.
        v[0] = p1, v[1] = p2, v[2] = p3, v[3] = p1;
    } else {
        Vertex24* v = Alloc24(ePrimType_TriangleList, 3);
        v[0] = p1, v[1] = p2, v[2] = p3;
    }
}

void ZVVQL_draw_rectangle(float x1, float y1, float x2, float y2, bool outline) {
    GR_Draw_Rectangle_Ext(x1, y1, x2, y2, g_DrawColour.drawColour, g_DrawColour.drawColour,
                          g_DrawColour.drawColour, g_DrawColour.drawColour, outline);
}

void GR_Draw_Rectangle_Ext(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                           uint32_t colour3, uint32_t colour4, bool outline) {
    if (outline) {
        // An outline is nudged but keeps its size, while a filled box grows by one unit instead.
        // At a scale of 1, sides at 10 and 19 give an outline from 10.01 to 19.01 and a fill from
        // 10 to 20.01.
        x1 = NudgeX(x1), y1 = NudgeY(y1), x2 = NudgeX(x2), y2 = NudgeY(y2);
    } else {
        x2 += g_Primitives.coordFixScaleX;
        y2 += g_Primitives.coordFixScaleY;
    }
    // Sorting comes before the bump, so the bump lands on the real right edge even when the
    // corners are swapped. The four colours stay with the sorted corners: the first is the
    // top-left whichever way the box was given.
    float left = std::fmin(x1, x2), right = EdgeBump(std::fmax(x1, x2));
    float top = std::fmin(y1, y2), bottom = EdgeBump(std::fmax(y1, y2));
    uint32_t c1 = WithDrawAlpha(colour1), c2 = WithDrawAlpha(colour2), c3 = WithDrawAlpha(colour3);
    uint32_t c4 = WithDrawAlpha(colour4);
    Vertex24* v = Alloc24(outline ? ePrimType_LineStrip : ePrimType_TriangleFan, 5);
    v[0] = V24(left, top, c1);
    v[1] = V24(right, top, c2);
    v[2] = V24(right, bottom, c3);
    v[3] = V24(left, bottom, c4);
    v[4] = V24(left, top, c1);
    if (!outline) return;
    // Line rasterisation can leave out the end pixel of a segment, so the corners are drawn again
    // as single points in their own colours.
    Vertex24* points = Alloc24(ePrimType_PointList, 4);
    points[0] = V24(left, top, c1);
    points[1] = V24(right, top, c2);
    points[2] = V24(right, bottom, c3);
    points[3] = V24(left, bottom, c4);
}

void GR_Draw_Circle(float x, float y, float radius, bool outline) {
    // The box is built so that its half size gives the radius back; a negative radius draws the
    // same circle, because the ellipse takes absolute values.
    _Draw_Ellipse(x - radius, y - radius, x + radius, y + radius, g_DrawColour.drawColour,
                  g_DrawColour.drawColour, outline);
}

void GR_Draw_Circle_Ext(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline) {
    _Draw_Ellipse(x - radius, y - radius, x + radius, y + radius, WithDrawAlpha(centre), WithDrawAlpha(edge),
                  outline);
}

void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    _Draw_Ellipse(x1, y1, x2, y2, g_DrawColour.drawColour, g_DrawColour.drawColour, outline);
}

void GR_Draw_Ellipse_Ext(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                         bool outline) {
    _Draw_Ellipse(x1, y1, x2, y2, WithDrawAlpha(centre), WithDrawAlpha(edge), outline);
}

void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                       bool outline) {
    GR_Draw_RoundRect_Ext(x1, y1, x2, y2, cornerWidth, cornerHeight, g_DrawColour.drawColour,
                          g_DrawColour.drawColour, outline);
}

void GR_Draw_RoundRect_Ext(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                           uint32_t centre, uint32_t edge, bool outline) {
    // _Draw_RoundRect takes its edges as given, so the sorting and the bump have to happen here.
    float left = std::fmin(x1, x2), top = std::fmin(y1, y2);
    float right = EdgeBump(std::fmax(x1, x2)), bottom = EdgeBump(std::fmax(y1, y2));
    _Draw_RoundRect(left, top, right, bottom, cornerWidth, cornerHeight, WithDrawAlpha(centre),
                    WithDrawAlpha(edge), outline);
}

void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return;
    // The head is never longer than the line itself, so on a short arrow it starts at the tail.
    float s = std::fmin(length, size);
    float ux = dx * s / length, uy = dy * s / length;
    GR_Draw_Line(x1, y1, x2, y2);
    float bx = x2 - ux, by = y2 - uy;
    Vertex24* v = Alloc24(ePrimType_TriangleList, 3);
    // The base corners lie a third of the head's length to either side of the line. For an arrow
    // from (0, 0) to (10, 0) with size 6, the base is at x = 4 with corners at y = 2 and y = -2,
    // before the nudge.
    v[0] = V24(NudgeX(bx - uy / 3.0f), NudgeY(by + ux / 3.0f), g_DrawColour.drawColour);
    v[1] = V24(NudgeX(x2), NudgeY(y2), g_DrawColour.drawColour);
    v[2] = V24(NudgeX(bx + uy / 3.0f), NudgeY(by - ux / 3.0f), g_DrawColour.drawColour);
}

void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    uint32_t light = WithDrawAlpha(0xFFFFFF), dark = WithDrawAlpha(0x808080);
    // A pressed button is the same picture with the light and dark halves exchanged.
    if (!up) {
        uint32_t swap = light;
        light = dark;
        dark = swap;
    }
    // The light half covers the top and left edges and the dark half the bottom and right ones,
    // meeting along the diagonal. The inner box drawn last hides all but the rim.
    Vertex24* v = Alloc24(ePrimType_TriangleList, 3);
    v[0] = V24(NudgeX(x1), NudgeY(y1), light);
    v[1] = V24(NudgeX(x2), NudgeY(y1), light);
    v[2] = V24(NudgeX(x1), NudgeY(y2), light);
    v = Alloc24(ePrimType_TriangleList, 3);
    v[0] = V24(NudgeX(x1), NudgeY(y2), dark);
    v[1] = V24(NudgeX(x2), NudgeY(y1), dark);
    v[2] = V24(NudgeX(x2), NudgeY(y2), dark);
    FilledBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, g_DrawColour.drawColour);
}

void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minimum,
                       uint32_t middle, uint32_t maximum, int32_t direction, bool showBack, bool showBorder) {
    // The back goes first so that the bar is drawn over it. It covers the full area, before the
    // corners are cut down to the amount.
    if (showBack) {
        FilledBox(x1, y1, x2, y2, WithDrawAlpha(back));
        if (showBorder) GR_Draw_Rectangle_Ext(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    // Written as a negation so that NaN also becomes 0 and draws no bar.
    if (!(amount >= 0.0f)) amount = 0.0f;
    if (amount > 100.0f) amount = 100.0f;
    if (amount == 0.0f) return;
    float f = amount / 100.0f;
    // The direction picks the side that stays fixed: 1 the right, 2 the top, 3 the bottom,
    // anything else the left. At 25 percent a bar from 0 to 200 covers 150 to 200 for direction 1
    // and 0 to 50 for the default.
    switch (direction) {
        case 1:
            x1 = x2 - (x2 - x1) * f;
            break;
        case 2:
            y2 = y1 + (y2 - y1) * f;
            break;
        case 3:
            y1 = y2 - (y2 - y1) * f;
            break;
        default:
            x2 = x1 + (x2 - x1) * f;
            break;
    }
    // Each half of the range has its own blend: 75 is halfway from middle to maximum, 25 halfway
    // from minimum to middle. At exactly 50 the lower blend runs to its end, so the two halves
    // join at the middle colour.
    uint32_t bar = amount > 50.0f ? GR_Color_Merge(middle, maximum, (amount - 50.0f) / 50.0f)
                                  : GR_Color_Merge(minimum, middle, amount / 50.0f);
    FilledBox(x1, y1, x2, y2, WithDrawAlpha(bar));
    if (showBorder) GR_Draw_Rectangle_Ext(x1, y1, x2, y2, 0, 0, 0, 0, true);
}

void GR_Draw_Primitive_Begin(int32_t kind, int64_t texture) {
    g_Primitives.numPrims = 0;
    g_Primitives.primType = kind;
    g_Primitives.primTexture = static_cast<int32_t>(texture);
    // Must be cleared for each primitive, or texture coordinates would still be mapped into the
    // entry of the previous one.
    g_Primitives.primEntry = nullptr;
    // An existing texture index is taken first, and its coordinates are used unchanged.
    if (texture >= INT32_MIN && texture <= INT32_MAX && GR_Texture_Exists(static_cast<int32_t>(texture)))
        return;
    if (texture >= kSmallestEntryHandle && texture != -1) {
        const void* address = reinterpret_cast<const void*>(static_cast<intptr_t>(texture));
        // Only an entry the engine holds is taken as one; any other number is refused.
        if (TPageEntry_IsKnown(address)) {
            const auto* entry = static_cast<const ZVTPageEntry*>(address);
            g_Primitives.primEntry = entry;
            g_Primitives.primTexture = entry->page;
            // A page that cannot be found leaves both sizes at zero, which turns the mapping in
            // AddPrimitiveVertex off.
            RTexture* page = GR_Texture_Get_NoLoad(entry->page);
            g_Primitives.primTextureWidth = page != nullptr ? page->textureWidth : 0.0f;
            g_Primitives.primTextureHeight = page != nullptr ? page->textureHeight : 0.0f;
            return;
        }
    }
    // -1 asks for no texture and is not an error. Any other number that got this far is reported,
    // and the primitive goes on with -1, so its vertices are still collected.
    if (texture != -1) {
        g_Primitives.primTexture = -1;
        ZVError("Illegal texture supplied.");
    }
}

void GR_Draw_Vertex(float x, float y) {
    AddPrimitiveVertex(x, y, g_DrawColour.drawColour, 0.0f, 0.0f, false);
}

void GR_Draw_Vertex_Color(float x, float y, uint32_t colour, float alpha) {
    AddPrimitiveVertex(x, y, ColourWithAlpha(colour, alpha), 0.0f, 0.0f, false);
}

void GR_Draw_Vertex_Texture(float x, float y, float u, float v) {
    // With a page entry, u and v are fractions of the entry and not of the page.
    AddPrimitiveVertex(x, y, g_DrawColour.drawColour, u, v, true);
}

void GR_Draw_Vertex_Texture_Color(float x, float y, float u, float v, uint32_t colour, float alpha) {
    AddPrimitiveVertex(x, y, ColourWithAlpha(colour, alpha), u, v, true);
}

void GR_Draw_Primitive_End() {
    // The count is read but not reset here; the next begin does that.
    int32_t count = g_Primitives.numPrims;
    int32_t primitives;
    switch (g_Primitives.primType) {
        case ePrimType_PointList:
            primitives = count;
            break;
        case ePrimType_LineList:
            primitives = count / 2;
            break;
        case ePrimType_LineStrip:
            primitives = count - 1;
            break;
        case ePrimType_TriangleList:
            primitives = count / 3;
            break;
        case ePrimType_TriangleStrip:
        case ePrimType_TriangleFan:
            primitives = count - 2;
            break;
        default:
            primitives = 0;
            break;
    }
    // Covers an empty or too short list, such as a fan of two vertices or a strip of one, as well
    // as an unknown type.
    if (primitives <= 0) return;
    RTexture* page = GR_Texture_Get(g_Primitives.primTexture);
    Texture* texture = page != nullptr ? page->texture : nullptr;
    auto* v = static_cast<Vertex24*>(
        Graphics::AllocVerts(static_cast<ePrimType>(g_Primitives.primType), texture, 24, count));
    for (int32_t i = 0; i < count; ++i) v[i] = g_Primitives.vertices[i];
}

void GR_Draw_Clear(uint32_t colour) {
    // Batched draws must reach the target before the clear, or they would appear on top of it
    // afterwards.
    Graphics::Flush();
    int32_t width = 0, height = 0;
    Texture* texture = nullptr;
    // Applies when the view port covers a whole surface whose texture is larger than the surface.
    // GR_Surface_Describe has to come before the size tests, because it fills in the values they
    // compare.
    if (g_Surfaces.currentTargets[0] != -1 &&
        GR_Surface_Describe(g_Surfaces.currentTargets[0], width, height, texture) && texture != nullptr &&
        g_DeviceState.viewPortX == 0 && g_DeviceState.viewPortY == 0 && g_DeviceState.viewPortW == width &&
        g_DeviceState.viewPortH == height && (texture->width != width || texture->height != height)) {
        int32_t x = g_DeviceState.viewPortX, y = g_DeviceState.viewPortY, w = g_DeviceState.viewPortW,
                h = g_DeviceState.viewPortH;
        // Widens the clear by one pixel to the right and below, within the texture, so that
        // filtering at the surface's edge does not pick up old contents. A 100 by 64 surface in a
        // 128 by 64 texture is cleared over 101 by 64.
        GR_D3D_Set_View_Port(0, 0, width + 1 < texture->width ? width + 1 : texture->width,
                             height + 1 < texture->height ? height + 1 : texture->height);
        Graphics::Clear(colour, 1.0f, 0, kClearAll);
        // The saved view port is put back, so later draws do not reach the extra pixel.
        GR_D3D_Set_View_Port(x, y, w, h);
        return;
    }
    Graphics::Clear(colour, 1.0f, 0, kClearAll);
}

void GR_Draw_Clear_Alpha(uint32_t colour, float alpha) {
    // The alpha is ORed in, so the colour should come with its top byte clear.
    GR_Draw_Clear(colour | (ConvertAlpha(alpha) << 24));
}
