// The performance overlay's timing blocks and frame marks, as the renderer calls them: each frame
// is timed from its begin to its end ("Total"), named blocks nest inside it, and the frame's end
// counts the frame and measures its rate (`g_curRoomFPS`, the script's fps_real).
//
// Minimal form of the overlay itself: nothing is drawn (no bars, panel or debug text) until the
// performance overlay is built; the timing, the frame count and the frame rate are kept.
#pragma once

#include <cstdint>

// Frames per second of the frame that ended last.
extern float g_curRoomFPS;

namespace GraphicsPerf {
constexpr int32_t kMaxBlocks = 1024;
constexpr int32_t kStackDepth = 20;

// Frames ended so far.
extern int32_t ms_frameCount;
extern int64_t ms_Time;
extern int64_t ms_TimingOverflow;
extern int32_t ms_minFPS, ms_maxFPS, ms_avgFPS;

void Init();
void BeginFrame();
void EndFrame();
// Opens and closes a named timing block drawn in the colour (0xAARRGGBB).
void Push(uint32_t colour, const char* name);
void Pop();
void BeginDebugDraw();
void EndDebugDraw();
}  // namespace GraphicsPerf
