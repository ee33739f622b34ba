// The performance overlay as the window shows it, probed in pixels: the timing bars against the
// window's width, blocks nested deeper than the stack, tabs in printed text, the texture groups'
// names printed as text; and the frame-rate statistics, which start at the 101st frame.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/graphics_display.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/texture_load_manager.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr uint32_t kTotal = Rgba(0x80, 0, 0);  // the "Total" block's vertex colour 0xFF000080

// Time stands still unless a test advances it, which makes the bar lengths exact. The manual clock
// starts before GraphicsPerf::Init, so the overlay does not see a jump from real time. The scoped
// members put the global settings and statistics back.
class OverlayTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Timing_UseManualClock(true, 1000000);
        GraphicsPerf::Init();
    }
    void TearDown() override {
        Timing_UseManualClock(false);
        RenderTest::TearDown();
    }

    // Which of the columns x0 .. x1 - 1 of row y hold a pixel other than black.
    std::vector<bool> LitColumns(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        // Quads still waiting in the batch are not in the picture yet, so they are drawn before
        // the grab.
        Graphics::Flush();
        // The grab reports the size it really delivered in gotW and gotH. The loops and the row
        // stride go by these, since the buffer is packed to that width.
        int32_t w = x1 - x0, h = y1 - y0, gotW = w, gotH = h;
        uint8_t* pixels = Graphics::GrabScreenRect(w, h, x0, y0, &gotW, &gotH);
        std::vector<bool> lit(static_cast<size_t>(w), false);
        for (int32_t y = 0; y < gotH; ++y)
            for (int32_t x = 0; x < gotW; ++x) {
                const uint8_t* p = pixels + (static_cast<size_t>(y) * gotW + x) * 4;
                if (p[0] != 0 || p[1] != 0 || p[2] != 0) lit[static_cast<size_t>(x)] = true;
            }
        // The grabbed buffer belongs to the caller and has to go back through MemoryManager.
        MemoryManager::Free(pixels);
        return lit;
    }
    // The range is half open and is cut at the end of the row, so neighbouring ranges such as 0 to
    // 12 and 12 to 64 share no column.
    static bool Any(const std::vector<bool>& lit, size_t from, size_t to) {
        for (size_t x = from; x < to && x < lit.size(); ++x)
            if (lit[x]) return true;
        return false;
    }

    ScopedValue<int32_t> m_flags{g_CommandLineOptions.perfDisplayFlags, 0};
    ScopedValue<int32_t> m_region{g_WindowState.regionWidth, kWidth};
    ScopedValue<int32_t> m_regionHeight{g_WindowState.regionHeight, kHeight};
    ScopedValue<int32_t> m_frames{GraphicsPerf::g_Statistics.frameCount, 0};
    // The extremes start at the opposite ends of the integer range, so the first counted frame
    // replaces both.
    ScopedValue<int32_t> m_minFPS{GraphicsPerf::g_Statistics.minFPS, INT32_MAX};
    ScopedValue<int32_t> m_maxFPS{GraphicsPerf::g_Statistics.maxFPS, INT32_MIN};
    ScopedValue<int32_t> m_avgFPS{GraphicsPerf::g_Statistics.avgFPS, 30};
};

TEST_F(OverlayTest, ASixtiethOfASecondDrawsTheTotalBarAQuarterOfTheWindowWide) {
    g_CommandLineOptions.perfDisplayFlags = GraphicsPerf::kShowTimings;
    GraphicsPerf::BeginFrame();
    // A sixtieth of a second, 16,667 microseconds, takes a quarter of the width: 640 / 4 = 160
    // pixels. The probes at 158 and 162 stand on either side of that end.
    Timing_AdvanceManualClock(16667);
    GraphicsPerf::EndFrame();
    // Below the frame-rate line, above the bar's end.
    EXPECT_EQ(PixelAt(100, 19), kTotal);
    EXPECT_EQ(PixelAt(158, 19), kTotal);
    EXPECT_EQ(PixelAt(162, 19), Rgba(0, 0, 0)) << "the bar ends at a quarter of 640";
    // The ticks stand at multiples of a quarter, from above the bar down to its foot.
    EXPECT_TRUE(PixelAt(319, 12) == Rgba(255, 255, 255) || PixelAt(320, 12) == Rgba(255, 255, 255));
    // The tick lies on the border between two pixels, and rounding may put it in either one.
    EXPECT_TRUE(PixelAt(479, 9) == Rgba(255, 255, 255) || PixelAt(480, 9) == Rgba(255, 255, 255));
}

TEST_F(OverlayTest, BlocksNestedDeeperThanTheStackAreIgnoredWithTheirPops) {
    g_CommandLineOptions.perfDisplayFlags = GraphicsPerf::kShowTimings;
    // Vertex colours have alpha in the high byte, then blue, green and red, so 0xFFFF0000 is
    // opaque blue.
    constexpr uint32_t kBlue = 0xFFFF0000, kGreen = 0xFF00FF00, kMagenta = 0xFFFF00FF;
    GraphicsPerf::BeginFrame();  // "Total", block 1 of the stack
    Timing_AdvanceManualClock(1000);
    // "Total" and these 18 fill 19 places, which leaves one for the green block. The deepest block
    // is the one seen on the bar.
    for (int i = 0; i < 18; ++i) GraphicsPerf::Push(kBlue, "outer");
    Timing_AdvanceManualClock(4000);
    GraphicsPerf::Push(kGreen, "innermost");  // the 20th
    Timing_AdvanceManualClock(3000);
    for (int i = 0; i < 5; ++i) GraphicsPerf::Push(kMagenta, "too deep");
    Timing_AdvanceManualClock(4000);
    // At 12,000 microseconds these pops must cancel the five ignored pushes. If they closed real
    // blocks, green would end near pixel 115 instead of 144, and the probe at 140 would miss it.
    for (int i = 0; i < 5; ++i) GraphicsPerf::Pop();  // theirs: nothing closes
    Timing_AdvanceManualClock(3000);
    // Nineteen pops close green and the 18 outer blocks; "Total" is left for EndFrame.
    for (int i = 0; i < 19; ++i) GraphicsPerf::Pop();  // closes the green block at 15,000 us
    Timing_AdvanceManualClock(1667);
    GraphicsPerf::EndFrame();
    EXPECT_EQ(PixelAt(60, 19), Rgba(0, 255, 0));
    EXPECT_EQ(PixelAt(140, 19), Rgba(0, 255, 0)) << "the green block lasted until its own pop";
    for (int x = 0; x < 200; x += 4) EXPECT_NE(PixelAt(x, 19), Rgba(255, 0, 255)) << x;
}

TEST_F(OverlayTest, TheStatisticsStartAtTheHundredAndFirstFrame) {
    for (int frame = 1; frame <= 101; ++frame) {
        GraphicsPerf::BeginFrame();
        // The first hundred frames run at 100 frames a second and the last at 50. Had an early
        // frame been counted, the maximum would be 100.
        Timing_AdvanceManualClock(frame == 101 ? 20000 : 10000);
        GraphicsPerf::EndFrame();
        if (frame == 100) {
            EXPECT_EQ(GraphicsPerf::g_Statistics.minFPS, INT32_MAX) << "nothing counted yet";
        }
    }
    EXPECT_EQ(GraphicsPerf::g_Statistics.minFPS, 50);
    EXPECT_EQ(GraphicsPerf::g_Statistics.maxFPS, 50);
    EXPECT_EQ(GraphicsPerf::g_Statistics.avgFPS, 40) << "(50 + 30) / 2";
    EXPECT_EQ(g_GraphicsPerf.curRoomFPS, 50.0f);
}

TEST_F(OverlayTest, ATabMovesThePenToTheNextMultipleOfSixtyFour) {
    GraphicsPerf::BeginDebugDraw();
    int32_t width = GraphicsPerf::Print(0, 200, 1, 1, 0xFFFFFFFF, "A\tB", 3);
    GraphicsPerf::EndDebugDraw();
    // The result is the pen's full advance: the tab takes it from 12, after the A, to 64, and the
    // B adds its own width.
    EXPECT_EQ(width, 64 + GraphicsPerf::strwidth("B", 1));
    std::vector<bool> lit = LitColumns(0, 140, 200, 216);
    EXPECT_TRUE(Any(lit, 0, 12)) << "A";
    EXPECT_FALSE(Any(lit, 12, 64)) << "the tab draws nothing";
    EXPECT_TRUE(Any(lit, 64, 76)) << "B";
}

TEST_F(OverlayTest, AGroupNameWithPercentSignsPrintsAsText) {
    TextureGroupInfo group{};
    // Used as a format string, this name would make the printer look for arguments that were not
    // passed, and %n would even write through one.
    group.name = "50%d%s%n";
    // The group is a local object. The scoped pointer is declared after it and so is put back
    // before the group goes away.
    ScopedValue<TextureGroupInfo*> groups(g_TextureGroups.groups, &group);
    ScopedValue<int32_t> count(g_TextureGroups.count, 1);
    g_CommandLineOptions.perfDisplayFlags = GraphicsPerf::kShowTextureGroups;
    GraphicsPerf::BeginFrame();
    GraphicsPerf::EndFrame();
    int32_t y = 100 + 3 * GraphicsPerf::g_Statistics.heightFont;
    std::vector<bool> lit = LitColumns(0, 200, y, y + 16);
    // Text starts at column 10 with 12 pixels a character, so the eighth one covers columns 94 to
    // 105. Light there shows that the whole name was printed.
    EXPECT_TRUE(Any(lit, 10 + 7 * 12, 10 + 8 * 12)) << "the eighth character, 'n', is drawn";
    EXPECT_EQ(GraphicsPerf::strwidth(group.name, 8), 8 * 12);
}

}  // namespace
