// The graphics file's builtins built so far: colours and the draw colour. The registrar's
// families in order are display and window, screen capture and pixel reads, colours,
// primitives, resource texture queries, sprite textures, text, sprite drawing, surfaces,
// skeletons, the vector-sprite antialias switches and last the vertex colour of free-form
// primitives; those not yet built join in their places.
#include "runner/builtins/graphic_builtins.h"

#include "runner/builtins/resource_query_builtins.h"
#include "runner/builtins/skeleton_builtins.h"
#include "runner/builtins/surface_builtins.h"
#include "runner/builtins/window_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/render/colours.h"

// Goes through the direct entry ZVVQL_draw_set_colour, so a change there also reaches scripts that
// call the builtin by name. The setter itself writes no result.
void F_DrawSetColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_set_colour(ZVGetInt32(args, 0));
}

void F_DrawSetAlpha(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_draw_set_alpha(ZVGetFloat(args, 0));
}

void F_DrawGetColor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Masks off everything above the low 24 bits, so the script gets the colour channels without
    // the top byte.
    SetNumber(result, g_DrawColour.drawColour & 0xFFFFFF);
}

void F_DrawGetAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Alpha is held on a 0 to 255 scale and given back as a fraction: 255 reads as 1 and 51 as
    // 0.2. The cast to float before the division keeps the fraction, which an integer division
    // would cut to 0 for values under 255.
    SetNumber(result, static_cast<float>(g_DrawColour.drawAlpha) / 255.0f);
}

void F_MakeColorRGB(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, ZVVQL_make_color_rgb(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2)));
}

void F_MakeColorHSV(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Packs the three floats into a THSV first, since the conversion to a colour takes the struct,
    // then answers the packed colour as a number.
    THSV hsv = Color_HSV(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
    SetNumber(result, Color_HSVToColor(hsv));
}

void F_ColorGetRed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Red is the lowest byte, green the next and blue the third. For 0x336699 the three getters
    // answer 0x99 or 153, 0x66 or 102, and 0x33 or 51.
    SetNumber(result, ZVGetInt32(args, 0) & 255);
}

void F_ColorGetGreen(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Masking after the shift discards the blue byte and whatever lies above it, so the answer
    // stays within 0 to 255 even for a negative argument.
    SetNumber(result, (ZVGetInt32(args, 0) >> 8) & 255);
}

void F_ColorGetBlue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, (ZVGetInt32(args, 0) >> 16) & 255);
}

void F_ColorGetHue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Hue, saturation and value each run the full conversion and keep one field, so a script that
    // reads all three converts the colour three times. The cast supplies the unsigned colour to
    // the conversion.
    SetNumber(result, Color_ColorToHSV(static_cast<uint32_t>(ZVGetInt32(args, 0))).h);
}

void F_ColorGetSaturation(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Color_ColorToHSV(static_cast<uint32_t>(ZVGetInt32(args, 0))).s);
}

void F_ColorGetValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Color_ColorToHSV(static_cast<uint32_t>(ZVGetInt32(args, 0))).v);
}

// The two colours are read as integers and treated as unsigned bits. The third argument, the
// amount, reaches Color_Merge as given, with no clamping here.
void F_MergeColor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    uint32_t first = static_cast<uint32_t>(ZVGetInt32(args, 0));
    uint32_t second = static_cast<uint32_t>(ZVGetInt32(args, 1));
    SetNumber(result, Color_Merge(first, second, ZVGetFloat(args, 2)));
}

// The order of these calls and Function_Add lines is the order of the table, so a new family or
// name belongs at its place in the sequence rather than at the end. Window and capture builtins
// come before the colours, and the other families follow.
void InitGraphicFunctions() {
    RegisterWindowFunctions();
    RegisterScreenCaptureFunctions();
    // Both spellings are separate table entries that share one function, so they cannot drift
    // apart in behaviour. A colour builtin added here needs its two names side by side with the
    // same argument count. The alpha builtins have no such spelling and get one entry.
    Function_Add("draw_set_color", F_DrawSetColor, 1, false);
    Function_Add("draw_set_colour", F_DrawSetColor, 1, false);
    Function_Add("draw_set_alpha", F_DrawSetAlpha, 1, false);
    Function_Add("draw_get_color", F_DrawGetColor, 0, false);
    Function_Add("draw_get_colour", F_DrawGetColor, 0, false);
    Function_Add("draw_get_alpha", F_DrawGetAlpha, 0, false);
    Function_Add("make_color_rgb", F_MakeColorRGB, 3, false);
    Function_Add("make_colour_rgb", F_MakeColorRGB, 3, false);
    Function_Add("make_color_hsv", F_MakeColorHSV, 3, false);
    Function_Add("make_colour_hsv", F_MakeColorHSV, 3, false);
    Function_Add("color_get_red", F_ColorGetRed, 1, false);
    Function_Add("colour_get_red", F_ColorGetRed, 1, false);
    Function_Add("color_get_green", F_ColorGetGreen, 1, false);
    Function_Add("colour_get_green", F_ColorGetGreen, 1, false);
    Function_Add("color_get_blue", F_ColorGetBlue, 1, false);
    Function_Add("colour_get_blue", F_ColorGetBlue, 1, false);
    Function_Add("color_get_hue", F_ColorGetHue, 1, false);
    Function_Add("colour_get_hue", F_ColorGetHue, 1, false);
    Function_Add("color_get_saturation", F_ColorGetSaturation, 1, false);
    Function_Add("colour_get_saturation", F_ColorGetSaturation, 1, false);
    Function_Add("color_get_value", F_ColorGetValue, 1, false);
    Function_Add("colour_get_value", F_ColorGetValue, 1, false);
    Function_Add("merge_color", F_MergeColor, 3, false);
    Function_Add("merge_colour", F_MergeColor, 3, false);
    // The remaining families live in their own registrars. The vertex colour builtins are split
    // off from the primitives so that they can be added last, after the antialias switches.
    RegisterPrimitiveFunctions();
    RegisterResourceQueryFunctions();
    RegisterSpriteTextureFunctions();
    RegisterTextFunctions();
    RegisterSpriteDrawFunctions();
    RegisterSurfaceFunctions();
    RegisterSkeletonFunctions();
    RegisterVectorSpriteAAFunctions();
    RegisterVertexColourFunctions();
}
