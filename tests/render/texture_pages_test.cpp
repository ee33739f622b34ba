// Texture pages: the page table, residency and substitutes, and the page and entry draws as
// vertex tables and as exact pixels under nearest filtering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runner/platform/gl_dispatch.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_context.h"
#include "runner/render/texture_pages.h"
#include "runner/render/texture_records.h"
#include "runner/render/textures.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using TexturePageTest = RenderTest;

// A 4 x 4 page whose texel (x, y) is red x * 60 + 10, green y * 60 + 10.
std::vector<uint32_t> Gradient4() {
    // The channels step through 10, 70, 130 and 190, so a pixel read back names the texel it came
    // from: Rgba(130, 70, 0) can only be texel (2, 1).
    std::vector<uint32_t> pixels(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[y * 4 + x] = Rgba(static_cast<uint8_t>(x * 60 + 10), static_cast<uint8_t>(y * 60 + 10), 0);
    return pixels;
}

// The page comes first here but last in the braces, which fill the fields in their declared order:
// source rectangle, target rectangle, untrimmed size, page. All the arguments are int16_t, so a
// swapped pair compiles without complaint.
ZVTPageEntry Entry(int16_t page, int16_t sx, int16_t sy, int16_t sw, int16_t sh, int16_t tx, int16_t ty,
                   int16_t tw, int16_t th, int16_t uw, int16_t uh) {
    return ZVTPageEntry{sx, sy, sw, sh, tx, ty, tw, th, uw, uh, page};
}

// One corner as a draw should leave it in the batch: position and texture coordinates. Colour is
// not compared through this type.
struct Expected {
    float x, y, u, v;
};

// A wrong count ends this helper before the loop could index past either vector, but the calling
// test carries on after it.
void ExpectVertices(const std::vector<Vertex24>& drawn, const std::vector<Expected>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(drawn[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(drawn[i].v, expected[i].v);
    }
}

// Copies the vertices that are drawn but not yet sent to OpenGL. Tests flush or reset the batch
// before the draw they look at, otherwise vertices of earlier draws would come first. Being a
// copy, the result stays valid after Graphics::ResetVBuffers.
std::vector<Vertex24> OpenBatch() {
    return std::vector<Vertex24>(
        reinterpret_cast<const Vertex24*>(g_Batch.srcVerts),
        reinterpret_cast<const Vertex24*>(g_Batch.srcVerts) + g_Batch.currentVertexCount);
}

TEST_F(TexturePageTest, ATrimmedFrameWithAnOriginAsVerticesAndAsPixels) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    // The frame is 4 x 4 untrimmed; its stored 2 x 2 sits at (1, 1) of the page and of the frame.
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 1, 1, 2, 2, 1, 1, 2, 2, 4, 4);
    Graphics::Flush();
    // The left edge is the position less the origin plus the target offset: 100 - 2 + 1 = 99, and
    // the top is 50 - 2 + 1 = 49. The source spans texels 1 to 3 of a page 4 wide, so u and v run
    // from 0.25 to 0.75.
    GR_Texture_Draw(&entry, 2, 2, 100, 50, 1, 1, 0, 0xFFFFFF, 1);
    ExpectVertices(OpenBatch(), {{99, 49, 0.25f, 0.25f},
                                 {101, 49, 0.75f, 0.25f},
                                 {101, 51, 0.75f, 0.75f},
                                 {101, 51, 0.75f, 0.75f},
                                 {99, 51, 0.25f, 0.75f},
                                 {99, 49, 0.25f, 0.25f}});
    EXPECT_EQ(PixelAt(99, 49), Rgba(70, 70, 0));
    EXPECT_EQ(PixelAt(100, 49), Rgba(130, 70, 0));
    EXPECT_EQ(PixelAt(99, 50), Rgba(70, 130, 0));
    EXPECT_EQ(PixelAt(100, 50), Rgba(130, 130, 0));
    // The quad ends at x = 101, which is exclusive: columns 99 and 100 are painted, 98 and 101
    // keep the background.
    EXPECT_EQ(PixelAt(98, 49), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(101, 50), Rgba(0, 0, 0));
}

TEST_F(TexturePageTest, ScaledTrimmedFrameCoversTheScaledTarget) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 0, 0, 4, 4, 0, 0, 4, 4, 4, 4);
    // Four texels at scale 2 cover 8 pixels, 200 to 207. Pixel 207 shows texel (207 - 200) / 2 =
    // 3, whose channels are 3 * 60 + 10 = 190, and 208 is already outside.
    GR_Texture_Draw(&entry, 0, 0, 200, 100, 2, 2, 0, 0xFFFFFF, 1);
    // Each texel covers 2 x 2 pixels.
    EXPECT_EQ(PixelAt(200, 100), Rgba(10, 10, 0));
    EXPECT_EQ(PixelAt(201, 101), Rgba(10, 10, 0));
    EXPECT_EQ(PixelAt(202, 100), Rgba(70, 10, 0));
    EXPECT_EQ(PixelAt(207, 107), Rgba(190, 190, 0));
    EXPECT_EQ(PixelAt(208, 108), Rgba(0, 0, 0));
}

TEST_F(TexturePageTest, TheRotationThresholdDiffersBetweenTheTwoDrawPaths) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    // Chosen between the two limits: the plain draw ignores angles below 0.001, while the draw
    // with corner colours rotates from 0.0001 on.
    const float angle = 0.0005f;
    Graphics::Flush();
    GR_Texture_Draw(page, 0, 0, 10, 10, 1, 1, angle, 0xFFFFFF, 1);
    std::vector<Vertex24> plain = OpenBatch();
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_FLOAT_EQ(plain[1].x, 14.0f) << "below 0.001: unrotated";
    EXPECT_FLOAT_EQ(plain[1].y, 10.0f);
    // Empties the open batch without drawing it, so that the next OpenBatch holds the second draw
    // alone.
    Graphics::ResetVBuffers();
    GR_Texture_Draw_Part_Color(page, 0, 0, 4, 4, 10, 10, 1, 1, angle, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                               1);
    std::vector<Vertex24> coloured = OpenBatch();
    ASSERT_EQ(coloured.size(), 6u);
    EXPECT_FLOAT_EQ(coloured[1].x, 10.0f + 4.0f * std::cos(angle)) << "above 0.0001: rotated";
    // The y value is what tells a rotated quad here: 4 * sin(0.0005) moves the corner by about
    // 0.002, whereas the cosine changes x by about 0.0000005, less than one float step near 14.
    EXPECT_FLOAT_EQ(coloured[1].y, 10.0f - 4.0f * std::sin(angle));
    Graphics::ResetVBuffers();
}

TEST_F(TexturePageTest, TilingStartsAtTheLastColumnNotAboveZero) {
    std::vector<uint32_t> pixels(32 * 2, Rgba(255, 255, 255));
    int32_t page = MakePage(pixels, 32, 2);
    // Sends whatever was pending before the recorder exists, so the recorded calls are the tiles'
    // alone.
    Graphics::Flush();
    DrawCallRecorder recorder;
    EXPECT_TRUE(GR_Texture_Draw_Tiled(page, 0, 0, 10, 0, 1, 1, true, false, 0, 0, 100, 50, 0xFFFFFF, 1));
    Graphics::Flush();
    std::vector<float> columns;
    for (const DrawCall& call : recorder.Calls()) {
        ASSERT_EQ(call.mode, static_cast<GLenum>(GL_TRIANGLE_FAN)) << "each tile a fan of its own";
        ASSERT_EQ(call.vertices.size(), 4u);
        columns.push_back(call.vertices[0].x);
    }
    // Stepping back from 10 by the page's width of 32 gives -22, the first column not above zero.
    // From there the columns go right by 32 until the next one, 106, would start beyond the area's
    // width of 100.
    EXPECT_EQ(columns, (std::vector<float>{-22, 10, 42, 74}));
}

TEST_F(TexturePageTest, TiledEntryDrawsAreRefusedForTinyScalesAndCoverTheRoom) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 0, 0, 4, 4, 0, 0, 4, 4, 4, 4);
    // A scale of 0.00005 is refused with false; the draw below, at scale one, is accepted.
    EXPECT_FALSE(GR_Texture_Draw_Tiled(&entry, 0, 0, 0, 0, 0.00005f, 1, true, true, 0, 0, 0, 0, 0xFFFFFF, 1));
    GR_D3D_Set_View_Area(0, 0, 16, 8, 0);
    Graphics::Flush();
    DrawCallRecorder recorder;
    EXPECT_TRUE(GR_Texture_Draw_Tiled(&entry, 0, 0, 1, 1, 1, 1, true, false, 0, 0, 0, 0, 0xFFFFFF, 1));
    Graphics::Flush();
    // Unlike the draw by page id, which sends a fan for each tile, the entry draw gathers its
    // tiles into a single call.
    ASSERT_EQ(recorder.Calls().size(), 1u);
    // Columns over the visible room plus two, from one step left of the room.
    const std::vector<Vertex24>& v = recorder.Calls()[0].vertices;
    // Each tile is two triangles, six vertices. Seven tiles 4 wide starting at -3 reach 25, well
    // past the right edge of the 16 wide view.
    ASSERT_EQ(v.size() % 6, 0u);
    EXPECT_EQ(v.size() / 6, 7u);
    // Traced: 1 + 0.999 = 1.999, which fmod by 4 leaves alone; less 0.999 that is 1, and one tile
    // further left is -3. The first tile thus spans -3 to 1 and covers the view's left edge.
    EXPECT_FLOAT_EQ(v[1].x, std::fmod(1.0f - (-0.999f), 4.0f) + (-0.999f) - 4.0f)
        << "top-left of the first tile";
    EXPECT_FLOAT_EQ(v[0].y, 5.0f) << "bottom-left first";
}

TEST_F(TexturePageTest, ADrawByIdOfAPageWithoutItsTextureDrawsNothing) {
    // Without file data the page gets a place in the table but no texture.
    int32_t page = GR_Texture_Create(nullptr, 0, false, false);
    Graphics::Flush();
    EXPECT_FALSE(GR_Texture_Draw_Simple(page, 0, 0));
    EXPECT_FALSE(GR_Texture_Draw(page, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    // An id past the end of the table must be answered with false as well, not looked up.
    EXPECT_FALSE(GR_Texture_Draw_Simple(g_TexturePages.count + 5, 0, 0));
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
    GR_Texture_Free(page);
}

TEST_F(TexturePageTest, AnEntryOfAMissingPageDrawsTheFallbackWithTheSameCoordinates) {
    int32_t real = MakePage(Gradient4(), 4, 4);
    int32_t missing = GR_Texture_Create(nullptr, 0, false, false);
    ZVTPageEntry fallbackEntry = Entry(static_cast<int16_t>(real), 0, 0, 4, 4, 0, 0, 4, 4, 4, 4);
    EmbeddedImage fallback{"fallbacktexture", &fallbackEntry};
    // The fallback points at locals of this test, so the global has to be put back before they go
    // out of scope; it is declared after them and therefore destroyed first.
    ScopedValue<EmbeddedImage*> kept(g_TexturePages.fallback, &fallback);
    ZVTPageEntry entry = Entry(static_cast<int16_t>(missing), 0, 0, 2, 2, 0, 0, 2, 2, 2, 2);
    // A texel scale of 0.5 makes the missing page count as 2 x 2. The entry's 2 x 2 source then
    // spans 0 to 1; worked out from the 4 x 4 fallback it would reach only 0.5.
    g_TexturePages.pages[missing]->texelScaleX = g_TexturePages.pages[missing]->texelScaleY = 0.5f;
    Graphics::Flush();
    EXPECT_TRUE(GR_Texture_Draw_Simple(&entry, 30, 30));
    EXPECT_EQ(g_TexturePages.pages[missing]->borrowed, 1);
    EXPECT_EQ(g_Batch.lastTexture, GR_Texture_Get(real)->texture);
    ExpectVertices(
        OpenBatch(),
        {{30, 30, 0, 0}, {32, 30, 1, 0}, {32, 32, 1, 1}, {32, 32, 1, 1}, {30, 32, 0, 1}, {30, 30, 0, 0}});
    Graphics::ResetVBuffers();
    // Frees the borrower first, while the real page is still in use, so the check below can see
    // whether the shared texture survived.
    GR_Texture_Free(missing);
    EXPECT_NE(GR_Texture_Get(real)->texture, nullptr)
        << "a borrowed texture is never freed through the borrower";
}

// The draw calls a sequence of simple entry draws sends to OpenGL, and what each draw answered.
struct SimpleDraws {
    // One answer for each step, including the step without an entry.
    std::vector<bool> answers;
    std::vector<DrawCall> calls;
};

TEST_F(TexturePageTest, ARunOfSimpleDrawsSendsWhatSingleDrawsSend) {
    // Both pages hold the same pixels but have textures of their own, so going from one to the
    // other changes the texture.
    auto first = static_cast<int16_t>(MakePage(Gradient4(), 4, 4));
    auto second = static_cast<int16_t>(MakePage(Gradient4(), 4, 4));
    // Two entries on the first page, one on the second, one without a target size (mended by
    // its first draw); -1 draws no entry.
    auto entries = [&] {
        // Built anew for each pass, because the first draw of the last entry writes a target size
        // into it. With a shared table the later passes would start from an entry already mended.
        return std::vector<ZVTPageEntry>{
            Entry(first, 0, 0, 2, 2, 0, 0, 2, 2, 4, 4), Entry(first, 1, 1, 3, 3, 1, 0, 3, 3, 4, 4),
            Entry(second, 2, 2, 2, 2, 1, 1, 2, 2, 4, 4), Entry(first, 0, 0, 4, 4, 0, 0, 0, 0, 4, 4)};
    };
    struct Step {
        int entry;
        float x, y;
    };
    // Covers the same entry twice in a row, changes of page both ways, a null entry between drawn
    // ones, an entry mended and then drawn again, and a position that is not whole.
    std::vector<Step> steps = {{0, 0, 0},  {1, 10, 0}, {2, 20, 0}, {2, 30, 0},   {0, 40, 0},
                               {-1, 0, 0}, {3, 50, 0}, {3, 60, 0}, {1, 70.5f, 3}};
    // More quads on one page than the open batch holds (twice what the array holds now, or
    // what it grows to), then a change of page.
    const int32_t quads =
        std::max(g_Batch.sizeSrcVerts / static_cast<int32_t>(sizeof(Vertex24)), kMaxDynamicVertexCount) / 3 +
        5;
    // Entries 0 and 1 share the first page, so only a full batch can split these draws. A quad
    // takes six vertices, so a third of the capacity in quads is twice the capacity: 6000 vertices
    // would give 2005 quads, or 12030 vertices.
    for (int i = 0; i < quads; ++i)
        steps.push_back({i % 2, static_cast<float>(i % 600), static_cast<float>(i / 600)});
    steps.push_back({2, 5, 5});
    steps.push_back({0, 6, 6});
    auto draw = [&](bool inRun) {
        std::vector<ZVTPageEntry> table = entries();
        SimpleDraws drawn;
        DrawCallRecorder recorder;
        SimpleQuadRun run;
        for (const Step& step : steps) {
            // Points into this pass's own table, so the mending of the entry is seen by the later
            // steps of the same pass only.
            ZVTPageEntry* entry = step.entry < 0 ? nullptr : &table[static_cast<size_t>(step.entry)];
            drawn.answers.push_back(inRun ? run.Draw(entry, step.x, step.y)
                                          : GR_Texture_Draw_Simple(entry, step.x, step.y));
        }
        // In the pass of single draws the run has drawn nothing and closing it is a formality. In
        // the other pass it comes before the flush, which sends the last quads; without that they
        // would be missing from the recorded calls.
        run.Close();
        Graphics::Flush();
        drawn.calls = recorder.Calls();
        return drawn;
    };
    Graphics::Flush();
    draw(false);  // grows the batch's array to what the sequence needs, for both sides alike
    // The declarators are evaluated from left to right, so the single draws are recorded first and
    // the run second, both after the warm-up pass.
    SimpleDraws single = draw(false), run = draw(true);
    EXPECT_EQ(run.answers, single.answers);
    EXPECT_GT(single.calls.size(), 4u) << "the sequence fills the batch and changes page";
    // The number of calls has to agree before the loop indexes both lists; it also shows that the
    // batches were split equally often.
    ASSERT_EQ(run.calls.size(), single.calls.size());
    for (size_t i = 0; i < single.calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.calls[i].mode, single.calls[i].mode);
        EXPECT_EQ(run.calls[i].texture, single.calls[i].texture);
        ASSERT_EQ(run.calls[i].vertices.size(), single.calls[i].vertices.size());
        // Compares whole vertices byte for byte, so colour and every other field must agree too,
        // without the tolerance of EXPECT_FLOAT_EQ.
        EXPECT_EQ(std::memcmp(run.calls[i].vertices.data(), single.calls[i].vertices.data(),
                              single.calls[i].vertices.size() * sizeof(Vertex24)),
                  0);
    }
}

TEST_F(TexturePageTest, FixUpsOfPagesAndEntriesWithoutSize) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    RTexture* record = GR_Texture_Get(page);
    // Only the width is cleared, yet the draw replaces both sides. It fills in 8 x 8, not the
    // texture's real 4 x 4, and the texel scale follows as 1 / 8 = 0.125.
    record->imageWidth = 0;
    Graphics::Flush();
    EXPECT_TRUE(GR_Texture_Draw(page, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(record->imageWidth, 8);
    EXPECT_EQ(record->imageHeight, 8);
    EXPECT_FLOAT_EQ(record->texelScaleX, 0.125f);
    Graphics::ResetVBuffers();
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 0, 0, 4, 4, 0, 0, 0, 0, 4, 4);
    EXPECT_TRUE(GR_Texture_Draw_Simple(&entry, 0, 0));
    // The draw writes the mended size into the caller's entry: a target of 0 x 0 becomes 1 x 1.
    EXPECT_EQ(entry.targetWidth, 1);
    EXPECT_EQ(entry.targetHeight, 1);
    Graphics::ResetVBuffers();
}

TEST_F(TexturePageTest, EntryPartsAreCutToTheTrimmedRectangle) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    // A 4 x 4 frame whose stored rectangle is 2 x 2 at (1, 1).
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 1, 1, 2, 2, 1, 1, 2, 2, 4, 4);
    Graphics::Flush();
    // The part (0, 0, 4, 4) keeps only the stored rectangle, moved by the clipped border.
    EXPECT_TRUE(GR_Texture_Draw_Part(&entry, 0, 0, 4, 4, 50, 60, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<Vertex24> v = OpenBatch();
    ASSERT_EQ(v.size(), 6u);
    // Order: top-left, top-right, bottom-left, top-right, bottom-right, bottom-left.
    EXPECT_FLOAT_EQ(v[0].x, 51);
    EXPECT_FLOAT_EQ(v[0].y, 61);
    EXPECT_FLOAT_EQ(v[4].x, 53);
    EXPECT_FLOAT_EQ(v[4].y, 63);
    EXPECT_FLOAT_EQ(v[2].x, 51);
    EXPECT_FLOAT_EQ(v[2].y, 63);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[4].u, 0.75f);
    Graphics::ResetVBuffers();
    // A part lying wholly in the trimmed-away border draws nothing but answers true.
    EXPECT_TRUE(GR_Texture_Draw_Part(&entry, 3, 0, 1, 4, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
}

TEST_F(TexturePageTest, FreedRunTimePagesAreReusedAndDataPagesKeepTheirIds) {
    int32_t first = GR_Texture_Create(nullptr, 0, false, false);
    EXPECT_TRUE(GR_Texture_Free(first));
    int32_t again = GR_Texture_Create(nullptr, 0, false, false);
    // A freed place is handed out again, so an id kept after GR_Texture_Free may come to name
    // another page.
    EXPECT_EQ(again, first);
    // Makes the run-time page look like one from the game data; the value -1 further down takes
    // that back.
    g_TexturePages.pages[again]->dataPage = 3;
    GR_Texture_Free(again);
    EXPECT_NE(GR_Texture_Get_NoLoad(again), nullptr) << "a data page stays in use";
    int32_t next = GR_Texture_Create(nullptr, 0, false, false);
    EXPECT_NE(next, again);
    // Needed for the cleanup: with the data page number still set, the free below would leave the
    // record in use, as shown above.
    g_TexturePages.pages[again]->dataPage = -1;
    GR_Texture_Free(again);
    GR_Texture_Free(next);
}

TEST_F(TexturePageTest, SingleColoursTruncateAndCornerColoursCarryIds) {
    int32_t page = MakePage(Gradient4(), 4, 4);
    ZVTPageEntry entry = Entry(static_cast<int16_t>(page), 0, 0, 4, 4, 0, 0, 4, 4, 4, 4);
    Graphics::Flush();
    GR_Texture_Draw_Stretched(page, 0, 0, 4, 4, 0x123456, 0.5f);
    // 0.5 * 255 = 127.5 is cut to 127, 0x7F, and the colour goes into the low 24 bits unchanged.
    EXPECT_EQ(OpenBatch()[0].colour, 0x7F123456u);
    Graphics::ResetVBuffers();
    // Set only after the first draw, whose colour is expected without corner ids.
    ScopedValue<bool> marked(g_DrawColour.markVerts, true);
    GR_Texture_Draw_Part_Color(&entry, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0x000000, 0x000000, 0x000000, 0x000000,
                               0.5f);
    std::vector<Vertex24> v = OpenBatch();
    ASSERT_EQ(v.size(), 6u);
    // Alpha rounded to nearest (127.5 to 128); corners 0..3 in the low bits of red and blue.
    EXPECT_EQ(v[0].colour, 0x80000000u);
    EXPECT_EQ(v[1].colour, 0x80000001u);
    EXPECT_EQ(v[2].colour, 0x80010000u);
    EXPECT_EQ(v[4].colour, 0x80010001u);
    Graphics::ResetVBuffers();
}

// The texels a page's texture holds in video memory, bound for the first time when it has none.
std::vector<uint32_t> Texels(int32_t page) {
    Texture* texture = GR_Texture_Get(page)->texture;
    // Has to come before the read: the bind creates the OpenGL texture when there is none, and
    // glTexture is used right after it.
    Graphics::SetTexture(0, texture);
    std::vector<uint32_t> texels(static_cast<size_t>(texture->width) * texture->height);
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    g_GL.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The bind above went straight to OpenGL, past the texture that Graphics takes to be bound, so
    // that record must not be relied on for the next draw.
    SetLastTextureDirty();
    return texels;
}

// A page on lent pixels uploads them, and again after its video copy was dropped; a fill writes
// a copy of the page's own, never the lender's pixels; a page the pixels cannot fill whole (sides
// beyond the largest texture without sides that are not powers of two) takes a copy.
TEST_F(TexturePageTest, APageOnLentPixelsUploadsThemAgainAfterAFlushAndNeverWritesThem) {
    const std::vector<uint32_t> gradient = Gradient4();
    // A second copy, so that the lent pixels can be compared with the untouched gradient at the
    // end. The page reads from this memory at each upload, so it has to outlive the page.
    std::vector<uint32_t> lent = gradient;
    int32_t page = GR_Texture_Create_On_Pixels(4, 4, reinterpret_cast<const uint8_t*>(lent.data()));
    ASSERT_GE(page, 0);
    EXPECT_EQ(Texels(page), gradient);
    Graphics::TextureFlush(true);
    EXPECT_EQ(GR_Texture_Get(page)->texture->glTexture, kNoGLObject);
    EXPECT_EQ(Texels(page), gradient) << "uploaded again from the lent pixels";
    const std::vector<uint32_t> red(16, Rgba(200, 0, 0));
    ASSERT_TRUE(GR_Texture_Fill(page, red.data()));
    // Dropping the video copy once more forces the read below to upload again, which proves that
    // the fill reached the page's own memory and not just the old texture.
    Graphics::TextureFlush(true);
    EXPECT_EQ(Texels(page), red);
    EXPECT_EQ(lent, gradient) << "the lender's pixels are not written";
    GR_Texture_Free(page);

    // With a largest side of 2 and no sizes that are not powers of two, the 4 x 4 pixels end up on
    // a 2 x 2 page, too small to use the lent rows as they lie.
    ScopedValue<bool> powersOfTwo(g_GraphicsContext.supportNPOT, false);
    ScopedValue<int32_t> largest(g_TextureBindings.maxTextureSize, 2);
    int32_t copied = GR_Texture_Create_On_Pixels(4, 4, reinterpret_cast<const uint8_t*>(lent.data()));
    ASSERT_GE(copied, 0);
    Texture* texture = GR_Texture_Get(copied)->texture;
    ASSERT_EQ(texture->width, 2);
    EXPECT_NE(texture->cpuBlock, nullptr) << "a copy of its own";
    // Byte 4 is the red of the second texel in the first row, 70 in the gradient, so the row was
    // cut and not scaled.
    EXPECT_EQ(texture->cpuPixels[4], gradient[1] & 0xFF) << "the rows cut to the page";
    GR_Texture_Free(copied);
}

}  // namespace

// A PNG page becomes its texture at its first bind, decoded a band at a time straight into it:
// every row of a page of several bands arrives in its place; a page cut short leaves no texture
// behind, is not ready, and says why.
TEST_F(TexturePageTest, APNGPageDecodesIntoItsTextureAtFirstBindAndACutPageLeavesNone) {
    constexpr int32_t kW = 512, kH = 300;  // rows of 2 KB: bands of 128 rows, three of them
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
            // Neither 300 rows nor 512 columns fit in one byte. The second byte tells row 256 from
            // row 0, and alpha, falling from 255 to 128, tells column 256 (191) from column 0, so
            // a band put in the wrong place shows.
            p[0] = static_cast<uint8_t>(y);
            p[1] = static_cast<uint8_t>(y >> 8);
            p[2] = static_cast<uint8_t>(x);
            p[3] = static_cast<uint8_t>(255 - x / 4);
        }
    }
    std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), kW, kH);
    int32_t page = GR_Texture_Create(png.data(), static_cast<uint32_t>(png.size()), false, false);
    Texture* texture = GR_Texture_Get(page)->texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->glTexture, kNoGLObject) << "nothing is decoded before the first bind";
    // Counting starts after the page was made, so only the uploads of the first bind are counted:
    // 300 rows in bands of 128 are 128 + 128 + 44, three calls.
    GL_StartCounting();
    Graphics::SetTexture(0, texture);
    int64_t bands = GL_CallCount(kGL_TexSubImage2D);
    GL_StopCounting();
    ASSERT_NE(texture->glTexture, kNoGLObject);
    EXPECT_EQ(bands, 3);
    EXPECT_EQ(texture->width, kW);
    EXPECT_EQ(texture->height, kH);
    EXPECT_NE(texture->flags & kTexReady, 0u);
    std::vector<uint8_t> texels(rgba.size());
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    g_GL.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    SetLastTextureDirty();
    EXPECT_TRUE(texels == rgba) << "the texture holds the page's pixels, row for row";
    GR_Texture_Free(page);

    // The first two thirds keep the start of the file intact, so the page is still created with a
    // texture record and the damage shows only when the bind decodes it.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * 2 / 3));
    int32_t broken = GR_Texture_Create(cut.data(), static_cast<uint32_t>(cut.size()), false, false);
    Texture* brokenTexture = GR_Texture_Get(broken)->texture;
    ASSERT_NE(brokenTexture, nullptr);
    // Has to be in place before the bind, since that is when the decoder reports its error.
    ConsoleCapture capture;
    Graphics::SetTexture(0, brokenTexture);
    EXPECT_EQ(brokenTexture->glTexture, kNoGLObject);
    EXPECT_EQ(brokenTexture->flags & kTexReady, 0u);
    EXPECT_NE(capture.console.text.find("LoadTextureFromPNG :: a PNG error occured"), std::string::npos)
        << capture.console.text;
    GR_Texture_Free(broken);
}
