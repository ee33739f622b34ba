/*
 * Turns engine state values into GL calls or into g_Pipeline fields. The two setters are hooked up
 * as the render-state manager's sink while statics initialise, so a change made through g_States
 * reaches GL when the manager flushes. Matrix changes first draw the pending vertices, then
 * rebuild the derived products and upload them to the shader. The clear borrows the manager's
 * states and puts them back afterwards, while the light functions fill g_Lights, whose counts are
 * rebuilt when a light is switched on or off.
 */
#include "runner/render/gl_states.h"

#include <bit>
#include <cstring>

#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/runner_options.h"
#include "runner/render/graphics_context.h"
#include "runner/render/perf_statistics.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

RenderStateManager g_States;

namespace {

// What the manager flushes becomes GL calls here.
[[maybe_unused]] const bool kStatesReachGL =
    (g_RenderStateSink = {&Graphics::SetRenderState, &Graphics::SetSamplerState}, true);

constexpr uint32_t kPerfClearColour = 0xFF808080;
constexpr float kDirectionalRange = 1000000.0f;
constexpr float kSmallestPointRange = 0.001f;

// One byte of a packed colour as 0 to 1: shift 0 is red, 8 green, 16 blue and 24 alpha. A byte of
// 0x80 gives 128 / 255, about 0.502.
float Channel(uint32_t colour, int shift) {
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}

// GL takes all four factors in one call, so a change to one factor resends the other three from
// g_Pipeline. The stencil helpers below work the same way with their three values.
void ApplyBlend() {
    g_GL.BlendFuncSeparate(g_Pipeline.srcBlend, g_Pipeline.destBlend, g_Pipeline.srcBlendAlpha,
                           g_Pipeline.destBlendAlpha);
}

void ApplyStencilOp() {
    g_GL.StencilOp(g_Pipeline.stencilFail, g_Pipeline.stencilZFail, g_Pipeline.stencilPass);
}

void ApplyStencilFunc() {
    g_GL.StencilFunc(g_Pipeline.stencilFunc, g_Pipeline.stencilRef, g_Pipeline.stencilMask);
}

void EnableOrDisable(GLenum capability, uint32_t value) {
    if (value != 0) {
        g_GL.Enable(capability);
    } else {
        g_GL.Disable(capability);
    }
}

void Identity(zvMatrix& m) {
    zvMatrix::SetIdentity(m);
}

// Has to run before DeriveWorldViewProjection, which multiplies this product by the projection.
void DeriveWorldView() {
    zvMatrix::Multiply(g_Transforms.current[eMatrix_WorldView], g_Transforms.current[eMatrix_World],
                       g_Transforms.current[eMatrix_View]);
}

void DeriveWorldViewProjection() {
    zvMatrix::Multiply(g_Transforms.current[eMatrix_WorldViewProjection],
                       g_Transforms.current[eMatrix_WorldView], g_Transforms.current[eMatrix_Projection]);
}

// Steps 4 and 5 of a matrix change.
void MatricesChanged() {
    // Comes after the derived products are rebuilt, or the shader would receive the old ones.
    Shader_UploadMatrices();
    ++g_Transforms.matrixSetID;
}

// Counts from scratch out of the enable bits, so switching the same light on twice does not count
// it twice. With lights 0, 1 and 3 on and types 0, 1 and 1 it finds one directional and two point
// lights, highestUsed 3 and maxUsed 2. With no light on, highestUsed stays -1.
void RecountLights() {
    g_Lights.numDirectional = 0;
    g_Lights.numPoint = 0;
    g_Lights.highestUsed = -1;
    for (int32_t i = 0; i < kMaxLights; ++i) {
        // The shift binds tighter than the &, so this tests bit i of the flags.
        if ((g_Lights.flags >> i & 1) == 0) continue;
        if (g_Lights.types[i] == 0) ++g_Lights.numDirectional;
        if (g_Lights.types[i] == 1) ++g_Lights.numPoint;
        g_Lights.highestUsed = i;
    }
    // The larger of the two counts, not their sum.
    g_Lights.maxUsed =
        g_Lights.numDirectional > g_Lights.numPoint ? g_Lights.numDirectional : g_Lights.numPoint;
}

// The colour's top byte is dropped: the fourth component is 1 whatever alpha the caller packed.
void LightColour(int32_t index, uint32_t colour) {
    g_Lights.colour[index][0] = Channel(colour, 0);
    g_Lights.colour[index][1] = Channel(colour, 8);
    g_Lights.colour[index][2] = Channel(colour, 16);
    g_Lights.colour[index][3] = 1.0f;
}

// Clearing by drawing: a screen-covering strip in the given colour and depth.
void ManualClear(uint32_t colour, float depth, int32_t flags) {
    // Copies of the three matrices, because the identity call below overwrites them. The two
    // derived products need no copy, as the SetMatrices call near the end rebuilds them.
    zvMatrix world, view, projection;
    memcpy(&world, &g_Transforms.current[eMatrix_World], sizeof(zvMatrix));
    memcpy(&view, &g_Transforms.current[eMatrix_View], sizeof(zvMatrix));
    memcpy(&projection, &g_Transforms.current[eMatrix_Projection], sizeof(zvMatrix));
    g_States.SaveStates();
    int32_t userShader = Shader_Current();
    Shader_SetM(-1);
    g_States.SetRenderState(eRS_ZEnable, 0);
    g_States.SetRenderState(eRS_AlphaBlendEnable, 0);
    g_States.SetRenderState(eRS_AlphaTestEnable, 0);
    g_States.SetRenderState(eRS_Lighting, 0);
    g_States.SetRenderState(eRS_CullMode, 0);
    // 15 opens all four channels. 0 leaves the colour buffer untouched when the colour flag is not
    // given.
    g_States.SetRenderState(eRS_ColorWriteEnable, (flags & eClear_Colour) != 0 ? 15 : 0);
    g_States.SetRenderState(eRS_ZWriteEnable, (flags & eClear_DepthStencil) != 0 ? 1 : 0);
    zvMatrix identity;
    Identity(identity);
    // With three identity matrices the corners below are already clip-space positions, so -1 to 1
    // spans the viewport whatever its size.
    Graphics::SetMatrices(identity.m, identity.m, identity.m);
    struct Vertex16 {
        float x, y, z;
        uint32_t colour;
    };
    // The 16 is the byte size of Vertex16, three floats and a packed colour. The two must change
    // together.
    auto* vertices = static_cast<Vertex16*>(Graphics::AllocVerts(ePrimType_TriangleStrip, nullptr, 16, 4));
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // Strip order is bottom left, top left, bottom right, top right, which makes two triangles
    // that share the diagonal and fill the square.
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i][0], corners[i][1], depth, colour};
    // The strip has to be drawn while the states, shader and matrices set above are still in
    // force, so this comes before the restores.
    Graphics::Flush();
    g_States.RestoreStates();
    Graphics::SetMatrices(world.m, view.m, projection.m);
    Shader_SetM(userShader);
}

// A conversion table: the GL value of each state value from `first` on; any other value takes
// `otherwise`.
template <size_t N>
struct StateTable {
    uint32_t first;
    uint32_t values[N];
    uint32_t otherwise;

    // The lower bound is tested first, so the unsigned subtraction cannot wrap. In kBlend, which
    // starts at 2 and has ten entries, 5 picks values[3], GL_SRC_ALPHA, while 1 and 12 both fall
    // outside and give GL_ZERO.
    constexpr uint32_t operator[](uint32_t value) const {
        return value >= first && value - first < N ? values[value - first] : otherwise;
    }
};

constexpr StateTable<10> kBlend{
    2,
    {GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
     GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE},
    GL_ZERO};
// The alpha factors: the colour factors read as their alpha counterparts.
constexpr StateTable<10> kBlendAlpha{
    2,
    {GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
     GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE},
    GL_ZERO};
// Values 1 to 7 run from GL_NEVER to GL_GEQUAL, so 4 is GL_LEQUAL; 0 and anything from 8 up
// compare as GL_ALWAYS.
constexpr StateTable<7> kComparison{
    1, {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL}, GL_ALWAYS};
// The wrapping increment and decrement (7, 8) act as the saturating ones.
constexpr StateTable<7> kStencilOp{
    2, {GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR, GL_DECR}, GL_KEEP};
}  // namespace

uint32_t ConvertBlend(uint32_t value) {
    return kBlend[value];
}

uint32_t ConvertBlendAlpha(uint32_t value) {
    return kBlendAlpha[value];
}

uint32_t ConvertComparison(uint32_t value) {
    return kComparison[value];
}

uint32_t ConvertStencilOp(uint32_t value) {
    return kStencilOp[value];
}

// Culling is expressed by changing which winding counts as the front, not which face is culled.
// Value 1 gives GL_CW while renderTargetActive is -1 and GL_CCW otherwise, and value 2 gives the
// opposite. The answer therefore goes stale when the target changes, and the state has to be sent
// again.
uint32_t ConvertCull(uint32_t value) {
    bool screen = g_RenderTargets.renderTargetActive != -1;
    if (value == 1) return screen ? GL_CCW : GL_CW;
    if (value == 2) return screen ? GL_CW : GL_CCW;
    return 0;
}

namespace Graphics {

// Values that GL groups in one call are stored in g_Pipeline first and sent with their partners.
// Alpha test, fog and lighting are stored without a GL call. A state with no case here is ignored.
void SetRenderState(eRenderState state, uint32_t value) {
    switch (state) {
        case eRS_ZEnable:
            EnableOrDisable(GL_DEPTH_TEST, value);
            break;
        case eRS_ZWriteEnable:
            g_GL.DepthMask(value != 0 ? GL_TRUE : GL_FALSE);
            break;
        case eRS_AlphaTestEnable:
            g_Pipeline.alphaTestEnable = value != 0;
            break;
        case eRS_SrcBlend:
            g_Pipeline.srcBlend = ConvertBlend(value);
            ApplyBlend();
            break;
        case eRS_DestBlend:
            g_Pipeline.destBlend = ConvertBlend(value);
            ApplyBlend();
            break;
        case eRS_CullMode: {
            // Keeps the unconverted value, because SetMatrix and SetMatrices pass it through here
            // again to work out the winding for the current target.
            g_Pipeline.cullMode = static_cast<int32_t>(value);
            uint32_t winding = ConvertCull(value);
            if (winding != 0) {
                g_GL.Enable(GL_CULL_FACE);
                g_GL.FrontFace(winding);
            } else {
                g_GL.Disable(GL_CULL_FACE);
            }
            break;
        }
        case eRS_ZFunc:
            g_GL.DepthFunc(ConvertComparison(value));
            break;
        case eRS_AlphaRef:
            g_Pipeline.alphaRef = static_cast<int32_t>(value);
            break;
        case eRS_AlphaBlendEnable:
            EnableOrDisable(GL_BLEND, value);
            break;
        case eRS_FogEnable:
            g_Pipeline.fogState = value != 0;
            break;
        case eRS_FogColor:
            g_Pipeline.fogColour[0] = Channel(value, 0);
            g_Pipeline.fogColour[1] = Channel(value, 8);
            g_Pipeline.fogColour[2] = Channel(value, 16);
            g_Pipeline.fogColour[3] = 1.0f;
            break;
        case eRS_FogStart:
            // Float states travel as their bit pattern in the 32-bit value: 0x3F800000 is 1.0. A
            // numeric cast would turn it into 1065353216.0.
            g_Pipeline.fogStart = std::bit_cast<float>(value);
            break;
        case eRS_FogEnd:
            g_Pipeline.fogEnd = std::bit_cast<float>(value);
            break;
        case eRS_Lighting:
            g_Pipeline.lightingEnable = value != 0;
            break;
        case eRS_ColorWriteEnable:
            // Bit 0 opens red, bit 1 green, bit 2 blue and bit 3 alpha, so 7 writes colour and
            // keeps the alpha already there.
            g_GL.ColorMask((value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0);
            break;
        case eRS_StencilEnable:
            EnableOrDisable(GL_STENCIL_TEST, value);
            break;
        case eRS_StencilFail:
            g_Pipeline.stencilFail = ConvertStencilOp(value);
            ApplyStencilOp();
            break;
        case eRS_StencilZFail:
            g_Pipeline.stencilZFail = ConvertStencilOp(value);
            ApplyStencilOp();
            break;
        case eRS_StencilPass:
            g_Pipeline.stencilPass = ConvertStencilOp(value);
            ApplyStencilOp();
            break;
        case eRS_StencilFunc:
            g_Pipeline.stencilFunc = ConvertComparison(value);
            ApplyStencilFunc();
            break;
        case eRS_StencilRef:
            g_Pipeline.stencilRef = static_cast<int32_t>(value);
            ApplyStencilFunc();
            break;
        case eRS_StencilMask:
            // This mask applies to the comparison of reference and stored value; the bits that may
            // be written are the separate eRS_StencilWriteMask.
            g_Pipeline.stencilMask = value;
            ApplyStencilFunc();
            break;
        case eRS_StencilWriteMask:
            g_GL.StencilMask(value);
            break;
        case eRS_SrcBlendAlpha:
            g_Pipeline.srcBlendAlpha = ConvertBlendAlpha(value);
            ApplyBlend();
            break;
        case eRS_DestBlendAlpha:
            g_Pipeline.destBlendAlpha = ConvertBlendAlpha(value);
            ApplyBlend();
            break;
        default:
            break;
    }
}

void SetRenderStateEx(int32_t state, uint32_t value) {
    SetRenderState(static_cast<eRenderState>(state), value);
}

void SetSamplerState(int32_t stage, eSamplerState state, uint32_t value) {
    // The stage indexes the per-stage arrays of g_Pipeline, so one outside them is dropped before
    // any write.
    if (stage < 0 || stage >= kSamplerStages) return;
    switch (state) {
        case eSS_MagFilter:
            g_Pipeline.magFilter[stage] = value;
            break;
        case eSS_MinFilter:
            g_Pipeline.minFilter[stage] = value;
            break;
        case eSS_AddressU:
            g_Pipeline.wrapU[stage] = value;
            break;
        case eSS_AddressV:
            g_Pipeline.wrapV[stage] = value;
            break;
        case eSS_MipFilter:
            g_Pipeline.mipFilter[stage] = value;
            break;
        case eSS_MinMip:
            // As with the fog distances, the three mip level and bias values arrive as float bit
            // patterns.
            g_Pipeline.minMip[stage] = std::bit_cast<float>(value);
            break;
        case eSS_MaxMip:
            g_Pipeline.maxMip[stage] = std::bit_cast<float>(value);
            break;
        case eSS_MipBias:
            g_Pipeline.mipBias[stage] = std::bit_cast<float>(value);
            break;
        case eSS_MaxAniso:
            g_Pipeline.maxAniso[stage] = value;
            break;
        default:
            break;
    }
    // Moves on before the update call, and does so even for a state the switch does not handle.
    ++g_TextureBindings.texParamUpdateID;
    UpdateCurrentTextureSettings(stage);
}

// Reads the derived products as well as the matrices that can be set. The caller's buffer must
// have room for a whole zvMatrix; on a null buffer or a bad type it is left as it was.
void GetMatrix(eMatrix type, float* out) {
    if (out == nullptr || type < 0 || type >= eMatrix_MAX) return;
    memcpy(out, g_Transforms.current[type].m, sizeof(zvMatrix));
}

void SetMatrix(eMatrix type, const float* m) {
    // Types above eMatrix_World are refused here although GetMatrix can read them.
    if (!g_GraphicsContext.initialised || m == nullptr || type < 0 || type > eMatrix_World) return;
    // Vertices batched so far belong to the old matrix, so they are drawn before it is
    // overwritten.
    Flush();
    memcpy(g_Transforms.current[type].m, m, sizeof(zvMatrix));
    if (type == eMatrix_Projection) {
        // The projection plays no part in the world-view product, so the last product is enough
        // here. A world or view change needs both, in this order.
        DeriveWorldViewProjection();
        // Sent again with the same value so that the front face is worked out afresh for the
        // target now in use.
        SetRenderState(eRS_CullMode, static_cast<uint32_t>(g_Pipeline.cullMode));
    } else {
        DeriveWorldView();
        DeriveWorldViewProjection();
    }
    MatricesChanged();
}

// Changes several matrices for the price of one flush and one upload. A null pointer leaves that
// matrix as it is.
void SetMatrices(const float* world, const float* view, const float* projection) {
    if (!g_GraphicsContext.initialised) return;
    Flush();
    if (world != nullptr) memcpy(g_Transforms.current[eMatrix_World].m, world, sizeof(zvMatrix));
    if (view != nullptr) memcpy(g_Transforms.current[eMatrix_View].m, view, sizeof(zvMatrix));
    if (projection != nullptr)
        memcpy(g_Transforms.current[eMatrix_Projection].m, projection, sizeof(zvMatrix));
    if (world != nullptr || view != nullptr) DeriveWorldView();
    DeriveWorldViewProjection();
    if (projection != nullptr) SetRenderState(eRS_CullMode, static_cast<uint32_t>(g_Pipeline.cullMode));
    MatricesChanged();
}

void Clear(uint32_t colour, float depth, int32_t stencil, int32_t flags) {
    if (!g_GraphicsContext.initialised || flags == 0) return;
    // Draws batched before the clear must land before it, or they would appear on top of the
    // cleared target.
    Flush();
    if (g_CommandLineOptions.manualClear) {
        ManualClear(colour, depth, flags);
        return;
    }
    g_States.SaveStates();
    // glClear obeys the colour, depth and stencil write masks, so all of them are opened first.
    // RestoreStates at the end gives the caller's values back.
    g_States.SetRenderState(eRS_ColorWriteEnable, 15);
    g_States.SetRenderState(eRS_AlphaBlendEnable, 0);
    g_States.SetRenderState(eRS_StencilWriteMask, 0xFFFFFFFF);
    g_States.SetRenderState(eRS_ZWriteEnable, 1);
    g_States.SetRenderState(eRS_StencilEnable, 1);
    GLbitfield mask = 0;
    if ((flags & eClear_Colour) != 0) {
        g_GL.ClearColor(Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), Channel(colour, 24));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & eClear_DepthStencil) != 0) {
        g_GL.ClearDepth(1.0);
        g_GL.ClearStencil(stencil);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // The manager holds changes until it is flushed, and glClear is called directly, so the masks
    // have to reach GL first.
    g_States.Flush();
    GraphicsPerf::Push(kPerfClearColour, "Clear");
    // Width and height may match the target either way round: a 480 x 800 viewport on an 800 x 480
    // target counts as whole.
    bool wholeTarget = g_GraphicsContext.viewPortX == 0 && g_GraphicsContext.viewPortY == 0 &&
                       (g_GraphicsContext.viewPortW == g_RenderTargets.currFBOWidth ||
                        g_GraphicsContext.viewPortH == g_RenderTargets.currFBOWidth) &&
                       (g_GraphicsContext.viewPortH == g_RenderTargets.currFBOHeight ||
                        g_GraphicsContext.viewPortW == g_RenderTargets.currFBOHeight);
    if (wholeTarget) {
        // glClear ignores the viewport but obeys the scissor box. For a whole target the test is
        // lifted for this one call, then switched back on because OpenWindow leaves it on for the
        // rest of the run.
        g_GL.Disable(GL_SCISSOR_TEST);
        g_GL.Clear(mask);
        g_GL.Enable(GL_SCISSOR_TEST);
    } else {
        g_GL.Clear(mask);
    }
    GraphicsPerf::Pop();
    g_States.RestoreStates();
}

// Gives the current target the window's size to start with; Clear compares the viewport against
// these two fields.
void Init() {
    g_RenderTargets.currFBOWidth = g_GraphicsView.deviceWidth;
    g_RenderTargets.currFBOHeight = g_GraphicsView.deviceHeight;
}

int32_t FogType() {
    return 1;
}

void PushRenderStates() {}
void PopRenderStates() {}
void ResetBlends() {}
void SetSamplerStateEx(int32_t, int32_t, uint32_t) {}

int64_t GetTiming() {
    return 0;
}

void DrawNumber(float, float, int32_t) {}
void DrawChar(float, float, int32_t) {}

int64_t GetTimerFreq() {
    return 0;
}

int64_t GetTimer() {
    return 0;
}

}  // namespace Graphics

void GR_3D_Set_Ambient(uint32_t colour) {
    g_Lights.ambient[0] = Channel(colour, 0);
    g_Lights.ambient[1] = Channel(colour, 8);
    g_Lights.ambient[2] = Channel(colour, 16);
    g_Lights.ambient[3] = 1.0f;
}

// Fills the slot and leaves the enable bit alone, so a light that is off stays off until
// GR_3D_Light_Enable.
void GR_3D_Light_Define_Direction(int32_t index, float dx, float dy, float dz, uint32_t colour) {
    // Wraps the index instead of refusing it: kMaxLights + 1 lands on light 1 and -1 on the last
    // light. This holds as long as kMaxLights is a power of two.
    index &= kMaxLights - 1;
    LightColour(index, colour);
    g_Lights.position[index][0] = dx;
    g_Lights.position[index][1] = dy;
    g_Lights.position[index][2] = dz;
    // A fourth component of 0 goes with a direction, 1 with a position, as in homogeneous
    // coordinates.
    g_Lights.position[index][3] = 0.0f;
    g_Lights.range[index] = kDirectionalRange;
    g_Lights.types[index] = 0;
}

void GR_3D_Light_Define_Point(int32_t index, float x, float y, float z, float range, uint32_t colour) {
    index &= kMaxLights - 1;
    LightColour(index, colour);
    g_Lights.position[index][0] = x;
    g_Lights.position[index][1] = y;
    g_Lights.position[index][2] = z;
    g_Lights.position[index][3] = 1.0f;
    // A zero, negative or NaN range fails the test and becomes 0.001, so the stored range stays
    // above zero.
    g_Lights.range[index] = range > 0.0f ? range : kSmallestPointRange;
    g_Lights.types[index] = 1;
}

void GR_3D_Light_Enable(int32_t index, bool enable) {
    index &= kMaxLights - 1;
    if (enable) {
        g_Lights.flags |= 1u << index;
    } else {
        g_Lights.flags &= ~(1u << index);
    }
    // The counts depend on the flags, so they are rebuilt after the bit has changed.
    RecountLights();
}

void GR_3D_Light_Set_Ambient(uint32_t) {}
void GR_3D_Light_Update() {}
void GR_3D_Light_Process() {}
void GR_D3D_Lights_Resume() {}
