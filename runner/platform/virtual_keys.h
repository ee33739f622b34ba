// Virtual keys: on-screen rectangles in GUI coordinates that act as a key (or a mouse button)
// while a pressed pointer is inside them. A table of 128 slots; every step ProcessVirtualKeys
// hit-tests the pressed pointer records (input_state.h) and merges the result into the step's key
// and button arrays; IO_Render draws the visible ones as white rectangles over the frame.
//
// Every slot can report hits: the hit sets have a bit per slot (128), not 32.
#pragma once

#include <bitset>
#include <cstdint>

#include "runner/platform/gui_space.h"

constexpr int32_t kVirtualKeySlots = 128;
constexpr uint16_t kVirtualKeyActive = 1;
constexpr uint16_t kVirtualKeyVisible = 2;

struct SVirtualKey {
    uint16_t flags = 0;      // active, visible; 0 = free slot
    uint16_t index = 0;      // the slot's own number
    int32_t x1 = 0, y1 = 0;  // left, top (GUI coordinates)
    int32_t x2 = 0, y2 = 0;  // right, bottom (exclusive): x + width, y + height
    int32_t width = 0, height = 0;
    int32_t reserved[2] = {};
    int32_t key = 0;     // the key code driven; 0 = drive `button` of mouse device 0
    int32_t button = 0;  // 1 to 5 (other values drive nothing)
};

using VirtualKeyHits = std::bitset<kVirtualKeySlots>;

struct VirtualKeyTable {
    SVirtualKey* keys = nullptr;  // g_pVirtualKeys, null until IO_Init
    int32_t count = 0;            // g_NumSoftwareKeys
    VirtualKeyHits lastHits;      // g_LastVirtualKeys: slots hit at the last evaluation
};
extern VirtualKeyTable g_VirtualKeys;

// One vertex of the drawn rectangles: position, z 0.5, colour 0xFFFFFFFF, u 0, v 0 (24 bytes).
struct VirtualKeyVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// What drawing needs of the renderer, installed by the runner: the device size and the
// application surface's letterbox offset in the window, and a triangle list drawn between the
// renderer's debug-drawing bracket (no texture).
struct VirtualKeyRenderHooks {
    void (*surfaceLayout)(int32_t* deviceWidth, int32_t* deviceHeight, int32_t* offsetX,
                          int32_t* offsetY) = nullptr;
    void (*drawTriangles)(const VirtualKeyVertex* vertices, int32_t count) = nullptr;
};
extern VirtualKeyRenderHooks g_VirtualKeyRenderHooks;

// The table of 128 free slots, each with its index (IO_Init); freed by IO_Quit.
void VirtualKeys_Init();
void VirtualKeys_Free();
// The first free slot, or null.
SVirtualKey* AllocateVirtualKey();
void FreeVirtualKey(SVirtualKey* key);
// By index, 0 to count - 1 (others ignored).
void FreeVirtualKey(int32_t index);
// Frees every slot (a room ends).
void DeleteAllVirtualKeys();
// The per-step hit test and merge into the key and button arrays.
void ProcessVirtualKeys();
// Fills up to `capacity` vertices for the visible slots; the number of vertices (6 per slot).
int32_t VirtualKeys_BuildVertices(VirtualKeyVertex* out, int32_t capacity, int32_t deviceWidth,
                                  int32_t deviceHeight, int32_t offsetX, int32_t offsetY);
// Draws the visible keys once per frame; nothing (no debug bracket) when none is visible.
void IO_Render();
