/*
 * Packs, splits and blends colours, and keeps the process-wide draw colour and alpha. The setters
 * clamp an alpha to a byte and store it twice, in drawAlpha and in the top byte of drawColour, so
 * both must change together. HSV work goes through TRGB, whose red sits in the high byte, and
 * SwapRedBlue bridges to script colours, whose red sits in the low byte. GetColourArray spreads
 * one colour over four corners in static arrays that later calls reuse.
 */
#include "runner/render/colours.h"

#include <cmath>

#include "runner/core/conversions.h"

DrawColourState g_DrawColour;

namespace {

// Together these two bits number a corner when markVerts is on: neither set for corner 0, red for
// 1, blue for 2, both for 3.
constexpr uint32_t kRedLow = 1u << 0;
constexpr uint32_t kBlueLow = 1u << 16;
// Far below one alpha byte step (1/255 is about 0.0039), so reusing the cached white shifts the
// byte by at most one.
constexpr float kWhiteAlphaTolerance = 0.0001f;

// The per-corner arrays of GetColourArray: white at the cached alpha, unmarked and marked, and
// any other colour.
struct ColourArrays {
    // Must agree with the initial arrays below: alpha 1.0 matches their 0xFF top byte, so a first
    // white call at full alpha needs no rebuild.
    float colArrayAlpha = 1.0f;
    uint32_t unmarked[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t marked[4] = {0xFFFFFFFF & ~(kRedLow | kBlueLow), 0xFFFFFFFF & ~kBlueLow, 0xFFFFFFFF & ~kRedLow,
                          0xFFFFFFFF};
    uint32_t custom[4] = {};
};
ColourArrays g_ColourArrays;

// alpha x 255 truncated, then 255 for 256 and above and 0 below 0 (NaN counts as below).
int32_t AlphaTimes255(float alpha) {
    // Truncates where ChannelByte rounds: 0.5 gives 127.5 and so 127 here, but 128 there.
    return ZVTruncToInt32(static_cast<double>(alpha * 255.0f));
}

uint32_t ClampByte(int32_t n) {
    if (n < 0) return 0;
    if (n > 255) return 255;
    return static_cast<uint32_t>(n);
}

// A channel value 0..1 as a byte: x 255 + 0.5, truncated, clamped.
uint32_t ChannelByte(float channel) {
    return ClampByte(ZVTruncToInt32(static_cast<double>(channel * 255.0f + 0.5f)));
}

// The amount is the weight of c2: 0 keeps c1 and 1 gives c2. With the default rounding mode
// nearbyint takes halves to the even number, so 0 and 255 at 0.5 give 127.5 and then 128. The
// amount is not clamped; the final mask only keeps the result from spilling into the next channel.
uint32_t MergeChannel(uint32_t c1, uint32_t c2, int shift, float amount) {
    float a = static_cast<float>((c1 >> shift) & 0xFF);
    float b = static_cast<float>((c2 >> shift) & 0xFF);
    float mixed = b * amount + a * (1.0f - amount);
    return static_cast<uint32_t>(ZVLow32OfTrunc(static_cast<double>(std::nearbyint(mixed)))) & 0xFF;
}

// Its own inverse, so the same function serves both directions; the top byte is dropped.
uint32_t SwapRedBlue(uint32_t colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

uint32_t ConvertAlpha(float alpha) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(alpha >= 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    return ClampByte(AlphaTimes255(alpha));
}

void ZVVQL_draw_set_colour(int32_t colour) {
    // Takes the alpha byte from drawAlpha and ignores the top byte of the argument, so choosing a
    // colour cannot change the alpha.
    g_DrawColour.drawColour =
        (static_cast<uint32_t>(colour) & 0xFFFFFF) | (static_cast<uint32_t>(g_DrawColour.drawAlpha) << 24);
}

void ZVVQL_draw_set_alpha(float alpha) {
    if (alpha > 1.0f) alpha = 1.0f;
    if (!(alpha >= 0.0f)) alpha = 0.0f;
    g_DrawColour.drawAlpha = static_cast<int32_t>(ClampByte(AlphaTimes255(alpha)));
    // Rebuilds only the top byte, after drawAlpha has its new value; the 24 colour bits stay.
    g_DrawColour.drawColour =
        GR_D3DColor_Change_Alpha(g_DrawColour.drawColour, static_cast<uint32_t>(g_DrawColour.drawAlpha));
}

// The components are summed without masking, so a value above 255 carries into the next channel:
// red 256 comes out as red 0 with green one higher. GR_Draw_Create_Color masks each component
// instead. The unsigned arithmetic makes negative inputs wrap rather than overflow.
int32_t ZVVQL_make_color_rgb(int32_t red, int32_t green, int32_t blue) {
    return static_cast<int32_t>(static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
                                static_cast<uint32_t>(blue) * 65536u);
}

int32_t ZVVQL_color_get_red(long long colour) {
    return static_cast<int32_t>(colour & 255);
}

int32_t ZVVQL_color_get_green(long long colour) {
    return static_cast<int32_t>((colour >> 8) & 255);
}

int32_t ZVVQL_color_get_blue(long long colour) {
    return static_cast<int32_t>((colour >> 16) & 255);
}

uint32_t GR_Draw_Get_Color() {
    return g_DrawColour.drawColour;
}

void GR_Draw_Set_Color4(int32_t c1, int32_t c2, int32_t c3, float alpha) {
    if (alpha > 1.0f) alpha = 1.0f;
    if (!(alpha >= 0.0f)) alpha = 0.0f;
    g_DrawColour.drawAlpha = static_cast<int32_t>(ClampByte(AlphaTimes255(alpha)));
    g_DrawColour.drawColour = GR_RGBA_To_D3DColor(c1, c2, c3, static_cast<uint32_t>(g_DrawColour.drawAlpha));
}

uint32_t GR_Draw_Create_Color(int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(r) & 255) | ((static_cast<uint32_t>(g) & 255) << 8) |
           ((static_cast<uint32_t>(b) & 255) << 16);
}

uint32_t GR_Color_To_D3DColor(uint32_t colour, uint32_t alphaByte) {
    // The mask leaves the top byte empty, so the sum cannot carry, and the shift discards alpha
    // bits above the low eight.
    return (colour & 0xFFFFFF) + (alphaByte << 24);
}

uint32_t GR_D3DColor_Change_Alpha(uint32_t device, uint32_t alphaByte) {
    return (device & 0xFFFFFF) + (alphaByte << 24);
}

// Puts c1 in bits 16..23 and c3 in bits 0..7, the reverse of the order GR_Draw_Create_Color uses.
uint32_t GR_RGBA_To_D3DColor(int32_t c1, int32_t c2, int32_t c3, uint32_t alphaByte) {
    return (alphaByte << 24) | ((static_cast<uint32_t>(c1) & 255) << 16) |
           ((static_cast<uint32_t>(c2) & 255) << 8) | (static_cast<uint32_t>(c3) & 255);
}

// Bits of r above its low eight land in the top byte; the conversions that read a TRGB here mask
// them away.
TRGB Color_RGB(int32_t r, int32_t g, int32_t b) {
    return {(static_cast<uint32_t>(r) << 16) | ((static_cast<uint32_t>(g) & 255) << 8) |
            (static_cast<uint32_t>(b) & 255)};
}

uint32_t Color_RGBToColor(const TRGB& rgb) {
    return SwapRedBlue(rgb.packed) & 0xFFFFFF;
}

THSV Color_HSV(float h, float s, float v) {
    auto clamp = [](float x) { return x < 0.0f ? 0.0f : (x > 255.0f ? 255.0f : x); };
    return {clamp(h), clamp(s), clamp(v)};
}

// Stretches the hue to 0..360 and splits it into six sectors of 60 degrees, with i the sector and
// f the position inside it. Hue 85 with full saturation and value gives 120 degrees, so h = 2, i =
// 2 and f = 0; then p and t are 0 and the result is pure green, 0x00FF00.
TRGB Color_HSVToRGB(const THSV& hsv) {
    float s = hsv.s / 255.0f;
    float v = hsv.v / 255.0f;
    float red, green, blue;
    if (s == 0.0f) {
        red = green = blue = v;
    } else {
        float h = hsv.h * 360.0f / 255.0f;
        // Hue 255 is 360 degrees, the same red as hue 0. Without the wrap it would be sector 6 and
        // take the default branch, which at f = 0 gives magenta.
        h = h == 360.0f ? 0.0f : h / 60.0f;
        int32_t i = ZVTruncToInt32(static_cast<double>(h));
        float f = h - static_cast<float>(i);
        float p = (1.0f - s) * v;
        float q = (1.0f - s * f) * v;
        float t = (1.0f - s * (1.0f - f)) * v;
        switch (i) {
            case 0:
                red = v, green = t, blue = p;
                break;
            case 1:
                red = q, green = v, blue = p;
                break;
            case 2:
                red = p, green = v, blue = t;
                break;
            case 3:
                red = p, green = q, blue = v;
                break;
            case 4:
                red = t, green = p, blue = v;
                break;
            // Sector 5, between magenta and red.
            default:
                red = v, green = p, blue = q;
                break;
        }
    }
    return {(ChannelByte(red) << 16) | (ChannelByte(green) << 8) | ChannelByte(blue)};
}

uint32_t Color_HSVToColor(const THSV& hsv) {
    return SwapRedBlue(Color_HSVToRGB(hsv).packed) & 0xFFFFFF;
}

// The largest channel picks the base angle (red 0, green 120, blue 240) and the difference of the
// other two moves it by up to 60 degrees. Pure green gives 120 degrees, stored as 120 * 255 / 360
// = 85.
THSV Color_RGBtoHSV(const TRGB& rgb) {
    float r = static_cast<float>((rgb.packed >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((rgb.packed >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(rgb.packed & 0xFF) / 255.0f;
    float max = r > g ? r : g;
    if (b > max) max = b;
    float min = r < g ? r : g;
    if (b < min) min = b;
    float d = max - min;
    float h = 0.0f, s = 0.0f;
    // Black would divide by a zero max, and a grey by a zero d below; both keep hue 0 and
    // saturation 0.
    if (max != 0.0f) {
        s = d / max;
        if (s != 0.0f) {
            if (r == max) {
                h = (g - b) * 60.0f / d;
            } else if (g == max) {
                h = (b - r) * 60.0f / d + 120.0f;
            } else {
                h = (r - g) * 60.0f / d + 240.0f;
            }
        }
    }
    // Only the red branch goes negative, when blue exceeds green: magenta gives -60, which becomes
    // 300.
    if (h < 0.0f) h += 360.0f;
    auto clamp = [](float x) { return x < 0.0f ? 0.0f : (x > 255.0f ? 255.0f : x); };
    float value = max * 255.0f;
    return {clamp(h * 255.0f / 360.0f), clamp(s * 255.0f), value > 255.0f ? 255.0f : value};
}

THSV Color_ColorToHSV(uint32_t colour) {
    return Color_RGBtoHSV(TRGB{SwapRedBlue(colour & 0xFFFFFF)});
}

// Only the three colour bytes are mixed; the top byte of the result is 0, whatever alpha the
// inputs carried.
uint32_t Color_Merge(uint32_t c1, uint32_t c2, float amount) {
    return MergeChannel(c1, c2, 0, amount) | (MergeChannel(c1, c2, 8, amount) << 8) |
           (MergeChannel(c1, c2, 16, amount) << 16);
}

uint32_t GR_Color_Merge(uint32_t c1, uint32_t c2, float amount) {
    return Color_Merge(c1, c2, amount);
}

namespace Graphics {

const uint32_t* GetColourArray(uint32_t colour, float alpha) {
    colour &= 0xFFFFFF;
    ColourArrays& arrays = g_ColourArrays;
    if (colour == 0xFFFFFF) {
        // Compares with the alpha of the last rebuild, not of the last call, so a slow fade cannot
        // drift past the tolerance unnoticed.
        if (std::fabs(alpha - arrays.colArrayAlpha) > kWhiteAlphaTolerance) {
            arrays.colArrayAlpha = alpha;
            int32_t n = AlphaTimes255(alpha);
            uint32_t w =
                n >= 256 ? 0xFFFFFFFF : (n < 0 ? 0x00FFFFFF : ((static_cast<uint32_t>(n) << 24) | 0xFFFFFF));
            // Both variants are refreshed together, so switching markVerts later needs no rebuild.
            for (uint32_t& corner : arrays.unmarked) corner = w;
            arrays.marked[0] = w & ~(kRedLow | kBlueLow);
            arrays.marked[1] = w & ~kBlueLow;
            arrays.marked[2] = w & ~kRedLow;
            arrays.marked[3] = w;
        }
        return g_DrawColour.markVerts ? arrays.marked : arrays.unmarked;
    }
    int32_t n = AlphaTimes255(alpha);
    uint32_t alphaByte = n >= 256 ? 255 : (n < 0 ? 0 : static_cast<uint32_t>(n));
    uint32_t w = colour | (alphaByte << 24);
    if (g_DrawColour.markVerts) {
        // Clearing both id bits first lets each corner set just its own; a channel moves by at
        // most one step, too little to see.
        uint32_t m = w & ~(kRedLow | kBlueLow);
        arrays.custom[0] = m;
        arrays.custom[1] = m | kRedLow;
        arrays.custom[2] = m | kBlueLow;
        arrays.custom[3] = w | kRedLow | kBlueLow;
    } else {
        for (uint32_t& corner : arrays.custom) corner = w;
    }
    return arrays.custom;
}

}  // namespace Graphics
