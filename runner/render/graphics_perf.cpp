#include "runner/render/graphics_perf.h"

namespace GraphicsPerf {
void Init() {}
void BeginFrame() {}
void EndFrame() {}
void Push(uint32_t, const char*) {}
void Pop() {}
void BeginDebugDraw() {}
void EndDebugDraw() {}
}  // namespace GraphicsPerf
