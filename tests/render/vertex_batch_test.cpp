// The vertex batch: which requests share a draw call, how strips are joined, and that each
// batch draws with the states in force when its vertices were written.
#include <gtest/gtest.h>

#include <string>

#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_programs.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

using BatchTest = RenderTest;

// The textures handed to each case. The table below is built before any texture page exists, so
// its functions receive them as an argument instead of capturing them.
struct Pages {
    Texture* a;
    Texture* b;
};

// Adds six vertices, two triangles, to the batch; the counts in the table are multiples of this.
void Quad(Texture* texture) {
    Graphics::DrawQuad(texture, 0, 0, 8, 8, 0, 0, 1, 1, 0xFFFFFFFF);
}

// A strip of n vertices whose x holds `first` + its position.
void Strip(Texture* texture, int32_t n, float first) {
    // The vertices are written straight into the batch. The array may be replaced when a later
    // request makes it grow, so the pointer is used at once and not kept.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleStrip, texture, 24, n));
    for (int32_t i = 0; i < n; ++i) v[i] = {first + static_cast<float>(i), 0, 0, 0xFFFFFFFF, 0, 0};
}

// For cases where just the number of vertices matters. The format is also the size of one vertex
// in bytes, so n * format bytes are cleared and no stale data is drawn.
void Alloc(ePrimType kind, Texture* texture, int32_t format, int32_t n) {
    auto* bytes = static_cast<uint8_t*>(Graphics::AllocVerts(kind, texture, format, n));
    memset(bytes, 0, static_cast<size_t>(n) * format);
}

struct BatchCase {
    const char* name;
    // A plain function pointer, which a lambda converts to only if it captures nothing.
    void (*draw)(const Pages&);
    std::vector<GLsizei> counts;  // vertices of each draw call, in order
};

// Strips share a call at the price of extra vertices. Four and four need two copies between them,
// 4 + 2 + 4 = 10. After five vertices a third copy moves the second strip to an even position, 5 +
// 3 + 4 = 12.
const BatchCase kBatchCases[] = {
    {"two quads on one page make one call", [](const Pages& p) { Quad(p.a), Quad(p.a); }, {12}},
    {"a quad on another page flushes the first two",
     [](const Pages& p) { Quad(p.a), Quad(p.a), Quad(p.b); },
     {12, 6}},
    {"a changed render state splits the batch",
     [](const Pages& p) {
         Quad(p.a);
         g_States.SetRenderState(eRS_SrcBlend, 2);
         Quad(p.a);
     },
     {6, 6}},
    {"a state set to the value it has does not split",
     [](const Pages& p) {
         Quad(p.a);
         // 5 is the value this state has after the Reset that precedes each case.
         g_States.SetRenderState(eRS_SrcBlend, 5);
         Quad(p.a);
     },
     {12}},
    {"a state changed and changed back does not split",
     [](const Pages& p) {
         Quad(p.a);
         g_States.SetRenderState(eRS_SrcBlend, 2);
         // What counts is whether the states differ when the next vertices are requested, not
         // whether a setter was called in between.
         g_States.SetRenderState(eRS_SrcBlend, 5);
         Quad(p.a);
     },
     {12}},
    {"a changed sampler state splits the batch",
     [](const Pages& p) {
         Quad(p.a);
         // A sampler change splits the batch on slot 3 just as it would on another slot.
         g_States.SetSamplerState(3, eSS_MipBias, 0x3F800000);
         Quad(p.a);
     },
     {6, 6}},
    {"two strips of four join into ten", [](const Pages& p) { Strip(p.a, 4, 0), Strip(p.a, 4, 10); }, {10}},
    {"a strip after five vertices starts at eight",
     [](const Pages& p) { Strip(p.a, 5, 0), Strip(p.a, 4, 10); },
     {12}},
    {"line strips draw one call each",
     [](const Pages& p) { Alloc(ePrimType_LineStrip, p.a, 24, 2), Alloc(ePrimType_LineStrip, p.a, 24, 2); },
     {2, 2}},
    {"fans draw one call each",
     [](const Pages& p) {
         Alloc(ePrimType_TriangleFan, p.a, 24, 4), Alloc(ePrimType_TriangleFan, p.a, 24, 4);
     },
     {4, 4}},
    {"line lists on one page share a call",
     [](const Pages& p) { Alloc(ePrimType_LineList, p.a, 24, 2), Alloc(ePrimType_LineList, p.a, 24, 2); },
     {4}},
    {"another kind splits", [](const Pages& p) { Quad(p.a), Alloc(ePrimType_LineList, p.a, 24, 2); }, {6, 2}},
    {"another format splits",
     [](const Pages& p) {
         // Same kind, page and count, but 16 bytes a vertex instead of 24; one call cannot read
         // both layouts.
         Alloc(ePrimType_TriangleList, p.a, 24, 3), Alloc(ePrimType_TriangleList, p.a, 16, 3);
     },
     {3, 3}},
    {"a pending user shader change splits",
     [](const Pages& p) {
         Quad(p.a);
         // Sets the flag directly, so the split is tested without any shader being loaded.
         g_UserShader.dirty = true;
         Quad(p.a);
     },
     {6, 6}},
};

TEST_F(BatchTest, WhichRequestsShareADrawCall) {
    int32_t first = MakePage({Rgba(255, 0, 0)}, 1, 1);
    int32_t second = MakePage({Rgba(0, 255, 0)}, 1, 1);
    Pages pages{GR_Texture_Get(first)->texture, GR_Texture_Get(second)->texture};
    for (const BatchCase& c : kBatchCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default states with an empty batch. Without the flush, changes
        // left by the case before would still be pending and could split the first batch.
        g_States.Reset();
        Graphics::Flush();
        // Created after that flush, so that it records the draws of this case alone.
        DrawCallRecorder recorder;
        c.draw(pages);
        // The last batch stays open until something flushes it, and its call would be missing from
        // the list.
        Graphics::Flush();
        std::vector<GLsizei> counts;
        for (const DrawCall& call : recorder.Calls()) counts.push_back(call.count);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(BatchTest, StripsAreJoinedByCopiesThatMakeZeroAreaTriangles) {
    int32_t page = MakePage({Rgba(255, 255, 255)}, 1, 1);
    Texture* texture = GR_Texture_Get(page)->texture;
    // Starts from an empty batch, so that index 0 below is the first vertex of the first strip.
    Graphics::Flush();
    // Four and four: the join copies the last of the first strip and the first of the second.
    Strip(texture, 4, 0);
    // When space for this strip is handed out its first vertex is not written yet, so the copy of
    // that vertex has to wait for a later step.
    Strip(texture, 4, 10);
    Strip(texture, 1, 20);  // finishes the pending join of the second strip
    std::vector<float> xs;
    for (int32_t i = 0; i < 10; ++i) xs.push_back(Open24()[i].x);
    // The repeated 3 and 10 give the triangles 2-3-3, 3-3-10, 3-10-10 and 10-10-11, each with two
    // equal corners and therefore no area.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 3, 10, 10, 11, 12, 13}));
    // Empties the batch, so the next strip begins at index 0 and has nothing to join to.
    Graphics::ResetVBuffers();

    // Five, then four: three join slots, the second strip at an even position.
    Strip(texture, 5, 0);
    Strip(texture, 4, 10);
    // The recorded start is the first join slot, not the strip's own first vertex, which sits at
    // index 8.
    EXPECT_EQ(g_Batch.lastBatchStart, 5);
    EXPECT_EQ(g_Batch.currentVertexCount, 12);
    // No further strip follows to complete the join, so it is done by hand before the vertices are
    // read.
    JoinToPreviousStrip();
    xs.clear();
    for (int32_t i = 0; i < 12; ++i) xs.push_back(Open24()[i].x);
    // Winding alternates along a strip. Starting the second strip at 8 and not at 7 keeps its
    // triangles facing the way they would if drawn alone.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4, 4, 10, 10, 10, 11, 12, 13}));
    Graphics::ResetVBuffers();
}

TEST_F(BatchTest, TheFirstPartOfASplitBatchKeepsTheStateItWasWrittenUnder) {
    int32_t page = MakePage({Rgba(255, 255, 255)}, 1, 1);
    Texture* white = GR_Texture_Get(page)->texture;
    Graphics::DrawQuad(white, 10, 10, 20, 20, 0, 0, 1, 1, Rgba(255, 0, 0));
    // The first quad is still in the open batch here. It must be drawn before the new mask reaches
    // GL, or it would vanish too.
    g_States.SetRenderState(eRS_ColorWriteEnable, 0);  // the next quad writes nothing
    Graphics::DrawQuad(white, 30, 10, 40, 20, 0, 0, 1, 1, Rgba(0, 255, 0));
    EXPECT_EQ(PixelAt(15, 15), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(35, 15), Rgba(0, 0, 0));
}

TEST_F(BatchTest, FlushWithoutABatchStillAppliesPendingStates) {
    // Draws whatever is left over, so that the flush further down really has no batch to draw.
    Graphics::Flush();
    g_States.SetRenderState(eRS_ZEnable, 1);
    // Setting a state only records it; GL does not hear of it before the flush.
    EXPECT_FALSE(g_GL.IsEnabled(GL_DEPTH_TEST));
    Graphics::Flush();
    EXPECT_TRUE(g_GL.IsEnabled(GL_DEPTH_TEST));
}

TEST_F(BatchTest, ASingleLargeRequestGrowsTheArrayToAPowerOfTwoAndDrawsInOneCall) {
    Graphics::Flush();
    // Brings the batch back to having no array at all. Pointer and both sizes are reset together,
    // since a size left behind would describe memory that has been freed.
    MemoryManager::Free(g_Batch.srcVerts);
    g_Batch.srcVerts = nullptr;
    g_Batch.sizeSrcVerts = 0;
    g_Batch.maxSrcVerts = 0;
    DrawCallRecorder recorder;
    Alloc(ePrimType_TriangleList, nullptr, 24, 20000);
    // 20,000 vertices of 24 bytes need 480,000 bytes, and the next power of two is 2^19 = 524,288.
    EXPECT_EQ(g_Batch.sizeSrcVerts, 524288);
    Graphics::Flush();
    // An ASSERT, because the next line reads the first call and would go out of range on an empty
    // list.
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].count, 20000);
}

TEST_F(BatchTest, AnArrayTooSmallForTheLoadGrowsInsteadOfFlushingAtEveryRequest) {
    int32_t page = MakePage({Rgba(255, 255, 255)}, 1, 1);
    Texture* texture = GR_Texture_Get(page)->texture;
    Graphics::Flush();
    MemoryManager::Free(g_Batch.srcVerts);
    g_Batch.srcVerts = nullptr;
    g_Batch.sizeSrcVerts = 0;
    g_Batch.maxSrcVerts = 0;
    DrawCallRecorder recorder;
    // 2000 quads of six vertices are 12,000 vertices, or 288,000 bytes.
    for (int i = 0; i < 2000; ++i) Quad(texture);
    Graphics::Flush();
    // The array doubles at each overflow until the 12,000 vertices fit: a handful of calls.
    EXPECT_LE(recorder.Calls().size(), 12u);
    int32_t drawn = 0;
    for (const DrawCall& call : recorder.Calls()) drawn += call.count;
    // The sum shows that no quad is lost or drawn twice when the array is replaced.
    EXPECT_EQ(drawn, 12000);
}

// The hook is a plain function pointer and cannot carry state, so its results go into globals; the
// test that uses the counter resets it first.
int g_assertions = 0;
std::string g_assertText;
int CountAssertion(const char* expression, const char*, int) {
    ++g_assertions;
    g_assertText = expression;
    return 0;
}

TEST_F(BatchTest, GivingBackMoreVerticesThanTheBatchHoldsIsReportedAndEmptiesIt) {
    // Puts the previous hook back when the test ends, so that later tests do not count here.
    ScopedValue<AssertFunc> hook(g_pAssertFunc, CountAssertion);
    g_assertions = 0;
    Graphics::Flush();
    Alloc(ePrimType_TriangleList, nullptr, 24, 3);
    // Gives back two of the three vertices, which is allowed and leaves one.
    Graphics::FreeVerts(2);
    EXPECT_EQ(g_Batch.currentVertexCount, 1);
    // 1 - 5 is negative, so one assertion fires and the count stops at 0 instead of going below
    // it.
    Graphics::FreeVerts(5);
    EXPECT_EQ(g_assertions, 1);
    EXPECT_EQ(g_assertText, "(g_CurrentVertexCount-_FreeCount)>=0");
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
}

TEST_F(BatchTest, DrawingAnEmptyVertexBufferLeavesTheOpenBatchOpen) {
    Graphics::Flush();
    VertexBuffer buffer;
    ASSERT_TRUE(buffer.Init(24, 0, 0));
    Alloc(ePrimType_TriangleList, nullptr, 24, 3);
    // With a count of zero there is nothing to draw, so the call must return without ending the
    // batch that was begun above.
    Graphics::DrawArrayFromVB(ePrimType_TriangleList, 0, 0, 24, nullptr, &buffer);
    EXPECT_EQ(g_Batch.currentVertexCount, 3);
    // Drops the three blank vertices instead of leaving them for a later flush.
    Graphics::ResetVBuffers();
}

TEST_F(BatchTest, AFrozenBufferDrawsFromItsGLBuffer) {
    int32_t page = MakePage({Rgba(255, 255, 255)}, 1, 1);
    Texture* white = GR_Texture_Get(page)->texture;
    // Two triangles that cover 50 to 60 on both axes, in the same 24-byte layout the batch uses.
    const Vertex24 quad[6] = {{50, 50, 0, Rgba(0, 0, 255), 0, 0}, {60, 50, 0, Rgba(0, 0, 255), 1, 0},
                              {60, 60, 0, Rgba(0, 0, 255), 1, 1}, {60, 60, 0, Rgba(0, 0, 255), 1, 1},
                              {50, 60, 0, Rgba(0, 0, 255), 0, 1}, {50, 50, 0, Rgba(0, 0, 255), 0, 0}};
    VertexBuffer buffer;
    ASSERT_TRUE(buffer.Init(24, 6, 0));
    EXPECT_TRUE(buffer.IsValid());
    buffer.UpdateFromBuffer(quad, sizeof(quad));
    Graphics::DrawArrayFromVB(ePrimType_TriangleList, 6, 0, 24, white, &buffer);
    // The page is white, so the vertex colour comes through the texture unchanged.
    EXPECT_EQ(PixelAt(55, 55), Rgba(0, 0, 255));
}

TEST_F(BatchTest, FreeingTheTextureOfTheOpenBatchDrawsItWithTheBlankTexture) {
    // A black page makes the outcome clear: black times green would stay black, so green can only
    // come from the blank texture.
    int32_t page = MakePage({Rgba(0, 0, 0)}, 1, 1);
    Texture* black = GR_Texture_Get(page)->texture;
    Graphics::DrawQuad(black, 100, 100, 110, 110, 0, 0, 1, 1, Rgba(0, 255, 0));
    // The quad is still batched here and its texture is about to go, so the batch has to let go of
    // the pointer.
    GR_Texture_Free(page);
    EXPECT_EQ(g_Batch.lastTexture, nullptr);
    EXPECT_EQ(PixelAt(105, 105), Rgba(0, 255, 0)) << "the white blank texture times green";
}

}  // namespace
