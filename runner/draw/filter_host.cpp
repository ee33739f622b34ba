/*
 * Runs a filter effect's shader over what a layer, or the target so far, has drawn. Construction
 * builds a script object, hangs native routines on it as members and looks up the shader's uniform
 * handles; those routines check the object's kind and forward to the C++ methods. Step keeps the
 * clock, LayerBegin may redirect drawing into a temporary surface, and LayerEnd does the
 * filtering. m_tempSurface links the last two: -1 means no redirection, another value tells
 * LayerEnd that a surface and a saved set of render states are waiting to be undone. SetParameters
 * reads the script members afresh at each LayerEnd, so changed values show in the next drawing.
 */
#include "runner/draw/filter_host.h"

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/builtin_args.h"
#include "runner/core/js_function.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/shared_prototype.h"
#include "runner/draw/effects.h"
#include "runner/draw/primitives.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_resources.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"

FilterHostState g_FilterHost;

namespace {

constexpr int32_t kDrawEvent = 8;
constexpr int32_t kNormalDraw = 0;
constexpr int32_t kBlendOne = 2;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;
constexpr int32_t kBlendInverseDestinationAlpha = 8;
constexpr uint32_t kAllChannels = 0xFFFFFFFF;
constexpr double kMicroseconds = 1000000.0;
// Indexed by the kVTime to kPreMultiplyAlpha enum of FilterHost, so the order here must follow
// that enum; a swapped pair would send one uniform's value to the other.
constexpr const char* kCommonUniforms[FilterHost::kCommonCount] = {"kf_vTime",
                                                                   "kf_pTime",
                                                                   "kf_pSurfaceDimensions",
                                                                   "kf_pSurfaceTexelSize",
                                                                   "kf_pCamOffset",
                                                                   "kf_pPreMultiplyAlpha"};

// Guards the downcast: the routines are ordinary script functions, so self may be null or another
// kind of object, and the cast is made only after the kind has matched.
FilterHost* HostOf(ZVObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_FILTERHOST ? static_cast<FilterHost*>(self)
                                                                     : nullptr;
}

// Both LayerBegin and LayerEnd test this, so outside event 8, number 0 neither does anything and
// their saves and restores stay paired.
bool InNormalDraw() {
    return g_RunningEvent.eventType == kDrawEvent && g_RunningEvent.eventNumber == kNormalDraw;
}

// Gives 0 for an empty size instead of dividing by zero.
double Reciprocal(double size) {
    return size > 0 ? 1.0 / size : 0.0;
}

// The identity as the world, view and projection matrices, each change followed by the room
// extents' refresh.
void IdentityMatrices() {
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    for (eMatrix kind : {eMatrix_World, eMatrix_View, eMatrix_Projection}) {
        Graphics::SetMatrix(kind, identity.m);
        DirtyRoomExtents();
    }
}

// A surface drawn over the whole target through the current shader and states.
void DrawOverTarget(int32_t surface, int32_t w, int32_t h) {
    // With identity matrices the target spans -1 to 1, so the surface starts at x = -1 and is
    // scaled by 2 / w. For 640 x 480 and t = 1 the scales are 0.003125 and about -0.004167: x runs
    // from -1 to 1 and y from 1 down to -1. With t = -1 the vertical direction turns round.
    auto t = static_cast<float>(g_RenderTargets.renderTargetActive);
    GR_Surface_Draw(surface, -1, t, 2.0f / static_cast<float>(w), -2.0f * t / static_cast<float>(h), 0,
                    0xFFFFFF, 1);
    // The draw has to go out while the shader, uniforms and states chosen for it are still in
    // force, since the callers change them straight afterwards.
    Graphics::Flush();
}

// Binds a sampler parameter's sprite (a bitmap sprite's first frame) on its stage with its
// options, and sets its size uniforms.
void BindSampler(const FilterHost& host, int32_t p, const RValue& member) {
    const EffectParameterInfo& parameter = host.m_pInfo->parameters[p];
    const CSprite* sprite = Sprite_Data(ZVGetInt32(&member, 0));
    if (sprite == nullptr || sprite->m_type != SPRITE_TYPE_BITMAP) return;
    // The value is either a pointer to a page entry or a plain texture number, with -1 for none.
    // The register of known entries tells the two apart before the value is dereferenced.
    intptr_t frame = sprite->GetTexture(0);
    RTexture* page = nullptr;
    if (frame != -1 && TPageEntry_IsKnown(reinterpret_cast<const void*>(frame))) {
        page = GR_Texture_Get(reinterpret_cast<const ZVTPageEntry*>(frame)->page);
    } else if (frame != -1) {
        page = GR_Texture_Get(static_cast<int32_t>(frame));
    }
    int32_t stage = host.m_paramHandles[p];
    if (page == nullptr || stage < 0) return;
    // Draws still waiting in the batch must leave with the texture bound before this one.
    Graphics::Flush();
    Graphics::SetTexture(stage, page->texture);
    double w = sprite->m_width, h = sprite->m_height;
    // A sprite of 64 x 32 sends 64 and 32 here, then 0.015625 and 0.03125 as the size of one
    // texel.
    Shader_Set_Uniform_F(host.m_dimensionHandles[p], 2, w, h, 0, 0);
    Shader_Set_Uniform_F(host.m_texelSizeHandles[p], 2, Reciprocal(w), Reciprocal(h), 0, 0);
    // The two options map in opposite senses: repeat set gives 0, while filter set gives 1.
    uint32_t address = parameter.repeat != 0 ? 0 : 1;
    uint32_t filter = parameter.filter != 0 ? 1 : 0;
    g_States.SetSamplerState(stage, eSS_AddressU, address);
    g_States.SetSamplerState(stage, eSS_AddressV, address);
    g_States.SetSamplerState(stage, eSS_MagFilter, filter);
    g_States.SetSamplerState(stage, eSS_MinFilter, filter);
}

// Sends the current value of each parameter's script member to the shader, which must already be
// set. A parameter without a member of its name is skipped, leaving its uniform untouched.
void SetParameters(const FilterHost& host) {
    if (host.m_pInfo == nullptr || host.m_paramHandles == nullptr) return;
    ZVObjectBase* self = const_cast<FilterHost*>(&host);
    for (int32_t p = 0; p < host.m_pInfo->parameterCount; ++p) {
        const EffectParameterInfo& parameter = host.m_pInfo->parameters[p];
        bool found = false;
        RValue* member = GetObjectVar(self, parameter.name, &found);
        if (!found || member == nullptr) continue;
        int32_t handle = host.m_paramHandles[p];
        // An array goes out whole as a uniform array of its own length, converted element by
        // element. An array given for a sampler matches neither branch and sends nothing.
        if (member->Kind() == VALUE_ARRAY && member->pRefArray != nullptr) {
            int32_t length = Array_GetLength(member->pRefArray);
            if (parameter.type == eEPT_Int || parameter.type == eEPT_Bool) {
                std::vector<int32_t> values(static_cast<size_t>(length));
                for (int32_t i = 0; i < length; ++i)
                    values[i] = ZVGetInt32(Array_GetEntry(member->pRefArray, i), 0);
                Shader_Set_Uniform_IA(handle, length, values.data());
            } else if (parameter.type == eEPT_Float) {
                // The four extra elements stay zero and are not counted in the length passed on.
                std::vector<float> values(static_cast<size_t>(length) + 4, 0.0f);
                for (int32_t i = 0; i < length; ++i)
                    values[i] = ZVGetFloat(Array_GetEntry(member->pRefArray, i), 0);
                Shader_Set_Uniform_FA(handle, length, values.data());
            }
            continue;
        }
        switch (parameter.type) {
            case eEPT_Int:
            case eEPT_Bool:
                Shader_Set_Uniform_I(handle, 1, ZVGetInt32(member, 0), 0, 0, 0);
                break;
            case eEPT_Float:
                Shader_Set_Uniform_F(handle, 1, ZVGetReal(member, 0), 0, 0, 0);
                break;
            case eEPT_Sampler:
                BindSampler(host, p, *member);
                break;
            default:
                break;
        }
    }
}

#define ZV_FILTER_METHOD(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

// Forgets the surface number without freeing the surface, unlike the room end routine. It also
// serves as the dispose method.
ZV_FILTER_METHOD(F_FilterCleanup) {
    (void)result, (void)other, (void)argc, (void)args;
    if (FilterHost* host = HostOf(self)) host->m_tempSurface = -1;
}

ZV_FILTER_METHOD(F_FilterStep) {
    (void)result, (void)other, (void)argc, (void)args;
    if (FilterHost* host = HostOf(self)) host->Step();
}

ZV_FILTER_METHOD(F_FilterLayerBegin) {
    (void)result, (void)other;
    FilterHost* host = HostOf(self);
    // The argument count is tested before args is read, because a script may call the method with
    // no argument.
    if (host != nullptr && argc >= 1) host->LayerBegin(ZVGetInt32(args, 0));
}

ZV_FILTER_METHOD(F_FilterLayerEnd) {
    (void)result, (void)other;
    FilterHost* host = HostOf(self);
    if (host != nullptr && argc >= 1) host->LayerEnd(ZVGetInt32(args, 0));
}

// Does nothing, but gives the host a callable member under this name.
ZV_FILTER_METHOD(F_FilterRoomStart) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
}

ZV_FILTER_METHOD(F_FilterRoomEnd) {
    (void)result, (void)other, (void)argc, (void)args;
    FilterHost* host = HostOf(self);
    if (host == nullptr) return;
    // LayerEnd normally sets the number back to -1, so a surface is left here only when a
    // redirected layer was not finished.
    if (host->m_tempSurface != -1) GR_Surface_Free(host->m_tempSurface, false);
    host->m_tempSurface = -1;
}

#undef ZV_FILTER_METHOD

struct Method {
    const char* name;
    TRoutine routine;
    int32_t argc;
};
// The third field is the argument count given to the script function; the constructor turns each
// row into a member.
const Method kMethods[] = {
    {"cleanup", F_FilterCleanup, 0},        {"step", F_FilterStep, 0},
    {"layer_begin", F_FilterLayerBegin, 1}, {"layer_end", F_FilterLayerEnd, 1},
    {"room_start", F_FilterRoomStart, 0},   {"room_end", F_FilterRoomEnd, 0},
    {"@@Dispose@@", F_FilterCleanup, 0},
};

}  // namespace

FilterHost::FilterHost(Shader* shader, EffectInfo* info)
    : ZVObjectBase(0, VALUE_UNSET), m_pShader(shader), m_pInfo(info) {
    // HostOf recognises a host by this kind, so without it the methods installed below would do
    // nothing.
    m_kind = OBJECT_KIND_FILTERHOST;
    TakeSlot();
    JS_SharedPrototypeObjectConstructor(this, &g_FilterHost.filterHostPrototype, "FilterHost",
                                        "FilterHostPrototype", nullptr, 0);
    // Each routine is wrapped in a function object and stored as a struct value under its name,
    // which makes it an ordinary member that can be looked up by name.
    for (const Method& method : kMethods) {
        RValue value;
        value.pObj = JS_SetupFunction(method.routine, method.argc, false);
        value.flags = 0;
        value.kind = VALUE_STRUCT;
        SetObjectVar(this, method.name, value);
    }
    GetCommonShaderConstants();
    GetCustomShaderConstants();
}

// Releases the three handle arrays. The shader and the effect info are borrowed pointers and are
// left alone.
FilterHost::~FilterHost() {
    MemoryManager::Free(m_paramHandles);
    MemoryManager::Free(m_dimensionHandles);
    MemoryManager::Free(m_texelSizeHandles);
}

// Members are released before the object itself goes, and `delete this` means a host must be
// created with new. ThreadFree differs in handing the collector's context to FreeVars.
void FilterHost::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void FilterHost::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

void FilterHost::GetCommonShaderConstants() {
    if (m_pShader == nullptr) return;
    for (int32_t i = 0; i < kCommonCount; ++i)
        m_common[i] = Shader_Get_Uniform_Handle(m_pShader, kCommonUniforms[i]);
}

// Fills three arrays indexed by parameter number. With no shader, info or parameters they stay
// null, which SetParameters takes as nothing to send.
void FilterHost::GetCustomShaderConstants() {
    if (m_pShader == nullptr || m_pInfo == nullptr || m_pInfo->parameterCount == 0) return;
    size_t bytes = static_cast<size_t>(m_pInfo->parameterCount) * sizeof(int32_t);
    m_paramHandles = static_cast<int32_t*>(MemoryManager::Alloc(bytes, __FILE__, __LINE__, false));
    m_dimensionHandles = static_cast<int32_t*>(MemoryManager::Alloc(bytes, __FILE__, __LINE__, false));
    m_texelSizeHandles = static_cast<int32_t*>(MemoryManager::Alloc(bytes, __FILE__, __LINE__, false));
    for (int32_t p = 0; p < m_pInfo->parameterCount; ++p) {
        const EffectParameterInfo& parameter = m_pInfo->parameters[p];
        const char* name = parameter.name != nullptr ? parameter.name : "";
        // Non-sampler parameters have no size uniforms, so their two entries remain -1.
        m_dimensionHandles[p] = m_texelSizeHandles[p] = -1;
        if (parameter.type != eEPT_Sampler) {
            m_paramHandles[p] = Shader_Get_Uniform_Handle(m_pShader, name);
            continue;
        }
        // For a sampler the entry is a texture stage, not a uniform handle. A sampler named
        // "gradient" also gets the uniforms "gradientDimensions" and "gradientTexelSize".
        m_paramHandles[p] = Shader_Get_Sampler_Index(m_pShader, name);
        m_dimensionHandles[p] =
            Shader_Get_Uniform_Handle(m_pShader, (std::string(name) + "Dimensions").c_str());
        m_texelSizeHandles[p] =
            Shader_Get_Uniform_Handle(m_pShader, (std::string(name) + "TexelSize").c_str());
    }
}

// The first call only records the start, with -1 meaning not started, so elapsed time is still 0
// then. Later calls measure from that start rather than adding up steps, so a missed step loses no
// time.
void FilterHost::Step() {
    int64_t now = Timing_Time();
    if (m_startTime == -1) {
        m_startTime = now;
    } else {
        m_elapsedTime = now - m_startTime;
    }
}

void FilterHost::LayerBegin(int32_t) {
    if (!InNormalDraw()) return;
    bool found = false;
    RValue* single = GetObjectVar(this, "kfAffectsSingleLayerOnly", &found);
    // Without this member, or with it false, nothing is redirected and m_tempSurface stays -1,
    // which sends LayerEnd down its in-place path.
    if (!found || single == nullptr || !ZVGetBool(single, 0)) return;
    // The device size is the fallback when no surface is the current target.
    int32_t w = g_GraphicsView.deviceWidth, h = g_GraphicsView.deviceHeight;
    int32_t target = ZVVQL_surface_get_target();
    if (target != -1) {
        w = GR_Surface_Get_Width(target);
        h = GR_Surface_Get_Height(target);
    }
    m_tempSurface = g_EffectsManager.AcquireTempSurface(w, h);
    CCamera* active = g_CM.GetActiveCamera();
    CCamera* clone = active != nullptr ? g_CM.CloneCamera(active->GetID()) : nullptr;
    ZVVQL_surface_set_target_ext(0, m_tempSurface);
    // Cleared to zero colour and zero alpha, so pixels the layer doesn't touch add nothing when
    // the surface is composited.
    GR_Draw_Clear_Alpha(0, 0);
    // The view is set up again after the change of target, using a clone of the active camera that
    // is destroyed once its matrices are applied.
    if (clone != nullptr) {
        UpdateCamera(clone->GetViewX(), clone->GetViewY(), clone->GetViewWidth(), clone->GetViewHeight(),
                     clone->GetViewAngle(), g_CM.GetActiveCamera());
        clone->ApplyMatrices();
        g_CM.DestroyCamera(clone->GetID());
    }
    // Saved before the blend change below; the matching restore is in LayerEnd's single-layer
    // branch.
    g_States.SaveStates();
    if (g_States.GetRenderState(eRS_SeparateAlphaBlendEnable) == 0 &&
        g_States.GetRenderState(eRS_SrcBlend) == kBlendSourceAlpha &&
        g_States.GetRenderState(eRS_DestBlend) == kBlendInverseSourceAlpha) {
        // The surface's alpha then gathers the layer's coverage.
        g_States.SetRenderState(eRS_SeparateAlphaBlendEnable, 1);
        // Alpha becomes source * (1 - destination) + destination. Drawing 0.5 over 0.5 gives 0.25
        // + 0.5 = 0.75, while the ordinary factors would give 0.25 + 0.25 = 0.5 and make the
        // overlap too transparent.
        g_States.SetRenderState(eRS_SrcBlendAlpha, kBlendInverseDestinationAlpha);
        g_States.SetRenderState(eRS_DestBlendAlpha, kBlendOne);
    }
}

void FilterHost::LayerEnd(int32_t) {
    if (!InNormalDraw()) return;
    // After a redirecting LayerBegin this is the temporary surface itself; otherwise it is the
    // target that is to be filtered.
    int32_t g = ZVVQL_surface_get_target();
    if (g == -1) return;
    int32_t w = GR_Surface_Get_Width(g), h = GR_Surface_Get_Height(g);
    // Decided by the surface and not by reading the script member again, so a member changed
    // during the layer's drawing can't break the pairing with LayerBegin.
    bool singleLayer = m_tempSurface != -1;
    int32_t d = -1;
    if (singleLayer) {
        g_States.RestoreStates();
        ZVVQL_surface_reset_target();
    } else {
        // A surface can't be read and drawn to at once, so the in-place path filters g into d and
        // then copies d back.
        d = g_EffectsManager.AcquireTempSurface(w, h);
    }
    Shader* userShader = g_ShaderResources.next;
    g_States.SaveStates();
    float world[16], view[16], projection[16];
    // Read after the redirected target has been reset and before the switch to d, so in both paths
    // these are the matrices of the target that drawing returns to.
    Graphics::GetMatrix(eMatrix_World, world);
    Graphics::GetMatrix(eMatrix_View, view);
    Graphics::GetMatrix(eMatrix_Projection, projection);
    float depth = g_Transform3D.depth;
    const CCamera* camera = g_CM.GetActiveCamera();
    double camX = camera != nullptr ? camera->GetViewX() : 0.0,
           camY = camera != nullptr ? camera->GetViewY() : 0.0;
    if (!singleLayer) ZVVQL_surface_set_target_ext(0, d);
    // Uniforms belong to the current shader, so the filter's shader is set before any value is
    // sent.
    Shader_Set(m_pShader);
    FlushShader();
    g_States.SetRenderState(eRS_ZEnable, 0);
    g_States.SetRenderState(eRS_ZWriteEnable, 0);
    g_States.SetRenderState(eRS_AlphaBlendEnable, 0);
    g_States.SetRenderState(eRS_ColorWriteEnable, kAllChannels);
    g_States.SetRenderState(eRS_CullMode, 0);
    IdentityMatrices();
    // Step counts in microseconds: an elapsed 2500000 becomes 2.5 seconds.
    double seconds = static_cast<double>(m_elapsedTime) / kMicroseconds;
    Shader_Set_Uniform_F(m_common[kVTime], 1, seconds, 0, 0, 0);
    Shader_Set_Uniform_F(m_common[kPTime], 1, seconds, 0, 0, 0);
    Shader_Set_Uniform_F(m_common[kSurfaceDimensions], 2, w, h, 0, 0);
    Shader_Set_Uniform_F(m_common[kSurfaceTexelSize], 2, Reciprocal(w), Reciprocal(h), 0, 0);
    Shader_Set_Uniform_F(m_common[kCamOffset], 2, camX, camY, 0, 0);
    Shader_Set_Uniform_F(m_common[kPreMultiplyAlpha], 1, singleLayer ? 1 : 0, 0, 0, 0);
    SetParameters(*this);
    if (singleLayer) {
        // The layer was drawn alone: it goes over the target as premultiplied colour.
        g_States.SetRenderState(eRS_AlphaBlendEnable, 1);
        g_States.SetRenderState(eRS_SeparateAlphaBlendEnable, 0);
        g_States.SetRenderState(eRS_SrcBlend, kBlendOne);
        g_States.SetRenderState(eRS_DestBlend, kBlendInverseSourceAlpha);
    }
    g_Transform3D.depth = 0;
    DrawOverTarget(g, w, h);
    if (singleLayer) {
        g_EffectsManager.ReleaseTempSurface(m_tempSurface);
        m_tempSurface = -1;
    } else {
        // Back on g, the filtered picture is copied without a shader. Blending is still off, so it
        // replaces the old pixels instead of mixing with them.
        ZVVQL_surface_reset_target();
        IdentityMatrices();
        Shader_Set(nullptr);
        FlushShader();
        DrawOverTarget(d, w, h);
        g_EffectsManager.ReleaseTempSurface(d);
    }
    // Undoes the save made in this method; the one from LayerBegin was undone above. Shader,
    // matrices and depth were kept in locals and are put back separately.
    g_States.RestoreStates();
    Shader_Set(userShader);
    FlushShader();
    g_Transform3D.depth = depth;
    Graphics::SetMatrix(eMatrix_World, world);
    DirtyRoomExtents();
    Graphics::SetMatrix(eMatrix_View, view);
    DirtyRoomExtents();
    Graphics::SetMatrix(eMatrix_Projection, projection);
    DirtyRoomExtents();
}
