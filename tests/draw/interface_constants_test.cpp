// The interface's named colours and alignments (runner/interface/zv_constants.h) are what the
// engine makes of those numbers: a colour is the number make_colour_rgb makes of its channels and
// draws in them; an alignment places a text where its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runner/builtins/draw_fast_paths.h"
#include "runner/draw/primitives.h"
#include "runner/draw/text_layout.h"
#include "runner/interface/zv_constants.h"
#include "runner/render/colours.h"
#include "tests/draw/font_support.h"
#include "tests/support/render_fixture.h"

namespace {

using InterfaceConstantsTest = RenderTest;

TEST_F(InterfaceConstantsTest, ColoursAreTheNumbersOfTheirChannels) {
    struct Case {
        const char* name;
        int32_t colour;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {"c_aqua", c_aqua, 0, 255, 255},       {"c_black", c_black, 0, 0, 0},
        {"c_blue", c_blue, 0, 0, 255},         {"c_dkgray", c_dkgray, 64, 64, 64},
        {"c_dkgrey", c_dkgrey, 64, 64, 64},    {"c_fuchsia", c_fuchsia, 255, 0, 255},
        {"c_gray", c_gray, 128, 128, 128},     {"c_grey", c_grey, 128, 128, 128},
        {"c_green", c_green, 0, 128, 0},       {"c_lime", c_lime, 0, 255, 0},
        {"c_ltgray", c_ltgray, 192, 192, 192}, {"c_ltgrey", c_ltgrey, 192, 192, 192},
        {"c_maroon", c_maroon, 128, 0, 0},     {"c_navy", c_navy, 0, 0, 128},
        {"c_olive", c_olive, 128, 128, 0},     {"c_orange", c_orange, 255, 160, 64},
        {"c_purple", c_purple, 128, 0, 128},   {"c_red", c_red, 255, 0, 0},
        {"c_silver", c_silver, 192, 192, 192}, {"c_teal", c_teal, 0, 128, 128},
        {"c_white", c_white, 255, 255, 255},   {"c_yellow", c_yellow, 255, 255, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZVVQL_make_color_rgb(c.r, c.g, c.b), c.colour) << c.name;
        EXPECT_EQ(ZVVQL_color_get_red(c.colour), c.r) << c.name;
        EXPECT_EQ(ZVVQL_color_get_green(c.colour), c.g) << c.name;
        EXPECT_EQ(ZVVQL_color_get_blue(c.colour), c.b) << c.name;
        ClearScreen(Rgba(1, 2, 3));
        ZVVQL_draw_set_colour(c.colour);
        ZVVQL_draw_rectangle(10, 10, 19, 19, false);
        EXPECT_EQ(PixelAt(15, 15), Rgba(c.r, c.g, c.b)) << c.name << " as drawn";
    }
}

// The lit pixels of the window's top-left 256 x 256, as a box.
struct Box {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

TEST_F(InterfaceConstantsTest, AlignmentsPlaceTextWhereTheirNamesSay) {
    // One glyph, 8 wide and as high as its line: a white cell on a clear page (its quad takes a
    // pixel of the page around it).
    std::vector<uint32_t> pixels(256 * 128, 0);
    for (int32_t y = 1; y <= 10; ++y)
        for (int32_t x = 1; x <= 8; ++x) pixels[static_cast<size_t>(y * 256 + x)] = 0xFFFFFFFF;
    int32_t page = MakePage(pixels, 256, 128);
    TestFont font({{'a', 8, 10, 8, 0}}, page, 10);
    constexpr int32_t kX = 100, kY = 100;
    auto drawn = [&](int32_t halign, int32_t valign) {
        ClearScreen(Rgba(0, 0, 0));
        ZVVQL_draw_set_colour(c_white);
        ZVVQL_draw_set_halign(halign);
        ZVVQL_draw_set_valign(valign);
        ZVVQL_draw_text(kX, kY, "a");
        Box box;
        for (int32_t y = 0; y < 256; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                if (PixelAt(x, y) != Rgba(255, 255, 255)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    };
    Box leftTop = drawn(fa_left, fa_top);
    EXPECT_EQ(leftTop.left, kX) << "starts at x";
    EXPECT_EQ(leftTop.top, kY) << "starts at y";
    Box centreMiddle = drawn(fa_center, fa_middle);
    EXPECT_EQ(centreMiddle.left + centreMiddle.right + 1, 2 * kX) << "centred on x";
    EXPECT_EQ(centreMiddle.top + centreMiddle.bottom + 1, 2 * kY) << "centred on y";
    Box rightBottom = drawn(fa_right, fa_bottom);
    EXPECT_EQ(rightBottom.right + 1, kX) << "ends at x";
    EXPECT_EQ(rightBottom.bottom + 1, kY) << "ends at y";
    ZVVQL_draw_set_halign(fa_left);
    ZVVQL_draw_set_valign(fa_top);
}

}  // namespace
