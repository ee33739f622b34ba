// The render-state manager: every GPU pipeline state that scripts and the engine change (36
// render states, 10 sampler states on each of 8 stages) is recorded here as a pending value and
// reaches OpenGL only at the next flush, which the vertex batcher runs after drawing its open
// batch. A state whose pending value equals the value last applied is clean and costs nothing.
// A stack of saved state sets serves clears, surface copies, filters and the GPU-state builtins.
#pragma once

#include <cstdint>

// Render-state slots; the key of gpu_get_state/gpu_set_state beside each named one.
enum eRenderState : int32_t {
    eRS_ZEnable = 1,            // "ztestenable"
    eRS_FillMode = 2,           // stored only
    eRS_ShadeMode = 3,          // stored only: 1 flat, 2 smooth
    eRS_ZWriteEnable = 4,       // "zwriteenable"
    eRS_AlphaTestEnable = 5,    // "alphatestenable"
    eRS_SrcBlend = 6,           // "srcblend"
    eRS_DestBlend = 7,          // "destblend"
    eRS_CullMode = 8,           // "cullmode"
    eRS_ZFunc = 9,              // "zfunc"
    eRS_AlphaRef = 10,          // "alphatestref"
    eRS_AlphaFunc = 11,         // "alphatestfunc", stored only
    eRS_AlphaBlendEnable = 12,  // "blendenable"
    eRS_FogEnable = 13,         // "fogenable"
    eRS_SpecularEnable = 14,    // stored only
    eRS_FogColor = 15,          // "fogcolor"
    eRS_FogTableMode = 16,      // stored only
    eRS_FogStart = 17,          // "fogstart" (float bits)
    eRS_FogEnd = 18,            // "fogend" (float bits)
    eRS_FogDensity = 19,        // stored only
    eRS_RangeFogEnable = 20,    // stored only
    eRS_Lighting = 21,
    eRS_Ambient = 22,                // stored only
    eRS_AmbientMaterialSource = 23,  // stored only
    eRS_ColorWriteEnable = 24,       // "colorwriteenable"
    eRS_StencilEnable = 25,
    eRS_StencilFail = 26,
    eRS_StencilZFail = 27,
    eRS_StencilPass = 28,
    eRS_StencilFunc = 29,
    eRS_StencilRef = 30,
    eRS_StencilMask = 31,
    eRS_StencilWriteMask = 32,
    eRS_SeparateAlphaBlendEnable = 33,  // "sepalphaenable", stored only
    eRS_SrcBlendAlpha = 34,             // "srcblendalpha"
    eRS_DestBlendAlpha = 35,            // "destblendalpha"
    eRS_MAX = 36,
};

// Sampler states of one stage; the key is the name followed by the stage number ("magfilter3").
enum eSamplerState : int32_t {
    eSS_MagFilter = 0,  // "magfilter": 1 linear, else nearest
    eSS_MinFilter = 1,  // "minfilter"
    eSS_AddressU = 2,   // "addressu": 1 clamp, else repeat
    eSS_AddressV = 3,   // "addressv"
    eSS_MipFilter = 4,  // "mipfilter"
    eSS_MinMip = 5,     // "mipmip" (float bits)
    eSS_MaxMip = 6,     // "maxmip" (float bits)
    eSS_MipBias = 7,    // "mipbias" (float bits)
    eSS_MaxAniso = 8,   // "maxaniso"
    eSS_MipEnable = 9,  // "mipenable": 0 none, 1 all, 2 those marked for mips
    eSS_MAX = 10,
};

constexpr int32_t kSamplerStages = 8;
constexpr int32_t kRenderStateCount = eRS_MAX;
constexpr int32_t kSamplerStateCount = kSamplerStages * eSS_MAX;
constexpr int32_t kStateCount = kRenderStateCount + kSamplerStateCount;
constexpr int32_t kStateStackSize = 32;

class Buffer_Standard;

class RenderStateManager {
public:
    RenderStateManager();

    void Reset();
    void SetRenderState(eRenderState state, uint32_t value);
    void SetSamplerState(int32_t stage, eSamplerState state, uint32_t value);
    uint32_t GetRenderState(eRenderState state) const;
    uint32_t GetSamplerState(int32_t stage, eSamplerState state) const;
    uint32_t GetCurrentSamplerState(int32_t stage, eSamplerState state) const;
    void SaveStates();
    void RestoreStates();
    uint32_t PeekPrevState(eRenderState state) const;
    uint32_t PeekPrevSamplerState(int32_t stage, eSamplerState state) const;
    void Flush();
    void Force();
    // Appends the pending values of render slots 1..35 as little-endian words; answers 35.
    int32_t WriteStatesToBuffer(Buffer_Standard* buffer) const;

    // Whether any state waits to be applied (the batcher tests this before accepting vertices).
    bool AnyDirty() const { return m_anyDirty != 0; }
    int32_t StackDepth() const { return m_stackDepth; }

private:
    void SetSlot(int32_t slot, uint32_t value);
    void UpdateAnyDirty();

    uint64_t m_renderDirty = 0;
    uint64_t m_samplerDirty[2] = {};
    uint32_t m_applied[kStateCount] = {};
    uint32_t m_pending[kStateCount] = {};
    uint64_t m_anyDirty = 0;
    uint32_t m_stack[kStateStackSize][kStateCount] = {};
    int32_t m_stackDepth = 0;
};

// Where a flush sends the values it applies: the GL state conversions (gl_states.h) install
// themselves here; without them a flush only records its values as applied.
struct RenderStateSink {
    void (*renderState)(eRenderState state, uint32_t value) = nullptr;
    void (*samplerState)(int32_t stage, eSamplerState state, uint32_t value) = nullptr;
};
extern RenderStateSink g_RenderStateSink;

// The one manager of the process (defined beside the conversions, which it always reaches).
extern RenderStateManager g_States;
