// The performance overlay's timing blocks and frame marks, as the renderer calls them.
//
// Minimal form until the performance overlay is built: the calls are accepted and nothing is
// timed or drawn.
#pragma once

#include <cstdint>

namespace GraphicsPerf {
void Init();
void BeginFrame();
void EndFrame();
// Opens and closes a named timing block drawn in the colour (0xAARRGGBB).
void Push(uint32_t colour, const char* name);
void Pop();
void BeginDebugDraw();
void EndDebugDraw();
}  // namespace GraphicsPerf
