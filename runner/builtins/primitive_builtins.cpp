// The primitive drawing builtins: clearing the target, points, lines, rectangles, rounded
// rectangles, triangles, circles, ellipses, arrows, buttons, health bars and paths, the circle
// precision, and free-form primitives built vertex by vertex. Each converts its arguments and
// calls the shape of the primitives layer; only the circle precision answers a value.
#include <cstdint>

#include "runner/builtins/builtin_results.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/draw/primitives.h"
#include "runner/object/path.h"
#include "runner/render/colours.h"

namespace {

// Converts one script argument to float. The index is not checked here, so it must stay below the
// argument count given in the matching Function_Add line.
float F(const RValue* args, int index) {
    return ZVGetFloat(args, index);
}

// The cast keeps the bits as they are, so -1 becomes 0xFFFFFFFF. The top byte is not masked, and a
// caller that needs a fixed value there must set it, as F_DrawClear does.
uint32_t Colour(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}

// The outline flag of the triangle and of the rounded rectangle with corners: set above 0.
bool AboveZero(const RValue* args, int index) {
    // The comparison is strict: 0 and negative numbers give false, while 0.25 gives true.
    return ZVGetFloat(args, index) > 0.0f;
}

// Used for both corner sizes where the script passes none, in draw_roundrect and
// draw_roundrect_color. The forms ending in _ext read the two sizes from arguments 4 and 5
// instead.
constexpr float kRoundCorner = 10.0f;

// The OR forces the top byte to 0xFF whatever the script passed, so 0x000000FF is cleared as
// 0xFF0000FF and the target ends up opaque.
void F_DrawClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Clear(Colour(args, 0) | 0xFF000000u);
}

// Alpha travels as a float of its own, so the colour is passed on without the forced top byte of
// F_DrawClear.
void F_DrawClearAlpha(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Clear_Alpha(Colour(args, 0), F(args, 1));
}

void F_DrawPoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_point(F(args, 0), F(args, 1));
}

void F_DrawPointExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_point_ext(F(args, 0), F(args, 1), Colour(args, 2));
}

void F_DrawLine(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}

// The two colours follow the four coordinates, at indices 4 and 5.
void F_DrawLineExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Line_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Colour(args, 4), Colour(args, 5));
}

void F_DrawLineWidth(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Line_Width(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

// The width sits at index 4, which moves the two colours to 5 and 6, one place further than in
// F_DrawLineExt.
void F_DrawLineWidthExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Line_Width_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5),
                           Colour(args, 6));
}

void F_DrawRectangle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), ZVGetBool(args, 4));
}

// Corner colours in the order top-left, top-right, bottom-right, bottom-left.
void F_DrawRectangleExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // With four coordinates and four colours before it, the flag is argument 8, which is why this
    // builtin is registered with nine arguments.
    GR_Draw_Rectangle_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Colour(args, 4), Colour(args, 5),
                          Colour(args, 6), Colour(args, 7), ZVGetBool(args, 8));
}

// The flag goes through ZVGetBool here but through AboveZero in F_DrawRoundRectExt. The two
// conversions are separate rules, so merging the functions could change which values count as set.
void F_DrawRoundRect(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), kRoundCorner, kRoundCorner,
                      ZVGetBool(args, 4));
}

void F_DrawRoundRectExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                      AboveZero(args, 6));
}

// Calls the same layer function as F_DrawRoundRectColourExt. With the corner sizes fixed, the
// colours move up to indices 4 and 5 and the flag to 6.
void F_DrawRoundRectColour(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_RoundRect_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), kRoundCorner, kRoundCorner,
                          Colour(args, 4), Colour(args, 5), ZVGetBool(args, 6));
}

void F_DrawRoundRectColourExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_RoundRect_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          Colour(args, 6), Colour(args, 7), ZVGetBool(args, 8));
}

// Three coordinate pairs fill arguments 0 to 5. The flag is tested with AboveZero, while the
// coloured form below uses ZVGetBool for its own.
void F_DrawTriangle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                     AboveZero(args, 6));
}

void F_DrawTriangleExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Triangle_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                         Colour(args, 6), Colour(args, 7), Colour(args, 8), ZVGetBool(args, 9));
}

void F_DrawCircle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Circle(F(args, 0), F(args, 1), F(args, 2), ZVGetBool(args, 3));
}

void F_DrawCircleExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Circle_Ext(F(args, 0), F(args, 1), F(args, 2), Colour(args, 3), Colour(args, 4),
                       ZVGetBool(args, 5));
}

// Takes four coordinates where the circle takes three numbers, so the flag is argument 4 here and
// argument 3 in F_DrawCircle.
void F_DrawEllipse(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), ZVGetBool(args, 4));
}

void F_DrawEllipseExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Ellipse_Ext(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Colour(args, 4), Colour(args, 5),
                        ZVGetBool(args, 6));
}

void F_DrawArrow(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

void F_DrawButton(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), ZVGetBool(args, 4));
}

// The bar blends from the minimum through the middle (half-way between minimum and maximum,
// each channel rounded to even) to the maximum colour.
void F_DrawHealthbar(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The two end colours are read ahead of the call because the middle one is computed from them.
    // By the rounding noted above, channels 0 and 255 meet at 127.5 and give 128, while 10 and 11
    // meet at 10.5 and give 10.
    uint32_t minimum = Colour(args, 6), maximum = Colour(args, 7);
    uint32_t middle = Color_Merge(minimum, maximum, 0.5f);
    // Eleven script arguments become twelve values, because the middle colour is inserted between
    // the two ends. Argument 5 is a separate colour that takes no part in the blend.
    GR_Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5), minimum,
                      middle, maximum, ZVGetInt32(args, 8), ZVGetBool(args, 9), ZVGetBool(args, 10));
}

// Absolute: at the path's own coordinates; otherwise moved so that its start lies at (x, y).
void F_DrawPath(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The look-up comes first, so an unknown path raises the error and returns before the position
    // or the flag is converted.
    const CPath* path = Path_Data(ZVGetInt32(args, 0));
    if (path == nullptr) {
        ZVError("Trying to drawn non-existing path.");
        return;
    }
    // In the absolute case arguments 1 and 2 are never read and zeros fill their places. Otherwise
    // a path starting at (100, 50) and drawn at (10, 20) shifts by (-90, -30).
    if (ZVGetBool(args, 3)) {
        path->Draw(0.0f, 0.0f, true);
    } else {
        path->Draw(F(args, 1), F(args, 2), false);
    }
}

// The number is handed on without a range check here, so any limit on it is up to the primitives
// layer.
void F_DrawSetCirclePrecision(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Circle_Precision(ZVGetInt32(args, 0));
}

void F_DrawGetCirclePrecision(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Draw_Get_Circle_Precision());
}

// Passes -1 in the texture place, so the plain and the textured form share one layer call. No
// state is kept in these functions: a script has to call begin, then the vertices, then end.
void F_DrawPrimitiveBegin(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Primitive_Begin(ZVGetInt32(args, 0), -1);
}

// The texture: a texture-page index, a texture-page entry handle, or -1.
void F_DrawPrimitiveBeginTexture(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // An entry handle is as wide as a pointer, so the texture is read with ZVGetPtrOrInt.
    // ZVGetInt32 would cut off the upper half of a 64-bit handle.
    GR_Draw_Primitive_Begin(ZVGetInt32(args, 0), ZVGetPtrOrInt(args, 1));
}

void F_DrawPrimitiveEnd(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    GR_Draw_Primitive_End();
}

void F_DrawVertex(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Vertex(F(args, 0), F(args, 1));
}

// Colour and alpha are separate arguments, at indices 2 and 3, so the alpha does not have to be
// packed into the colour by the script.
void F_DrawVertexColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Vertex_Color(F(args, 0), F(args, 1), Colour(args, 2), F(args, 3));
}

void F_DrawVertexTexture(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Vertex_Texture(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}

// The texture coordinates take indices 2 and 3, which moves colour and alpha to 4 and 5. In
// F_DrawVertexColor they are at 2 and 3.
void F_DrawVertexTextureColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Draw_Vertex_Texture_Color(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Colour(args, 4), F(args, 5));
}

}  // namespace

// Each count must be one more than the highest index its function reads, because the functions
// ignore argc. F_DrawRoundRectColourExt, for example, reads up to argument 8 and is registered
// with 9. Change both together.
void RegisterPrimitiveFunctions() {
    Function_Add("draw_clear", F_DrawClear, 1, false);
    Function_Add("draw_clear_alpha", F_DrawClearAlpha, 2, false);
    Function_Add("draw_point", F_DrawPoint, 2, false);
    Function_Add("draw_line", F_DrawLine, 4, false);
    Function_Add("draw_line_width", F_DrawLineWidth, 5, false);
    Function_Add("draw_rectangle", F_DrawRectangle, 5, false);
    Function_Add("draw_roundrect", F_DrawRoundRect, 5, false);
    Function_Add("draw_roundrect_ext", F_DrawRoundRectExt, 7, false);
    Function_Add("draw_triangle", F_DrawTriangle, 7, false);
    Function_Add("draw_circle", F_DrawCircle, 4, false);
    Function_Add("draw_ellipse", F_DrawEllipse, 5, false);
    Function_Add("draw_arrow", F_DrawArrow, 5, false);
    Function_Add("draw_button", F_DrawButton, 5, false);
    Function_Add("draw_healthbar", F_DrawHealthbar, 11, false);
    Function_Add("draw_path", F_DrawPath, 4, false);
    // The coloured forms are registered under both spellings with the same function and count. An
    // edit to one line of a pair has to be made to the other as well.
    Function_Add("draw_point_color", F_DrawPointExt, 3, false);
    Function_Add("draw_point_colour", F_DrawPointExt, 3, false);
    Function_Add("draw_line_color", F_DrawLineExt, 6, false);
    Function_Add("draw_line_colour", F_DrawLineExt, 6, false);
    Function_Add("draw_line_width_color", F_DrawLineWidthExt, 7, false);
    Function_Add("draw_line_width_colour", F_DrawLineWidthExt, 7, false);
    Function_Add("draw_rectangle_color", F_DrawRectangleExt, 9, false);
    Function_Add("draw_rectangle_colour", F_DrawRectangleExt, 9, false);
    Function_Add("draw_roundrect_color", F_DrawRoundRectColour, 7, false);
    Function_Add("draw_roundrect_colour", F_DrawRoundRectColour, 7, false);
    Function_Add("draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9, false);
    Function_Add("draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9, false);
    Function_Add("draw_triangle_color", F_DrawTriangleExt, 10, false);
    Function_Add("draw_triangle_colour", F_DrawTriangleExt, 10, false);
    Function_Add("draw_circle_color", F_DrawCircleExt, 6, false);
    Function_Add("draw_circle_colour", F_DrawCircleExt, 6, false);
    Function_Add("draw_ellipse_color", F_DrawEllipseExt, 7, false);
    Function_Add("draw_ellipse_colour", F_DrawEllipseExt, 7, false);
    Function_Add("draw_get_circle_precision", F_DrawGetCirclePrecision, 0, false);
    Function_Add("draw_set_circle_precision", F_DrawSetCirclePrecision, 1, false);
    Function_Add("draw_primitive_begin", F_DrawPrimitiveBegin, 1, false);
    Function_Add("draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2, false);
    Function_Add("draw_primitive_end", F_DrawPrimitiveEnd, 0, false);
    Function_Add("draw_vertex", F_DrawVertex, 2, false);
    Function_Add("draw_vertex_texture", F_DrawVertexTexture, 4, false);
    Function_Add("draw_vertex_texture_color", F_DrawVertexTextureColor, 6, false);
    Function_Add("draw_vertex_texture_colour", F_DrawVertexTextureColor, 6, false);
}

// The last names of the graphics file, after the vector-sprite antialias switches.
void RegisterVertexColourFunctions() {
    // Both spellings share the function, which reads position, colour and alpha, hence the count
    // of four.
    Function_Add("draw_vertex_color", F_DrawVertexColor, 4, false);
    Function_Add("draw_vertex_colour", F_DrawVertexColor, 4, false);
}
