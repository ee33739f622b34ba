// Colours and the draw colour state. A script colour is 24 bits, red in bits 0..7, green 8..15,
// blue 16..23; a device colour adds the alpha byte in bits 24..31 (in memory: R, G, B, A, the
// colour of every batched vertex). Every drawing call is tinted by the process-wide draw colour
// and alpha kept here.
#pragma once

#include <cstdint>

struct DrawColourState {
    uint32_t drawColour = 0xFF000000;         // device colour; its alpha byte is always drawAlpha
    int32_t drawAlpha = 255;                  // 0..255
    uint32_t initialDrawColour = 0xFFFFFFFF;  // the colour a game starts with
    bool markVerts = false;                   // corner ids in texture and text draws
};
extern DrawColourState g_DrawColour;

// Three bytes held as 0xRRGGBB.
struct TRGB {
    uint32_t packed;
};
// Hue, saturation, value, each on a scale of 0 to 255.
struct THSV {
    float h, s, v;
};

void ZVVQL_draw_set_colour(int32_t colour);
void ZVVQL_draw_set_alpha(float alpha);
int32_t ZVVQL_make_color_rgb(int32_t red, int32_t green, int32_t blue);
int32_t ZVVQL_color_get_red(long long colour);
int32_t ZVVQL_color_get_green(long long colour);
int32_t ZVVQL_color_get_blue(long long colour);

uint32_t GR_Draw_Get_Color();
inline float GR_Draw_Get_Alpha() {
    return static_cast<float>(g_DrawColour.drawAlpha) / 255.0f;
}
void GR_Draw_Set_Color4(int32_t c1, int32_t c2, int32_t c3, float alpha);

uint32_t GR_Draw_Create_Color(int32_t r, int32_t g, int32_t b);
uint32_t GR_Color_To_D3DColor(uint32_t colour, uint32_t alphaByte);
uint32_t GR_D3DColor_Change_Alpha(uint32_t device, uint32_t alphaByte);
uint32_t GR_RGBA_To_D3DColor(int32_t c1, int32_t c2, int32_t c3, uint32_t alphaByte);
uint32_t ConvertAlpha(float alpha);
TRGB Color_RGB(int32_t r, int32_t g, int32_t b);
uint32_t Color_RGBToColor(const TRGB& rgb);
THSV Color_HSV(float h, float s, float v);
TRGB Color_HSVToRGB(const THSV& hsv);
uint32_t Color_HSVToColor(const THSV& hsv);
THSV Color_RGBtoHSV(const TRGB& rgb);
THSV Color_ColorToHSV(uint32_t colour);
uint32_t Color_Merge(uint32_t c1, uint32_t c2, float amount);
uint32_t GR_Color_Merge(uint32_t c1, uint32_t c2, float amount);

namespace Graphics {
// Four device colours for the corners top-left, top-right, bottom-right, bottom-left; static
// storage valid until the next call.
const uint32_t* GetColourArray(uint32_t colour, float alpha);
}  // namespace Graphics
