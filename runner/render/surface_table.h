// Surfaces: off-screen drawing targets (texture pages made as render targets) known to scripts by
// id. The table of surfaces, their creation, resizing and freeing; the surface stack that setting
// and resetting the target push and pop (viewport, view area or camera, and the targets are saved
// and restored); the four colour-target slots; the draws that put a surface on the current target;
// and the copy of a surface rectangle into pixels. The application surface is one of them: room
// drawing renders into it every frame and then presents it.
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

int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t reuseId);
bool GR_Surface_Exists(int32_t id);
RSurface* GR_Surface_Get(int32_t id);
int32_t GR_Surface_Get_Width(int32_t id);
int32_t GR_Surface_Get_Height(int32_t id);
int32_t GR_Surface_Get_Texture(int32_t id);
void GR_Surface_Free(int32_t id, bool force);
void GR_Surface_FreeAll();
bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height);
bool GR_Texture_Free_Only(int32_t id);
// True when the id is a current target or is saved in any stack entry.
bool FindActiveSurface(int32_t id);
bool ZVVQL_surface_set_target_ext(int32_t slot, int32_t id);
bool ZVVQL_surface_set_target(int32_t id);
bool ZVVQL_surface_reset_target();
int32_t ZVVQL_surface_get_target();
int32_t ZVVQL_surface_get_target_ext(int32_t slot);
void GR_Surface_DrawSimple(int32_t id, float x, float y);
void GR_Surface_Draw(int32_t id, float x, float y, float xscale, float yscale, float rotation,
                     uint32_t colour, float alpha);
void GR_Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                              float alpha);
bool ZVVQL_draw_surface_part_ext(int32_t id, float left, float top, float width, float height, float x,
                                 float y, float xscale, float yscale, uint32_t colour, float alpha);
void GR_Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float rotation, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, float alpha);
void GR_Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                          float left, float top, float right, float bottom, uint32_t colour, float alpha);
// A rectangle of a surface as w x h RGBA pixels (a new memory-manager block; outside pixels 0),
// or null.
uint8_t* GR_Surface_Screenshot_Part(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);

// Empties the table; answers how many surfaces it still held.
int32_t GR_Surface_ClearTable();
// Width, height and native texture of a surface id; false when there is no such surface.
bool GR_Surface_Describe(int32_t id, int32_t& width, int32_t& height, Texture*& texture);
