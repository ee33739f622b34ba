// The frame statistics of the performance overlay (graphics_perf.h): frames ended, the frame's
// start, the frames per second's extremes and mean, and the timing scale the bars are drawn to.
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

}  // namespace GraphicsPerf
