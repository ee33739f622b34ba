/*
 * Keeps surfaces in a hash table by id, each record naming the texture page that holds its pixels.
 * Creating fills a record from a new page, and the draws and the grab look the record up and hand
 * its page or native texture on. Setting slot 0 pushes the viewport, view and all four target ids
 * onto a stack, and resetting pops them, so the two calls must pair. Graphics::Flush() comes
 * before a target switch, so that earlier drawing lands on the old target. The application
 * surface's size is also kept in g_GameHeader and has to change together with its record.
 */
#include "runner/render/surface_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "runner/core/errors.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_transform.h"
#include "runner/render/render_targets.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

namespace {

// Surface draws take degrees and the texture draws take radians: 90 becomes about 1.5708.
constexpr float kDegToRad = 0.017453292f;

// The mask works because the bucket count is a power of two: ids 2 and 130 share bucket 2. A
// negative id still gives a valid index (-1 gives 127), so any id may be looked up.
SurfaceState::Node* FindNode(int32_t id) {
    for (SurfaceState::Node* node = g_Surfaces.heads[id & (kSurfaceBuckets - 1)]; node != nullptr;
         node = node->next)
        if (node->key == id) return node;
    return nullptr;
}

// Deletes the record along with the node but leaves the texture page alone, so callers free the
// page first. The node must not be null, and nothing may read it or its record afterwards.
void Unlink(SurfaceState::Node* node) {
    int32_t bucket = node->key & (kSurfaceBuckets - 1);
    if (node->prev != nullptr) {
        node->prev->next = node->next;
    } else {
        // Without a previous node this one was the head, so the bucket itself must move on; the
        // tail below works the same way.
        g_Surfaces.heads[bucket] = node->next;
    }
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        g_Surfaces.tails[bucket] = node->prev;
    }
    delete node->surface;
    delete node;
    --g_Surfaces.count;
}

// Adds at the bucket's tail without looking for a duplicate, so the caller must pass an unused id.
// The record has no page and no size until GR_Surface_Create fills it.
RSurface* Append(int32_t id) {
    auto* surface = new RSurface{id, -1, 0, 0};
    int32_t bucket = id & (kSurfaceBuckets - 1);
    auto* node = new SurfaceState::Node{g_Surfaces.tails[bucket], nullptr, id, surface};
    if (g_Surfaces.tails[bucket] != nullptr) {
        g_Surfaces.tails[bucket]->next = node;
    } else {
        g_Surfaces.heads[bucket] = node;
    }
    g_Surfaces.tails[bucket] = node;
    ++g_Surfaces.count;
    return surface;
}

// Compares against all four slots, so an id of -1 matches whenever one of them is on the window.
bool IsCurrentTarget(int32_t id) {
    for (int32_t target : g_Surfaces.currentTargets)
        if (target == id) return true;
    return false;
}

// Null both for a missing surface and for one whose page is released, so callers need only one
// test.
Texture* NativeOf(const RSurface* surface) {
    return surface != nullptr && surface->texture >= 0 ? GR_Texture_Get_Surface(surface->texture) : nullptr;
}

}  // namespace

// A negative reuseId makes a new surface; any other must name an existing record, which gets a new
// page, as GR_Surface_Resize does after releasing the old one. Answers the id, or -1 on failure.
// Failure removes the record in both cases, so a failed resize also ends the surface.
int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t reuseId) {
    RSurface* surface;
    int32_t id;
    if (reuseId < 0) {
        // Searching starts past the last id given out, so a freed id is not reused at once: after
        // 0, 1 and 2 are made and 1 is freed, the next is 3.
        id = g_Surfaces.nextId;
        while (FindNode(id) != nullptr) ++id;
        surface = Append(id);
        g_Surfaces.nextId = id + 1;
    } else {
        SurfaceState::Node* node = FindNode(reuseId);
        if (node == nullptr) return -1;
        surface = node->surface;
        id = reuseId;
    }
    int32_t page = GR_Texture_Create_Empty(width, height, true, false, 4);
    Texture* texture = page >= 0 ? GR_Texture_Get_Surface(page) : nullptr;
    // A page index alone is not enough: the page must also have a native texture with a real
    // width.
    if (page >= 0 && texture != nullptr && texture->width > 0) {
        surface->texture = page;
        surface->width = width;
        surface->height = height;
        // The width and height getters read the application surface's size from the header, so it
        // must follow the record.
        if (id == g_RunGlobals.applicationSurface) {
            g_GameHeader.applicationWidth = width;
            g_GameHeader.applicationHeight = height;
        }
        return id;
    }
    // The page can exist even though its texture is unusable, and no record names it yet, so it is
    // freed here.
    if (page >= 0) GR_Texture_Free(page);
    if (id == g_RunGlobals.applicationSurface)
        g_GameHeader.applicationWidth = g_GameHeader.applicationHeight = 1;
    Unlink(FindNode(id));
    return -1;
}

bool GR_Surface_Exists(int32_t id) {
    return FindNode(id) != nullptr;
}

// The pointer belongs to the table and dies when the surface is freed. A successful resize keeps
// the same record.
RSurface* GR_Surface_Get(int32_t id) {
    SurfaceState::Node* node = FindNode(id);
    return node != nullptr ? node->surface : nullptr;
}

// The application surface answers from the header, so while its page is released it gives 1 rather
// than the record's 0.
int32_t GR_Surface_Get_Width(int32_t id) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return -1;
    return id == g_RunGlobals.applicationSurface ? g_GameHeader.applicationWidth : surface->width;
}

int32_t GR_Surface_Get_Height(int32_t id) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return -1;
    return id == g_RunGlobals.applicationSurface ? g_GameHeader.applicationHeight : surface->height;
}

// Answers -1 for a missing surface and for a released one alike.
int32_t GR_Surface_Get_Texture(int32_t id) {
    RSurface* surface = GR_Surface_Get(id);
    return surface != nullptr ? surface->texture : -1;
}

// The application surface is kept unless force is set. An unknown id does nothing beyond the
// flush.
void GR_Surface_Free(int32_t id, bool force) {
    if (!force && id == g_RunGlobals.applicationSurface) return;
    Graphics::Flush();
    SurfaceState::Node* node = FindNode(id);
    if (node == nullptr) return;
    // The target is reset before its page is freed, while the texture being unbound still exists.
    if (IsCurrentTarget(id)) ZVVQL_surface_reset_target();
    if (node->surface->texture >= 0) GR_Texture_Free(node->surface->texture);
    Unlink(node);
}

// Frees the pages first and leaves the nodes linked, so the walk can follow next;
// GR_Surface_ClearTable then deletes the records. The application surface goes too, hence its id
// is set to none at the end.
void GR_Surface_FreeAll() {
    for (int32_t bucket = 0; bucket < kSurfaceBuckets; ++bucket) {
        for (SurfaceState::Node* node = g_Surfaces.heads[bucket]; node != nullptr; node = node->next) {
            if (IsCurrentTarget(node->key)) ZVVQL_surface_reset_target();
            if (node->surface->texture >= 0) GR_Texture_Free(node->surface->texture);
        }
    }
    int32_t left = GR_Surface_ClearTable();
    ZV_ASSERT(left == 0);
    g_RunGlobals.applicationSurface = kNoApplicationSurface;
}

// Takes the head off each bucket until it is empty. Texture pages are not freed, so callers deal
// with them beforehand. Unlink lowers the count at each step, so the answer is 0 when the count
// agreed with the lists.
int32_t GR_Surface_ClearTable() {
    for (int32_t bucket = 0; bucket < kSurfaceBuckets; ++bucket) {
        while (g_Surfaces.heads[bucket] != nullptr) Unlink(g_Surfaces.heads[bucket]);
    }
    return g_Surfaces.count;
}

// On false the outputs are left untouched. True can still come with a null texture, when the
// surface's page is released.
bool GR_Surface_Describe(int32_t id, int32_t& width, int32_t& height, Texture*& texture) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return false;
    width = surface->width;
    height = surface->height;
    texture = NativeOf(surface);
    return true;
}

// Only entries below stackSP count; those above are left over from earlier pops.
bool FindActiveSurface(int32_t id) {
    if (IsCurrentTarget(id)) return true;
    for (int32_t i = 0; i < g_Surfaces.stackSP; ++i)
        for (int32_t target : g_Surfaces.stack[i].targets)
            if (target == id) return true;
    return false;
}

// Releases the page but keeps the id and record, so GR_Surface_Create can fill the same record
// again. Until then the texture of -1 makes the draws skip it.
bool GR_Texture_Free_Only(int32_t id) {
    Graphics::Flush();
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) return false;
    if (IsCurrentTarget(id)) ZVVQL_surface_reset_target();
    if (surface->texture >= 0) GR_Texture_Free(surface->texture);
    surface->texture = -1;
    surface->width = surface->height = 0;
    if (id == g_RunGlobals.applicationSurface)
        g_GameHeader.applicationWidth = g_GameHeader.applicationHeight = 1;
    return true;
}

bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height) {
    // A bound or stacked surface is refused because resizing frees its texture, and a later reset
    // could return to it.
    if (FindActiveSurface(id)) {
        ZVError(
            "Surface in use via surface_set_target(). It can not be resized until it has been removed from "
            "the "
            "surface stack.");
        return false;
    }
    // The new page starts empty: none of the old pixels are carried over.
    if (!GR_Texture_Free_Only(id)) return false;
    return GR_Surface_Create(width, height, id) >= 0;
}

// Slot 0 saves the current state on the stack before it binds. Slots 1 to 3 only bind and push
// nothing; their ids are saved and restored with the next slot 0 entry.
bool ZVVQL_surface_set_target_ext(int32_t slot, int32_t id) {
    if (slot < 0 || slot > 3) return false;
    int32_t old = g_Surfaces.currentTargets[slot];
    if (old != id) {
        if (!g_GraphicsContext.initialised) return false;
        // What was drawn so far belongs to the old target, so it must go out before the switch.
        Graphics::Flush();
    }
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) {
        ZVError("Trying to set a surface target that does not exist.");
        return false;
    }
    Texture* texture = NativeOf(surface);
    if (texture == nullptr) return false;
    if (g_Surfaces.stackSP >= kSurfaceStackDepth) {
        ZVError(
            "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    if (slot != 0) {
        if (old == id) return true;
        g_Surfaces.currentTargets[slot] = id;
        return Graphics::SetRenderTarget(slot, texture);
    }
    SurfaceStackEntry& entry = g_Surfaces.stack[g_Surfaces.stackSP];
    entry.viewPortX = g_DeviceState.viewPortX;
    entry.viewPortY = g_DeviceState.viewPortY;
    entry.viewPortW = g_DeviceState.viewPortW;
    entry.viewPortH = g_DeviceState.viewPortH;
    // In the new runtime the active camera holds the view, so its rectangle, angle and matrices
    // are saved; otherwise the device's view area is.
    CCamera* camera = g_RunnerState.newRuntime ? g_CM.GetActiveCamera() : nullptr;
    if (camera != nullptr) {
        entry.viewX = camera->GetViewX();
        entry.viewY = camera->GetViewY();
        entry.viewW = camera->GetViewWidth();
        entry.viewH = camera->GetViewHeight();
        entry.viewAngle = camera->GetViewAngle();
        entry.view = camera->GetViewMat();
        entry.projection = camera->GetProjMat();
    } else {
        entry.viewX = g_DeviceState.viewAreaX;
        entry.viewY = g_DeviceState.viewAreaY;
        entry.viewW = g_DeviceState.viewAreaW;
        entry.viewH = g_DeviceState.viewAreaH;
        entry.viewAngle = g_DeviceState.viewAreaA;
    }
    entry.spriteCull = g_Transform3D.ignoreSpriteCull;
    // All four ids are saved before the change, so one reset also brings slots 1 to 3 back.
    std::copy(std::begin(g_Surfaces.currentTargets), std::end(g_Surfaces.currentTargets), entry.targets);
    ++g_Surfaces.stackSP;
    // Setting the surface that is already bound still pushes an entry, so that its reset has one
    // to pop, but the device is left as it is.
    if (old == id) return true;
    if (!Graphics::SaveRenderTarget()) {
        ZVError(
            "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    if (!Graphics::SetRenderTarget(0, texture)) return false;
    // Viewport and view both cover the whole surface, so one unit is one pixel: a 320 x 240
    // surface gets a view of 320 x 240 from 0, 0.
    GR_D3D_Set_View_Port(0, 0, surface->width, surface->height);
    if (g_RunnerState.newRuntime) {
        UpdateDefaultCamera(0, 0, static_cast<float>(surface->width), static_cast<float>(surface->height), 0);
    } else {
        GR_D3D_Set_View_Area(0, 0, static_cast<float>(surface->width), static_cast<float>(surface->height),
                             0);
    }
    g_Surfaces.currentTargets[0] = id;
    DirtyRoomExtents();
    return true;
}

bool ZVVQL_surface_set_target(int32_t id) {
    return ZVVQL_surface_set_target_ext(0, id);
}

// Pops one entry. If the saved ids equal the current ones, nothing was rebound, so the device,
// viewport and view stay as they are.
bool ZVVQL_surface_reset_target() {
    if (g_Surfaces.stackSP <= 0) {
        ZVError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    SurfaceStackEntry& entry = g_Surfaces.stack[g_Surfaces.stackSP - 1];
    bool rebound = !std::equal(std::begin(g_Surfaces.currentTargets), std::end(g_Surfaces.currentTargets),
                               entry.targets);
    if (rebound) {
        if (!g_GraphicsContext.initialised) return false;
        Graphics::Flush();
        // The stack pointer moves only after the restore succeeds, so a failure here leaves the
        // entry in place.
        if (!Graphics::RestoreRenderTarget()) return false;
    }
    --g_Surfaces.stackSP;
    std::copy(std::begin(entry.targets), std::end(entry.targets), g_Surfaces.currentTargets);
    g_Transform3D.ignoreSpriteCull = entry.spriteCull;
    // Back at the bottom of the stack during GUI events, the GUI view is set up in place of the
    // saved viewport and view.
    if (g_Surfaces.inGUIZone && g_Surfaces.stackSP == 0) {
        SetGuiView();
        if (rebound) DirtyRoomExtents();
        return true;
    }
    if (!rebound) return true;
    GR_D3D_Set_View_Port(entry.viewPortX, entry.viewPortY, entry.viewPortW, entry.viewPortH);
    if (g_RunnerState.newRuntime) {
        CCamera* camera = g_CM.GetActiveCamera();
        UpdateCamera(entry.viewX, entry.viewY, entry.viewW, entry.viewH, entry.viewAngle, camera);
        if (camera != nullptr) {
            // A rectangle and an angle cannot describe every matrix, so the saved matrices are set
            // after UpdateCamera and then applied.
            camera->SetViewMat(entry.view);
            camera->SetProjMat(entry.projection);
            camera->ApplyMatrices();
        }
    } else {
        GR_D3D_Set_View_Area(entry.viewX, entry.viewY, entry.viewW, entry.viewH, entry.viewAngle);
    }
    DirtyRoomExtents();
    return true;
}

int32_t ZVVQL_surface_get_target() {
    return g_Surfaces.currentTargets[0];
}

// A slot outside 0 to 3 gives -1, the same answer as a slot on the window.
int32_t ZVVQL_surface_get_target_ext(int32_t slot) {
    return slot >= 0 && slot <= 3 ? g_Surfaces.currentTargets[slot] : -1;
}

void GR_Surface_DrawSimple(int32_t id, float x, float y) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr || surface->texture < 0) return;
    GR_Texture_Draw_Simple(surface->texture, x, y);
}

void GR_Surface_Draw(int32_t id, float x, float y, float xscale, float yscale, float rotation,
                     uint32_t colour, float alpha) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr || surface->texture < 0) return;
    GR_Texture_Draw(surface->texture, 0, 0, x, y, xscale, yscale, rotation * kDegToRad, colour, alpha);
}

void GR_Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                              float alpha) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr || surface->texture < 0) return;
    // Written as a negated test so that NaN is refused as well. The record's size is checked
    // because it divides below: a width of 200 on a 100 wide surface gives a scale of 2.
    if (!(width > 0.0f) || !(height > 0.0f) || surface->width <= 0 || surface->height <= 0) return;
    GR_Texture_Draw(surface->texture, 0, 0, x, y, width / static_cast<float>(surface->width),
                    height / static_cast<float>(surface->height), 0.0f, colour, alpha);
}

// A missing surface raises an error here, unlike in the other draws; a released one just answers
// false.
bool ZVVQL_draw_surface_part_ext(int32_t id, float left, float top, float width, float height, float x,
                                 float y, float xscale, float yscale, uint32_t colour, float alpha) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr) {
        ZVError("Trying to use non-existing surface.");
        return false;
    }
    if (surface->texture < 0) return false;
    return GR_Texture_Draw_Part(surface->texture, left, top, width, height, x, y, xscale, yscale, 0.0f,
                                colour, alpha);
}

void GR_Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float rotation, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, float alpha) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr || surface->texture < 0) return;
    GR_Texture_Draw_Part_Color(surface->texture, left, top, width, height, x, y, xscale, yscale,
                               rotation * kDegToRad, c1, c2, c3, c4, alpha);
}

// Takes the region as edges and passes it on as a size: left 10 and right 110 become a width of
// 100.
void GR_Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                          float left, float top, float right, float bottom, uint32_t colour, float alpha) {
    RSurface* surface = GR_Surface_Get(id);
    if (surface == nullptr || surface->texture < 0) return;
    GR_Texture_Draw_Tiled(surface->texture, 0, 0, x, y, xscale, yscale, htiled, vtiled, left, top,
                          right - left, bottom - top, colour, alpha);
}

// The block has 4 bytes a pixel and w * 4 bytes a row, and the caller must free it. A rectangle
// partly outside the texture is clipped, grabbed and copied into its place in the full-size block.
uint8_t* GR_Surface_Screenshot_Part(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!g_GraphicsContext.initialised || w <= 0 || h <= 0) return nullptr;
    RSurface* surface = GR_Surface_Get(id);
    Texture* texture = NativeOf(surface);
    if (texture == nullptr) return nullptr;
    // Drawing still waiting may be meant for this surface, so it goes out before the pixels are
    // read.
    Graphics::Flush();
    // The sums are made in 64 bits so that a large x + w cannot wrap round and pass the test.
    if (x >= 0 && y >= 0 && int64_t{x} + w <= texture->width && int64_t{y} + h <= texture->height)
        return Graphics::Surface_GrabRect(texture, x, y, w, h);
    dbg_csol->Output("Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x,
                     y, w, h);
    auto* pixels = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, __FILE__, __LINE__, true));
    int32_t left = std::max(x, 0), top = std::max(y, 0);
    // With x = -2, w = 10 and a texture 100 wide, left is 0 and right is 8, so 8 columns are
    // grabbed.
    int64_t right = std::min<int64_t>(int64_t{x} + w, texture->width);
    int64_t bottom = std::min<int64_t>(int64_t{y} + h, texture->height);
    if (right - left >= 1 && bottom - top >= 1) {
        auto cw = static_cast<int32_t>(right - left), ch = static_cast<int32_t>(bottom - top);
        uint8_t* part = Graphics::Surface_GrabRect(texture, left, top, cw, ch);
        if (part != nullptr) {
            // The part is packed at cw pixels a row and the block at w, so rows are copied one by
            // one. In the example each row starts at column left - x = 2.
            for (int32_t row = 0; row < ch; ++row)
                memcpy(pixels + (static_cast<size_t>(row + top - y) * w + static_cast<size_t>(left - x)) * 4,
                       part + static_cast<size_t>(row) * cw * 4, static_cast<size_t>(cw) * 4);
            MemoryManager::Free(part);
        }
    }
    return pixels;
}

// Frees every page's texture and then the surface table (engine shutdown).
void GR_Texture_End() {
    for (int32_t i = 0; i < g_TexturePages.count; ++i) {
        RTexture* record = g_TexturePages.pages[i];
        if (record == nullptr) continue;
        // A borrowed texture is not freed here, only forgotten by its record.
        if (record->texture != nullptr && record->borrowed == 0) Graphics::FreeTexture(record->texture);
        record->texture = nullptr;
        if (TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(record->group)) group->loaded = 0;
    }
    GR_Texture_Init();
    // The surfaces' page indices mean nothing once the page table has started again, so their
    // records go as well.
    int32_t left = GR_Surface_ClearTable();
    ZV_ASSERT(left == 0);
}

void FINALIZE_Graphics_Texture() {
    GR_Texture_End();
}
