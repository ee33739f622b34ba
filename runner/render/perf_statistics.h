// The frame statistics of the performance overlay (graphics_perf.h): frames ended, the frame's
// start, the frames per second's extremes and mean, and the timing scale the bars are drawn to;
// and the frame's timing blocks, which engine code opens and closes around its phases.
#pragma once

#include <cstdint>

namespace GraphicsPerf {

struct FrameStatistics {
    // Frames ended so far.
    int32_t frameCount = 0;
    int64_t time = 0;
    float resolution = 66666.664f;
    int64_t timingOverflow = 0;
    int32_t minFPS = 2147483647;
    int32_t maxFPS = -2147483647 - 1;
    int32_t avgFPS = 30;
    int32_t heightFont = 0;
    // The render time the first bar shows; nothing measures it, so that bar stays empty.
    int64_t totalRenderTime = 0;
    int32_t called = 0;  // lines drawn by oprintf_wrap_decode
};
extern FrameStatistics g_Statistics;

constexpr int32_t kMaxBlocks = 1024;
constexpr int32_t kStackDepth = 20;

struct TimingBlock {
    int64_t start;
    int64_t end;
    uint32_t colour;
    const char* name;
};

// The frame's blocks, "Total" first, and the stack of those still open.
struct TimingBlocks {
    TimingBlock blocks[kMaxBlocks];
    TimingBlock* stack[kStackDepth];
    int32_t sp = 0;
    int32_t used = 0;
    int32_t ignoredDepth = 0;  // pushes beyond the stack, whose pops are ignored too
    bool begun = false;
};
extern TimingBlocks g_Timing;

// Starts the frame's blocks with "Total" and the frame's texture swap and batch counts at 0.
void BeginFrame();
// Opens and closes a timed block drawn in the colour (a vertex colour word: alpha, blue, green,
// red from the top byte down). A push beyond the stack's 20 blocks is ignored, and so is its pop.
void Push(uint32_t colour, const char* name);
void Pop();

}  // namespace GraphicsPerf
