// The bottom of the state path: render and sampler states handed over by the render-state
// manager become OpenGL calls, or globals that the built-in shaders receive as uniforms. Also the
// five transform matrices every vertex program reads, the screen clear and the light table of
// the lighting emulation.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"
#include "runner/render/render_state_manager.h"

enum eMatrix : int32_t {
    eMatrix_View = 0,
    eMatrix_Projection = 1,
    eMatrix_World = 2,
    eMatrix_WorldView = 3,
    eMatrix_WorldViewProjection = 4,
    eMatrix_MAX = 5,
};

enum eClearFlags : int32_t { eClear_Colour = 1, eClear_DepthStencil = 2 };

constexpr int32_t kMaxLights = 8;

// What the state conversions leave for the shader block and the texture settings.
struct PipelineState {
    bool alphaTestEnable = false;
    int32_t alphaRef = 0;
    bool fogState = false;
    float fogColour[4] = {0, 0, 0, 1};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    bool lightingEnable = false;
    int32_t cullMode = 0;
    uint32_t srcBlend = 0, destBlend = 0, srcBlendAlpha = 0, destBlendAlpha = 0;   // GL enums
    uint32_t stencilFail = 0, stencilZFail = 0, stencilPass = 0, stencilFunc = 0;  // GL enums
    int32_t stencilRef = 0;
    uint32_t stencilMask = 0xFFFFFFFF;
    // Sampler settings per stage, as the manager hands them over.
    uint32_t magFilter[kSamplerStages] = {};
    uint32_t minFilter[kSamplerStages] = {};
    uint32_t wrapU[kSamplerStages] = {};
    uint32_t wrapV[kSamplerStages] = {};
    uint32_t mipFilter[kSamplerStages] = {};
    float minMip[kSamplerStages] = {};
    float maxMip[kSamplerStages] = {};
    float mipBias[kSamplerStages] = {};
    uint32_t maxAniso[kSamplerStages] = {};
};
extern PipelineState g_Pipeline;

// The transform matrices: view, projection and world as set; world-view and
// world-view-projection derived. The set number moves on with every change.
struct TransformState {
    zvMatrix current[eMatrix_MAX];
    int32_t matrixSetID = 0;
};
extern TransformState g_Transforms;

// The light table of the lighting emulation.
struct LightTable {
    float colour[kMaxLights][4] = {};
    float position[kMaxLights][4] = {};  // w 0: a direction, 1: a point
    float range[kMaxLights] = {};
    int32_t types[kMaxLights] = {};  // 0 directional, 1 point
    uint32_t flags = 0;              // bit i: light i enabled
    float ambient[4] = {0, 0, 0, 1};
    int32_t numDirectional = 0;
    int32_t numPoint = 0;
    int32_t highestUsed = -1;
    int32_t maxUsed = 0;  // the larger of the two counts
};
extern LightTable g_Lights;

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
