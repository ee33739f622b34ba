// Vector sprites: blocks of every layout version read into shapes, gradients, bitmaps, timelines
// and masks; hostile blocks refused whole (cut short, counts beyond their bytes) from the game
// data and from ".zvs" files; frames drawn with stencil masks, fringes, texture wrap modes and
// tiling, probed by pixels and by the triangles submitted; point tests against shapes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/display_options.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_runtime.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/vector_sprite_block.h"

namespace {

using gamedata::VectorBlock;
using gamedata::VectorItem;
using gamedata::VectorObject;

constexpr float kTwip = 20.0f;
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000;

// A solid rectangle shape (pixel corners) with a character id.
VectorItem RectShape(int32_t id, float x0, float y0, float x1, float y1, uint32_t colour) {
    VectorItem shape;
    shape.id = id;
    shape.bounds = {x0 * kTwip, x1 * kTwip, y0 * kTwip, y1 * kTwip};
    gamedata::VectorStyleGroup group;
    gamedata::VectorFillStyle fill;
    fill.colour = colour;
    group.fills.push_back(fill);
    gamedata::VectorSubShape sub;
    sub.fillVerts = {{x0 * kTwip, y0 * kTwip},
                     {x1 * kTwip, y0 * kTwip},
                     {x1 * kTwip, y1 * kTwip},
                     {x0 * kTwip, y1 * kTwip}};
    sub.fillTris = {{0, 1, 2}, {0, 2, 3}};
    // Fringe data: the four outer edges, each vertex pushed outwards.
    sub.fillAAEdges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    sub.fillAAVectors = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    group.subShapes.push_back(sub);
    shape.groups.push_back(group);
    return shape;
}

VectorObject Place(int32_t id, int32_t index, int32_t depth, int32_t clipDepth = 0) {
    VectorObject object;
    object.characterId = id;
    object.dictionaryIndex = index;
    object.depth = depth;
    object.clipDepth = clipDepth;
    return object;
}

// One frame placing every item of the block in order, with the given depths and clip depths.
VectorBlock FrameOf(std::vector<VectorItem> items, const std::vector<std::pair<int32_t, int32_t>>& depths) {
    VectorBlock block;
    block.items = std::move(items);
    block.bounds = {0, 100 * kTwip, 0, 100 * kTwip};
    gamedata::VectorFrame frame;
    for (size_t i = 0; i < depths.size(); ++i)
        frame.objects.push_back(
            Place(block.items[i].id, static_cast<int32_t>(i), depths[i].first, depths[i].second));
    block.frames.push_back(frame);
    return block;
}

// Colours through the default draw (white at alpha 1) come out at 254 of 255 per channel: the
// multiply is (c x 255) >> 8. Pixels are compared on red, green and blue within 3.
testing::AssertionResult Shows(uint32_t pixel, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = static_cast<int>((pixel >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > 3 || e - a > 3)
            return testing::AssertionFailure()
                   << std::hex << "pixel 0x" << pixel << ", expected about 0x" << expected;
    }
    return testing::AssertionSuccess();
}

std::unique_ptr<CSprite> Build(const std::vector<uint8_t>& bytes, const char** failure = nullptr) {
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->BuildSWFData(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0, failure))
        return nullptr;
    sprite->m_type = SPRITE_TYPE_VECTOR;
    return sprite;
}
std::unique_ptr<CSprite> Build(const VectorBlock& block) {
    return Build(gamedata::EncodeVectorBlock(block));
}

const SWF_ShapeData* ShapeAt(const CSprite& sprite, int32_t index) {
    return static_cast<const SWF_ShapeData*>(sprite.m_vectorItems[index]);
}

// ---------------------------------------------------------------------------------------------
// Reading blocks

TEST(VectorSpriteData, HeaderGivesVersionAndSubShapeLayout) {
    struct Case {
        int32_t version;
        size_t tables;
        size_t fillAA, lineAA;  // what the sub-shape keeps
    };
    for (const Case& c : {Case{4, 0, 0, 0}, Case{5, 0, 4, 0}, Case{6, 16, 4, 2}, Case{7, 8, 4, 2}}) {
        SCOPED_TRACE(c.version);
        VectorBlock block = FrameOf({RectShape(1, 0, 0, 10, 10, kRed)}, {{1, 0}});
        block.version = c.version;
        block.jpegTables.assign(c.tables, 0xAB);
        block.items[0].groups[0].subShapes[0].lineAAVectors = {{1, 1}, {2, 2}};
        block.items[0].groups[0].subShapes[0].lineAAEdges = {{0, 1}};
        block.items[0].groups[0].lineColours = {kBlue};
        block.items[0].groups[0].subShapes[0].lineVerts = {{0, 0}, {1, 1}};
        block.items[0].groups[0].subShapes[0].lineTris = {{0, 1, 0}};
        block.frames.push_back(block.frames[0]);
        std::vector<uint8_t> bytes = gamedata::EncodeVectorBlock(block);
        uint32_t first;
        memcpy(&first, bytes.data(), 4);
        EXPECT_EQ(first, c.version == 4 ? 0u : 0x80000000u | static_cast<uint32_t>(c.tables));
        auto sprite = Build(bytes);
        ASSERT_NE(sprite, nullptr);
        const SWF_SubShape& sub = ShapeAt(*sprite, 0)->styleGroups[0].subShapes[0];
        EXPECT_EQ(sub.fillVerts.size(), 4u);
        EXPECT_EQ(sub.fillAAVectors.size(), c.fillAA);
        EXPECT_EQ(sub.lineAAVectors.size(), c.lineAA);
        EXPECT_EQ(sub.lineVerts.size(), 2u);
        // The timeline after the dictionary is found: both frames and their objects.
        EXPECT_EQ(sprite->m_numFrames, 2);
        EXPECT_EQ(sprite->m_vectorTimeline->frames[1].objects.size(), 1u);
    }
}

TEST(VectorSpriteData, GradientSamplesAndTextures) {
    SWF_GradientFillStyleData style;
    style.records = {{0, kRed}, {255, kBlue}};
    // f = 128: each channel is the sum of its two halves rounded down.
    EXPECT_EQ(CSprite::SampleGradient(&style, 128), Rgba(127, 0, 127, 254));
    EXPECT_EQ(CSprite::SampleGradient(&style, 0), kRed);
    EXPECT_EQ(CSprite::SampleGradient(&style, 400), kBlue);
    EXPECT_EQ(CSprite::SampleGradient(nullptr, 10), 0u);
    style.records = {{100, kGreen}, {200, kBlue}};
    EXPECT_EQ(CSprite::SampleGradient(&style, 50), kGreen);  // before the first record
    EXPECT_EQ(CSprite::SampleGradient(&style, 250), kBlue);  // past the last
    // Ratios at the ends of the word range (from a hostile block) still interpolate.
    style.records = {{INT32_MIN, kRed}, {INT32_MAX, kBlue}};
    EXPECT_EQ(CSprite::SampleGradient(&style, 128), Rgba(127, 0, 127, 254));

    // A radial gradient's texture: the centre texel samples ratio 0, the corner ratio 360 (255).
    style.records = {{0, kRed}, {255, kBlue}};
    style.gradientKind = SWF_GRADIENT_RADIAL;
    CSprite::SetupGradientTexture(&style);
    ASSERT_GE(style.texturePage, 0);
    ASSERT_NE(style.texture, nullptr);
    ASSERT_NE(style.texture->cpuPixels, nullptr);
    auto texel = [&](int x, int y) {
        uint32_t v;
        memcpy(&v, style.texture->cpuPixels + (y * style.texture->width + x) * 4, 4);
        return v;
    };
    EXPECT_EQ(style.texture->width, 64);
    EXPECT_EQ(texel(31, 31), kRed);
    EXPECT_EQ(texel(0, 0), kBlue);
    EXPECT_EQ(texel(63, 63), kBlue);
}

TEST(VectorSpriteData, MasksDecodeRowByRowAndSizeTheSprite) {
    // Width 10: two bytes a row, the stream's values fill ten pixels and the six bits past the
    // width stay clear; the runs cross row ends.
    std::vector<std::vector<uint8_t>> rows = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}};
    VectorBlock block = FrameOf({RectShape(1, 0, 0, 10, 3, kRed)}, {{1, 0}});
    block.bounds = {2 * kTwip, 37.9f * kTwip, 3 * kTwip, 41.6f * kTwip};
    block.maskWidth = 10;
    block.maskHeight = 3;
    block.masks = {gamedata::EncodeVectorMask(rows)};
    auto sprite = Build(block);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->m_precise);
    EXPECT_EQ(sprite->m_width, 10);
    EXPECT_EQ(sprite->m_height, 3);
    ASSERT_EQ(sprite->m_numMasks, 1);
    const uint8_t* mask = sprite->m_masks[0].m_pMask;
    EXPECT_EQ(sprite->m_masks[0].m_size, 6);
    const uint8_t expected[6] = {0xFF, 0xC0, 0x55, 0x40, 0xF8, 0x00};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mask[i], expected[i]) << "byte " << i;
    EXPECT_TRUE(sprite->ColMaskSet(9, 0, mask));
    EXPECT_FALSE(sprite->ColMaskSet(8, 1, mask));
    // The box is the timeline's bounds in pixels; the cull radius the truncated farthest corner.
    EXPECT_FLOAT_EQ(sprite->m_bbox.right, 37.9f);
    EXPECT_EQ(sprite->m_cullRadius, 56);  // sqrt(37.9^2 + 41.6^2) = 56.27

    // Without masks the size comes from the truncated right and bottom bounds, not their spans.
    block.masks.clear();
    auto plain = Build(block);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->m_precise);
    EXPECT_EQ(plain->m_width, 37);
    EXPECT_EQ(plain->m_height, 41);
    EXPECT_EQ(plain->m_numMasks, 0);

    // Bounds beyond the integers saturate; a NaN gives 0.
    block.bounds = {0, 1e30f * kTwip, 0, std::nanf("")};
    auto huge = Build(block);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->m_width, INT32_MAX);
    EXPECT_EQ(huge->m_height, 0);
}

TEST(VectorSpriteData, BitmapFillsFindOnlyEarlierBitmaps) {
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 7;
    bitmap.format = 6;
    bitmap.width = bitmap.height = 2;
    bitmap.blocks[0].assign(16, 0xFF);
    VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
    gamedata::VectorFillStyle fill;
    fill.type = SWF_FILL_BITMAP;
    fill.bitmapId = 7;
    shape.groups[0].fills = {fill};
    for (bool bitmapFirst : {true, false}) {
        SCOPED_TRACE(bitmapFirst);
        VectorBlock block = FrameOf(
            bitmapFirst ? std::vector<VectorItem>{bitmap, shape} : std::vector<VectorItem>{shape, bitmap},
            {{1, 0}});
        auto sprite = Build(block);
        ASSERT_NE(sprite, nullptr);
        int32_t shapeIndex = bitmapFirst ? 1 : 0;
        const auto* style = static_cast<const SWF_BitmapFillStyleData*>(
            ShapeAt(*sprite, shapeIndex)->styleGroups[0].fillStyles[0]);
        EXPECT_EQ(style->bitmapIndex, bitmapFirst ? 0 : -1);
        const auto* decoded = static_cast<const SWF_Bitmap*>(sprite->m_vectorItems[1 - shapeIndex]);
        EXPECT_EQ(decoded->width, 2);
        EXPECT_NE(decoded->texture, nullptr);
    }
}

TEST(VectorSpriteData, UnknownTypesLeaveEmptyRecords) {
    VectorItem odd;
    odd.type = 9;
    odd.id = 3;
    VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
    gamedata::VectorFillStyle unknown;
    unknown.type = 12;
    shape.groups[0].fills = {unknown};
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 4;
    bitmap.format = 10;  // above the last format: nothing is made
    bitmap.blocks[0] = {1, 2, 3};
    auto sprite = Build(FrameOf({odd, shape, bitmap}, {{1, 0}}));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->m_vectorItems[0]->type, SWF_ITEM_EMPTY);
    EXPECT_EQ(ShapeAt(*sprite, 1)->styleGroups[0].fillStyles[0], nullptr);
    EXPECT_EQ(static_cast<const SWF_Bitmap*>(sprite->m_vectorItems[2])->texture, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Hostile blocks

VectorBlock RichBlock() {
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 7;
    bitmap.format = 6;
    bitmap.width = bitmap.height = 1;
    bitmap.blocks[0] = {1, 2, 3, 4};
    VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
    gamedata::VectorFillStyle gradient;
    gradient.type = SWF_FILL_GRADIENT;
    gradient.records = {{0, kRed}, {255, kBlue}};
    shape.groups[0].fills.push_back(gradient);
    VectorBlock block = FrameOf({bitmap, shape}, {{1, 0}, {2, 0}});
    block.version = 7;
    block.maskWidth = 4;
    block.maskHeight = 2;
    block.masks = {gamedata::EncodeVectorMask({{1, 1, 0, 0}, {0, 0, 1, 1}})};
    return block;
}

TEST(VectorSpriteData, EveryShortenedBlockIsRefusedAndChangesNothing) {
    std::vector<uint8_t> whole = gamedata::EncodeVectorBlock(RichBlock());
    ASSERT_NE(Build(whole), nullptr);
    CSprite sprite;
    sprite.m_width = 5;
    for (size_t length = 0; length < whole.size(); length += 4) {
        const char* failure = nullptr;
        ASSERT_FALSE(sprite.BuildSWFData(whole.data(), static_cast<uint32_t>(length), 0, 0, &failure))
            << length;
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(sprite.m_vectorItems, nullptr);
        EXPECT_EQ(sprite.m_width, 5);
    }
    EXPECT_FALSE(sprite.BuildSWFData(nullptr, 100, 0, 0));
}

TEST(VectorSpriteData, CountsBeyondTheirBytesAreRefused) {
    std::vector<uint8_t> whole = gamedata::EncodeVectorBlock(RichBlock());
    // Word positions of counts in the rich block (version 7: two header words and no tables).
    auto wordAt = [&](size_t word) {
        int32_t v;
        memcpy(&v, whole.data() + word * 4, 4);
        return v;
    };
    ASSERT_EQ(wordAt(2), 2);  // the dictionary count
    struct Case {
        const char* what;
        size_t word;
        int32_t value;
        const char* failure;
    };
    // The bitmap: type, id, format, width, height, three lengths (words 3 to 10), one data word;
    // the shape from word 12: type, id, four bounds, group count (18), then F, S, M (19 to 21).
    const Case cases[] = {
        {"dictionary count", 2, 0x20000000, "more dictionary items than the block holds"},
        {"negative dictionary count", 2, -1, "more dictionary items than the block holds"},
        {"bitmap length", 8, 1 << 30, "a bitmap's data runs past the end of the block"},
        {"style groups", 18, 0x7FFFFFFF, "a shape has more style groups than the block holds"},
        {"sub-shapes", 21, 100000, "a style group has more styles or sub-shapes than the block holds"},
        {"JPEG tables", 0, static_cast<int32_t>(0x80000000u | 0x7FFFFF00u), "the block ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = whole;
        memcpy(bytes.data() + c.word * 4, &c.value, 4);
        const char* failure = nullptr;
        EXPECT_EQ(Build(bytes, &failure), nullptr);
        EXPECT_STREQ(failure, c.failure);
    }
    // Masks: a stream shorter than the mask's pixels, and a size with no pixels.
    VectorBlock block = RichBlock();
    block.masks = {{0x80}};  // one pixel of eight
    const char* failure = nullptr;
    EXPECT_EQ(Build(gamedata::EncodeVectorBlock(block), &failure), nullptr);
    EXPECT_STREQ(failure, "a collision mask holds fewer pixels than its size");
    block.maskWidth = -4;
    EXPECT_EQ(Build(gamedata::EncodeVectorBlock(block), &failure), nullptr);
    EXPECT_STREQ(failure, "collision masks of an empty size");
}

class VectorSpriteFiles : public RenderTest {
protected:
    void TearDown() override {
        Sprite_Init();
        RenderTest::TearDown();
    }
};

TEST_F(VectorSpriteFiles, SpriteAddReadsZvsFilesAndRefusesBadOnes) {
    FileAreas areas;
    std::vector<uint8_t> good = gamedata::EncodeVectorBlock(RichBlock());
    FileAreas::Write(areas.game + "/good.zvs", std::string(good.begin(), good.end()));
    FileAreas::Write(areas.save + "/bad.ZVS", std::string(good.begin(), good.begin() + 40));
    ConsoleCapture capture;
    int32_t index = Sprite_Add("good.zvs", 1, false, false, false, false, 3, 4, false);
    ASSERT_GE(index, 0);
    CSprite* sprite = Sprite_Data(index);
    EXPECT_EQ(sprite->m_type, SPRITE_TYPE_VECTOR);
    EXPECT_EQ(sprite->m_xOrigin, 3);
    EXPECT_EQ(sprite->m_yOrigin, 4);
    int32_t count = Sprite_Number();
    EXPECT_EQ(Sprite_Add("bad.ZVS", 1, false, false, false, false, 0, 0, false), -1);
    EXPECT_EQ(Sprite_Number(), count);
    EXPECT_NE(capture.console.text.find("Vector sprite \"bad.ZVS\" refused: the block ends early"),
              std::string::npos)
        << capture.console.text;
    EXPECT_EQ(Sprite_Add("missing.zvs", 1, false, false, false, false, 0, 0, false), -1);
    // A skeleton file: no skeletal runtime here, so it is no sprite either.
    FileAreas::Write(areas.game + "/hero.json", "{\"skeleton\": {}}");
    EXPECT_EQ(Sprite_Add("hero.json", 1, false, false, false, false, 0, 0, false), -1);
    EXPECT_EQ(Sprite_Number(), count);
}

// ---------------------------------------------------------------------------------------------
// Drawing

class VectorSpriteDraw : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Graphics::Clear(Rgba(0, 0, 0), 1.0f, 0, 7);
    }
    void TearDown() override {
        Graphics::ResetVBuffers();
        RenderTest::TearDown();
    }
    ScopedValue<bool> m_aa{g_DisplayOptions.swfAA, false};
    ScopedValue<float> m_level{g_DisplayOptions.aaExtraScale, 1.0f};
};

TEST_F(VectorSpriteDraw, ClipDepthMasksTheObjectsUpToIt) {
    // A mask over x 0..20 (depth 1, clip 5); green at depth 3 over x 0..40, rows 0..20; blue at
    // depth 6 over x 0..40, rows 30..50, drawn after the mask is gone.
    VectorBlock block = FrameOf({RectShape(1, 0, 0, 20, 60, kRed), RectShape(2, 0, 0, 40, 20, kGreen),
                                 RectShape(3, 0, 30, 40, 50, kBlue)},
                                {{1, 5}, {3, 0}, {6, 0}});
    auto sprite = Build(block);
    ASSERT_NE(sprite, nullptr);
    uint32_t colourWrite = g_States.GetRenderState(eRS_ColorWriteEnable);
    sprite->DrawSWF(0, 0, 0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(Shows(PixelAt(110, 110), Rgba(0, 255, 0)));  // inside the mask
    EXPECT_TRUE(Shows(PixelAt(130, 110), Rgba(0, 0, 0)));    // outside it
    EXPECT_TRUE(Shows(PixelAt(110, 140), Rgba(0, 0, 255)));  // past the clip depth: unmasked
    EXPECT_TRUE(Shows(PixelAt(130, 140), Rgba(0, 0, 255)));
    // The mask itself is never seen, and the states are back.
    EXPECT_TRUE(Shows(PixelAt(110, 155), Rgba(0, 0, 0)));
    EXPECT_EQ(g_States.GetRenderState(eRS_StencilEnable), 0u);
    EXPECT_EQ(g_States.GetRenderState(eRS_ColorWriteEnable), colourWrite);
}

TEST_F(VectorSpriteDraw, NestedMasksDrawOnlyWhereBothCover) {
    // Masks over x 0..30 and x 20..50; content over x 0..50 draws only on 20..30.
    VectorBlock block = FrameOf({RectShape(1, 0, 0, 30, 20, kRed), RectShape(2, 20, 0, 50, 20, kRed),
                                 RectShape(3, 0, 0, 50, 20, kGreen)},
                                {{1, 10}, {2, 10}, {3, 0}});
    auto sprite = Build(block);
    ASSERT_NE(sprite, nullptr);
    sprite->DrawSWF(0, 0, 0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(Shows(PixelAt(110, 110), Rgba(0, 0, 0)));
    EXPECT_TRUE(Shows(PixelAt(125, 110), Rgba(0, 255, 0)));
    EXPECT_TRUE(Shows(PixelAt(140, 110), Rgba(0, 0, 0)));
    // Undoing the masks at the end leaves the stencil buffer clear: a later mask-free draw of
    // a second sprite is not affected.
    auto plain = Build(FrameOf({RectShape(1, 0, 0, 50, 20, kBlue)}, {{1, 0}}));
    plain->DrawSWF(0, 0, 0, 100, 100, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(Shows(PixelAt(110, 110), Rgba(0, 0, 255)));
}

TEST_F(VectorSpriteDraw, ColourTransformsAndPlacement) {
    VectorBlock block = FrameOf({RectShape(1, 0, 0, 10, 10, Rgba(200, 100, 50))}, {{1, 0}});
    // The object halves red and adds 40 to blue; the draw colour halves green (0x80 of 0xFF).
    block.frames[0].objects[0].colourMul = {128, 256, 256, 256};
    block.frames[0].objects[0].colourAdd = {0, 0, 40, 0};
    auto sprite = Build(block);
    ASSERT_NE(sprite, nullptr);
    // Origin (5, 5), scale 2: the shape covers 90..110 around the position 100.
    sprite->DrawSWF(0, 5, 5, 100, 100, 2, 2, 0, 0xFF80FF, 1);
    uint32_t inside = PixelAt(95, 95);
    // Red ((200 x 255 >> 8) x 128 >> 8), green ((100 x 128 >> 8) x 256 >> 8), blue
    // ((50 x 255 >> 8) x 256 >> 8) + 40.
    EXPECT_TRUE(Shows(inside, Rgba(99, 50, 89)));
    EXPECT_TRUE(Shows(PixelAt(88, 100), Rgba(0, 0, 0)));
    EXPECT_NE(PixelAt(109, 109), Rgba(0, 0, 0));
}

TEST_F(VectorSpriteDraw, FringesOnlyWithAntiAliasing) {
    auto sprite = Build(FrameOf({RectShape(1, 0, 0, 10, 10, kRed)}, {{1, 0}}));
    ASSERT_NE(sprite, nullptr);
    zvMatrix w;
    zvMatrix::SetIdentity(w);
    int32_t mul[4] = {255, 255, 255, 255}, fringe[4] = {255, 255, 255, 0}, one[4] = {256, 256, 256, 256},
            zero[4] = {};
    auto draw = [&](bool aa) {
        return sprite->DrawDictionaryItem(sprite->m_vectorItems[0], w, 1.0f, aa, false, w, mul, fringe, one,
                                          zero, zero, nullptr, 0, 0);
    };
    EXPECT_EQ(draw(false), 2);     // the fill triangles only
    EXPECT_EQ(draw(true), 2 + 8);  // and two per fringe edge
    // Through a frame draw: the flag decides, and a zero level gives a zero-width fringe.
    Graphics::ResetVBuffers();
    g_DisplayOptions.swfAA = true;
    g_DisplayOptions.aaExtraScale = 0.0f;
    sprite->DrawSWF(0, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    ASSERT_EQ(g_Batch.currentVertexCount, 30);
    const Vertex16* v = Open16();
    EXPECT_FLOAT_EQ(v[2].x, v[0].x);  // the first fringe vertex sits on its edge vertex
    EXPECT_EQ(v[2].colour >> 24, 0u);
    EXPECT_EQ(v[0].colour >> 24, 254u);
}

TEST_F(VectorSpriteDraw, TooManyVerticesSkipTheSubShape) {
    VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
    gamedata::VectorSubShape& sub = shape.groups[0].subShapes[0];
    sub.fillVerts.resize(70000, {0, 0});
    shape.groups[0].subShapes.push_back(RectShape(1, 0, 0, 10, 10, kRed).groups[0].subShapes[0]);
    VectorItem lines = RectShape(2, 0, 0, 10, 10, kRed);
    lines.groups[0].lineColours = {kBlue};
    gamedata::VectorSubShape& lineSub = lines.groups[0].subShapes[0];
    lineSub.fillStyle = -1;
    lineSub.lineStyle = 0;
    lineSub.lineVerts.resize(70000, {0, 0});
    lineSub.lineTris = {{0, 1, 2}, {65535, 1, 2}};
    auto sprite = Build(FrameOf({shape, lines}, {{1, 0}, {2, 0}}));
    ASSERT_NE(sprite, nullptr);
    zvMatrix w;
    zvMatrix::SetIdentity(w);
    int32_t mul[4] = {255, 255, 255, 255}, one[4] = {256, 256, 256, 256}, zero[4] = {};
    ConsoleCapture capture;
    // The first sub-shape is skipped with its message, the second draws.
    EXPECT_EQ(sprite->DrawDictionaryItem(sprite->m_vectorItems[0], w, 1, false, false, w, mul, mul, one, zero,
                                         zero, nullptr, 0, 0),
              2);
    EXPECT_NE(capture.console.text.find("SWF subshape has too many verts!!"), std::string::npos);
    // Too many line vertices: the first 65536 are used and the lines draw.
    EXPECT_EQ(sprite->DrawDictionaryItem(sprite->m_vectorItems[1], w, 1, false, false, w, mul, mul, one, zero,
                                         zero, nullptr, 0, 0),
              2);
}

TEST_F(VectorSpriteDraw, BitmapFillKindsPickTheWrapMode) {
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 7;
    bitmap.format = 6;
    bitmap.width = bitmap.height = 2;
    bitmap.blocks[0].assign(16, 0xFF);
    struct Case {
        int32_t kind;
        uint32_t wrap;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.kind);
        VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
        gamedata::VectorFillStyle fill;
        fill.type = SWF_FILL_BITMAP;
        fill.bitmapId = 7;
        fill.bitmapFillKind = c.kind;
        shape.groups[0].fills = {fill};
        auto sprite = Build(FrameOf({bitmap, shape}, {{1, 0}}));
        ASSERT_NE(sprite, nullptr);
        zvMatrix w;
        zvMatrix::SetIdentity(w);
        int32_t mul[4] = {255, 255, 255, 255}, one[4] = {256, 256, 256, 256}, zero[4] = {};
        g_States.SetSamplerState(0, eSS_AddressU, 5);
        EXPECT_EQ(sprite->DrawDictionaryItem(sprite->m_vectorItems[1], w, 1, false, false, w, mul, mul, one,
                                             zero, zero, nullptr, 0, 0),
                  2);
        EXPECT_EQ(g_States.GetSamplerState(0, eSS_AddressU), c.wrap);
        EXPECT_EQ(g_States.GetSamplerState(0, eSS_AddressV), c.wrap);
        // Texture coordinates: the bitmap's 2 pixels over its matrix (twips to bitmap pixels).
        EXPECT_FLOAT_EQ(Open24()[2].u, 200.0f / 2.0f);
        Graphics::ResetVBuffers();
    }
    g_States.Reset();
}

TEST_F(VectorSpriteDraw, FillsOnPageEntriesMapIntoTheirRectangle) {
    // From version 8 gradients and bitmaps name page entries of the sprite: the 16 x 16 cell at
    // (16, 0) of a 64 x 32 page.
    int32_t page = MakePage(std::vector<uint32_t>(64 * 32, 0xFFFFFFFF), 64, 32);
    ZVTPageEntry entry{16, 0, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(page)};
    ZVTPageEntry missing = entry;
    missing.page = 999;
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 7;
    bitmap.pageEntry = 0;
    VectorItem shape = RectShape(1, 0, 0, 10, 10, kRed);
    gamedata::VectorFillStyle gradient;
    gradient.type = SWF_FILL_GRADIENT;
    gradient.pageEntry = 0;
    gradient.records = {{0, kRed}, {255, kBlue}};
    gamedata::VectorFillStyle fill;
    fill.type = SWF_FILL_BITMAP;
    fill.bitmapId = 7;
    shape.groups[0].fills = {gradient, fill};
    shape.groups[0].subShapes.push_back(shape.groups[0].subShapes[0]);
    shape.groups[0].subShapes[1].fillStyle = 1;
    // A second group of a solid fill.
    shape.groups.push_back(RectShape(1, 0, 0, 10, 10, kRed).groups[0]);
    VectorBlock block = FrameOf({bitmap, shape}, {{1, 0}});
    block.version = 8;
    auto sprite = Build(block);
    ASSERT_NE(sprite, nullptr);
    sprite->m_frames =
        static_cast<ZVTPageEntry**>(MemoryManager::Alloc(sizeof(ZVTPageEntry*), __FILE__, __LINE__, true));
    sprite->m_numFrameEntries = 1;
    zvMatrix w;
    zvMatrix::SetIdentity(w);
    zvMatrix unit = zvMatrix::Scaling(1.0f / 32768.0f, 1.0f / 32768.0f);
    unit.m[12] = unit.m[13] = 0.5f;
    int32_t mul[4] = {255, 255, 255, 255}, one[4] = {256, 256, 256, 256}, zero[4] = {};
    auto draw = [&] {
        return sprite->DrawDictionaryItem(sprite->m_vectorItems[1], w, 1, false, false, unit, mul, mul, one,
                                          zero, zero, nullptr, 0, 0);
    };
    sprite->m_frames[0] = &entry;
    std::vector<Vertex24> textured;  // the gradient's six vertices, then the bitmap's
    {
        DrawCallRecorder recorder;
        EXPECT_EQ(draw(), 6);  // gradient, bitmap and the second group's solid fill
        Graphics::Flush();
        for (const DrawCall& call : recorder.Calls())
            textured.insert(textured.end(), call.vertices.begin(), call.vertices.end());
    }
    ASSERT_GE(textured.size(), 12u);
    // The gradient: the unit square's centre, scaled to the cell less a texel and moved onto it.
    EXPECT_FLOAT_EQ(textured[0].u, 0.5f * 15.0f / 64.0f + 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(textured[0].v, 0.5f * 15.0f / 32.0f);
    // The bitmap: twips as bitmap pixels from the cell's corner, over the page's size.
    EXPECT_FLOAT_EQ(textured[6].u, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(textured[7].u, (200.0f + 16.0f) / 64.0f);
    // A page that is not there skips the rest of its style group; the next group draws.
    sprite->m_frames[0] = &missing;
    EXPECT_EQ(draw(), 2);
    Graphics::ResetVBuffers();
}

TEST_F(VectorSpriteDraw, TiledDrawsRepeatOverTheRegion) {
    auto sprite = Build(FrameOf({RectShape(1, 0, 0, 10, 10, kRed)}, {{1, 0}}));
    ASSERT_NE(sprite, nullptr);
    sprite->m_width = sprite->m_height = 10;
    // No scale, nothing drawn.
    sprite->DrawSWFTiled(0, 0, 0, 0.0f, 1.0f, true, true, 0, 0, 100, 100, 0xFFFFFF, 1);
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
    // Tiles of a thousandth of a pixel over a region: too many to draw, said once.
    {
        ConsoleCapture capture;
        sprite->DrawSWFTiled(0, 0, 0, 0.0001f, 0.0001f, true, true, 0, 0, 1000, 1000, 0xFFFFFF, 1);
        EXPECT_EQ(g_Batch.currentVertexCount, 0);
        EXPECT_NE(capture.console.text.find("tiles are too many to draw"), std::string::npos);
    }
    // Only vertical tiling: every tile at the given x.
    sprite->DrawSWFTiled(0, 35, 4, 1.0f, 1.0f, false, true, 0, 0, 100, 100, 0xFFFFFF, 1);
    int32_t tiles = g_Batch.currentVertexCount / 6;
    EXPECT_EQ(tiles, 11);  // ceil(100 / 10) + 1
    const Vertex16* v = Open16();
    for (int32_t i = 0; i < tiles; ++i) EXPECT_FLOAT_EQ(v[i * 6].x, 35.0f);
    EXPECT_FLOAT_EQ(v[0].y, -6.0f);  // the first row starts one tile above the region
    Graphics::ResetVBuffers();
    // Both axes over the region: the pixels of the window are covered edge to edge.
    sprite->DrawSWFTiled(0, 3, 3, 1.0f, 1.0f, true, true, 0, 0, 200, 100, 0xFFFFFF, 1);
    EXPECT_TRUE(Shows(PixelAt(0, 0), kRed));
    EXPECT_TRUE(Shows(PixelAt(199, 99), kRed));
}

TEST_F(VectorSpriteDraw, CollisionTestsFillTrianglesOfShapesOnly) {
    VectorItem bitmap;
    bitmap.type = SWF_ITEM_BITMAP;
    bitmap.id = 7;
    auto sprite = Build(FrameOf({bitmap, RectShape(1, 0, 0, 10, 10, kRed)}, {{1, 0}}));
    ASSERT_NE(sprite, nullptr);
    struct Case {
        int32_t id;
        float angle, px, py;
        bool hit;
    };
    const Case cases[] = {
        {1, 0, 105, 105, true},  {1, 0, 111, 105, false},  {1, 0, 95, 105, false},
        {1, 90, 105, 95, true},  {1, 90, 105, 105, false},  // rotated a quarter turn upwards
        {7, 0, 101, 101, false},                            // a bitmap item
        {2, 0, 105, 105, false},                            // no such character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.angle << " " << c.px << "," << c.py);
        EXPECT_EQ(sprite->Collision(c.id, 100, 100, c.angle, 1, 1, c.px, c.py), c.hit);
    }
}

TEST_F(VectorSpriteDraw, DrawShapeKeepsAtMost256Masks) {
    auto sprite =
        Build(FrameOf({RectShape(1, 0, 0, 20, 20, kRed), RectShape(2, 0, 0, 40, 20, kGreen)}, {{1, 0}}));
    ASSERT_NE(sprite, nullptr);
    ConsoleCapture capture;
    sprite->DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    for (int32_t i = 0; i < kMaxActiveMaskObjects; ++i)
        sprite->DrawShape(1, 1, 1000, 100, 100, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(SWF_ActiveMaskCount(), kMaxActiveMaskObjects);
    EXPECT_EQ(capture.console.text, "");
    sprite->DrawShape(1, 1, 1000, 100, 100, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(SWF_ActiveMaskCount(), kMaxActiveMaskObjects);
    EXPECT_NE(capture.console.text.find("no more than 256 masks"), std::string::npos);
    // Undo them all: the states saved by -1 come back.
    sprite->DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(SWF_ActiveMaskCount(), 0);
    EXPECT_EQ(g_States.GetRenderState(eRS_StencilEnable), 0u);
    // One mask, then a shape inside it.
    Graphics::Clear(Rgba(0, 0, 0), 1.0f, 0, 7);
    sprite->DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    sprite->DrawShape(1, 1, 5, 100, 100, 1, 1, 0, 0xFFFFFF, 0, 1);
    sprite->DrawShape(2, 2, 0, 100, 100, 1, 1, 0, 0xFFFFFF, 0, 1);
    sprite->DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
    EXPECT_TRUE(Shows(PixelAt(110, 110), Rgba(0, 252, 0)));  // green through the object multiply of 255
    EXPECT_TRUE(Shows(PixelAt(130, 110), Rgba(0, 0, 0)));
}

}  // namespace
