/*
 * Times a frame as nested blocks: Push opens one and stacks it, Pop stamps the end on the
 * innermost open one, and BeginFrame empties both and opens the root.
 */
#include "runner/render/perf_statistics.h"

#include "runner/platform/timing.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

namespace GraphicsPerf {

FrameStatistics g_Statistics;
TimingBlocks g_Timing;

namespace {
constexpr uint32_t kTotalColour = 0xFF000080;
}  // namespace

void BeginFrame() {
    g_Timing.sp = 0;
    g_Timing.ignoredDepth = 0;
    // Set before the Push below, which would otherwise call BeginFrame again without end.
    g_Timing.begun = true;
    g_Statistics.time = Timing_Time();
    g_Timing.used = 0;
    g_TextureBindings.numTextureSwaps = 0;
    g_Batch.numVertexBatches = 0;
    Push(kTotalColour, "Total");
}

void Push(uint32_t colour, const char* name) {
    if (!g_Timing.begun) BeginFrame();
    if (g_Timing.sp >= kStackDepth) {
        // With 20 blocks open, two more pushes count to 2 and the next two pops only undo that.
        ++g_Timing.ignoredDepth;
        return;
    }
    if (g_Timing.used >= kMaxBlocks) return;
    TimingBlock& block = g_Timing.blocks[g_Timing.used++];
    block = TimingBlock{Timing_Time(), 0, colour, name};
    g_Timing.stack[g_Timing.sp++] = &block;
}

void Pop() {
    if (g_Timing.ignoredDepth > 0) {
        --g_Timing.ignoredDepth;
        return;
    }
    if (g_Timing.sp <= 0) return;
    g_Timing.stack[--g_Timing.sp]->end = Timing_Time();
}

}  // namespace GraphicsPerf
