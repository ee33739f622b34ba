// Colours: the draw colour state, conversions, hue-saturation-value with its ties, merging and
// the per-corner colour arrays.
#include <gtest/gtest.h>

#include "runner/render/colours.h"
#include "tests/support/scoped_value.h"

namespace {

// gtest builds a new fixture for each test, so m_state gives each one a default DrawColourState in
// the shared g_DrawColour, whatever an earlier test drew with.
class ColourTest : public ::testing::Test {
protected:
    ScopedValue<DrawColourState> m_state{g_DrawColour, DrawColourState()};
};

TEST_F(ColourTest, AlphaIsClampedAndTruncatedAndTheColourKeepsIt) {
    struct Case {
        float alpha;
        int32_t byte;
    };
    // Clamped alpha times 255 with the fraction cut off: 0.5 gives 127.5 and so 127. NaN needs a
    // rule of its own, here 0, because converting it to an integer is undefined in C++.
    const Case cases[] = {{2.0f, 255}, {-1.0f, 0}, {0.5f, 127},
                          {1.0f, 255}, {0.0f, 0},  {__builtin_nanf(""), 0}};
    for (const Case& c : cases) {
        ZVVQL_draw_set_alpha(c.alpha);
        EXPECT_EQ(g_DrawColour.drawAlpha, c.byte) << c.alpha;
        EXPECT_EQ(g_DrawColour.drawColour >> 24, static_cast<uint32_t>(c.byte)) << c.alpha;
    }
    ZVVQL_draw_set_alpha(0.5f);
    // Alpha is read back from the stored byte, so 0.5 returns as 127/255, about 0.498.
    EXPECT_FLOAT_EQ(GR_Draw_Get_Alpha(), 127.0f / 255.0f);
    ZVVQL_draw_set_colour(16777215);
    EXPECT_EQ(g_DrawColour.drawColour, 0x7FFFFFFFu);
    ZVVQL_draw_set_alpha(1.0f);
    EXPECT_EQ(g_DrawColour.drawColour, 0xFFFFFFFFu);
    ZVVQL_draw_set_colour(0x7F123456);
    EXPECT_EQ(g_DrawColour.drawColour, 0xFF123456u) << "the colour's own top byte is dropped";
}

TEST_F(ColourTest, TheStartingStateIsOpaqueBlackWithAWhiteInitialColour) {
    EXPECT_EQ(g_DrawColour.drawColour, 0xFF000000u);
    EXPECT_EQ(g_DrawColour.drawAlpha, 255);
    EXPECT_EQ(g_DrawColour.initialDrawColour, 0xFFFFFFFFu);
}

// The script function adds its channels unmasked, r + g * 256 + b * 65536, so 256 spills into
// green and -1 stays -1. GR_Draw_Create_Color cuts the oversized red 0x1FF to 0xFF instead.
TEST_F(ColourTest, ChannelConversions) {
    EXPECT_EQ(ZVVQL_make_color_rgb(256, 0, 0), 256);
    EXPECT_EQ(ZVVQL_make_color_rgb(-1, 0, 0), -1);
    EXPECT_EQ(ZVVQL_make_color_rgb(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(ZVVQL_color_get_green(0x123456), 0x34);
    EXPECT_EQ(ZVVQL_color_get_blue(0x123456), 0x12);
    EXPECT_EQ(GR_Draw_Create_Color(0x1FF, 2, 3), 0x0302FFu);
    EXPECT_EQ(GR_RGBA_To_D3DColor(1, 2, 3, 4), 0x04010203u) << "the first channel lands in bits 16 to 23";
    EXPECT_EQ(ConvertAlpha(0.5f), 127u);
    EXPECT_EQ(Color_RGBToColor(Color_RGB(1, 2, 3)), 0x030201u);
}

TEST_F(ColourTest, HueSaturationValueWithItsEdgesAndTies) {
    struct Case {
        float h, s, v;
        uint32_t colour;
    };
    // Hue covers the full circle in 0 to 255: 85 * 360 / 255 is 120 degrees, and divided by 60
    // that is H = 2. The last row clamps to hue 0, saturation 255 and value 128, a half-bright
    // red.
    const Case cases[] = {
        {0, 255, 255, 255},         // red
        {255, 255, 255, 255},       // hue 255 wraps to red
        {85, 255, 255, 65280},      // H = 2 exactly: sector 2, f = 0, pure green
        {170, 255, 255, 16711680},  // blue
        {30, 0, 128, 8421504},      // no saturation: grey whatever the hue
        {-50, 300, 128, 128},       // components clamped first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color_HSVToColor(Color_HSV(c.h, c.s, c.v)), c.colour) << c.h << " " << c.s << " " << c.v;
    }
    THSV red = Color_ColorToHSV(255);
    EXPECT_EQ(red.h, 0.0f);
    EXPECT_EQ(red.v, 255.0f);
    // Black has a maximum channel of 0, which cannot serve as the divisor for saturation, so
    // saturation is expected to be 0.
    THSV black = Color_ColorToHSV(0);
    EXPECT_EQ(black.v, 0.0f);
    EXPECT_EQ(black.s, 0.0f);
    EXPECT_FLOAT_EQ(Color_ColorToHSV(16711680).h, 170.0f);
    // Red and green equal at the maximum: the tie goes to red.
    EXPECT_FLOAT_EQ(Color_ColorToHSV(0x00FFFF).h, 60.0f * 255.0f / 360.0f);
}

TEST_F(ColourTest, MergesRoundHalfToEvenAndWrapWhenExtrapolated) {
    EXPECT_EQ(Color_Merge(0, 255, 0.5f), 128u) << "127.5 rounds to the even 128";
    EXPECT_EQ(Color_Merge(0, 253, 0.5f), 126u) << "126.5 rounds to the even 126";
    EXPECT_EQ(Color_Merge(0x0000FF, 0x00FF00, 0.0f), 0x0000FFu);
    // Amounts past 1 extrapolate: 0x10 + 2 * (0x30 - 0x10) is 0x50. In the next check 2 * 255 =
    // 510 leaves 254 in its byte without a carry into green.
    EXPECT_EQ(Color_Merge(0x000010, 0x000030, 2.0f), 0x000050u);
    EXPECT_EQ(Color_Merge(0x000000, 0x0000FF, 2.0f), (510u & 0xFF)) << "only the low 8 bits are kept";
    EXPECT_EQ(GR_Color_Merge(0x102030, 0x405060, 0.25f), Color_Merge(0x102030, 0x405060, 0.25f));
    EXPECT_EQ(Color_Merge(0, 255, 1e30f) >> 24, 0u) << "no alpha, and a defined result for a huge amount";
}

TEST_F(ColourTest, CornerArraysAreCachedAndCarryCornerIds) {
    const uint32_t* white = Graphics::GetColourArray(0xFFFFFF, 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(white[i], 0x7FFFFFFFu);
    const uint32_t* again = Graphics::GetColourArray(0xFFFFFF, 0.50005f);
    EXPECT_EQ(again, white);
    EXPECT_EQ(again[0], 0x7FFFFFFFu) << "within the tolerance the cached array comes back unchanged";
    // With markVerts on, the corner index replaces two colour bits: bit 0 takes its low bit and
    // bit 16 its high bit. Corner 2 of 0x102030 thus becomes 0x112030, and corner 0 of white loses
    // both bits.
    g_DrawColour.markVerts = true;
    const uint32_t* marked = Graphics::GetColourArray(0xFFFFFF, 1.0f);
    EXPECT_EQ(marked[0], 0xFFFEFFFEu);
    EXPECT_EQ(marked[1], 0xFFFEFFFFu);
    EXPECT_EQ(marked[2], 0xFFFFFFFEu);
    EXPECT_EQ(marked[3], 0xFFFFFFFFu);
    const uint32_t* custom = Graphics::GetColourArray(0x102030, 2.0f);
    EXPECT_EQ(custom[0], 0xFF102030u);
    EXPECT_EQ(custom[1], 0xFF102031u);
    EXPECT_EQ(custom[2], 0xFF112030u);
    EXPECT_EQ(custom[3], 0xFF112031u);
    g_DrawColour.markVerts = false;
    // Alpha -1 clamps to 0, and entry 2 keeps 0x10 in its third byte, where marking would give
    // 0x11.
    EXPECT_EQ(Graphics::GetColourArray(0x102030, -1.0f)[2], 0x00102030u);
}

}  // namespace
