// What the renderer knows of the OpenGL context it draws on: the version and capabilities the probe
// found, and the scene and viewport the display keeps (graphics_display.cpp opens and runs it).
#pragma once

#include <cstdint>

struct GraphicsContext {
    int32_t glVersionMajor = 1;
    int32_t glVersionMinor = 0;
    bool supportVBOs = true;
    bool supportNPOT = true;
    bool support24bitDepth = true;
    bool supportPackedDepthStencil = true;
    bool supportDepthStencilAttachment = true;
    bool supportSeparate8bitStencil = false;
    bool supportMinMaxLOD = true;
    bool supportLODBias = true;
    bool supportAniso = false;
    int32_t maxAniso = 1;
    float maxLODBias = 4.0f;
    int32_t usingGL2 = 1;
    char* glslVersionString = nullptr;

    bool initialised = false;
    bool inScene = false;
    int32_t sceneCount = 0;
    int32_t frameToggle = 0;
    int32_t frameVertexCount = 0;
    bool flip = false;
    int32_t viewPortX = 0;
    int32_t viewPortY = 0;
    int32_t viewPortW = 0;
    int32_t viewPortH = 0;
    bool interpolatePixels = false;
    bool keepAspectRatio = false;
    // The multisampling levels available (display_aa): the window's frame buffer is made without
    // multisampling and SetMultiSample asks for none, so there are none.
    int32_t multisampleAvailable = 0;
};
extern GraphicsContext g_GraphicsContext;
