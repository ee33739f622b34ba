#include "runner/render/graphics_perf.h"

#include "runner/platform/timing.h"

float g_curRoomFPS = 0.0f;

namespace GraphicsPerf {

int32_t ms_frameCount = 0;
int64_t ms_Time = 0;
int64_t ms_TimingOverflow = 0;
int32_t ms_minFPS = 2147483647;
int32_t ms_maxFPS = -2147483647 - 1;
int32_t ms_avgFPS = 30;

namespace {

struct Block {
    int64_t start;
    int64_t end;
    uint32_t colour;
    const char* name;
};

struct Timing {
    Block blocks[kMaxBlocks];
    Block* stack[kStackDepth];
    int32_t sp = 0;
    int32_t used = 0;
    bool begun = false;
};
Timing g_Timing;

}  // namespace

void Init() {
    g_Timing.sp = 0;
    g_Timing.begun = false;
}

void BeginFrame() {
    g_Timing.sp = 0;
    g_Timing.begun = true;
    ms_Time = Timing_Time();
    g_Timing.used = 0;
    Push(0xFF000080, "Total");
}

void Push(uint32_t colour, const char* name) {
    if (!g_Timing.begun) BeginFrame();
    if (g_Timing.used >= kMaxBlocks || g_Timing.sp >= kStackDepth) return;
    Block& block = g_Timing.blocks[g_Timing.used++];
    block = Block{Timing_Time(), 0, colour, name};
    g_Timing.stack[g_Timing.sp++] = &block;
}

void Pop() {
    if (g_Timing.sp <= 0) return;
    g_Timing.stack[--g_Timing.sp]->end = Timing_Time();
}

void EndFrame() {
    if (!g_Timing.begun) BeginFrame();
    if (g_Timing.sp > 0) g_Timing.stack[g_Timing.sp - 1]->end = Timing_Time();
    g_Timing.sp = 0;
    int64_t t = g_Timing.blocks[0].end - g_Timing.blocks[0].start;
    float fps = t > 0 ? 1000000.0f / static_cast<float>(t) : 0.0f;
    if (ms_frameCount > 100 && t + ms_TimingOverflow > 0) {
        auto f = static_cast<int32_t>(1000000 / (t + ms_TimingOverflow));
        if (f < ms_minFPS) ms_minFPS = f;
        if (f > ms_maxFPS) ms_maxFPS = f;
        ms_avgFPS = (f + ms_avgFPS) / 2;
    }
    ++ms_frameCount;
    g_curRoomFPS = fps;
    g_Timing.begun = false;
}

void BeginDebugDraw() {}
void EndDebugDraw() {}

}  // namespace GraphicsPerf
