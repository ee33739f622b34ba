// The bottom of the state path: render and sampler states handed over by the render-state
// manager become OpenGL calls, or globals that the built-in shaders receive as uniforms. Also the
// five transform matrices every vertex program reads, the screen clear and the light table of
// the lighting emulation.
#pragma once

#include <cstdint>

#include "runner/render/pipeline_state.h"
#include "runner/render/render_state_manager.h"

enum eClearFlags : int32_t { eClear_Colour = 1, eClear_DepthStencil = 2 };

namespace Graphics {
void SetRenderState(eRenderState state, uint32_t value);
void SetRenderStateEx(int32_t state, uint32_t value);
void SetSamplerState(int32_t stage, eSamplerState state, uint32_t value);
void GetMatrix(eMatrix type, float* out);
void SetMatrix(eMatrix type, const float* m);
void SetMatrices(const float* world, const float* view, const float* projection);
void Clear(uint32_t colour, float depth, int32_t stencil, int32_t flags);
void Init();
int32_t FogType();
// Kept for callers of other back ends; they do nothing here (the timers answer 0).
void PushRenderStates();
void PopRenderStates();
void ResetBlends();
void SetSamplerStateEx(int32_t stage, int32_t state, uint32_t value);
int64_t GetTiming();
void DrawNumber(float x, float y, int32_t number);
void DrawChar(float x, float y, int32_t character);
int64_t GetTimerFreq();
int64_t GetTimer();
}  // namespace Graphics

// The state conversions (exposed for their tables).
uint32_t ConvertBlend(uint32_t value);
uint32_t ConvertBlendAlpha(uint32_t value);
uint32_t ConvertComparison(uint32_t value);
uint32_t ConvertStencilOp(uint32_t value);
// 0 for no culling, else the front face for the current target orientation.
uint32_t ConvertCull(uint32_t value);

void GR_3D_Set_Ambient(uint32_t colour);
void GR_3D_Light_Define_Direction(int32_t index, float dx, float dy, float dz, uint32_t colour);
void GR_3D_Light_Define_Point(int32_t index, float x, float y, float z, float range, uint32_t colour);
void GR_3D_Light_Enable(int32_t index, bool enable);
// Kept for callers of other back ends; they do nothing here.
void GR_3D_Light_Set_Ambient(uint32_t colour);
void GR_3D_Light_Update();
void GR_3D_Light_Process();
void GR_D3D_Lights_Resume();
