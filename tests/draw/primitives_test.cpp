// 2D primitives: the circle precision and table, rectangle geometry and its pixels, and the
// free-form primitive's texture handles.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/core/errors.h"
#include "runner/core/variable_registry.h"
#include "runner/draw/primitives.h"
#include "runner/render/colours.h"
#include "runner/render/texture_pages.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

using PrimitiveTest = RenderTest;

// Needs no render fixture, since setting the precision works on the numbers and tables in
// g_Primitives alone.
TEST(CirclePrecisionTest, StepsAreLimitedAndRoundedDownToMultiplesOfFour) {
    ScopedValue<int32_t> steps(g_Primitives.circleSteps);
    struct Case {
        int32_t asked, steps;
    };
    // Values that are no multiple of four go down, as 30 to 28 and 63 to 60. 0 and -3 come up to
    // the minimum of 4, and 65 ends at 64.
    const Case cases[] = {{5, 4}, {7, 4}, {65, 64}, {30, 28}, {0, 4}, {-3, 4}, {63, 60}, {24, 24}};
    for (const Case& c : cases) {
        GR_Draw_Circle_Precision(c.asked);
        EXPECT_EQ(GR_Draw_Get_Circle_Precision(), c.steps) << c.asked;
    }
    GR_Draw_Circle_Precision(8);
    // Entry i holds the angle i x 2π / steps, so entry 2 of 8 is a quarter turn.
    EXPECT_FLOAT_EQ(g_Primitives.circleCos[2], std::cos(4 * 3.1415927f / 8));
    // The table has steps + 1 entries, which lets a rim be closed by running one entry further
    // instead of wrapping the index.
    EXPECT_NEAR(g_Primitives.circleCos[8], 1.0f, 1e-6f) << "the last entry repeats the first";
    EXPECT_NEAR(g_Primitives.circleSin[8], 0.0f, 1e-6f);
    // `steps` restores just the number, not the cosine and sine tables. Those are rebuilt for 24
    // here, the precision that the vertex counts of the next test rely on.
    GR_Draw_Circle_Precision(24);
}

TEST_F(PrimitiveTest, CirclesAddTheirVertexCounts) {
    Graphics::Flush();
    GR_Draw_Circle(100, 100, 10, false);
    // 24 triangles of three vertices each.
    EXPECT_EQ(g_Batch.currentVertexCount, 72);
    // Discards the waiting vertices, so the next count starts from zero.
    Graphics::ResetVBuffers();
    GR_Draw_Circle(100, 100, 10, true);
    // A strip around 24 rim points, with the first repeated to close it.
    EXPECT_EQ(g_Batch.currentVertexCount, 25);
    // The outline is written as 16-byte vertices, so it is read through Open16, while filled
    // shapes in this file are read through Open24.
    const Vertex16* rim = Open16();
    EXPECT_FLOAT_EQ(rim[0].x, 110.0f) << "rim point 0 is at the right";
    // Point 6 of 24 is a quarter turn: the sine is 1, so y is 110, below the centre.
    EXPECT_FLOAT_EQ(rim[6].y, 100.0f + 10.0f * std::sin(12 * 3.1415927f / 24))
        << "clockwise on a y-down screen";
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, RectangleCornersAsVertices) {
    Graphics::Flush();
    ZVVQL_draw_rectangle(0, 0, 9, 9, false);
    const Vertex24* filled = Open24();
    EXPECT_FLOAT_EQ(filled[0].x, 0.0f);
    // 9 + 1 = 10, and the whole number 10 then becomes 10.01. The left edge stays at exactly 0.
    EXPECT_FLOAT_EQ(filled[2].x, 10.01f) << "extended by one pixel, then bumped off the whole number";
    EXPECT_FLOAT_EQ(filled[2].y, 10.01f);
    Graphics::ResetVBuffers();
    ZVVQL_draw_rectangle(9, 0, 0, 9, false);
    // The second corner is 0 here, so it becomes 1, and ordering then gives 1 to 9. The right edge
    // is bumped to 9.01, and the rectangle ends up narrower than the one with its corners in
    // order.
    EXPECT_FLOAT_EQ(Open24()[0].x, 1.0f) << "the extension goes to the second corner before ordering";
    EXPECT_FLOAT_EQ(Open24()[1].x, 9.01f);
    Graphics::ResetVBuffers();
    ZVVQL_draw_rectangle(0, 0, 9, 9, true);
    // The outline strip was flushed by the four corner points that follow it.
    EXPECT_EQ(g_Batch.lastPrimType, ePrimType_PointList);
    // The open vertices are now the corner points: bumped by 0.01, but without the extension by a
    // pixel that a filled rectangle gets.
    EXPECT_FLOAT_EQ(Open24()[0].x, 0.01f);
    EXPECT_FLOAT_EQ(Open24()[2].x, 9.01f);
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, AFilledRectangleCoversItsCornerPixelsInclusive) {
    // Red, because script colours keep red in the low byte.
    ZVVQL_draw_set_colour(0x0000FF);
    ZVVQL_draw_rectangle(10, 20, 19, 29, false);
    EXPECT_EQ(PixelAt(10, 20), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(19, 29), Rgba(255, 0, 0));
    // The four probes from here on lie one pixel beyond the right, bottom, left and top edges, so
    // an error of one pixel in either direction fails.
    EXPECT_EQ(PixelAt(20, 29), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(19, 30), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(9, 20), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(10, 19), Rgba(0, 0, 0));
}

TEST_F(PrimitiveTest, AnOutlinedRectangleDrawsItsBorderAndLeavesItsInside) {
    ZVVQL_draw_set_colour(0x00FF00);
    ZVVQL_draw_rectangle(40, 40, 49, 49, true);
    // Both ends and a point between them on each side; the ends also prove that the corner pixels
    // are filled.
    for (int32_t i : {40, 44, 49}) {
        EXPECT_EQ(PixelAt(i, 40), Rgba(0, 255, 0)) << i;
        EXPECT_EQ(PixelAt(i, 49), Rgba(0, 255, 0)) << i;
        EXPECT_EQ(PixelAt(40, i), Rgba(0, 255, 0)) << i;
        EXPECT_EQ(PixelAt(49, i), Rgba(0, 255, 0)) << i;
    }
    EXPECT_EQ(PixelAt(45, 45), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(50, 45), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(39, 45), Rgba(0, 0, 0));
}

TEST_F(PrimitiveTest, AFilledCircleIsCentredAndBounded) {
    ZVVQL_draw_set_colour(0xFFFFFF);
    GR_Draw_Circle(200, 200, 20, false);
    EXPECT_EQ(PixelAt(200, 200), Rgba(255, 255, 255));
    // 18 to the right is inside the radius of 20, 22 is outside. The diagonal probe at (16, 16)
    // from the centre is about 22.6 away, which a square of the same size would cover.
    EXPECT_EQ(PixelAt(218, 200), Rgba(255, 255, 255));
    EXPECT_EQ(PixelAt(222, 200), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(216, 216), Rgba(0, 0, 0)) << "outside the rim on the diagonal";
}

TEST_F(PrimitiveTest, TheClearFillsTheTargetWithTheColourAndAlpha) {
    GR_Draw_Clear_Alpha(0x00FF00, 0.5f);
    // 0.5 x 255 = 127.5 is cut down to 127, not rounded up.
    EXPECT_EQ(PixelAt(0, 0), Rgba(0, 255, 0, 127));
    EXPECT_EQ(PixelAt(639, 479), Rgba(0, 255, 0, 127));
    GR_Draw_Clear(Rgba(1, 2, 3, 4));
    // The clear without an alpha argument takes the alpha from the top byte of its colour, here 4.
    EXPECT_EQ(PixelAt(320, 240), Rgba(1, 2, 3, 4));
}

TEST_F(PrimitiveTest, HealthBarsClampTheirAmountAndMergeTheirColours) {
    Graphics::Flush();
    // The colours are passed as back, minimum, middle and maximum.
    GR_Draw_Healthbar(0, 0, 99, 9, 0, 0x111111, 0x0000FF, 0x00FF00, 0xFF0000, 0, false, false);
    EXPECT_EQ(g_Batch.currentVertexCount, 0) << "amount 0 without back and border draws nothing";
    GR_Draw_Healthbar(0, 0, 99, 9, 50, 0x111111, 0x0000FF, 0x00FF00, 0xFF0000, 0, false, false);
    EXPECT_EQ(Open24()[0].colour & 0xFFFFFF, 0x00FF00u) << "50 is exactly the middle colour";
    // Half of the width 99 is 49.5, and the pixel extension makes it 50.5. That is no whole
    // number, so the bump of 0.01 is not added.
    EXPECT_FLOAT_EQ(Open24()[2].x, 49.5f + 1.0f);
    Graphics::ResetVBuffers();
    GR_Draw_Healthbar(0, 0, 99, 9, 150, 0x111111, 0x0000FF, 0x00FF00, 0xFF0000, 0, false, false);
    EXPECT_EQ(Open24()[0].colour & 0xFFFFFF, 0xFF0000u) << "150 draws as 100";
    // The full width 99 + 1 = 100 is whole and is bumped to 100.01. Without the clamp, 150 would
    // reach far past the right edge.
    EXPECT_FLOAT_EQ(Open24()[2].x, 100.01f);
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, RoundRectanglesUseTheWidthForCornersTooWide) {
    Graphics::Flush();
    GR_Draw_RoundRect(0, 0, 10, 20, 50, 4, false);
    // 30 vertices in all. The first is the centre of the shape, and the rim follows it until it
    // returns to its own first point.
    EXPECT_EQ(g_Batch.currentVertexCount, 24 + 6);
    const Vertex24* v = Open24();
    // The width counts as 10.01, so the centre is at 5.005.
    EXPECT_FLOAT_EQ(v[0].x, 5.005f);
    // Corner width limited to the width 10.01: round ends, radii 5.005 around the centre column.
    EXPECT_FLOAT_EQ(v[1].x, 5.005f + 5.005f);
    EXPECT_EQ(v[g_Batch.currentVertexCount - 1].x, v[1].x) << "the rim is closed";
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, ArrowsAndWideLinesOfNoLengthAddNothing) {
    Graphics::Flush();
    GR_Draw_Arrow(5, 5, 5, 5, 10);
    GR_Draw_Line_Width(5, 5, 5, 5, 3);
    GR_Draw_Line_Width_Ext(5, 5, 5, 5, 3, 0xFF, 0xFF00);
    // Checked once after all three calls, so a vertex added by one of them shows up here.
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
    GR_Draw_Arrow(0, 0, 4, 0, 10);
    // The head is as long as the line when its size exceeds it.
    EXPECT_FLOAT_EQ(Open24()[0].x, 0.01f);
    // The line is 4 long, so the head asked for at 10 is cut to 4. Its corner lies a third of that
    // length to the side, 4 / 3, plus the 0.01 offset.
    EXPECT_FLOAT_EQ(Open24()[0].y, 4.0f / 3.0f + 0.01f);
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, FreeFormPrimitivesCountTheirPrimitives) {
    Graphics::Flush();
    GR_Draw_Primitive_Begin(ePrimType_LineStrip, -1);
    GR_Draw_Vertex(0, 0);
    GR_Draw_Primitive_End();
    EXPECT_EQ(g_Batch.currentVertexCount, 0) << "one vertex of a line strip is no primitive";
    GR_Draw_Primitive_Begin(ePrimType_TriangleList, -1);
    // More vertices than a free-form primitive can hold. Those past kMaxPrimitiveVertices are
    // dropped and do not start a second primitive.
    for (int i = 0; i < 1200; ++i) GR_Draw_Vertex(static_cast<float>(i), 0);
    // numPrims counts vertices, not finished triangles.
    EXPECT_EQ(g_Primitives.numPrims, kMaxPrimitiveVertices);
    GR_Draw_Primitive_End();
    EXPECT_EQ(g_Batch.currentVertexCount, kMaxPrimitiveVertices);
    Graphics::ResetVBuffers();
}

TEST_F(PrimitiveTest, OnlyEntriesTheEngineHoldsAreTakenAsTextureHandles) {
    std::vector<uint32_t> pixels(16, Rgba(255, 255, 255));
    int32_t page = MakePage(pixels, 4, 4);
    // A rectangle of 2 x 2 at (1, 1) on the 4 x 4 page, small enough that page coordinates and
    // entry coordinates differ.
    ZVTPageEntry entry{1, 1, 2, 2, 0, 0, 2, 2, 2, 2, static_cast<int16_t>(page)};
    TPageEntry_Register(&entry);
    // A texture handle is either a page index or the address of an entry held as a number; this
    // makes the second kind.
    auto handle = static_cast<int64_t>(reinterpret_cast<intptr_t>(&entry));
    GR_Draw_Primitive_Begin(ePrimType_TriangleList, handle);
    EXPECT_EQ(g_Primitives.primTexture, page);
    GR_Draw_Vertex_Texture(0, 0, 1, 1);
    // u = 1 is the right edge of the entry: (1 + 2) / 4 = 0.75 of the page.
    EXPECT_FLOAT_EQ(g_Primitives.vertices[0].u, 0.75f) << "0..1 addresses the entry's rectangle";
    // The entry itself stays alive on the stack, so the refusal that follows comes from the
    // missing registration and not from changed memory.
    TPageEntry_Unregister(&entry);

    // A number that is no entry is refused with the script error, not read through.
    Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
    std::string error = CaptureScriptError([&] { GR_Draw_Primitive_Begin(ePrimType_TriangleList, handle); });
    Code_Variable_Free();
    EXPECT_NE(error.find("Illegal texture supplied."), std::string::npos) << error;
    EXPECT_EQ(g_Primitives.primTexture, -1);
    GR_Draw_Primitive_Begin(ePrimType_TriangleList, page);
    // A plain page number selects the page directly, so no entry remains from the earlier handle.
    EXPECT_EQ(g_Primitives.primEntry, nullptr);
    EXPECT_EQ(g_Primitives.primTexture, page);
}

}  // namespace
