// The record of the surfaces (surface_table.h): the table of live surfaces by id, the surface
// stack and the colour-target slots, and the switches the texture pages read when they make a
// surface's texture.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"

struct Texture;

// One live surface.
struct RSurface {
    int32_t id;
    int32_t texture;  // texture-page index; -1 while released for a resize
    int32_t width;
    int32_t height;
};

constexpr int32_t kSurfaceBuckets = 128;
constexpr int32_t kSurfaceStackDepth = 17;
// The application surface id meaning "none".
constexpr int32_t kNoApplicationSurface = static_cast<int32_t>(0xFEEEDEADu);

// One entry of the surface stack.
struct SurfaceStackEntry {
    int32_t viewPortX, viewPortY, viewPortW, viewPortH;
    float viewX, viewY, viewW, viewH, viewAngle;
    zvMatrix view, projection;
    bool spriteCull;
    int32_t targets[4];
};

struct SurfaceState {
    struct Node {
        Node* prev;
        Node* next;
        int32_t key;
        RSurface* surface;
    };
    Node* heads[kSurfaceBuckets] = {};
    Node* tails[kSurfaceBuckets] = {};
    int32_t count = 0;
    int32_t nextId = 0;
    int32_t currentTargets[4] = {-1, -1, -1, -1};  // surface ids (slot 0 the colour target); -1 the window
    SurfaceStackEntry stack[kSurfaceStackDepth] = {};
    int32_t stackSP = 0;
    bool createDepthBuffers = true;  // render-target textures get depth and stencil buffers while set
    bool inGUIZone = false;          // the room drawer's GUI events run
};
extern SurfaceState g_Surfaces;
