// The host of a filter effect: a collected object (kind 21, class "FilterHost") whose members are
// the filter's parameters and whose methods the engine calls: "layer_begin" and "layer_end"
// around a layer's drawing, "step" once a frame, "room_start", "room_end" and "cleanup".
//
// With its member "kfAffectsSingleLayerOnly" set, "layer_begin" draws the layer alone into a
// cleared temporary surface of the target's size and "layer_end" composites that surface back
// through the filter's shader as premultiplied colour; otherwise "layer_end" filters everything
// drawn so far on the target in place (through a temporary surface, blending off). The render
// states, the user shader, the matrices and the depth after "layer_end" are those from before.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"

struct EffectInfo;
struct Shader;

class FilterHost : public ZVObjectBase {
public:
    FilterHost(Shader* shader, EffectInfo* info);
    ~FilterHost() override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    void GetCommonShaderConstants();
    void GetCustomShaderConstants();
    void Step();
    void LayerBegin(int32_t layer);
    void LayerEnd(int32_t layer);

    // The uniforms every filter may have.
    enum : int32_t {
        kVTime = 0,
        kPTime,
        kSurfaceDimensions,
        kSurfaceTexelSize,
        kCamOffset,
        kPreMultiplyAlpha,
        kCommonCount
    };

    Shader* m_pShader = nullptr;
    EffectInfo* m_pInfo = nullptr;
    int32_t m_tempSurface = -1;
    int64_t m_startTime = -1;
    int64_t m_elapsedTime = 0;
    int32_t m_common[kCommonCount] = {-1, -1, -1, -1, -1, -1};
    int32_t* m_paramHandles = nullptr;  // uniform handle, or a sampler's texture stage
    int32_t* m_dimensionHandles = nullptr;
    int32_t* m_texelSizeHandles = nullptr;
};

struct FilterHostState {
    // The class's shared prototype, made with the first host.
    ZVObjectBase* filterHostPrototype = nullptr;
};
extern FilterHostState g_FilterHost;
