/*
 * Keeps textures in a table of page records addressed by id, makes them resident on request and
 * draws rectangles of them into the vertex batch. A draw resolves its id or page entry to a
 * record, which may ask the load manager for the page or its group; an entry draw can then go on
 * with a borrowed substitute. The record's texel scales turn pixel rectangles into texture
 * coordinates, and the corners go to Graphics::AllocVerts. Embedded images supply the fallback
 * substitute, so they must be loaded before SetupFallbackTexture is called.
 */
#include "runner/render/texture_pages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "runner/core/conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/builtin_shaders.h"
#include "runner/render/camera_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_context.h"
#include "runner/render/pipeline_state.h"
#include "runner/render/render_chunks.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/surface_records.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

namespace {

constexpr int32_t kCopyBindLine = 418;
constexpr int32_t kCopyRebindLine = 464;

// A page's texture that becomes ready or loses its GL copy refreshes its group's state.
void PageReadiness(const Texture* texture, bool ready) {
    // The conditional picks one of two functions with the same signature and calls it, so exactly
    // one message routine runs per change, and none while the setting is 0.
    if (g_Textures.textureDebugMessages != 0) (ready ? TextureDebugReady : TextureDebugFlushed)(texture);
    GR_Refresh_Texture_Status(static_cast<int32_t>(texture->pageId));
}
// The initialiser exists for its side effect: the comma expression stores the function pointer
// during static initialisation and yields true. Removing the seemingly unused constant would leave
// the hook unset.
[[maybe_unused]] const bool kReadinessLinked = (g_TextureHooks.pageReadiness = &PageReadiness, true);
[[maybe_unused]] const bool kPageFreeLinked = (g_TextureGroupHooks.freePage = &GR_Texture_Free, true);

// Angles go straight to std::cos and std::sin, so both thresholds are in radians; 0.001 is about
// 0.06 degrees. The finer one serves the draws with four corner colours.
constexpr float kRotationThreshold = 0.001f;
constexpr float kFineRotationThreshold = 0.0001f;
constexpr float kTinyScale = 0.0001f;
constexpr int16_t kFixupSize = 8;
// Must stay 1 / kFixupSize, so that a page given the fixup size maps its image to the coordinates
// 0 to 1 (8 * 0.125).
constexpr float kFixupTexel = 0.125f;
constexpr uint32_t kEmbeddedImagesVersion = 1;

// A function-local static is built on first use, so registration works even when it comes from
// another file's static initialiser. The set holds bare addresses and owns none of the entries.
std::unordered_set<const void*>& KnownEntries() {
    static std::unordered_set<const void*> entries;
    return entries;
}

// A size of 0 or less gives the scale 0 instead of a division by zero; coordinates computed from
// such a page all collapse to 0. A size of 256 gives 0.00390625.
float TexelOf(int32_t size) {
    return size > 0 ? 1.0f / static_cast<float>(size) : 0.0f;
}

// Keeps the low 16 bits, so sizes up to 32767 pass unchanged while 40000 is stored as -25536.
// TexelOf is given the full value, not this one.
int16_t Short(int32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// Returns the lowest id whose record is not in use, which means ids of freed run-time pages come
// round again. When none is free, the pointer array grows by one slot. The records are separate
// allocations, so an RTexture pointer stays valid when the array moves, but a saved copy of the
// array pointer does not.
int32_t AllocTexture() {
    int32_t id = 0;
    while (id < g_TexturePages.count && g_TexturePages.pages[id] != nullptr &&
           g_TexturePages.pages[id]->inUse != 0)
        ++id;
    if (id == g_TexturePages.count) {
        auto** grown = static_cast<RTexture**>(
            ZVRealloc(g_TexturePages.pages, (g_TexturePages.count + 1) * sizeof(RTexture*)));
        g_TexturePages.pages = grown;
        g_TexturePages.pages[id] = static_cast<RTexture*>(ZVAlloc(sizeof(RTexture)));
        ++g_TexturePages.count;
    }
    RTexture* record = g_TexturePages.pages[id];
    // A reused record still carries its last page's values, so all of it is cleared. The two -1
    // values follow because 0 would name a real data page and a real group.
    memset(record, 0, sizeof(RTexture));
    record->dataPage = -1;
    record->group = -1;
    record->internalGroup = 0;
    record->inUse = 1;
    return id;
}

// Sizes of a page from its native texture.
void TakeTextureSize(RTexture* record, const Texture* texture, bool imageToo) {
    // A null texture, as after a failed creation, gives zero sizes and zero scales. With imageToo
    // false the image size is left for the caller, which knows it from elsewhere and may have an
    // image smaller than its texture.
    int32_t width = texture != nullptr ? texture->width : 0;
    int32_t height = texture != nullptr ? texture->height : 0;
    if (imageToo) {
        record->imageWidth = Short(width);
        record->imageHeight = Short(height);
    }
    record->textureWidth = Short(width);
    record->textureHeight = Short(height);
    record->texelScaleX = TexelOf(width);
    record->texelScaleY = TexelOf(height);
}

// The link runs both ways: PageReadiness uses pageId to find the page whose group state must be
// refreshed. Borrowing in GR_Texture_Get bypasses this function on purpose of that link, so a lent
// texture keeps naming its owner.
void AttachTexture(int32_t id, Texture* texture) {
    g_TexturePages.pages[id]->texture = texture;
    if (texture != nullptr) texture->pageId = static_cast<uint32_t>(id);
}

// A substitute texture from a page that is resident on its own.
Texture* OwnTextureOf(int32_t id) {
    // Refusing a borrowed texture prevents chains of loans: what a page borrows belongs to the
    // page it was taken from, which is also the one that frees it.
    if (!PageInUse(id)) return nullptr;
    RTexture* record = g_TexturePages.pages[id];
    return record->borrowed == 0 ? record->texture : nullptr;
}

// --- Vertices ---

struct Corners {
    float x[4];  // top-left, top-right, bottom-right, bottom-left
    float y[4];
};

// Clamps after the conversion, so alpha 2.0 gives 510 and then 255, and a negative alpha ends at
// 0. The colour's own top byte is dropped and replaced by the alpha.
uint32_t SingleColour(uint32_t colour, float alpha) {
    int32_t n = ZVTruncToInt32(static_cast<double>(alpha * 255.0f));
    uint32_t byte = n < 0 ? 0 : (n > 255 ? 255 : static_cast<uint32_t>(n));
    return (byte << 24) | (colour & 0xFFFFFF);
}

uint32_t RoundedAlphaByte(float alpha) {
    float scaled = alpha * 255.0f;
    // Written as a negated comparison so that a NaN alpha also becomes 0; a plain "less than 0"
    // test would let it through to lround. Alpha 0.5 gives 127.5, which lround takes to 128.
    if (!(scaled >= 0.0f)) scaled = 0.0f;
    if (scaled > 255.0f) scaled = 255.0f;
    return static_cast<uint32_t>(std::lround(scaled));
}

// The local rectangle (l, t)..(r, b) around the anchor, rotated above the threshold.
Corners Place(float anchorX, float anchorY, float l, float t, float r, float b, float angle,
              float threshold) {
    // The corners are listed clockwise from the top-left, the order Corners and EmitQuad rely on.
    // Rotation is about the anchor, not the rectangle's centre: at a quarter turn the offset (10,
    // 0) lands at (0, -10), which is upwards where y grows downwards.
    const float px[4] = {l, r, r, l};
    const float py[4] = {t, t, b, b};
    Corners corners;
    // Near zero the offsets are simply added, which keeps unrotated edges free of the rounding
    // that the products with cosine and sine would bring.
    if (std::fabs(angle) < threshold) {
        for (int i = 0; i < 4; ++i) {
            corners.x[i] = anchorX + px[i];
            corners.y[i] = anchorY + py[i];
        }
        return corners;
    }
    float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        corners.x[i] = anchorX + px[i] * c + py[i] * s;
        corners.y[i] = anchorY - px[i] * s + py[i] * c;
    }
    return corners;
}

// Six vertices in the standard order (top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left).
void EmitQuad(Texture* texture, const Corners& at, float uL, float vT, float uR, float vB,
              const uint32_t colours[4]) {
    // Reserves six vertices of 24 bytes and writes them straight into the returned memory. kOrder
    // turns the four corners into two triangles, 0-1-2 and 2-3-0, that share the diagonal from
    // top-left to bottom-right; each corner takes its colour and coordinates along with its
    // position.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, texture, 24, 6));
    const float u[4] = {uL, uR, uR, uL};
    const float w[4] = {vT, vT, vB, vB};
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    float z = g_Transform3D.depth;
    for (int i = 0; i < 6; ++i) {
        int c = kOrder[i];
        v[i] = {at.x[c], at.y[c], z, colours[c], u[c], w[c]};
    }
}

void EmitQuad(Texture* texture, const Corners& at, float uL, float vT, float uR, float vB, uint32_t colour) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    EmitQuad(texture, at, uL, vT, uR, vB, colours);
}

// An unrotated rectangle from (l, t) to (r, b): the vertices EmitQuad writes for its corners,
// written straight from the edges (the sprite and surface draws without angle take this path).
void EmitRect(Texture* texture, float l, float t, float r, float b, float uL, float vT, float uR, float vB,
              const uint32_t colours[4]) {
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, texture, 24, 6));
    WriteRectVertices(v, l, t, r, b, uL, vT, uR, vB, g_Transform3D.depth, colours);
}

const uint32_t* WhiteCorners() {
    return Graphics::GetColourArray(0xFFFFFF, GR_Draw_Get_Alpha());
}

struct EntryUV {
    float uL, vT, uR, vB;
};

// Converts the stored rectangle from texels to coordinates. On a page 256 wide, sourceX 64 and
// sourceWidth 32 give 0.25 and 0.375.
EntryUV UVOf(const ZVTPageEntry* entry, const RTexture* page) {
    return {entry->sourceX * page->texelScaleX, entry->sourceY * page->texelScaleY,
            (entry->sourceX + entry->sourceWidth) * page->texelScaleX,
            (entry->sourceY + entry->sourceHeight) * page->texelScaleY};
}

// Writes the correction into the entry itself, so it lasts beyond this draw. TrimmedUV divides by
// both target sizes, so trimmed draws have to call this before they reach it.
void FixZeroTargetSize(ZVTPageEntry* entry) {
    if (entry->targetWidth == 0) entry->targetWidth = 1;
    if (entry->targetHeight == 0) entry->targetHeight = 1;
}

// The page record a draw by id uses: only a page resident on its own.
RTexture* PageForIdDraw(int32_t id) {
    // The first call may start a load. A page it refuses makes the draw return false, and the
    // substitute that GR_Texture_Get could lend is not taken; draws through an entry do accept
    // one.
    if (!GR_Texture_Exists(id, false, false, false, true)) return nullptr;
    return GR_Texture_Get(id, false, false, false, true);
}

// Whether the page may be drawn with at once: resident on its own, and asking the load manager
// for nothing (no load the manager could start, or its group loaded). GR_Texture_Exists answers
// true for such a page whatever it is asked.
[[gnu::always_inline]] inline bool DrawableAtOnce(const RTexture* record, bool forceLoad) {
    if (record->texture == nullptr || record->borrowed != 0) return false;
    const TextureLoadManager* manager = g_TextureLoadManager.texLoadMan;
    // Without a manager, or when nothing permits a load, the page's own texture settles the matter
    // and the group need not be looked up.
    if (manager == nullptr || (!forceLoad && record->internalGroup == 0 && !manager->m_autoLoad)) return true;
    // A resident page still answers false while its group has loadType 1 and is not loaded,
    // because the slower path must then get the chance to request the rest of the group.
    const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(record->group);
    return group == nullptr || group->loadType != 1 || group->loaded != 0;
}

// The page record a draw through an entry uses (GR_Texture_Get through the group), without its
// calls for a page that is simply resident.
[[gnu::always_inline]] inline RTexture* PageForEntry(const ZVTPageEntry* entry) {
    if (entry == nullptr) return nullptr;
    int32_t id = entry->page;
    // The shortcut returns what GR_Texture_Get would return for such a page. Anything else,
    // including an id out of range, goes the long way, where a load can start, a substitute can be
    // borrowed or null comes back.
    if (PageInUse(id) && DrawableAtOnce(g_TexturePages.pages[id], false)) return g_TexturePages.pages[id];
    return GR_Texture_Get(id, false, false, false, true);
}

// The part of a trimmed entry inside (left, top, width, height) of the untrimmed image.
struct TrimmedPart {
    // Room position of the visible part's top-left corner, with the trimmed margin already scaled
    // and rotated in.
    float anchorX, anchorY;
    float left, top;  // within the stored rectangle
    float width, height;
    bool visible;
};

TrimmedPart Trim(const ZVTPageEntry* entry, float left, float top, float width, float height, float x,
                 float y, float xscale, float yscale, float angle) {
    // Cuts the requested part down to the stored rectangle. With targetX 4 and targetWidth 10, a
    // request for left 0 and width 8 gives d 4, part.left 0 and width 4, drawn 4 * xscale further
    // along. A request for left 10 and width 8 gives part.left 6, and the width is cut to 4.
    TrimmedPart part{};
    float d = 0.0f, e = 0.0f;
    if (entry->targetX > left) {
        d = entry->targetX - left;
        width -= d;
        part.left = 0.0f;
    } else {
        part.left = left - entry->targetX;
    }
    if (entry->targetY > top) {
        e = entry->targetY - top;
        height -= e;
        part.top = 0.0f;
    } else {
        part.top = top - entry->targetY;
    }
    float c = std::cos(angle), s = std::sin(angle);
    // The skipped margin is turned with the same signs as in Place; otherwise a rotated part would
    // drift away from where the untrimmed image would have shown it.
    part.anchorX = x + d * xscale * c + e * yscale * s;
    part.anchorY = y - d * xscale * s + e * yscale * c;
    part.width = part.left + width > entry->targetWidth ? entry->targetWidth - part.left : width;
    part.height = part.top + height > entry->targetHeight ? entry->targetHeight - part.top : height;
    // A request wholly inside the trimmed margin ends with a width or height of 0 or less. Callers
    // have to test this before drawing, since the other fields are filled in regardless.
    part.visible = part.width > 0.0f && part.height > 0.0f;
    return part;
}

EntryUV TrimmedUV(const ZVTPageEntry* entry, const RTexture* page, const TrimmedPart& part, bool ratio) {
    float rx = 1.0f, ry = 1.0f;
    // The stored pixels may be fewer than the target size. With sourceWidth 16 and targetWidth 32
    // the ratio is 0.5, so part.left 8 starts 4 texels into the source. With ratio false one pixel
    // of the part counts as one texel.
    if (ratio) {
        rx = static_cast<float>(entry->sourceWidth) / static_cast<float>(entry->targetWidth);
        ry = static_cast<float>(entry->sourceHeight) / static_cast<float>(entry->targetHeight);
    }
    return {(entry->sourceX + part.left * rx) * page->texelScaleX,
            (entry->sourceY + part.top * ry) * page->texelScaleY,
            (entry->sourceX + (part.left + part.width) * rx) * page->texelScaleX,
            (entry->sourceY + (part.top + part.height) * ry) * page->texelScaleY};
}

// std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int64_t RoundToInt(float value) {
    return ZVTruncToInt64(static_cast<double>(std::round(value)));
}

// The first tile position along one axis: the largest value not above 0 congruent to the
// position modulo the step, advanced while the tile ends before the region.
int64_t FirstTile(int64_t position, int64_t step, float regionStart) {
    // The double modulo keeps r within 0 to step - 1 for negative positions too; step must be
    // positive. For position 70, step 32 and a region starting at 40, r is 6 and first is -26; it
    // advances to 6 and then 38, where the tile ends at 70 and so reaches into the region.
    int64_t r = ((position % step) + step) % step;
    int64_t first = r == 0 ? 0 : r - step;
    while (static_cast<float>(first + step) < regionStart) first += step;
    return first;
}

}  // namespace

// --- Known entries ---

void TPageEntry_Register(const ZVTPageEntry* entry) {
    // Registering the same entry twice leaves one element, so a single TPageEntry_Unregister
    // removes it.
    if (entry != nullptr) KnownEntries().insert(entry);
}

void TPageEntry_Unregister(const ZVTPageEntry* entry) {
    KnownEntries().erase(entry);
}

// Compares the address without reading through it, so arbitrary values can be tested.
// GR_Texture_PageOfValue depends on this before it treats a number as a pointer.
bool TPageEntry_IsKnown(const void* address) {
    return address != nullptr && KnownEntries().count(address) != 0;
}

void TPageEntry_ForgetAll() {
    KnownEntries().clear();
}

// --- Creation ---

int32_t GR_Texture_Create(const uint8_t* data, uint32_t length, bool, bool scalable) {
    int32_t id = AllocTexture();
    RTexture* record = g_TexturePages.pages[id];
    // Without data the page gets no texture but a size of 1 by 1 and scales of 1, so its width and
    // height as fractions come out as 1.
    if (data == nullptr) {
        record->imageWidth = record->imageHeight = 1;
        record->textureWidth = record->textureHeight = 1;
        record->texelScaleX = record->texelScaleY = 1.0f;
        return id;
    }
    ImageInfo info{};
    Texture* texture =
        Graphics::CreateTextureFromFile(data, length, &info, eTextureFormat_A8R8G8B8, scalable);
    // A failed creation still yields an id: the texture is null and TakeTextureSize records zero
    // sizes. Callers cannot tell failure from the returned value.
    AttachTexture(id, texture);
    TakeTextureSize(record, texture, true);
    return id;
}

int32_t GR_Texture_Create_From_File(const uint8_t* data, uint32_t length) {
    int32_t id = AllocTexture();
    ImageInfo info{};
    Texture* texture = Graphics::CreateTextureFromFile(data, length, &info, eTextureFormat_A8R8G8B8, false);
    AttachTexture(id, texture);
    TakeTextureSize(g_TexturePages.pages[id], texture, true);
    return id;
}

namespace {

// The page `id` holds `texture`, made from an image of that size.
int32_t AttachImageTexture(int32_t id, Texture* texture, int32_t width, int32_t height) {
    AttachTexture(id, texture);
    RTexture* record = g_TexturePages.pages[id];
    TakeTextureSize(record, texture, false);
    record->imageWidth = Short(width);
    record->imageHeight = Short(height);
    return id;
}

}  // namespace

int32_t GR_Texture_Create_And_Fill(int32_t width, int32_t height, const uint8_t* bytes, uint32_t length) {
    int32_t id = AllocTexture();
    Texture* texture;
    // The length decides how the bytes are read: exactly four bytes per pixel means raw pixels,
    // 1024 for 16 by 16, and any other length is handed on as an image file. The product is formed
    // in 64 bits so that large sizes cannot wrap into a match.
    if (width > 0 && height > 0 && int64_t{width} * height * 4 == length) {
        ImageInfo info{};
        texture = Graphics::CreateTextureFromData(bytes, width, height, &info, eTextureFormat_A8R8G8B8);
    } else {
        ImageInfo info{};
        texture = Graphics::CreateTextureFromFile(bytes, length, &info, eTextureFormat_A8R8G8B8, false);
    }
    return AttachImageTexture(id, texture, width, height);
}

int32_t GR_Texture_Create_On_Pixels(int32_t width, int32_t height, const uint8_t* pixels) {
    int32_t id = AllocTexture();
    ImageInfo info{};
    return AttachImageTexture(id, Graphics::CreateTextureOnPixels(pixels, width, height, &info), width,
                              height);
}

int32_t GR_Texture_Create_Bytes(int32_t width, int32_t height, const uint8_t* alpha) {
    // The one creation function here that reports failure by -1, both for bad arguments and when
    // the pixels cannot be copied.
    if (width <= 0 || height <= 0 || alpha == nullptr) return -1;
    int64_t count = int64_t{width} * height;
    auto* pixels = static_cast<uint32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(count) * 4, __FILE__, __LINE__, false));
    // Spreads one coverage byte per pixel into white with that alpha: 0x80 becomes 0x80FFFFFF.
    for (int64_t i = 0; i < count; ++i) pixels[i] = 0x00FFFFFFu | (uint32_t{alpha[i]} << 24);
    int32_t id = GR_Texture_Create_Empty(width, height, false, false, 4);
    RTexture* record = GR_Texture_Get(id, false, true, true, false);
    bool copied = false;
    // CopySurface is given the requested width and height, so the texture must have exactly that
    // size and memory on the CPU side to receive the pixels.
    if (record != nullptr && record->texture != nullptr && record->texture->cpuPixels != nullptr &&
        record->texture->width == width && record->texture->height == height) {
        Graphics::CopySurface(record->texture, 0, width, height, pixels);
        copied = true;
    }
    MemoryManager::Free(pixels);
    // The page was already allocated, so failure has to free it; its dataPage is -1, which makes
    // GR_Texture_Free release the slot as well.
    if (!copied) {
        GR_Texture_Free(id);
        return -1;
    }
    return id;
}

int32_t GR_Texture_Create_Empty(int32_t width, int32_t height, bool renderTarget, bool special,
                                int32_t format) {
    int32_t id = AllocTexture();
    uint32_t flags = 0;
    // Depth buffer and special flags apply to render targets alone; for a plain texture the
    // special argument has no effect.
    if (renderTarget) {
        flags = eTexFlag_RenderTarget;
        if (g_Surfaces.createDepthBuffers) flags |= eTexFlag_DepthBuffer;
        if (special) flags |= eTexFlag_Special;
    }
    // Formats 1 and 2 have their own pixel formats, and any other value, such as the 4 passed by
    // GR_Texture_Create_Bytes, falls back to A8R8G8B8.
    uint32_t pixelFormat = format == 1   ? eTextureFormat_Surface12
                           : format == 2 ? eTextureFormat_Surface13
                                         : eTextureFormat_A8R8G8B8;
    return AttachImageTexture(id, Graphics::CreateTexture(width, height, 0, flags, pixelFormat), width,
                              height);
}

// Wraps a texture that already exists. The sizes come from the caller and not from the texture, so
// they must match it for the coordinates to be right. From here on GR_Texture_Free on the id frees
// the texture too.
int32_t GR_Texture_Add(Texture* texture, int32_t width, int32_t height) {
    int32_t id = AllocTexture();
    AttachTexture(id, texture);
    RTexture* record = g_TexturePages.pages[id];
    record->imageWidth = record->textureWidth = Short(width);
    record->imageHeight = record->textureHeight = Short(height);
    record->texelScaleX = TexelOf(width);
    record->texelScaleY = TexelOf(height);
    return id;
}

// --- Residency ---

bool GR_Texture_Exists(int32_t id, bool reportAny, bool forceLoad, bool synchronous, bool throughGroup) {
    if (!PageInUse(id)) return false;
    RTexture* record = g_TexturePages.pages[id];
    if (DrawableAtOnce(record, forceLoad)) return true;
    bool resident = record->texture != nullptr && record->borrowed == 0;
    TextureLoadManager* manager = g_TextureLoadManager.texLoadMan;
    // A load needs a manager and one of three reasons: the caller forces it, the page is in the
    // runner's own group, or automatic loading is on.
    bool mayLoad = manager != nullptr && (forceLoad || record->internalGroup != 0 || manager->m_autoLoad);
    if (!mayLoad) return resident || reportAny;
    bool async = !synchronous && manager->m_allowAsync;
    const TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(record->group);
    bool answer;
    // Groups with loadType 1 are requested as a whole, so that drawing one page brings in its
    // neighbours. The request is skipped while one is in progress, or each draw in the meantime
    // would add another.
    if (throughGroup && group != nullptr && group->loadType == 1) {
        if (group->loaded != 0) {
            answer = true;
        } else if (manager->GetTextureGroupLoadRequestInProgress(record->group, true) != -1) {
            answer = resident;
        } else {
            manager->RequestGroup(record->group, async);
            // The record is read again because a synchronous request may have filled in the
            // texture since resident was computed.
            answer = (record->texture != nullptr && record->borrowed == 0) || resident;
        }
    } else if (resident) {
        answer = true;
    } else if (manager->GetTextureLoadRequestInProgress(id, true) != -1) {
        answer = resident;
    } else {
        // RequestPage stands first so that it is called whatever resident holds; the short circuit
        // would otherwise skip it.
        answer = manager->RequestPage(id, async) || resident;
    }
    return answer || reportAny;
}

// Returns the record when GR_Texture_Exists accepts the page, and otherwise tries to lend it
// another page's texture so that something can be drawn while it loads. A null result means the id
// is not in use or no substitute is resident.
RTexture* GR_Texture_Get(int32_t id, bool reportAny, bool forceLoad, bool synchronous, bool throughGroup) {
    if (!PageInUse(id)) return nullptr;
    RTexture* record = g_TexturePages.pages[id];
    if (GR_Texture_Exists(id, reportAny, forceLoad, synchronous, throughGroup)) return record;
    // The page has its own texture although it was refused just above. It is reported and returned
    // as it is, because borrowing would overwrite the page's pointer to a texture it owns.
    if (record->texture != nullptr && record->borrowed == 0) {
        dbg_csol->Output("State error for texture %d\n", id);
        return record;
    }
    // A page still loading borrows the placeholder sprite's first page, else the fallback image.
    Texture* substitute = nullptr;
    int32_t sprite = g_TextureLoadManager.texLoadMan != nullptr
                         ? g_TextureLoadManager.texLoadMan->m_placeholderSprite
                         : -1;
    if (sprite >= 0 && g_TextureGroupHooks.placeholderPage != nullptr) {
        int32_t page = g_TextureGroupHooks.placeholderPage(sprite);
        // A page must not borrow from itself. The lender is asked for without waiting, and
        // OwnTextureOf then checks that it really holds a texture of its own.
        if (page != id && GR_Texture_Exists(page, reportAny, forceLoad, false, false))
            substitute = OwnTextureOf(page);
    }
    if (substitute == nullptr && g_TexturePages.fallback != nullptr &&
        g_TexturePages.fallback->entry != nullptr) {
        int32_t page = g_TexturePages.fallback->entry->page;
        // The fallback page is loaded even when automatic loading is off, but not synchronously,
        // so the first draws may still find nothing to borrow.
        if (page != id && GR_Texture_Exists(page, false, true, false, false)) substitute = OwnTextureOf(page);
    }
    if (substitute == nullptr) return nullptr;
    // Only the texture pointer and the flag change. The sizes and texel scales remain those of the
    // page itself, so coordinates are still computed from its own dimensions. The flag is what
    // keeps other functions from freeing or filling the lender's texture through this page.
    record->texture = substitute;
    record->borrowed = 1;
    return record;
}

// Starts no load and borrows nothing. The record returned may have a null or a borrowed texture,
// which the caller has to check.
RTexture* GR_Texture_Get_NoLoad(int32_t id) {
    return PageInUse(id) ? g_TexturePages.pages[id] : nullptr;
}

// Accepts either kind of number used for a texture: a page id or the address of a page entry.
// Values from 0 up to the number of slots are taken as ids, -1 means none, and everything else is
// treated as an address.
RTexture* GR_Texture_PageOfValue(int64_t value) {
    if (value == -1) return nullptr;
    if (value >= 0 && value < GR_Texture_Count()) {
        auto id = static_cast<int32_t>(value);
        return GR_Texture_Exists(id, false, false, false, true) ? GR_Texture_Get(id) : nullptr;
    }
    const auto* entry = reinterpret_cast<const ZVTPageEntry*>(static_cast<intptr_t>(value));
    // The registry check has to come before entry->page is read, since the value may be any number
    // at all.
    if (!TPageEntry_IsKnown(entry)) return nullptr;
    return GR_Texture_Exists(entry->page, false, false, false, true) ? GR_Texture_Get(entry->page) : nullptr;
}

// Drops the page's texture but leaves a borrowed one to its owner. What becomes of the record
// depends on where the page came from.
bool GR_Texture_Free(int32_t id) {
    if (!PageInUse(id)) return false;
    RTexture* record = g_TexturePages.pages[id];
    if (record->texture != nullptr && record->borrowed == 0) Graphics::FreeTexture(record->texture);
    record->texture = nullptr;
    record->borrowed = 0;
    // One missing page makes the group incomplete. With the mark cleared, GR_Texture_Exists can
    // request the group again at the next draw.
    if (TextureGroupInfo* group = TextureGroupInfo_GetFromIndex(record->group)) group->loaded = 0;
    // Run-time pages give their slot back to AllocTexture. Pages from the game data keep theirs,
    // because they can be loaded again and entries go on naming their id.
    if (record->dataPage == -1) record->inUse = 0;
    return true;
}

// A fraction of the texture, not a number of pixels: an image 100 wide in a texture 128 wide gives
// 0.78125. Without a usable page the answer is 1, as if the image filled its texture.
float GR_Texture_Get_Width(int32_t id) {
    RTexture* record = GR_Texture_Get(id);
    return record != nullptr ? record->imageWidth * record->texelScaleX : 1.0f;
}

float GR_Texture_Get_Height(int32_t id) {
    RTexture* record = GR_Texture_Get(id);
    return record != nullptr ? record->imageHeight * record->texelScaleY : 1.0f;
}

void GR_Texture_Preload(int32_t id) {
    if (!GR_Texture_Exists(id, false, false, false, true)) return;
    RTexture* record = g_TexturePages.pages[id];
    // A borrowed texture is left alone here and in GR_Texture_Set_Priority, since it belongs to
    // another page.
    if (record->borrowed == 0) Graphics::PreLoadTexture(record->texture);
}

void GR_Texture_Set_Priority(int32_t id, int32_t priority) {
    if (!PageInUse(id)) return;
    RTexture* record = g_TexturePages.pages[id];
    if (record->borrowed == 0) Graphics::SetTexturePriority(record->texture, priority);
}

void GR_Texture_Set(int32_t id) {
    RTexture* record = GR_Texture_Get(id);
    // Unlike the functions that change a texture, binding accepts a borrowed one, so a page still
    // loading shows its substitute. Null is passed when there is no record.
    Graphics::SetTexture(g_UserShader.defaultTextureStage, record != nullptr ? record->texture : nullptr);
}

// Does not load, and answers null for a borrowed texture, so the caller cannot take another page's
// texture for this page's own.
Texture* GR_Texture_Get_Surface(int32_t id) {
    RTexture* record = GR_Texture_Get_NoLoad(id);
    return record != nullptr && record->borrowed == 0 ? record->texture : nullptr;
}

// Asks for a synchronous load so the texture is there to be written, and refuses a borrowed one,
// whose pixels belong to another page. The caller's array must hold the texture's width times
// height values, which can be more than the image size.
bool GR_Texture_Fill(int32_t id, const uint32_t* pixels) {
    RTexture* record = GR_Texture_Get(id, false, true, true, false);
    if (record == nullptr || record->borrowed != 0 || record->texture == nullptr || pixels == nullptr)
        return false;
    Graphics::CopySurface(record->texture, 0, record->texture->width, record->texture->height, pixels);
    return true;
}

void GR_Refresh_Texture_Status(int32_t id) {
    RTexture* record = GR_Texture_Get_NoLoad(id);
    if (record != nullptr) TextureGroupInfo_RefreshTextureState(record->group);
}

// Counts slots, including those not in use, so it is the bound for ids and not the number of live
// pages.
int32_t GR_Texture_Count() {
    return g_TexturePages.count;
}

namespace Graphics {

void SurfaceCopy(void* destinationTarget, int32_t x, int32_t y, void* sourceTarget, int32_t xs, int32_t ys,
                 int32_t ws, int32_t hs) {
    auto* destination = static_cast<Texture*>(destinationTarget);
    auto* source = static_cast<Texture*>(sourceTarget);
    // A destination without a frame buffer cannot be drawn into, and the source sizes are divisors
    // further down.
    if (destination == nullptr || source == nullptr || destination->frameBuffer == -1 || source->width <= 0 ||
        source->height <= 0)
        return;
    // Vertices still pending belong to the old target and must be drawn before the frame buffer is
    // switched, or they would end up in the destination.
    Flush();
    zvMatrix view, projection, world;
    GetMatrix(eMatrix_View, view.m);
    GetMatrix(eMatrix_Projection, projection.m);
    GetMatrix(eMatrix_World, world.m);
    DBG_BIND_FRAMEBUFFER(destination->frameBuffer, kCopyBindLine);
    // renderTargetActive is held at -1 just while the projection is built and then put back, so
    // nothing after it sees the temporary value.
    int32_t orientation = g_RenderTargets.renderTargetActive;
    g_RenderTargets.renderTargetActive = -1;
    GR_3D_Projection_Ortho(0, 0, static_cast<float>(destination->width),
                           static_cast<float>(destination->height), 0);
    g_RenderTargets.renderTargetActive = orientation;
    g_GL.Viewport(0, 0, destination->width, destination->height);
    g_GL.Scissor(0, 0, destination->width, destination->height);
    // Source pixels become coordinates by dividing by the texture size: xs 16 and ws 32 on a
    // source 128 wide give 0.125 to 0.375. The destination rectangle has the same size in pixels,
    // so the copy is not scaled.
    float sw = static_cast<float>(source->width), sh = static_cast<float>(source->height);
    float x1 = static_cast<float>(x), y1 = static_cast<float>(y);
    float x2 = static_cast<float>(x + ws), y2 = static_cast<float>(y + hs);
    DrawIt_Color(source, x1, y1, x2, y1, x2, y2, x1, y2, static_cast<float>(xs) / sw,
                 static_cast<float>(ys) / sh, static_cast<float>(xs + ws) / sw,
                 static_cast<float>(ys + hs) / sh, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    // The quad has only been batched so far. It must be drawn before the matrices, the viewport
    // and the frame buffer of the interrupted drawing return.
    Flush();
    SetMatrices(world.m, view.m, projection.m);
    RestoreLastViewport();
    DBG_BIND_FRAMEBUFFER(g_RenderTargets.currentFrameBuffer, kCopyRebindLine);
}
}  // namespace Graphics

// Empties the table, after which PageInUse answers false for every earlier id and numbering starts
// again from 0.
void GR_Texture_Init() {
    for (int32_t i = 0; i < g_TexturePages.count; ++i) ZVFree(g_TexturePages.pages[i]);
    ZVFree(g_TexturePages.pages);
    g_TexturePages.pages = nullptr;
    g_TexturePages.count = 0;
}

void GR_Texture_FreeDataPages() {
    // Addresses of the textures freed in the first pass. They are compared and not read through,
    // since what they pointed to is gone.
    std::unordered_set<const Texture*> freed;
    for (int32_t i = 0; i < g_TexturePages.count; ++i) {
        RTexture* record = g_TexturePages.pages[i];
        // Run-time pages are passed over and keep their ids and textures; their dataPage is -1.
        if (record == nullptr || record->inUse == 0 || record->dataPage < 0) continue;
        if (record->texture != nullptr && record->borrowed == 0) {
            freed.insert(record->texture);
            Graphics::FreeTexture(record->texture);
        }
        record->texture = nullptr;
        record->inUse = 0;
    }
    // A second pass is needed because a lender can have a higher or a lower id than its borrower.
    // Pages that survive and had borrowed a freed texture are reset, so they look for a new
    // substitute at their next use.
    for (int32_t i = 0; i < g_TexturePages.count; ++i) {
        RTexture* record = g_TexturePages.pages[i];
        if (record != nullptr && record->borrowed != 0 && freed.count(record->texture) != 0) {
            record->texture = nullptr;
            record->borrowed = 0;
        }
    }
}

// --- Embedded images ---

bool EmbeddedImages_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    uint32_t version = reader.U32();
    if (!reader.ok()) return false;
    if (version != kEmbeddedImagesVersion) return false;
    uint32_t count = reader.Count(8);
    if (!reader.ok()) return false;
    auto* images = count != 0 ? static_cast<EmbeddedImage*>(ZVAlloc(count * sizeof(EmbeddedImage))) : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = reader.String();
        // The table keeps the pointers the reader hands out and makes no copies, so the game data
        // has to stay in memory for as long as the images are used.
        auto* entry = reinterpret_cast<ZVTPageEntry*>(reader.Block(sizeof(ZVTPageEntry)));
        if (!reader.ok()) {
            ZVFree(images);
            return false;
        }
        images[i] = {name, entry};
        TPageEntry_Register(entry);
    }
    // The old table goes once the new one has been read completely; a failed read returns earlier
    // and leaves it in place. Clearing also drops the fallback, so SetupFallbackTexture has to run
    // after this function.
    EmbeddedImages_Clear();
    g_TexturePages.embedded = images;
    g_TexturePages.numEmbedded = static_cast<int32_t>(count);
    return true;
}

// Returns the first match in table order. With partial set, name may occur anywhere within the
// stored name; otherwise the two must be equal, including case. The result points into the table
// and is invalid after EmbeddedImages_Clear.
EmbeddedImage* EmbeddedImage_Find(const char* name, bool partial) {
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < g_TexturePages.numEmbedded; ++i) {
        const char* own = g_TexturePages.embedded[i].name;
        if (own == nullptr) continue;
        if (partial ? strstr(own, name) != nullptr : strcmp(own, name) == 0)
            return &g_TexturePages.embedded[i];
    }
    return nullptr;
}

void SetupFallbackTexture() {
    g_TexturePages.fallback = EmbeddedImage_Find("fallbacktexture", true);
}

void EmbeddedImages_Clear() {
    ZVFree(g_TexturePages.embedded);
    g_TexturePages.embedded = nullptr;
    g_TexturePages.numEmbedded = 0;
    // The fallback points into the array just freed, so it cannot be kept.
    g_TexturePages.fallback = nullptr;
}

// --- Debug lines ---

void TextureDebugReady(const Texture* texture) {
    // The value 0xFFFFFFFF marks a texture that belongs to no page, so there is no id or group to
    // print.
    if (texture == nullptr || texture->pageId == 0xFFFFFFFF) return;
    auto id = static_cast<int32_t>(texture->pageId);
    RTexture* record = GR_Texture_Get_NoLoad(id);
    const TextureGroupInfo* info = record != nullptr ? TextureGroupInfo_GetFromIndex(record->group) : nullptr;
    const char* group = info != nullptr ? info->name : nullptr;
    if (group != nullptr) {
        dbg_csol->Output("Texture unpacked - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n", group,
                         id, texture->width, texture->height);
    } else if (g_Textures.textureDebugMessages > 1) {
        dbg_csol->Output("Texture unpacked - Group: None, Texture ID: %d, Width: %d, Height %d\n", id,
                         texture->width, texture->height);
    }
}

void TextureDebugFlushed(const Texture* texture) {
    if (texture == nullptr || texture->pageId == 0xFFFFFFFF) return;
    auto id = static_cast<int32_t>(texture->pageId);
    RTexture* record = GR_Texture_Get_NoLoad(id);
    const TextureGroupInfo* info = record != nullptr ? TextureGroupInfo_GetFromIndex(record->group) : nullptr;
    const char* group = info != nullptr ? info->name : nullptr;
    if (group != nullptr) {
        dbg_csol->Output("Texture flushed - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n", group, id,
                         texture->width, texture->height);
    } else if (g_Textures.textureDebugMessages > 1) {
        dbg_csol->Output("Texture flushed - Group: None, Texture ID: %d, Width: %d, Height %d\n", id,
                         texture->width, texture->height);
    }
}

// --- Drawing ---

bool GR_Texture_Draw_Simple(int32_t id, float x, float y) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    // Drawn at the image's own size. The coordinates end at the image's share of the texture, so
    // padding is not shown.
    EmitRect(page->texture, x, y, x + page->imageWidth, y + page->imageHeight, 0.0f, 0.0f,
             page->imageWidth * page->texelScaleX, page->imageHeight * page->texelScaleY, WhiteCorners());
    return true;
}

bool GR_Texture_Draw_Simple(ZVTPageEntry* entry, float x, float y) {
    SimpleQuadRun single(1);
    return single.Draw(entry, x, y);
}

// Draws one quad in full and, if it can, reserves room for the quads that follow, so that later
// draws from the same page can write their vertices directly. The depth, texel scales and colours
// read here are kept for them, and Close comes first because a run holds one reservation at a
// time.
bool SimpleQuadRun::DrawTakingRoom(ZVTPageEntry* entry, float x, float y) {
    Close();
    if (entry == nullptr) return false;
    FixZeroTargetSize(entry);
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    const uint32_t* colours = WhiteCorners();
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, page->texture, 24, 6));
    m_z = g_Transform3D.depth;
    m_texelX = page->texelScaleX;
    m_texelY = page->texelScaleY;
    for (int i = 0; i < 4; ++i) m_colours[i] = colours[i];
    Write(v, *entry, x, y);
    // Room ahead only for a page drawn at once: any other asks the load manager at every draw.
    int32_t id = entry->page;
    if (m_most <= 1 || !PageInUse(id) || g_TexturePages.pages[id] != page || !DrawableAtOnce(page, false))
        return true;
    // The room is counted in vertices, six to a quad. With m_most 10 and room for 40 vertices, 9
    // quads are wanted and 6 fit, so 36 vertices are reserved.
    int32_t quads = std::min(m_most - 1, Graphics::RoomInOpenBatch() / 6);
    if (quads <= 0) return true;
    // Within the room left, so the batch neither flushes nor moves.
    m_next =
        static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, page->texture, 24, 6 * quads));
    m_end = m_next + 6 * quads;
    // Remembers which page the reserved vertices belong to, since they were allocated for that
    // page's texture.
    m_page = id;
    return true;
}

// Returns the vertices between m_next and m_end, which no quad has used; four quads left over are
// 24 vertices. Null pointers and page -1 then mark the run as having nothing reserved.
void SimpleQuadRun::GiveBack() {
    Graphics::FreeVerts(static_cast<int32_t>(m_end - m_next));
    m_next = m_end = nullptr;
    m_page = -1;
}

bool GR_Texture_Draw_Stretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                               float alpha) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    uint32_t single = SingleColour(colour, alpha);
    const uint32_t colours[4] = {single, single, single, single};
    // width and height are the size on screen, so the whole image is stretched to them whatever
    // its own dimensions are.
    EmitRect(page->texture, x, y, x + width, y + height, 0.0f, 0.0f, page->imageWidth * page->texelScaleX,
             page->imageHeight * page->texelScaleY, colours);
    return true;
}

bool GR_Texture_Draw(int32_t id, float xorig, float yorig, float x, float y, float xscale, float yscale,
                     float angle, uint32_t colour, float alpha) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    // A page whose size was not recorded would give a rectangle without area. It is given 8 by 8
    // for good, and since 8 * 0.125 is 1 the whole texture is shown.
    if (page->imageWidth == 0 || page->imageHeight == 0) {
        page->imageWidth = page->imageHeight = kFixupSize;
        page->textureWidth = page->textureHeight = kFixupSize;
        page->texelScaleX = page->texelScaleY = kFixupTexel;
    }
    // The offset puts the image's origin point at (x, y): with xorig 16 and xscale 2 the left edge
    // lies 32 to the left of it.
    float l = -xscale * xorig, t = -yscale * yorig;
    Corners at = Place(x, y, l, t, l + page->imageWidth * xscale, t + page->imageHeight * yscale, angle,
                       kRotationThreshold);
    EmitQuad(page->texture, at, 0.0f, 0.0f, page->imageWidth * page->texelScaleX,
             page->imageHeight * page->texelScaleY, SingleColour(colour, alpha));
    return true;
}

bool GR_Texture_Draw(ZVTPageEntry* entry, float xorig, float yorig, float x, float y, float xscale,
                     float yscale, float angle, uint32_t colour, float alpha) {
    if (entry == nullptr) return false;
    FixZeroTargetSize(entry);
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    // The origin is given in the untrimmed image, so the trimmed margin counts towards the offset.
    // With targetX 4, xorig 16 and xscale 2 the left edge is at -24 from x.
    float l = (entry->targetX - xorig) * xscale, t = (entry->targetY - yorig) * yscale;
    Corners at = Place(x, y, l, t, l + entry->targetWidth * xscale, t + entry->targetHeight * yscale, angle,
                       kRotationThreshold);
    EntryUV uv = UVOf(entry, page);
    EmitQuad(page->texture, at, uv.uL, uv.vT, uv.uR, uv.vB, Graphics::GetColourArray(colour, alpha));
    return true;
}

bool GR_Texture_Draw_Pos(ZVTPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4, uint32_t colour, float alpha) {
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    // The four points are used as they come, clockwise from the top-left, without scale or
    // rotation. The entry's trimming is ignored: its stored rectangle is fitted to the points.
    Corners at{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    EntryUV uv = UVOf(entry, page);
    EmitQuad(page->texture, at, uv.uL, uv.vT, uv.uR, uv.vB, Graphics::GetColourArray(colour, alpha));
    return true;
}

bool GR_Texture_Draw_Part(int32_t id, float left, float top, float width, float height, float x, float y,
                          float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    // The part's own top-left corner goes to (x, y) and is the centre of rotation. The part is not
    // clipped to the image; the caller's rectangle is taken as given.
    Corners at = Place(x, y, 0, 0, width * xscale, height * yscale, angle, kRotationThreshold);
    EmitQuad(page->texture, at, left * page->texelScaleX, top * page->texelScaleY,
             (left + width) * page->texelScaleX, (top + height) * page->texelScaleY,
             SingleColour(colour, alpha));
    return true;
}

bool GR_Texture_Draw_Part(ZVTPageEntry* entry, float left, float top, float width, float height, float x,
                          float y, float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    FixZeroTargetSize(entry);
    TrimmedPart part = Trim(entry, left, top, width, height, x, y, xscale, yscale, angle);
    // A part lying wholly in the trimmed margin has no pixels to draw, which counts as success;
    // false is kept for a page that cannot be used.
    if (!part.visible) return true;
    Corners at = Place(part.anchorX, part.anchorY, 0, 0, part.width * xscale, part.height * yscale, angle,
                       kRotationThreshold);
    EntryUV uv = TrimmedUV(entry, page, part, true);
    const uint32_t* colours = Graphics::GetColourArray(colour, alpha);
    // Top-left, top-right, bottom-left, top-right, bottom-right, bottom-left.
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, page->texture, 24, 6));
    const float u[4] = {uv.uL, uv.uR, uv.uR, uv.uL};
    const float w[4] = {uv.vT, uv.vT, uv.vB, uv.vB};
    // The quad is split along the diagonal from top-right to bottom-left, not the one EmitQuad
    // uses. DrawSpans splits the same way.
    static constexpr int kOrder[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int c = kOrder[i];
        v[i] = {at.x[c], at.y[c], g_Transform3D.depth, colours[c], u[c], w[c]};
    }
    return true;
}

namespace {
// Where the rasteriser puts a room position in the window (pixel rows counted from the bottom, as
// the pixel program sees them): the vertex program's product with the world-view-projection
// matrix, then the viewport's scale and offset, in the same float steps the pipeline takes.
struct WindowPlacement {
    const float* m = g_Transforms.current[eMatrix_WorldViewProjection].m;  // column by column
    float scale[2] = {}, offset[2] = {};
    float At(int axis, float x, float y, float z) const {
        float clip = m[axis] * x;
        clip = clip + m[4 + axis] * y;
        clip = clip + m[8 + axis] * z;
        clip = clip + m[12 + axis];
        return clip * scale[axis] + offset[axis];
    }
};

// The viewport of the surface drawn into; false when the window itself is drawn into (its rows are
// turned over by the pipeline, in steps not taken here) or the matrix turns, shears or divides.
bool PlaceInSurface(WindowPlacement& placement) {
    const float* m = placement.m;
    // The first two tests rule out rotation and shear, so x alone decides the column and y alone
    // the row. The others make w equal to 1, which lets WindowPlacement::At do without a division.
    if (m[1] != 0.0f || m[4] != 0.0f || m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f)
        return false;
    GLint framebuffer = 0, viewport[4] = {};
    g_GL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer == 0) return false;
    g_GL.GetIntegerv(GL_VIEWPORT, viewport);
    for (int axis = 0; axis < 2; ++axis) {
        // Maps -1..1 to the viewport: with x 10 and width 320 the scale is 160 and the offset 170,
        // so -1 lands at 10 and 1 at 330.
        placement.scale[axis] = 0.5f * static_cast<float>(viewport[2 + axis]);
        placement.offset[axis] = placement.scale[axis] + static_cast<float>(viewport[axis]);
    }
    return true;
}

// The rasteriser's fill between two window edges: it places them on its grid of 1/256 pixel from
// the pixel centres (to nearest, ties to even) and fills the pixels from the first whose centre is
// at or past the lower edge (past it for a row when `upper`) to the one before the upper edge (at
// or before it for a row when `upper`). The first pixel and the one after the last.
struct Filled {
    int32_t first, end;
};
// For edges 10.25 and 12.75 the snapped values are 2496 and 3136; adding 255 and shifting gives 10
// and 13, so pixels 10 to 12 are filled. An edge exactly on the centre of pixel 10 snaps to 2560,
// which gives 10 with a shift of 255 but 11 with 256.
Filled FilledBetween(float a, float b, bool upper) {
    auto snapped = [](float edge) { return static_cast<int32_t>(std::lrint((edge - 0.5f) * 256.0f)); };
    int32_t low = std::min(snapped(a), snapped(b)), high = std::max(snapped(a), snapped(b));
    int32_t shift = upper ? 256 : 255;
    return {(low + shift) >> 8, (high + shift) >> 8};
}
// Surfaces fill a pixel whose centre lies on a quad's upper edge, not one on its lower edge.
constexpr bool kUpperEdgeFilled = false;

// Whether the row program (or the chosen game shader's form) can draw the entry's rows: the entry
// stored at its own size, its page sampled alike at every level of detail (no mipmaps, the same
// filter for both; the one quad's coordinate slopes are not a row's), the program built, and a
// surface drawn into.
bool RowsInOneQuad(const ZVTPageEntry* entry, const RTexture* page, WindowPlacement& placement) {
    if (g_GraphicsContext.usingGL2 != 1) return false;
    if (entry->sourceWidth != entry->targetWidth || entry->sourceHeight != entry->targetHeight) return false;
    const int32_t stage = g_UserShader.defaultTextureStage;
    // The range test on the stage must come before the two filter arrays are indexed with it.
    if (page->texture == nullptr || (page->texture->flags & kTexHasMips) != 0 || stage < 0 ||
        stage >= kSamplerStages || g_Pipeline.minFilter[stage] != g_Pipeline.magFilter[stage])
        return false;
    return ShiftedRowsDrawable() && PlaceInSurface(placement);
}

// Row r's quad, as the part (0, r, width, 1) at (x, y + r) places it, and its window edges.
struct RowQuad {
    bool visible = false;
    Corners at{};
    EntryUV uv{};
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};
// Runs the same Trim, Place and TrimmedUV steps as GR_Texture_Draw_Part at scale 1 and angle 0, so
// a row lands where its own quad would have put it. With no rotation, corners 0 and 1 give the
// side edges and corners 0 and 3 the top and bottom.
RowQuad PlaceRow(const ZVTPageEntry* entry, const RTexture* page, const WindowPlacement& placement,
                 float width, int32_t r, float x, float y) {
    RowQuad row;
    TrimmedPart part = Trim(entry, 0.0f, static_cast<float>(r), width, 1.0f, x, y, 1.0f, 1.0f, 0.0f);
    row.visible = part.visible;
    if (!part.visible) return row;
    row.at = Place(part.anchorX, part.anchorY, 0, 0, part.width, part.height, 0.0f, kRotationThreshold);
    row.uv = TrimmedUV(entry, page, part, true);
    const float z = g_Transform3D.depth;
    row.left = placement.At(0, row.at.x[0], row.at.y[0], z);
    row.right = placement.At(0, row.at.x[1], row.at.y[1], z);
    row.top = placement.At(1, row.at.x[0], row.at.y[0], z);
    row.bottom = placement.At(1, row.at.x[3], row.at.y[3], z);
    return row;
}
// An edge exactly on a pixel centre puts that pixel's texture coordinate on a texel boundary,
// where the texel the rasteriser's own interpolation takes is not the one the span gives.
bool OnPixelCentre(float edge) {
    // The comparison is exact on purpose: 10.5 is caught, while an edge a little beside the centre
    // has a clear nearest texel.
    return edge - std::floor(edge) == 0.5f;
}

// The pending spans drawn: one quad over the room rectangle of their rows' quads.
void DrawSpans(const RTexture* page, uint32_t tint, const float (&over)[4]) {
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, page->texture, 24, 6));
    const float xs[4] = {over[0], over[2], over[2], over[0]}, ys[4] = {over[1], over[1], over[3], over[3]};
    static constexpr int kOrder[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int c = kOrder[i];
        // The coordinates are 0 because the sampling positions come from the span table and not
        // from the vertices.
        v[i] = {xs[c], ys[c], g_Transform3D.depth, tint, 0.0f, 0.0f};
    }
    // The quad has to be flushed while g_ShiftedRows still describes it. Setting count to 0
    // afterwards marks the table as empty, so the next row starts a new one and ordinary batches
    // are not taken for rows.
    Graphics::Flush();
    g_ShiftedRows.count = 0;
}
}  // namespace

// Draws an image one pixel row at a time, row r with its left edge at lefts[r], as for a wave
// effect. Where conditions allow, the rows are gathered into a span table and drawn as one quad;
// otherwise each row becomes a quad of its own. lefts must hold at least rows values.
bool GR_Texture_Draw_Rows(ZVTPageEntry* entry, float width, const float* lefts, int32_t rows, double y,
                          uint32_t colour, float alpha) {
    RTexture* page = PageForEntry(entry);
    if (page == nullptr || lefts == nullptr) return false;
    FixZeroTargetSize(entry);
    // What the row form leaves: the batch drawn under the states in force, so the row program
    // is chosen for them.
    Graphics::Flush();
    auto quadEach = [&] {
        for (int32_t r = 0; r < rows; ++r)
            GR_Texture_Draw_Part(entry, 0.0f, static_cast<float>(r), width, 1.0f, lefts[r],
                                 static_cast<float>(y + r), 1.0f, 1.0f, 0.0f, colour, alpha);
        return true;
    };
    WindowPlacement placement;
    if (!RowsInOneQuad(entry, page, placement)) return quadEach();
    // All rows are examined before any is drawn. If the check were made inside the drawing loop, a
    // late hit would fall back to quadEach after some rows had already been drawn, and they would
    // be blended twice.
    bool onCentres = false;
    for (int32_t r = 0; r < rows && !onCentres; ++r) {
        // y + r is summed in double and then narrowed, just as quadEach does, so both ways arrive
        // at the same float position.
        RowQuad row = PlaceRow(entry, page, placement, width, r, lefts[r], static_cast<float>(y + r));
        onCentres =
            row.visible && (OnPixelCentre(row.left) || OnPixelCentre(row.top) || OnPixelCentre(row.bottom));
    }
    if (onCentres) return quadEach();
    const uint32_t tint = Graphics::GetColourArray(colour, alpha)[0];
    ShiftedRows& drawn = g_ShiftedRows;
    drawn.count = 0;
    int32_t low = 0, high = 0;  // the window pixel rows the pending spans cover
    float over[4] = {};         // their quads' room rectangle: left, top, right, bottom
    for (int32_t r = 0; r < rows; ++r) {
        RowQuad row = PlaceRow(entry, page, placement, width, r, lefts[r], static_cast<float>(y + r));
        if (!row.visible) continue;
        const Corners& at = row.at;
        const EntryUV& uv = row.uv;
        float left = row.left, right = row.right;
        Filled columns = FilledBetween(left, right, false);
        Filled lines = FilledBetween(row.top, row.bottom, kUpperEdgeFilled);
        // A row that covers no pixel centre fills nothing, and leaving it out keeps it from
        // widening the table.
        if (columns.first >= columns.end || lines.first >= lines.end) continue;
        int32_t from = drawn.count == 0 ? lines.first : std::min(low, lines.first);
        int32_t to = drawn.count == 0 ? lines.end : std::max(high, lines.end);
        // The table has kMostShiftedRows lines. When this row would stretch it further, the
        // pending spans are drawn, which resets count to 0, and the range starts afresh from this
        // row.
        if (to - from > kMostShiftedRows) {
            DrawSpans(page, tint, over);
            from = lines.first;
            to = lines.end;
        }
        // One starting coordinate and one slope serve the whole table, because the rows share the
        // same width and horizontal trimming. A range of 0.25 to 0.5 over 64 pixels gives
        // 0.00390625 per pixel; what differs is the left edge, stored in each span.
        if (drawn.count == 0) {
            over[0] = at.x[0], over[1] = at.y[0], over[2] = at.x[1], over[3] = at.y[3];
            drawn.u = uv.uL;
            drawn.uPerPixel = (uv.uR - uv.uL) / (right - left);
        }
        // Grows the rectangle until it encloses every pending row, since pixels outside the final
        // quad are not shaded at all.
        over[0] = std::min(over[0], at.x[0]), over[1] = std::min(over[1], at.y[0]);
        over[2] = std::max(over[2], at.x[1]), over[3] = std::max(over[3], at.y[3]);
        // The table keeps its first row in place; rows below it move the table up.
        if (drawn.count > 0 && from < low) {
            int32_t by = low - from;
            std::memmove(drawn.spans[by], drawn.spans[0],
                         sizeof(drawn.spans[0]) * static_cast<size_t>(high - low));
            std::memset(drawn.spans[0], 0, sizeof(drawn.spans[0]) * static_cast<size_t>(by));
        }
        // Added lines start as zeros, a span from column 0 to 0 that covers nothing. A line
        // between two rows that neither of them fills therefore stays empty instead of showing an
        // older table's span.
        if (drawn.count > 0 && to > high)
            std::memset(drawn.spans[high - from], 0, sizeof(drawn.spans[0]) * static_cast<size_t>(to - high));
        low = from, high = to;
        drawn.firstRow = static_cast<float>(low);
        drawn.count = high - low;
        // Should two rows reach the same window line, the later one replaces the earlier one's
        // span.
        for (int32_t line = lines.first; line < lines.end; ++line) {
            float* span = drawn.spans[line - low];
            span[0] = static_cast<float>(columns.first);
            span[1] = static_cast<float>(columns.end);
            span[2] = left;
            // Samples in the middle of the row: the third row from the top of a page 256 high
            // spans 2/256 to 3/256 and is read at 2.5/256.
            span[3] = 0.5f * (uv.vT + uv.vB);
        }
    }
    // Draws what the loop left pending; count is 0 here if no row was visible.
    if (drawn.count > 0) DrawSpans(page, tint, over);
    return true;
}

bool GR_Texture_Draw_Part_Color(int32_t id, float left, float top, float width, float height, float x,
                                float y, float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                uint32_t c3, uint32_t c4, float alpha) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    // The finer threshold means that small angles ignored by the single-colour draws are still
    // applied here. The colours c1 to c4 go clockwise from the top-left.
    Corners at = Place(x, y, 0, 0, width * xscale, height * yscale, angle, kFineRotationThreshold);
    const uint32_t colours[4] = {SingleColour(c1, alpha), SingleColour(c2, alpha), SingleColour(c3, alpha),
                                 SingleColour(c4, alpha)};
    EmitQuad(page->texture, at, left * page->texelScaleX, top * page->texelScaleY,
             (left + width) * page->texelScaleX, (top + height) * page->texelScaleY, colours);
    return true;
}

bool GR_Texture_Draw_Part_Color(ZVTPageEntry* entry, float left, float top, float width, float height,
                                float x, float y, float xscale, float yscale, float angle, uint32_t c1,
                                uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    FixZeroTargetSize(entry);
    TrimmedPart part = Trim(entry, left, top, width, height, x, y, xscale, yscale, angle);
    if (!part.visible) return true;
    Corners at = Place(part.anchorX, part.anchorY, 0, 0, part.width * xscale, part.height * yscale, angle,
                       kFineRotationThreshold);
    // No ratio is applied, so the part is read one texel per pixel whatever the stored size is.
    EntryUV uv = TrimmedUV(entry, page, part, false);
    uint32_t byte = RoundedAlphaByte(alpha) << 24;
    uint32_t colours[4] = {byte | (c1 & 0xFFFFFF), byte | (c2 & 0xFFFFFF), byte | (c3 & 0xFFFFFF),
                           byte | (c4 & 0xFFFFFF)};
    // Writes the corner's number into the lowest bits of red and blue: neither for corner 0, red
    // for 1, blue for 2 and both for 3. Each channel changes by at most 1, which is hardly visible
    // but can be read from the vertex.
    if (g_DrawColour.markVerts) {
        constexpr uint32_t kRed = 1u, kBlue = 1u << 16;
        colours[0] &= ~(kRed | kBlue);
        colours[1] = (colours[1] & ~kBlue) | kRed;
        colours[2] = (colours[2] & ~kRed) | kBlue;
        colours[3] |= kRed | kBlue;
    }
    EmitQuad(page->texture, at, uv.uL, uv.vT, uv.uR, uv.vB, colours);
    return true;
}

bool GR_Texture_Draw_Tiled(int32_t id, float xorig, float yorig, float x, float y, float xscale, float yscale,
                           bool htiled, bool vtiled, float regionLeft, float regionTop, float regionWidth,
                           float regionHeight, uint32_t colour, float alpha) {
    RTexture* page = PageForIdDraw(id);
    if (page == nullptr) return false;
    float tw = page->imageWidth * xscale, th = page->imageHeight * yscale;
    int64_t twi = ZVTruncToInt64(static_cast<double>(tw)), thi = ZVTruncToInt64(static_cast<double>(th));
    // The steps are whole pixels, and a step of 0 would keep the loops below from ending.
    if (twi <= 0 || thi <= 0) return false;
    uint32_t byte = RoundedAlphaByte(alpha);
    uint32_t c = (byte << 24) | (colour & 0xFFFFFF);
    float ox = -xscale * xorig, oy = -yscale * yorig;
    float uR = page->imageWidth * page->texelScaleX, vB = page->imageHeight * page->texelScaleY;
    int64_t xi = RoundToInt(x), yi = RoundToInt(y);
    float right = regionLeft + regionWidth, bottom = regionTop + regionHeight;
    // When tiling, starts at the first tile that reaches into the region; otherwise the position
    // itself is used once and the break at the end of the loop stops it. A tile starting at or
    // past the far edge is not drawn in either case.
    int64_t xs = htiled ? FirstTile(xi, twi, regionLeft) : xi;
    for (; static_cast<float>(xs) < right; xs += twi) {
        int64_t ys = vtiled ? FirstTile(yi, thi, regionTop) : yi;
        for (; static_cast<float>(ys) < bottom; ys += thi) {
            auto* v =
                static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleFan, page->texture, 24, 4));
            float fx = static_cast<float>(xs), fy = static_cast<float>(ys);
            v[0] = {fx + ox, fy + oy, g_Transform3D.depth, c, 0.0f, 0.0f};
            v[1] = {fx + tw + ox, fy + oy, g_Transform3D.depth, c, uR, 0.0f};
            v[2] = {fx + tw + ox, fy + th + oy, g_Transform3D.depth, c, uR, vB};
            v[3] = {fx + ox, fy + th + oy, g_Transform3D.depth, c, 0.0f, vB};
            if (!vtiled) break;
        }
        if (!htiled) break;
    }
    return true;
}

bool GR_Texture_Draw_Tiled(ZVTPageEntry* entry, float xorig, float yorig, float x, float y, float xscale,
                           float yscale, bool htiled, bool vtiled, float, float, float, float,
                           uint32_t colour, float alpha) {
    // The tile size is a divisor below, in fmod and in the tile counts, so scales close to 0 are
    // refused.
    if (entry == nullptr || std::fabs(xscale) < kTinyScale || std::fabs(yscale) < kTinyScale) return false;
    RTexture* page = PageForEntry(entry);
    if (page == nullptr) return false;
    if (g_RunnerState.newRuntime) {
        // Under a camera that is not 2D, tiling is switched off and the image is drawn once
        // through GR_Texture_Draw.
        const CCamera* camera = g_CM.GetActiveCamera();
        if (camera != nullptr && !camera->Is2D()) htiled = vtiled = false;
    }
    if (!htiled && !vtiled)
        return GR_Texture_Draw(entry, xorig, yorig, x, y, xscale, yscale, 0.0f, colour, alpha);
    // The area to cover is the room's extents; the region arguments are unnamed and have no effect
    // in this form.
    float left = g_DeviceState.roomExtents[0], top = g_DeviceState.roomExtents[1],
          right = g_DeviceState.roomExtents[2], bottom = g_DeviceState.roomExtents[3];
    float tw = entry->untrimmedWidth * std::fabs(xscale), th = entry->untrimmedHeight * std::fabs(yscale);
    float spanW = tw, spanH = th;
    if (htiled) {
        // Room 0 to 320 with tiles of 64 gives 383 / 64 + 2, about 7.98, hence 7 columns. For x
        // 100, fmod leaves 36 and the start becomes -28, so the tiles reach 420. fmod keeps the
        // sign of x, so the start can lie almost two tiles before the edge, which the extra 2
        // covers.
        spanW = ((tw - 1 + (right - left)) / tw + 2) * tw;
        x = std::fmod(x - left, tw) + left - tw;
    }
    if (vtiled) {
        spanH = ((th - 1 + (bottom - top)) / th + 2) * th;
        y = std::fmod(y - top, th) + top - th;
    }
    // An axis without tiling kept its span equal to the tile size, which gives a count of 1.
    int64_t columns = ZVTruncToInt64(static_cast<double>(spanW / tw));
    int64_t rows = ZVTruncToInt64(static_cast<double>(spanH / th));
    if (columns <= 0 || rows <= 0) return true;
    EntryUV uv = UVOf(entry, page);
    const uint32_t* corners = Graphics::GetColourArray(colour, alpha);
    const uint32_t colours[4] = {corners[0], corners[1], corners[2], corners[3]};
    int64_t remaining = rows * columns * 6;
    int64_t tile = 0;
    int32_t chunkMax = Graphics::GetMaxDynamicVertexCount();
    while (remaining > 0) {
        int64_t chunk = remaining < chunkMax ? remaining : chunkMax;
        // Cuts the reservation to whole quads, so none is split between two of them: a limit of
        // 1000 vertices becomes 996.
        if (chunk >= 7) chunk -= chunk % 6;
        auto* v = static_cast<Vertex24*>(
            Graphics::AllocVerts(ePrimType_TriangleList, page->texture, 24, static_cast<int32_t>(chunk)));
        for (int64_t written = 0; written + 6 <= chunk; written += 6, ++tile) {
            // tile runs on across the chunks, so the next reservation continues where the last one
            // stopped. With 7 columns, tile 16 is column 2 of row 2.
            int64_t c = tile % columns, r = tile / columns;
            float x0 = x + entry->targetX * std::fabs(xscale) + static_cast<float>(c) * tw;
            float y0 = y + entry->targetY * std::fabs(yscale) + static_cast<float>(r) * th;
            float x1 = x0 + entry->targetWidth * xscale, y1 = y0 + entry->targetHeight * yscale;
            // Bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
            Vertex24 bl{x0, y1, g_Transform3D.depth, colours[0], uv.uL, uv.vB};
            Vertex24 tl{x0, y0, g_Transform3D.depth, colours[1], uv.uL, uv.vT};
            Vertex24 tr{x1, y0, g_Transform3D.depth, colours[2], uv.uR, uv.vT};
            Vertex24 br{x1, y1, g_Transform3D.depth, colours[3], uv.uR, uv.vB};
            Vertex24* q = v + written;
            q[0] = bl, q[1] = tl, q[2] = tr, q[3] = tr, q[4] = br, q[5] = bl;
        }
        remaining -= chunk;
    }
    return true;
}

// Takes the texture itself instead of a page, so nothing is looked up, loaded or borrowed;
// Graphics::SurfaceCopy draws with it. Points and colours run clockwise from the top-left, and the
// result is true in all cases.
bool DrawIt_Color(Texture* texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4, float uL, float vT, float uR, float vB, uint32_t c1, uint32_t c2, uint32_t c3,
                  uint32_t c4) {
    Corners at{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    const uint32_t colours[4] = {c1, c2, c3, c4};
    EmitQuad(texture, at, uL, vT, uR, vB, colours);
    return true;
}
