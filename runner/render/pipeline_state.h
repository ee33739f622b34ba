// What the state path leaves for the shaders and the texture settings: the converted render and
// sampler states, the five transform matrices every vertex program reads and the light table of the
// lighting emulation. gl_states.cpp fills them.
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
