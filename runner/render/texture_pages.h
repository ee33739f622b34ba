// The texture-page table and texture drawing. Every image the runner draws lives on a texture
// page, addressed by a page id; a page owns (or, as a stand-in, borrows) one native texture.
// Pages come from the game data (one per texture record) and from run-time creation. Sprites,
// fonts, backgrounds and tiles name rectangles on pages through texture-page entries, records
// inside the loaded game data. The drawing calls here turn a page or an entry into batched
// vertices on the page's texture, so draws from one page join one batch.
#pragma once

#include <cstdint>

#include "runner/render/texture_page_records.h"
#include "runner/render/vertex_batch.h"

// Page entries the engine holds (the game data's entries and those made at run time). A script
// number is taken as an entry only when it is one of these.
void TPageEntry_Register(const ZVTPageEntry* entry);
void TPageEntry_Unregister(const ZVTPageEntry* entry);
bool TPageEntry_IsKnown(const void* address);
void TPageEntry_ForgetAll();

// Creation: each answers the new page id.
int32_t GR_Texture_Create(const uint8_t* data, uint32_t length, bool flag, bool scalable);
int32_t GR_Texture_Create_From_File(const uint8_t* data, uint32_t length);
int32_t GR_Texture_Create_And_Fill(int32_t width, int32_t height, const uint8_t* bytes, uint32_t length);
// A page of width x height RGBA pixels that reads them where they are (Graphics::CreateTextureOnPixels):
// the caller keeps them, unchanged, until the page is freed.
int32_t GR_Texture_Create_On_Pixels(int32_t width, int32_t height, const uint8_t* pixels);
int32_t GR_Texture_Create_Bytes(int32_t width, int32_t height, const uint8_t* alpha);
int32_t GR_Texture_Create_Empty(int32_t width, int32_t height, bool renderTarget, bool special,
                                int32_t format);
int32_t GR_Texture_Add(Texture* texture, int32_t width, int32_t height);

// Query, residency and maintenance.
bool GR_Texture_Exists(int32_t id, bool reportAny = false, bool forceLoad = false, bool synchronous = false,
                       bool throughGroup = true);
RTexture* GR_Texture_Get(int32_t id, bool reportAny = false, bool forceLoad = false, bool synchronous = false,
                         bool throughGroup = true);
RTexture* GR_Texture_Get_NoLoad(int32_t id);
// The page a script's texture value names: a resident page id, or the page of a texture-page
// entry the engine holds. Null for -1, for ids that are not resident and for any other number.
RTexture* GR_Texture_PageOfValue(int64_t value);
bool GR_Texture_Free(int32_t id);
float GR_Texture_Get_Width(int32_t id);
float GR_Texture_Get_Height(int32_t id);
void GR_Texture_Preload(int32_t id);
void GR_Texture_Set_Priority(int32_t id, int32_t priority);
void GR_Texture_Set(int32_t id);
Texture* GR_Texture_Get_Surface(int32_t id);
bool GR_Texture_Fill(int32_t id, const uint32_t* pixels);
void GR_Refresh_Texture_Status(int32_t id);
void GR_Texture_Init();
// Frees the pages made from the game data (their native textures and their slots), for an
// unload of the game data; pages made at run time stay, and any that borrowed a freed texture
// borrows nothing any more.
void GR_Texture_FreeDataPages();
// The number of page slots (in use or free).
int32_t GR_Texture_Count();

namespace Graphics {
// Draws the rectangle (xs, ys, ws, hs) of the source surface at (x, y) on the destination surface,
// unblended by the current view; a texture without a frame buffer on either side does nothing.
void SurfaceCopy(void* destination, int32_t x, int32_t y, void* source, int32_t xs, int32_t ys, int32_t ws,
                 int32_t hs);
}  // namespace Graphics

// Embedded images (the "EMBI" chunk) and the fallback texture.
EmbeddedImage* EmbeddedImage_Find(const char* name, bool partial);
void SetupFallbackTexture();
void EmbeddedImages_Clear();

// Debug lines of texture upload and flush.
void TextureDebugReady(const Texture* texture);
void TextureDebugFlushed(const Texture* texture);

// Drawing. Angles are in radians; colours 24-bit script colours; alpha 0..1.
bool GR_Texture_Draw_Simple(int32_t id, float x, float y);
bool GR_Texture_Draw_Simple(ZVTPageEntry* entry, float x, float y);

// The six vertices of an unrotated rectangle from (l, t) to (r, b), in the order the quad draws
// use (top-left, top-right, bottom-right, bottom-right, bottom-left, top-left); corner colours
// top-left, top-right, bottom-right, bottom-left.
inline void WriteRectVertices(Vertex24* v, float l, float t, float r, float b, float uL, float vT, float uR,
                              float vB, float z, const uint32_t colours[4]) {
    // Each vertex is stored from its values: copying one just written back out of the buffer
    // waits for the stores that wrote it.
    const Vertex24 topLeft{l, t, z, colours[0], uL, vT};
    const Vertex24 bottomRight{r, b, z, colours[2], uR, vB};
    v[0] = topLeft;
    v[1] = {r, t, z, colours[1], uR, vT};
    v[2] = bottomRight;
    v[3] = bottomRight;
    v[4] = {l, b, z, colours[3], uL, vB};
    v[5] = topLeft;
}

// Simple draws of page entries (GR_Texture_Draw_Simple) in a run, as a layer's plain sprite
// instances draw one after another: while the entries stay on one page that is drawn at once,
// room for as many quads as the open batch takes without a flush (at most `most`) is asked of
// the batch once instead of once a quad, and the depth, the white corners and the page's texel
// size are read once. The batch ends as the single draws leave it: the same vertices, the same
// flushes. While a run holds room nothing else may use the batch: Close gives back the room
// not used, and comes before any other draw, script or change of depth or alpha.
class SimpleQuadRun {
public:
    static constexpr int32_t kMostQuads = 256;

    explicit SimpleQuadRun(int32_t most = kMostQuads) : m_most(most) {}
    ~SimpleQuadRun() { Close(); }
    SimpleQuadRun(const SimpleQuadRun&) = delete;
    SimpleQuadRun& operator=(const SimpleQuadRun&) = delete;

    // GR_Texture_Draw_Simple(entry, x, y) within the run.
    bool Draw(ZVTPageEntry* entry, float x, float y) {
        if (m_next != m_end && entry != nullptr && entry->page == m_page && entry->targetWidth != 0 &&
            entry->targetHeight != 0) [[likely]] {
            Write(m_next, *entry, x, y);
            m_next += 6;
            return true;
        }
        return DrawTakingRoom(entry, x, y);
    }
    void Close() {
        if (m_next != m_end) GiveBack();
    }

private:
    void Write(Vertex24* v, const ZVTPageEntry& entry, float x, float y) const {
        float left = x + entry.targetX, top = y + entry.targetY;
        WriteRectVertices(v, left, top, left + entry.targetWidth, top + entry.targetHeight,
                          entry.sourceX * m_texelX, entry.sourceY * m_texelY,
                          (entry.sourceX + entry.sourceWidth) * m_texelX,
                          (entry.sourceY + entry.sourceHeight) * m_texelY, m_z, m_colours);
    }
    // The draw that opens a run (or draws alone when the page asks the load manager each time).
    bool DrawTakingRoom(ZVTPageEntry* entry, float x, float y);
    void GiveBack();

    Vertex24* m_next = nullptr;  // room taken and not yet written
    Vertex24* m_end = nullptr;
    int32_t m_page = -1;
    int32_t m_most;
    float m_texelX = 0.0f, m_texelY = 0.0f, m_z = 0.0f;
    uint32_t m_colours[4] = {};
};
bool GR_Texture_Draw_Stretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                               float alpha);
bool GR_Texture_Draw(int32_t id, float xorig, float yorig, float x, float y, float xscale, float yscale,
                     float angle, uint32_t colour, float alpha);
bool GR_Texture_Draw(ZVTPageEntry* entry, float xorig, float yorig, float x, float y, float xscale,
                     float yscale, float angle, uint32_t colour, float alpha);
bool GR_Texture_Draw_Pos(ZVTPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4, uint32_t colour, float alpha);
bool GR_Texture_Draw_Part(int32_t id, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t colour, float alpha);
bool GR_Texture_Draw_Part(ZVTPageEntry* entry, float left, float top, float width, float height, float x,
                          float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
// The entry's frame as `rows` pixel rows of `width`, row r drawn as the part (0, r, width, 1) at
// (lefts[r], y + r) would be (y + r worked out in double, as a script does), unscaled and
// unrotated; with the renderer's row program, or the chosen game shader's shifted-rows form, one
// quad for up to kMostShiftedRows window pixel rows instead of a quad a row (the same pixels: each
// pixel the rasteriser fills for its row's quad, with the texture coordinates that quad gives it).
// Without that program (a game shader without a form, no context, a page entry stored at another
// scale, the window drawn into, a turned matrix) the rows are drawn one part each.
bool GR_Texture_Draw_Rows(ZVTPageEntry* entry, float width, const float* lefts, int32_t rows, double y,
                          uint32_t colour, float alpha);
bool GR_Texture_Draw_Part_Color(int32_t id, float left, float top, float width, float height, float x,
                                float y, float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                uint32_t c3, uint32_t c4, float alpha);
bool GR_Texture_Draw_Part_Color(ZVTPageEntry* entry, float left, float top, float width, float height,
                                float x, float y, float xscale, float yscale, float angle, uint32_t c1,
                                uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
bool GR_Texture_Draw_Tiled(int32_t id, float xorig, float yorig, float x, float y, float xscale, float yscale,
                           bool htiled, bool vtiled, float regionLeft, float regionTop, float regionWidth,
                           float regionHeight, uint32_t colour, float alpha);
bool GR_Texture_Draw_Tiled(ZVTPageEntry* entry, float xorig, float yorig, float x, float y, float xscale,
                           float yscale, bool htiled, bool vtiled, float regionLeft, float regionTop,
                           float regionWidth, float regionHeight, uint32_t colour, float alpha);
bool DrawIt_Color(Texture* texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4, float uL, float vT, float uR, float vB, uint32_t c1, uint32_t c2, uint32_t c3,
                  uint32_t c4);
