// Sprite drawing: frame selection of the float, integer and instance-free forms, trimmed
// placement, culling against the visible room, the rotation threshold, stretched and part draws,
// nine-slice layouts (stretch, repeat with the last tile cut, mirror, blank, hide, narrow
// targets), the nine-slice object's properties and builtins, and the sprite-drawing builtins'
// errors and texture queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/draw_fast_paths.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/gc_generations.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/object/variable_get_value.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/test_values.h"

namespace {

// Frames on one 64 x 32 page: frame i is the 16 x 16 cell at (16 i, 0).
class SpriteDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The page comes first because MakeSprite writes m_page into the page entries it builds.
        // It is 64 x 32 and wholly white, so the tests tell frames apart by texture coordinates,
        // not by colour.
        m_page = MakePage(std::vector<uint32_t>(64 * 32, 0xFFFFFFFF), 64, 32);
        Sprite_Init();
        Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
    }
    void TearDown() override {
        // The test programs start with an empty sprite table.
        Sprite_Init();
        // The table is emptied while m_entries still holds the page entries that the sprites'
        // frame arrays point at. Those entries go only when the fixture object itself is
        // destroyed, after TearDown.
        Code_Variable_Free();
        Graphics::ResetVBuffers();
        RenderTest::TearDown();
    }

    // A sprite of `frames` 16 x 16 frames with the origin; entries may be changed afterwards.
    CSprite* MakeSprite(int32_t frames, int32_t xo = 0, int32_t yo = 0) {
        // The returned pointer stays usable for direct edits after Sprite_Add, which is how the
        // tests change trimming, type or sequence. The cull radius of 23 just covers the 16 x 16
        // diagonal of about 22.6, so it holds for an origin anywhere inside the frame.
        auto* sprite = new CSprite();
        sprite->m_numFrames = frames;
        sprite->m_width = sprite->m_height = 16;
        sprite->m_xOrigin = xo;
        sprite->m_yOrigin = yo;
        sprite->m_cullRadius = 23;
        // Only the array of pointers is allocated here. The entries it points at belong to
        // m_entries.
        sprite->m_frames = static_cast<ZVTPageEntry**>(MemoryManager::Alloc(
            sizeof(ZVTPageEntry*) * static_cast<size_t>(frames), __FILE__, __LINE__, true));
        for (int32_t i = 0; i < frames; ++i) {
            // The page is four cells wide, so the cell number wraps: frame 5 would share the cell
            // at x 16 with frame 1. FrameShown can therefore tell apart at most four frames. The
            // entry starts untrimmed, with offset 0 and a 16 x 16 full size.
            m_entries.push_back(std::make_unique<ZVTPageEntry>(
                ZVTPageEntry{static_cast<int16_t>(16 * (i % 4)), 0, 16, 16, 0, 0, 16, 16, 16, 16,
                             static_cast<int16_t>(m_page)}));
            sprite->m_frames[i] = m_entries.back().get();
        }
        m_sprites.push_back(Sprite_Add(sprite, "spr_test"));
        sprite->m_index = m_sprites.back();
        return sprite;
    }

    // Reads from the start of the batch's vertex buffer. Tests call ResetVBuffers between draws so
    // that vertex 0 belongs to the draw being checked.
    static const Vertex24* Batch() { return reinterpret_cast<const Vertex24*>(g_Batch.srcVerts); }
    // The frame a quad shows, from its left texture coordinate.
    static int32_t FrameShown() { return static_cast<int32_t>(Batch()[0].u * 64.0f + 0.5f) / 16; }
    // Smallest value of one vertex field over `count` vertices from `first`. A negative count
    // means up to the end of the batch. The vertex at `first` seeds the result before the loop, so
    // the range must hold at least one vertex.
    static float MinOf(float Vertex24::*field, int32_t first = 0, int32_t count = -1) {
        if (count < 0) count = g_Batch.currentVertexCount - first;
        float m = Batch()[first].*field;
        for (int32_t i = first; i < first + count; ++i) m = std::min(m, Batch()[i].*field);
        return m;
    }
    // The counterpart of MinOf, with the same meaning of a negative count and the same need for at
    // least one vertex.
    static float MaxOf(float Vertex24::*field, int32_t first = 0, int32_t count = -1) {
        if (count < 0) count = g_Batch.currentVertexCount - first;
        float m = Batch()[first].*field;
        for (int32_t i = first; i < first + count; ++i) m = std::max(m, Batch()[i].*field);
        return m;
    }

    // Stays -1 until SetUp makes the page, and is narrowed to int16_t when stored in an entry.
    int32_t m_page = -1;
    std::vector<int32_t> m_sprites;
    // Held by unique_ptr so that the entries keep their addresses when the vector grows. The
    // sprites' frame arrays store those raw addresses.
    std::vector<std::unique_ptr<ZVTPageEntry>> m_entries;
};

TEST_F(SpriteDrawTest, FrameSelectionOfTheForms) {
    CSprite* sprite = MakeSprite(4);
    struct Case {
        const char* form;
        float image;
        int32_t frame;
    };
    // The two forms differ just below zero. Draw rounds down, so -0.5 becomes -1 and wraps to
    // frame 3, while DrawSimple truncates towards zero, so -0.5 is frame 0. Past the end both wrap
    // by the frame count: 5.7 gives 5, then 1 of 4, and 6.9 gives 6, then 2.
    const Case cases[] = {{"Draw", -0.5f, 3},   {"Draw", -1.0f, 3},   {"Draw", 4.0f, 0},  {"Draw", 5.7f, 1},
                          {"Simple", -0.5f, 0}, {"Simple", -1.0f, 3}, {"Simple", 6.9f, 2}};
    for (const Case& c : cases) {
        Graphics::ResetVBuffers();
        if (std::string(c.form) == "Draw") {
            sprite->Draw(c.image, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
        } else {
            sprite->DrawSimple(c.image, 100, 100);
        }
        // An assertion rather than an expectation, because FrameShown reads vertex 0 and has
        // nothing to read if the quad was not submitted.
        ASSERT_EQ(g_Batch.currentVertexCount, 6) << c.form << " " << c.image;
        EXPECT_EQ(FrameShown(), c.frame) << c.form << " " << c.image;
    }
    Graphics::ResetVBuffers();
    sprite->DrawPart(-1, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(FrameShown(), 3) << "integer forms wrap -1 to the last frame";
    Graphics::ResetVBuffers();
    // With a sequence attached the wrapping checked above no longer applies to negative frames.
    // Both the float and the integer form are drawn into one batch, so a single count of 0 covers
    // the two.
    sprite->m_sequence = sequence_objects::SpriteFramesSequence({});
    sprite->Draw(-1.0f, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    sprite->DrawPart(-1, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 0) << "a sequence-backed sprite draws nothing for a negative frame";
    // Detached again so that the sprite no longer refers to the sequence when TearDown clears the
    // table.
    sprite->m_sequence = nullptr;
}

TEST_F(SpriteDrawTest, TrimmedFramesLandWhereTheirPixelsLay) {
    // The entry below keeps 10 x 8 pixels of a 16 x 16 frame, with 3 columns trimmed off the left
    // and 5 rows off the top. Drawn at (100, 100) with origin (8, 8), the left edge is 100 - 8 + 3
    // = 95 and the top is 100 - 8 + 5 = 97. Adding the kept size gives 105 for both far edges.
    CSprite* sprite = MakeSprite(1, 8, 8);
    *sprite->m_frames[0] = ZVTPageEntry{0, 0, 10, 8, 3, 5, 10, 8, 16, 16, static_cast<int16_t>(m_page)};
    sprite->Draw(0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(MinOf(&Vertex24::x), 95.0f);
    EXPECT_FLOAT_EQ(MaxOf(&Vertex24::x), 105.0f);
    EXPECT_FLOAT_EQ(MinOf(&Vertex24::y), 97.0f);
    EXPECT_FLOAT_EQ(MaxOf(&Vertex24::y), 105.0f);
    Graphics::ResetVBuffers();
    // The kept pixels reach from 5 left of the position to 5 right of it, so mirroring about the
    // position gives the same extents. Mirroring about any other axis would move them.
    sprite->Draw(0, 100, 100, -1, 1, 0, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(MinOf(&Vertex24::x), 95.0f) << "a negative scale mirrors about the position";
    EXPECT_FLOAT_EQ(MaxOf(&Vertex24::x), 105.0f);
    Graphics::ResetVBuffers();
    // The scale comes from the full 16 x 16 size, not the kept 10 x 8: 32 / 16 = 2 across and 64 /
    // 16 = 4 down. The trim offsets scale with it, and the origin of (8, 8) plays no part in the
    // placement.
    sprite->DrawStretched(0, 10, 10, 32, 64, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(MinOf(&Vertex24::x), 10.0f + 3 * 2) << "stretched: the untrimmed frame fills the target";
    EXPECT_FLOAT_EQ(MinOf(&Vertex24::y), 10.0f + 5 * 4);
    Graphics::ResetVBuffers();
    // The part is given in untrimmed frame coordinates. Columns 0 to 2 are exactly the three that
    // were trimmed off, so nothing is left after clipping.
    sprite->DrawPart(0, 0, 0, 3, 16, 0, 0, 1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 0) << "a part inside the trimmed-away border draws nothing";
}

TEST_F(SpriteDrawTest, RotationBelowTheThresholdStaysAxisAligned) {
    // The origin is (0, 0), so the top left corner is the pivot and sits at (100, 100). Vertex 1
    // is the one to watch, as its y leaves 100 once the quad turns.
    CSprite* sprite = MakeSprite(1);
    sprite->Draw(0, 100, 100, 1, 1, 0.05f, 0xFFFFFF, 1);
    EXPECT_FLOAT_EQ(Batch()[0].x, 100.0f) << "0.05 degrees is below 0.001 radians";
    EXPECT_FLOAT_EQ(Batch()[1].y, 100.0f);
    Graphics::ResetVBuffers();
    // 0.1 degrees is about 0.0017 radians, which moves a corner 16 pixels from the pivot by only
    // about 0.03 pixels. The check is therefore for an exact difference and not for a tolerance.
    sprite->Draw(0, 100, 100, 1, 1, 0.1f, 0xFFFFFF, 1);
    EXPECT_NE(Batch()[1].y, 100.0f) << "0.1 degrees turns the quad";
}

TEST_F(SpriteDrawTest, SpritesOutsideTheVisibleRoomAreCulled) {
    CSprite* sprite = MakeSprite(1, 8, 8);
    // Makes the visible room 640 x 480 from (0, 0), so the far edges the cases probe are x 640 and
    // y 480.
    GR_D3D_Set_View_Area(0, 0, 640, 480, 0);
    struct Case {
        float x, y;
        bool drawn;
    };
    // The cull radius is 23: a centre within 23 of the area draws.
    const Case cases[] = {{-22, 100, true},  {-24, 100, false}, {662, 100, true},
                          {700, 100, false}, {300, 503, true},  {300, 504, false}};
    // The limit is inclusive: y 503 is exactly 23 below the bottom edge and still draws, while 504
    // does not. The test uses the radius and not the quad itself. At x -22 the quad spans -30 to
    // -14, wholly outside the room, and is still submitted.
    for (const Case& c : cases) {
        Graphics::ResetVBuffers();
        sprite->Draw(0, c.x, c.y, 1, 1, 0, 0xFFFFFF, 1);
        EXPECT_EQ(g_Batch.currentVertexCount == 6, c.drawn) << c.x << ", " << c.y;
    }
    Graphics::ResetVBuffers();
    // x 680 is 40 past the right edge: beyond the radius of 23 at scale 1, but within 46 at scale
    // 2. The first draw leaves the batch empty, so no reset is needed before the second.
    sprite->Draw(0, 680, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
    sprite->Draw(0, 680, 100, 2, 2, 0, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 6) << "the radius grows with the scale";
    Graphics::ResetVBuffers();
    // Scoped, because the flag is global and would otherwise switch culling off for later tests
    // too.
    ScopedValue<bool> ignore(g_Transform3D.ignoreSpriteCull, true);
    sprite->Draw(0, 5000, 5000, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 6) << "culling off: submitted all the same";
}

// Nine-slice on a 32 x 32 frame with borders 8.
class NineSliceTest : public SpriteDrawTest {
protected:
    // Builds a sprite whose borders of 8 leave a 16 x 16 centre, which is also the size of one
    // tile. `modes` is indexed like tileModes: index 1 drives the top edge and index 4 the centre.
    CSprite* MakeSliced(const int32_t (&modes)[5]) {
        CSprite* sprite = MakeSprite(1);
        // MakeSprite sets 16 x 16, so the sprite's size and its frame's entry have to be enlarged
        // together. The 32 x 32 frame takes the left half of the page.
        sprite->m_width = sprite->m_height = 32;
        *sprite->m_frames[0] = ZVTPageEntry{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(m_page)};
        auto* slices = new CNineSliceData();
        slices->left = slices->top = slices->right = slices->bottom = 8;
        slices->enabled = true;
        for (int i = 0; i < 5; ++i) slices->tileModes[i] = modes[i];
        sprite->Set_NineSliceData(slices);
        return sprite;
    }
    // The x extents of the quads whose top is at y.
    static std::vector<std::pair<float, float>> Row(float y) {
        std::vector<std::pair<float, float>> spans;
        // Walks the batch six vertices at a time, one quad per step. This relies on the batch
        // holding nothing but whole quads.
        for (int32_t q = 0; q + 6 <= g_Batch.currentVertexCount; q += 6) {
            // An exact float comparison, so y must be a value the layout reaches without rounding,
            // such as 0.
            if (MinOf(&Vertex24::y, q, 6) != y) continue;
            float left = MinOf(&Vertex24::x, q, 6), right = MaxOf(&Vertex24::x, q, 6);
            // Quads without width are left out, so a part that shrank to nothing does not show up
            // as a span.
            if (right > left) spans.emplace_back(left, right);
        }
        // Sorted left to right so that expectations do not depend on the order in which the parts
        // are submitted.
        std::sort(spans.begin(), spans.end());
        return spans;
    }
};

using Spans = std::vector<std::pair<float, float>>;

TEST_F(NineSliceTest, StretchedLayouts) {
    CSprite* sprite = MakeSliced({0, 0, 0, 0, 0});
    // The borders take 16 of the 64 pixels and leave 48 for a centre whose source is 16 wide,
    // hence the factor of 3. The height equals the source's, so the rows are not scaled.
    sprite->DrawStretched(0, 0, 0, 64, 32, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 54) << "nine quads in one batch";
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {8, 56}, {56, 64}}))
        << "corners keep their size; the centre stretches by 3";
    Graphics::ResetVBuffers();
    // At 12 wide the two borders no longer fit. The left one keeps its full 8 and the right one
    // gets the remaining 4, showing source columns 24 to 28.
    sprite->DrawStretched(0, 0, 0, 12, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {8, 12}})) << "no centre; the right part 4 wide";
    const Vertex24* v = Batch();
    float rightU = 0;
    // The left corner also ends at (8, 0), but with source column 8 as its coordinate. Taking the
    // largest u at that point picks out the right part.
    for (int32_t i = 0; i < g_Batch.currentVertexCount; ++i)
        if (v[i].x == 8.0f && v[i].y == 0.0f) rightU = std::max(rightU, v[i].u);
    EXPECT_FLOAT_EQ(rightU * 64.0f, 24.0f) << "the right part shows the first columns of the right border";
    Graphics::ResetVBuffers();
    // Narrower than the left border alone, so nothing remains for the centre or the right part.
    sprite->DrawStretched(0, 0, 0, 6, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0), (Spans{{0, 6}})) << "only the left cells, cut to 6";
}

TEST_F(NineSliceTest, RepeatCutsTheLastTileAndMirrorAlternates) {
    CSprite* sprite = MakeSliced({0, 1, 0, 0, 0});
    // The borders leave 84 pixels for 16-pixel tiles. Five whole tiles reach x 88, and the sixth
    // is cut where the right corner begins at 92.
    sprite->DrawStretched(0, 0, 0, 100, 32, 0xFFFFFF, 1);
    Spans top = Row(0);
    // Asserted because the lines below index up to top[7].
    ASSERT_EQ(top.size(), 8u) << "two corners and ceil(84 / 16) = 6 tiles";
    EXPECT_EQ(top[1], std::make_pair(8.0f, 24.0f));
    EXPECT_EQ(top[6], std::make_pair(88.0f, 92.0f)) << "the last tile cut to 4 pixels";
    EXPECT_EQ(top[7], std::make_pair(92.0f, 100.0f));
    Graphics::ResetVBuffers();
    sprite->m_nineSlice->tileModes[NINESLICE_TOP] = NINESLICE_MIRROR;
    // Writing tileModes directly does not mark the cached layout as stale, so the flag is set by
    // hand. Without it the draw could still use the previous mode's layout. Script writes through
    // the tilemode property set it themselves.
    sprite->m_nineSlice->dirty = true;
    // 40 pixels leave 24 between the corners: one whole tile from 8 to 24 and a second one cut to
    // 8 pixels, from 24 to 32.
    sprite->DrawStretched(0, 0, 0, 40, 32, 0xFFFFFF, 1);
    // Tile 0 from x 8 shows its source forwards, tile 1 from x 24 reversed.
    const Vertex24* v = Batch();
    // -1 means not found. No texture coordinate here is negative, so a missing vertex fails the
    // expectations below.
    float uAt8 = -1, uAt24 = -1;
    for (int32_t i = 0; i < g_Batch.currentVertexCount; ++i) {
        if (v[i].y != 0.0f) continue;
        if (v[i].x == 8.0f && uAt8 < 0) uAt8 = v[i].u * 64.0f;
        if (v[i].x == 24.0f && uAt24 < 0 && v[i].u * 64.0f > 20.0f) uAt24 = v[i].u * 64.0f;
    }
    EXPECT_FLOAT_EQ(uAt8, 8.0f);
    EXPECT_FLOAT_EQ(uAt24, 24.0f) << "the second tile starts at the source's far edge";
    Graphics::ResetVBuffers();
    sprite->m_nineSlice->tileModes[NINESLICE_TOP] = NINESLICE_BLANK;
    sprite->m_nineSlice->dirty = true;
    sprite->DrawStretched(0, 0, 0, 100, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {8, 24}, {92, 100}})) << "one unscaled tile, the rest empty";
    Graphics::ResetVBuffers();
    sprite->m_nineSlice->tileModes[NINESLICE_TOP] = NINESLICE_HIDE;
    sprite->m_nineSlice->dirty = true;
    sprite->DrawStretched(0, 0, 0, 100, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {92, 100}}));
}

TEST_F(NineSliceTest, OtherDrawsRefuseNineSliceSprites) {
    CSprite* sprite = MakeSliced({0, 0, 0, 0, 0});
    // A nine-slice sprite must be drawn through DrawStretched. DrawPart raises the error before it
    // submits any vertices, which the count of 0 confirms.
    std::string error = CaptureScriptError([&] { sprite->DrawPart(0, 0, 0, 8, 8, 0, 0, 1, 1, 0xFFFFFF, 1); });
    EXPECT_EQ(error, "This function can't be used to draw sprites that have nine-slice drawing enabled");
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
}

// The settings as scripts reach them: the sprite builtins and the object's properties.
class NineSliceObjectTest : public NineSliceTest {
protected:
    void SetUp() override {
        NineSliceTest::SetUp();
        int32_t index = -1;
        // The builtins are registered only if the lookup fails, so a registration made by an
        // earlier test is reused. The index is just the lookup's output and is not used
        // afterwards.
        if (!Code_Function_Find("sprite_get_nineslice", &index)) InitResourceFunctions();
        // Each test registers the variable names anew, so the class's prototype is made anew.
        g_NineSlice.nineSlicePrototype = nullptr;
        // Drops whatever the setup printed, as tests compare the console text as a whole.
        m_console.console.text.clear();
    }
    // Runs a builtin and carries its result over into a ZVRValue. val64 is copied as raw bits,
    // which keeps the payload intact whether it is a number or an object pointer.
    static ZVRValue Call(const char* name, std::vector<RValue> args) {
        ZVRValue result;
        RValue raw = CallBuiltin(name, args);
        result.kind = raw.kind;
        result.flags = raw.flags;
        result.val64 = raw.val64;
        return result;
    }
    // Reads a property the way a script does. The default index means no brackets were used; any
    // other value, including -1, counts as an indexed access.
    static ZVRValue Get(ZVObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue value;
        Variable_GetValue_Direct(object, VarId(name), index, &value, false, false);
        return value;
    }
    static void Set(ZVObjectBase* object, const char* name, RValue value,
                    int32_t index = ARRAY_INDEX_NO_INDEX) {
        Variable_SetValue_Direct(object, VarId(name), index, &value);
    }
    // The slot is looked up on each use and not cached, because the names are registered anew for
    // each test and an old slot number could then stand for another name.
    static int VarId(const char* name) { return Code_Variable_FindAlloc_Slot_From_Name(nullptr, name); }
    // The elements as numbers. A value that is not an array gives an empty list, so a comparison
    // fails cleanly instead of following a bad pointer.
    static std::vector<double> Modes(const RValue& array) {
        std::vector<double> modes;
        if (array.Kind() != VALUE_ARRAY) return modes;
        for (int32_t i = 0; i < array.pRefArray->length; ++i)
            modes.push_back(array.pRefArray->m_Array[i].val);
        return modes;
    }
    ConsoleCapture m_console;
};

TEST_F(NineSliceObjectTest, PropertiesRoundTripAndKeepTheCacheHonest) {
    ZVRValue made = Call("sprite_nineslice_create", {});
    // These assertions guard the static_cast below, which does no checking of its own.
    ASSERT_EQ(made.Kind(), VALUE_STRUCT);
    ASSERT_EQ(made.pObj->m_kind, 20);
    auto* slices = static_cast<CNineSliceData*>(made.pObj);
    EXPECT_STREQ(slices->m_className, "NineSlice");
    ASSERT_NE(slices->m_pPrototype, nullptr);
    EXPECT_STREQ(slices->m_pPrototype->m_className, "NineSlicePrototype");
    for (const char* name : {"left", "top", "right", "bottom", "enabled"})
        EXPECT_EQ(Get(slices, name).val, 0) << name << ": defaults are 0 and disabled";
    EXPECT_EQ(Modes(Get(slices, "tilemode")), (std::vector<double>{0, 0, 0, 0, 0}));

    struct Case {
        const char* name;
        double stored;
        double read;
        bool invalidates;
    };
    // Borders are truncated towards zero, so 5.7 reads 5 and -3.2 reads -3; negative borders are
    // accepted. For enabled, 0.2 reads as 0, so it is not a plain test for non-zero. Changing
    // enabled leaves the cached layout valid, while changing a border does not.
    const Case cases[] = {{"left", 5.7, 5, true},     {"top", -3.2, -3, true},  {"right", 9, 9, true},
                          {"bottom", 12.9, 12, true}, {"enabled", 2, 1, false}, {"enabled", 0.2, 0, false}};
    for (const Case& c : cases) {
        // Cleared for each case so that the flag reflects this write alone.
        slices->dirty = false;
        Set(slices, c.name, test_values::Num(c.stored));
        EXPECT_EQ(Get(slices, c.name).val, c.read) << c.name << " = " << c.stored;
        EXPECT_EQ(Get(slices, c.name).Kind(), VALUE_NUMBER) << c.name;
        EXPECT_EQ(slices->dirty, c.invalidates) << c.name;
    }

    slices->dirty = false;
    // Six elements are passed for five modes. The 7 in the last used slot is replaced by 0 and
    // reported, while the 9 after it causes no message because it is never looked at.
    Set(slices, "tilemode",
        test_values::Array({test_values::Num(0), test_values::Num(1), test_values::Num(2),
                            test_values::Num(3), test_values::Num(7), test_values::Num(9)}));
    EXPECT_EQ(Modes(Get(slices, "tilemode")), (std::vector<double>{0, 1, 2, 3, 0}));
    EXPECT_EQ(m_console.console.text,
              "Invalid mode (7) passed to tilemode property in nineslice, defaulting to stretch mode\n")
        << "one line for the one bad mode; elements past five are not read";
    EXPECT_TRUE(slices->dirty);
    EXPECT_EQ(Get(slices, "tilemode", 2).val, 2);
    slices->dirty = false;
    // An indexed write skips the check that a whole array goes through: 6 is kept as it is and
    // nothing is replaced by stretch mode.
    Set(slices, "tilemode", test_values::Num(6), 4);
    EXPECT_EQ(slices->tileModes[NINESLICE_CENTRE], 6) << "one mode is stored as given";
    EXPECT_TRUE(slices->dirty);
    Set(slices, "tilemode", test_values::Num(4));
    EXPECT_EQ(Get(slices, "tilemode", 4).val, 6) << "a value that is not an array changes nothing";
}

TEST_F(NineSliceObjectTest, BadAccessesAreRefused) {
    ZVRValue made = Call("sprite_nineslice_create", {});
    auto* slices = static_cast<CNineSliceData*>(made.pObj);
    const int32_t before[5] = {1, 2, 3, 4, 0};
    // Set directly to values that differ from slot to slot, so a refused write that still changed
    // something would show. The two-element array holds only 1s and slot 1 holds 2, so copying
    // before checking the size would be caught there.
    std::copy(std::begin(before), std::end(before), slices->tileModes);
    struct Case {
        const char* what;
        std::function<void()> access;
        const char* error;
    };
    const Case cases[] = {
        {"read left[0]", [&] { Get(slices, "left", 0); }, "trying to index a property which is not an array"},
        {"write enabled[1]", [&] { Set(slices, "enabled", test_values::Num(1), 1); },
         "trying to index a property which is not an array"},
        {"read tilemode[5]", [&] { Get(slices, "tilemode", 5); },
         "trying to access index 5 from an array with 5 elements"},
        {"write tilemode[-1]", [&] { Set(slices, "tilemode", test_values::Num(1), -1); },
         "trying to access index -1 from an array with 5 elements"},
        {"write a short tilemode",
         [&] {
             Set(slices, "tilemode", test_values::Array({test_values::Num(1), test_values::Num(1)}));
         },
         "Array passed to tilemode property is too small - should have 5 elements"},
    };
    // The accesses run in order on the same object, and the state is compared once after the last
    // of them.
    for (const Case& c : cases) EXPECT_EQ(CaptureScriptError(c.access), c.error) << c.what;
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), slices->tileModes)) << "no mode changed";
    EXPECT_FALSE(slices->enabled);

    ZVRValue direct;
    // A property getter receives the index as its first argument, so a direct call has to pass the
    // no-index value explicitly.
    RValue noIndex = test_values::Int64(ARRAY_INDEX_NO_INDEX);
    RValue* args[1] = {&noIndex};
    NineSlice_prop_GetLeft(slices->m_pPrototype, nullptr, direct, 1, args);
    EXPECT_EQ(direct.Kind(), VALUE_UNDEFINED) << "read through the prototype itself: no nine-slice to read";
}

TEST_F(NineSliceObjectTest, TheSpriteDrawsAndMeasuresWithTheSettingsScriptsChange) {
    CSprite* sprite = MakeSprite(1);
    sprite->m_width = sprite->m_height = 32;
    *sprite->m_frames[0] = ZVTPageEntry{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(m_page)};
    // The right edge is column 27, so the box ends at 28. Scaled by 2 without slices, that is 56.
    sprite->m_bbox = {4, 4, 27, 27};
    ZVRValue slices = Call("sprite_get_nineslice", {test_values::Num(sprite->m_index)});
    ASSERT_EQ(slices.Kind(), VALUE_STRUCT);
    EXPECT_EQ(slices.pObj, sprite->m_nineSlice) << "made on first use and attached";
    EXPECT_EQ(Call("sprite_get_nineslice", {test_values::Num(sprite->m_index)}).pObj, slices.pObj)
        << "the same object afterwards";

    sprite->DrawStretched(0, 0, 0, 64, 32, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 6) << "disabled settings: one plain quad";
    EXPECT_EQ(sprite->GetScaledBoundingBox(2, 1).right, 56);

    // Set through the properties, which mark the layout stale themselves, so the flag needs no
    // handling here.
    for (const char* border : {"left", "top", "right", "bottom"})
        Set(slices.pObj, border, test_values::Num(8));
    Set(slices.pObj, "enabled", test_values::Num(1));
    Graphics::ResetVBuffers();
    sprite->DrawStretched(0, 0, 0, 64, 32, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 54);
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {8, 56}, {56, 64}}));
    // The box end at 28 lies 4 pixels into the right border, which starts at 24 in the source. At
    // 64 wide that border starts at 56 and keeps its size, so the end lands on 60 instead of 56.
    EXPECT_EQ(sprite->GetScaledBoundingBox(2, 1).right, 60) << "the box's right edge maps through the slices";

    Set(slices.pObj, "tilemode", test_values::Num(1), NINESLICE_TOP);
    Graphics::ResetVBuffers();
    sprite->DrawStretched(0, 0, 0, 100, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0).size(), 8u) << "the top edge repeats";
    // An indexed write stores 6 unchecked, so the layout code has to cope with it. The result is
    // the same as for the blank mode: one tile from 8 to 24, then a gap up to the right corner.
    Set(slices.pObj, "tilemode", test_values::Num(6), NINESLICE_TOP);
    Graphics::ResetVBuffers();
    sprite->DrawStretched(0, 0, 0, 100, 32, 0xFFFFFF, 1);
    EXPECT_EQ(Row(0), (Spans{{0, 8}, {8, 24}, {92, 100}})) << "an unknown mode draws one unscaled tile";
}

TEST_F(NineSliceObjectTest, TheBuiltinsAttachDetachAndRefuse) {
    CSprite* sprite = MakeSprite(1);
    RValue s = test_values::Num(sprite->m_index);
    struct Case {
        const char* what;
        std::vector<RValue> args;
        const char* builtin;
        const char* error;
        const char* console;
    };
    ZVObjectBase* plain = test_values::NewStruct();
    // Wrong argument counts raise a script error, whereas a missing sprite or an unsuitable second
    // argument only prints a line and returns -1. The number 0 is refused as well: of the numbers
    // tried in this test, only -1 detaches.
    const Case cases[] = {
        {"get, no argument",
         {},
         "sprite_get_nineslice",
         "Invalid number of arguments to sprite_get_nineslice() - should be 1 argument",
         ""},
        {"set, one argument",
         {s},
         "sprite_set_nineslice",
         "Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments",
         ""},
        {"get, missing sprite",
         {test_values::Num(999)},
         "sprite_get_nineslice",
         "<no error>",
         "Sprite id 999 not found\n"},
        {"set, missing sprite",
         {test_values::Num(999), test_values::Num(-1)},
         "sprite_set_nineslice",
         "<no error>",
         "Sprite id 999 not found\n"},
        {"set, a plain struct",
         {s, test_values::StructOf(plain)},
         "sprite_set_nineslice",
         "<no error>",
         "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n"},
        {"set, another number",
         {s, test_values::Num(0)},
         "sprite_set_nineslice",
         "<no error>",
         "Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n"},
    };
    for (const Case& c : cases) {
        m_console.console.text.clear();
        ZVRValue result;
        EXPECT_EQ(CaptureScriptError([&] { result = Call(c.builtin, c.args); }), c.error) << c.what;
        EXPECT_EQ(m_console.console.text, c.console) << c.what;
        // When an error was raised, the assignment to result never happened, so its value is
        // checked only for calls that returned.
        if (std::string(c.error) == "<no error>") {
            EXPECT_EQ(result.val, -1) << c.what;
        }
        EXPECT_EQ(sprite->m_nineSlice, nullptr) << c.what;
    }

    ZVRValue made = Call("sprite_nineslice_create", {});
    Set(made.pObj, "left", test_values::Num(8));
    // Success returns -1 just as the refusals do, so m_nineSlice is what tells them apart.
    EXPECT_EQ(Call("sprite_set_nineslice", {s, made}).val, -1);
    EXPECT_EQ(sprite->m_nineSlice, made.pObj);
    EXPECT_EQ(Call("sprite_set_nineslice", {s, test_values::Num(-1)}).val, -1);
    EXPECT_EQ(sprite->m_nineSlice, nullptr) << "-1 detaches";
    ZVRValue fresh = Call("sprite_get_nineslice", {s});
    EXPECT_EQ(Get(fresh.pObj, "left").val, 0) << "a fresh default object afterwards";

    // With the collector off the sprite owns its settings: attaching the ones it holds must not
    // delete them.
    ScopedValue<bool> noCollector(g_GC.enabled, false);
    ZVRValue held = Call("sprite_get_nineslice", {s});
    Call("sprite_set_nineslice", {s, held});
    ASSERT_EQ(sprite->m_nineSlice, held.pObj);
    // Writing to the object and reading it back shows that it is still alive after being attached
    // to the sprite that already held it.
    Set(held.pObj, "right", test_values::Num(3));
    EXPECT_EQ(Get(held.pObj, "right").val, 3);
}

// Calls the drawing builtins by name, as scripts do, and sets them against the direct entries,
// which differ in their messages and checks.
class SpriteBuiltinsTest : public SpriteDrawTest {
protected:
    void SetUp() override {
        SpriteDrawTest::SetUp();
        // m_index only receives the lookup's output. The graphic functions are registered when
        // draw_sprite is not yet known.
        if (Code_Function_Find("draw_sprite", &m_index) == false) InitGraphicFunctions();
    }
    RValue Call(const char* name, std::vector<RValue> args) { return CallBuiltin(name, args); }
    static RValue Number(double value) {
        RValue v{};
        v.val = value;
        v.kind = VALUE_NUMBER;
        return v;
    }
    int32_t m_index = -1;
};

TEST_F(SpriteBuiltinsTest, ErrorsOfTheBuiltinsAndTheDirectEntries) {
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("draw_sprite", {Number(999999), Number(0), Number(0), Number(0)});
              }),
              "Trying to draw non-existing sprite.");
    // The direct entry has its own wording for a missing sprite, with the number and a line break,
    // so the two messages are not interchangeable.
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_draw_sprite(nullptr, 999999, 0, 0, 0); }),
              "Unable to render sprite 999999\n");
    CSprite* sprite = MakeSprite(2);
    // Changing the type field alone is enough, as the builtins decide by it whether a kind of
    // sprite is supported.
    sprite->m_type = SPRITE_TYPE_SKELETAL;
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("draw_sprite_part", {Number(sprite->m_index), Number(0), Number(0), Number(0),
                                            Number(8), Number(8), Number(0), Number(0)});
              }),
              "draw_sprite_part: not supported for skeleton based sprites");
    EXPECT_EQ(
        CaptureScriptError([&] { ZVVQL_draw_sprite_part(nullptr, sprite->m_index, 0, 0, 0, 8, 8, 0, 0); }),
        "<no error>")
        << "the direct entry makes no kind check";
    sprite->m_type = SPRITE_TYPE_VECTOR;
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("draw_sprite_stretched",
                       {Number(sprite->m_index), Number(0), Number(0), Number(0), Number(8), Number(8)});
              }),
              "<no error>")
        << "vector sprites draw stretched";
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("draw_sprite_general",
                       {Number(sprite->m_index), Number(0), Number(0), Number(0), Number(8), Number(8),
                        Number(0), Number(0), Number(1), Number(1), Number(0), Number(0), Number(0),
                        Number(0), Number(0), Number(1)});
              }),
              "draw_sprite_general: not supported for vector sprites");
    // The builtin returns before it looks up the sprite when there is no room, so even a sprite
    // number that does not exist raises no error.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("draw_sprite_tiled", {Number(999999), Number(0), Number(0), Number(0)});
              }),
              "<no error>")
        << "no room: nothing at all";
}

TEST_F(SpriteBuiltinsTest, TextureScaleAndEntryCoordinates) {
    // Saves the global scale and restores it at the end of the test, since the call with 8 below
    // really changes it.
    ScopedValue<int32_t> scale(g_ImageKinds.textureScale);
    // One value for each way to fail: 3 is no power of two, 0 is not positive and -2 is negative.
    // The scale must still be 1 after each refusal.
    for (double bad : {3.0, 0.0, -2.0}) {
        EXPECT_EQ(CaptureScriptError([&] { Call("texture_global_scale", {Number(bad)}); }),
                  "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)")
            << bad;
        EXPECT_EQ(g_ImageKinds.textureScale, 1);
    }
    Call("texture_global_scale", {Number(8)});
    EXPECT_EQ(g_ImageKinds.textureScale, 8);
    auto elements = [](const RValue& array) {
        std::vector<double> out;
        for (int32_t i = 0; i < array.pRefArray->length; ++i) out.push_back(array.pRefArray->m_Array[i].val);
        return out;
    };
    // The answer when there is no entry: the whole page from (0, 0) to (1, 1), no trimming, and
    // kept-size ratios of 1.
    const std::vector<double> fallback = {0, 0, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(elements(Call("texture_get_uvs", {Number(-1)})), fallback);
    EXPECT_EQ(elements(Call("texture_get_uvs", {Number(0)})), fallback);
    EXPECT_EQ(elements(Call("texture_get_uvs", {Number(123456789)})), fallback)
        << "a number that is no entry the engine holds is never dereferenced";
    ZVTPageEntry entry{16, 8, 16, 8, 2, 4, 16, 8, 32, 16, static_cast<int16_t>(m_page)};
    // Only registered entries are looked into, so this one has to be announced before its address
    // is passed. It lives on the stack and is unregistered before it goes out of scope.
    TPageEntry_Register(&entry);
    RValue pointer{};
    pointer.ptr = &entry;
    pointer.kind = VALUE_PTR;
    std::vector<double> uvs = elements(Call("texture_get_uvs", {pointer}));
    TPageEntry_Unregister(&entry);
    // On the 64 x 32 page, the left and top are 16 / 64 and 8 / 32, and the right and bottom are
    // 32 / 64 and 16 / 32. Then come the trim offsets 2 and 4 in pixels, and the kept share of the
    // full size, 16 / 32 and 8 / 16.
    EXPECT_EQ(uvs, (std::vector<double>{0.25, 0.25, 0.5, 0.5, 2, 4, 0.5, 0.5}));
}

}  // namespace
