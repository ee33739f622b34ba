// The text builtins: the current font and alignments, measuring text, and the draw_text family,
// each over one operation of the text layout; with the direct entry points compiled code calls.
#include "runner/builtins/draw_fast_paths.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/draw/text_layout.h"
#include "runner/render/colours.h"

namespace {

// Turns script arguments into plain numbers and text and hands them to a GR_Text_ call; no layout
// or drawing is worked out here. The operations are reached two ways: the ZVVQL_ functions take
// typed values directly, while the F_ functions read an RValue array by position and are bound to
// script names in RegisterTextFunctions. The font and the alignments are state kept behind the
// GR_Text_ calls, which the setters change and the getters read back. Drawing and measuring
// variants that take no separation and width pass kDefault for both.
constexpr int32_t kDefault = -1;

// Reads a colour argument as a signed 32-bit number and keeps its bits in the unsigned type the
// draw calls take, so -1 becomes 0xFFFFFFFF. No channel is reordered or masked.
uint32_t Colour(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}

}  // namespace

void ZVVQL_draw_set_font(int32_t font) {
    GR_Text_Set_Font(font);
}
void ZVVQL_draw_set_halign(int32_t align) {
    GR_Text_Set_HAlign(align);
}
void ZVVQL_draw_set_valign(int32_t align) {
    GR_Text_Set_VAlign(align);
}
// The two kDefault values fill the separation and width slots of GR_Text_Draw, the same slots
// F_DrawTextExt fills from its arguments. Passing -1 for both through the ext form therefore gives
// the same call.
void ZVVQL_draw_text(float x, float y, const char* text) {
    GR_Text_Draw(x, y, text, kDefault, kDefault);
}
// The scales and the angle follow separation and width in the GR_Text_ call but come right after
// the text here, so the two parameter lists do not line up one to one.
void ZVVQL_draw_text_transformed(float x, float y, const char* text, float xscale, float yscale,
                                 float angle) {
    GR_Text_Draw_Transformed(x, y, text, kDefault, kDefault, xscale, yscale, angle);
}
// The colours arrive signed and are cast to unsigned without a change of bits, matching what
// Colour does for the script path. Their order c1 to c4 must be kept, since the layout call tells
// them apart by position alone.
void ZVVQL_draw_text_color(float x, float y, const char* text, int32_t c1, int32_t c2, int32_t c3, int32_t c4,
                           float alpha) {
    GR_Text_Draw_Color(x, y, text, kDefault, kDefault, static_cast<uint32_t>(c1), static_cast<uint32_t>(c2),
                       static_cast<uint32_t>(c3), static_cast<uint32_t>(c4), alpha);
}
void ZVVQL_draw_text_transformed_color(float x, float y, const char* text, float xscale, float yscale,
                                       float angle, int32_t c1, int32_t c2, int32_t c3, int32_t c4,
                                       float alpha) {
    GR_Text_Draw_Transformed_Color(x, y, text, kDefault, kDefault, xscale, yscale, angle,
                                   static_cast<uint32_t>(c1), static_cast<uint32_t>(c2),
                                   static_cast<uint32_t>(c3), static_cast<uint32_t>(c4), alpha);
}
// Shares GR_Text_Draw_Color with the plain colour form; the caller's separation and width simply
// take the place of the defaults. They are not checked here, so -1 in either slot acts as the
// default does.
void ZVVQL_draw_text_ext_color(float x, float y, const char* text, int32_t separation, int32_t width,
                               int32_t c1, int32_t c2, int32_t c3, int32_t c4, float alpha) {
    GR_Text_Draw_Color(x, y, text, separation, width, static_cast<uint32_t>(c1), static_cast<uint32_t>(c2),
                       static_cast<uint32_t>(c3), static_cast<uint32_t>(c4), alpha);
}
// The fullest form: the other transformed colour entry point makes the same call with kDefault for
// separation and width.
void ZVVQL_draw_text_ext_transformed_color(float x, float y, const char* text, int32_t separation,
                                           int32_t width, float xscale, float yscale, float angle, int32_t c1,
                                           int32_t c2, int32_t c3, int32_t c4, float alpha) {
    GR_Text_Draw_Transformed_Color(x, y, text, separation, width, xscale, yscale, angle,
                                   static_cast<uint32_t>(c1), static_cast<uint32_t>(c2),
                                   static_cast<uint32_t>(c3), static_cast<uint32_t>(c4), alpha);
}

// The result parameter is unnamed and never written, as in the other setters and the draw
// functions, so the script gets whatever the caller put in it beforehand.
void F_DrawSetFont(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Text_Set_Font(ZVGetInt32(args, 0));
}
void F_DrawGetFont(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Text_Get_Font());
}
void F_DrawSetHAlign(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Text_Set_HAlign(ZVGetInt32(args, 0));
}
void F_DrawGetHAlign(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Text_Get_HAlign());
}
void F_DrawSetVAlign(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Text_Set_VAlign(ZVGetInt32(args, 0));
}
void F_DrawGetVAlign(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Text_Get_VAlign());
}
void F_StringWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The measured text is a private copy that this function owns: it must stay alive until
    // GR_Text_Width has returned, and has to be freed here on the way out or each call would leak
    // it.
    char* copy = ZVStrDup(ZVGetString(args, 0));
    SetNumber(result, GR_Text_Width(copy, kDefault, kDefault));
    ZVFree(copy);
}
void F_StringHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Same copy and release as in F_StringWidth; the free comes after the measuring call, which
    // reads the copy.
    char* copy = ZVStrDup(ZVGetString(args, 0));
    SetNumber(result, GR_Text_Height(copy, kDefault, kDefault));
    ZVFree(copy);
}
void F_StringWidthExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* text = ZVGetString(args, 0);
    // Argument 1 is the separation and argument 2 the width, the order in which GR_Text_Width
    // takes them. The text is measured from the argument's own string, without a copy to free.
    SetNumber(result, GR_Text_Width(text, ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}
void F_StringHeightExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* text = ZVGetString(args, 0);
    SetNumber(result, GR_Text_Height(text, ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}
void F_DrawText(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Reading x and y into locals fixes the order of conversion: x, then y, then the text. Inside
    // one call's argument list C++ leaves that order open.
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    GR_Text_Draw(x, y, ZVGetString(args, 2), kDefault, kDefault);
}
void F_DrawTextExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    // Arguments 3 and 4 are separation and width, which moves what follows by two places in the
    // ext forms: the x scale is argument 3 in F_DrawTextTransformed and argument 5 in
    // F_DrawTextExtTransformed.
    GR_Text_Draw(x, y, text, ZVGetInt32(args, 3), ZVGetInt32(args, 4));
}
void F_DrawTextTransformed(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    GR_Text_Draw_Transformed(x, y, text, kDefault, kDefault, ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                             ZVGetFloat(args, 5));
}
void F_DrawTextExtTransformed(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    GR_Text_Draw_Transformed(x, y, text, ZVGetInt32(args, 3), ZVGetInt32(args, 4), ZVGetFloat(args, 5),
                             ZVGetFloat(args, 6), ZVGetFloat(args, 7));
}
void F_DrawTextColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    // Positions are 0 to 2 for x, y and text, 3 to 6 for the colours and 7 for alpha, which makes
    // the 8 arguments the registration asks for.
    GR_Text_Draw_Color(x, y, text, kDefault, kDefault, Colour(args, 3), Colour(args, 4), Colour(args, 5),
                       Colour(args, 6), ZVGetFloat(args, 7));
}
void F_DrawTextTransformedColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    // The transform sits between the text and the colours: scales and angle at 3 to 5, colours at
    // 6 to 9, alpha at 10. A change to these positions needs the matching count in
    // RegisterTextFunctions.
    GR_Text_Draw_Transformed_Color(x, y, text, kDefault, kDefault, ZVGetFloat(args, 3), ZVGetFloat(args, 4),
                                   ZVGetFloat(args, 5), Colour(args, 6), Colour(args, 7), Colour(args, 8),
                                   Colour(args, 9), ZVGetFloat(args, 10));
}
void F_DrawTextExtColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    // With separation and width at 3 and 4, the colours start at 5 rather than 3 and alpha moves
    // from 7 to 9.
    GR_Text_Draw_Color(x, y, text, ZVGetInt32(args, 3), ZVGetInt32(args, 4), Colour(args, 5), Colour(args, 6),
                       Colour(args, 7), Colour(args, 8), ZVGetFloat(args, 9));
}
void F_DrawTextExtTransformedColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    const char* text = ZVGetString(args, 2);
    // Holds both insertions: separation and width at 3 and 4, the transform at 5 to 7, colours at
    // 8 to 11 and alpha at 12, so 13 arguments in all.
    GR_Text_Draw_Transformed_Color(x, y, text, ZVGetInt32(args, 3), ZVGetInt32(args, 4), ZVGetFloat(args, 5),
                                   ZVGetFloat(args, 6), ZVGetFloat(args, 7), Colour(args, 8), Colour(args, 9),
                                   Colour(args, 10), Colour(args, 11), ZVGetFloat(args, 12));
}

// The number given with each name is one more than the highest argument position its function
// reads, or 0 for the getters. The functions never look at the count they are called with, so
// these numbers must stay in step with the positions.
void RegisterTextFunctions() {
    Function_Add("draw_get_font", F_DrawGetFont, 0, false);
    Function_Add("draw_set_font", F_DrawSetFont, 1, false);
    Function_Add("draw_get_halign", F_DrawGetHAlign, 0, false);
    Function_Add("draw_set_halign", F_DrawSetHAlign, 1, false);
    Function_Add("draw_get_valign", F_DrawGetVAlign, 0, false);
    Function_Add("draw_set_valign", F_DrawSetVAlign, 1, false);
    Function_Add("string_width", F_StringWidth, 1, false);
    Function_Add("string_height", F_StringHeight, 1, false);
    Function_Add("string_width_ext", F_StringWidthExt, 3, false);
    Function_Add("string_height_ext", F_StringHeightExt, 3, false);
    Function_Add("draw_text", F_DrawText, 3, false);
    Function_Add("draw_text_ext", F_DrawTextExt, 5, false);
    Function_Add("draw_text_transformed", F_DrawTextTransformed, 6, false);
    Function_Add("draw_text_ext_transformed", F_DrawTextExtTransformed, 8, false);
    // The color and colour spellings are bound to the same function with the same count; a change
    // to one line of such a pair has to be made to the other.
    Function_Add("draw_text_color", F_DrawTextColor, 8, false);
    Function_Add("draw_text_colour", F_DrawTextColor, 8, false);
    Function_Add("draw_text_transformed_color", F_DrawTextTransformedColor, 11, false);
    Function_Add("draw_text_transformed_colour", F_DrawTextTransformedColor, 11, false);
    Function_Add("draw_text_ext_color", F_DrawTextExtColor, 10, false);
    Function_Add("draw_text_ext_colour", F_DrawTextExtColor, 10, false);
    Function_Add("draw_text_ext_transformed_color", F_DrawTextExtTransformedColor, 13, false);
    Function_Add("draw_text_ext_transformed_colour", F_DrawTextExtTransformedColor, 13, false);
}
