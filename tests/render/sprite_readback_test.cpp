// Reading sprite frames back from their texture pages: the frame's stored rectangle is placed at
// its offsets in an image of the untrimmed size divided by the page's scale, and an entry whose
// stored width is below its page width (a scale that truncates to zero) reads at scale one
// instead of dividing by zero.
#include <gtest/gtest.h>

#include <vector>

#include "runner/render/texture_pages.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/render_fixture.h"

namespace {

class SpriteReadbackTest : public RenderTest {
protected:
    void TearDown() override {
        Sprite_Init();
        RenderTest::TearDown();
    }
};

TEST_F(SpriteReadbackTest, FramesComeBackAtTheirOffsetsAndAZeroScaleCountsAsOne) {
    // A 4 x 4 page: opaque red on the left half, clear on the right.
    std::vector<uint32_t> pixels(16, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) pixels[static_cast<size_t>(y * 4 + x)] = 0xFF0000FFu;
    }
    int32_t page = MakePage(pixels, 4, 4);
    struct Case {
        const char* what;
        int16_t cropWidth;  // stored width of the frame in the untrimmed image
        int32_t width;      // of the bitmap read back
    };
    for (const Case& c : {Case{"one to one", 4, 6}, Case{"crop below the page width", 1, 6}}) {
        SCOPED_TRACE(c.what);
        ZVTPageEntry entry = {};
        entry.sourceX = 0;
        entry.sourceY = 0;
        entry.sourceWidth = 4;
        entry.sourceHeight = 4;
        entry.targetX = 1;
        entry.targetY = 1;
        entry.targetWidth = c.cropWidth;
        entry.targetHeight = 4;
        entry.untrimmedWidth = 6;
        entry.untrimmedHeight = 6;
        entry.page = static_cast<int16_t>(page);
        ZVTPageEntry* frames[1] = {&entry};
        CSprite sprite;
        sprite.m_numFrames = 1;
        sprite.m_width = sprite.m_height = 6;
        sprite.m_frames = frames;
        ASSERT_TRUE(sprite.GenerateBitmapData());
        ASSERT_EQ(sprite.m_numBitmaps, 1);
        const CBitmap32* bitmap = sprite.m_bitmaps[0];
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->Pixel(0, 0) >> 24, 0u) << "outside the stored rectangle";
        EXPECT_EQ(bitmap->Pixel(1, 1) >> 24, 255u);
        EXPECT_EQ(bitmap->Pixel(4, 1) >> 24, 0u);
        // The automatic box is the union of the visible pixels.
        sprite.ComputeBoundingBox();
        EXPECT_EQ(sprite.m_bbox.left, 1.0f);
        EXPECT_EQ(sprite.m_bbox.right, 2.0f);
        sprite.FreeBitmapData();
        sprite.m_frames = nullptr;  // the entries are the test's
        sprite.m_numFrames = 0;
    }
}

}  // namespace
