// Sprites made from surfaces: a rectangle of a surface read back as a new sprite's frame (with its
// origin, its alpha kept or the bottom-left colour removed) or appended to a sprite as a frame of
// the sprite's size; the sprites that cannot take a frame, and surfaces that cannot be read.
#include <gtest/gtest.h>

#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/variable_registry.h"
#include "runner/draw/primitives.h"
#include "runner/render/gl_states.h"
#include "runner/render/surface_table.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/render_fixture.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;

constexpr uint32_t kRed = Rgba(255, 0, 0), kGreen = Rgba(0, 255, 0), kBlue = Rgba(0, 0, 255);

class SurfaceSpritesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Sprite_Init();
        Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
        int32_t index = -1;
        if (!Code_Function_Find("sprite_create_from_surface", &index)) InitResourceFunctions();
        // An 8 x 4 surface: red, its right half (columns 4 to 7) green, its bottom-left pixel blue.
        m_surface = GR_Surface_Create(8, 4, -1);
        ASSERT_GE(m_surface, 0);
        ASSERT_TRUE(ZVVQL_surface_set_target(m_surface));
        Graphics::Clear(kRed, 1.0f, 0, 7);
        GR_Draw_Rectangle_Ext(4, 0, 8, 4, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, false);
        GR_Draw_Rectangle_Ext(0, 3, 1, 4, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, false);
        ASSERT_TRUE(ZVVQL_surface_reset_target());
    }
    void TearDown() override {
        GR_Surface_Free(m_surface, true);
        Sprite_Init();
        Code_Variable_Free();
        RenderTest::TearDown();
    }

    static double Call(const char* name, const std::vector<double>& numbers) {
        std::vector<RValue> args;
        for (double n : numbers) args.push_back(Num(n));
        int32_t index = -1;
        EXPECT_TRUE(Code_Function_Find(name, &index)) << name;
        RValue result{};
        result.kind = VALUE_UNDEFINED;
        if (index >= 0)
            g_BuiltinRegistry.the_functions[index].f_routine(result, nullptr, nullptr,
                                                             static_cast<int>(args.size()), args.data());
        return result.Kind() == VALUE_NUMBER ? result.val : -999;
    }
    // A frame's pixel (0xAABBGGRR).
    static uint32_t FramePixel(const CSprite* sprite, int32_t frame, int32_t x, int32_t y) {
        if (!sprite->HasBitmaps() || frame >= sprite->m_numBitmaps) return 0xDEADBEEF;
        return sprite->m_bitmaps[frame]->Pixel(x, y);
    }

    int32_t m_surface = -1;
};

TEST_F(SurfaceSpritesTest, ARectangleBecomesANewSpriteAndFramesAreAppended) {
    // The whole surface, its alpha kept, origin (2, 1).
    double index = Call("sprite_create_from_surface", {double(m_surface), 0, 0, 8, 4, 0, 0, 2, 1});
    CSprite* sprite = Sprite_Data(static_cast<int32_t>(index));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->m_numFrames, 1);
    EXPECT_EQ(sprite->m_width, 8);
    EXPECT_EQ(sprite->m_height, 4);
    EXPECT_EQ(sprite->m_xOrigin, 2);
    EXPECT_EQ(sprite->m_yOrigin, 1);
    EXPECT_EQ(FramePixel(sprite, 0, 1, 1), kRed) << "the left half, top row first";
    EXPECT_EQ(FramePixel(sprite, 0, 6, 1), kGreen) << "the right half";
    EXPECT_EQ(FramePixel(sprite, 0, 0, 3), kBlue) << "the bottom-left pixel, alpha kept";

    // The right half appended: stretched to the sprite's 8 x 4.
    Call("sprite_add_from_surface", {index, double(m_surface), 5, 0, 3, 4, 0, 0});
    EXPECT_EQ(sprite->m_numFrames, 2);
    for (int32_t x : {0, 3, 7}) EXPECT_EQ(FramePixel(sprite, 1, x, 2), kGreen) << x;

    // With the background removed, the bottom-left colour is transparent wherever it is.
    double removed = Call("sprite_create_from_surface", {double(m_surface), 0, 0, 8, 4, 1, 0, 0, 0});
    CSprite* cut = Sprite_Data(static_cast<int32_t>(removed));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(FramePixel(cut, 0, 0, 3) >> 24, 0u);
    EXPECT_EQ(FramePixel(cut, 0, 1, 1), kRed);

    // A surface that cannot be read: a new sprite all the same, without frames.
    double empty = Call("sprite_create_from_surface", {double(m_surface + 50), 0, 0, 8, 4, 0, 0, 0, 0});
    ASSERT_NE(Sprite_Data(static_cast<int32_t>(empty)), nullptr);
    EXPECT_EQ(Sprite_Data(static_cast<int32_t>(empty))->m_numFrames, 0);
    // ...which takes a frame, of the rectangle's size.
    Call("sprite_add_from_surface", {empty, double(m_surface), 0, 0, 4, 2, 0, 0});
    EXPECT_EQ(Sprite_Data(static_cast<int32_t>(empty))->m_numFrames, 1);
    EXPECT_EQ(Sprite_Data(static_cast<int32_t>(empty))->m_width, 4);
    // Nothing to read: the sprite stays as it was.
    Call("sprite_add_from_surface", {index, double(m_surface + 50), 0, 0, 4, 4, 0, 0});
    EXPECT_EQ(sprite->m_numFrames, 2);
}

TEST_F(SurfaceSpritesTest, SpritesThatCannotTakeAFrame) {
    auto* fromData = new CSprite();  // a sprite of the game data: frames on pages, no images
    fromData->m_numFrames = 1;
    fromData->m_width = fromData->m_height = 4;
    int32_t data = Sprite_Add(fromData, "spr_data");
    auto* vector = new CSprite();
    vector->m_type = SPRITE_TYPE_VECTOR;
    int32_t drawn = Sprite_Add(vector, "spr_vector");
    struct Case {
        int32_t sprite;
        const char* error;
    };
    const Case cases[] = {
        {data, "sprite_add_from_surface() requires the destination sprite to have been duplicated"},
        {drawn, "sprite_add_from_surface: not supported with vector sprites"},
        {999, "<no error>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            CaptureScriptError([&] {
                Call("sprite_add_from_surface", {double(c.sprite), double(m_surface), 0, 0, 4, 4, 0, 0});
            }),
            c.error)
            << c.sprite;
    }
    EXPECT_EQ(fromData->m_numFrames, 1);
}

}  // namespace
