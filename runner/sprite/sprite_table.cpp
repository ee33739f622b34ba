/*
 * Keeps the sprites in a growing table and gives each one its teardown, frame lookup, collision
 * mask and scaled box. A slot has an entry in two arrays of equal capacity, one owning the sprite
 * and one owning its name, while a map leads from names to indices. A sprite only borrows its
 * name, so sprites go before names at shutdown. Nine-slice settings are deleted by the sprite when
 * the collector is off; when it is on, a proxy object known to the collector keeps them alive for
 * the sprite.
 */
#include "runner/sprite/sprite_table.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runner/core/gc_generations.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/write_barrier.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/skeleton_instance.h"

SpriteSettings g_SpriteSettings;
SpriteTable g_SpriteTable;

namespace {

// A null name stays null, which gives a slot without a name. The copy is a memory-manager block,
// as the table later frees its names there.
char* CopyName(const char* name) {
    if (name == nullptr) return nullptr;
    size_t length = strlen(name);
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, __FILE__, __LINE__, false));
    memcpy(copy, name, length + 1);
    return copy;
}

// The C++ remainder takes the sign of the value: -1 % 4 is -1, which becomes 3, while 9 wraps to
// 1. The count must be above 0.
int32_t Wrap(int32_t value, int32_t count) {
    int32_t wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// One coordinate through the nine slices: p in frame pixels, `low` and `high` the borders,
// `size` the frame size and `scaled` the drawn size.
float MapThroughSlices(float p, float low, float high, float size, float scaled) {
    // The borders keep their size and the centre takes the rest. With size 32, borders of 8 and a
    // drawn size of 64, the centre is 48: 4 stays 4, 16 becomes 8 / 16 * 48 + 8 = 32, and 28
    // becomes 4 + 48 + 8 = 60.
    if (p <= low) return p;
    float lowPart = low <= scaled ? low : scaled;
    // The centre shrinks to 0 when both borders no longer fit. Drawn at 12, the same frame maps 32
    // to 8 + 0 + 8 = 16, beyond the drawn size, so the caller limits the result.
    float centre = low <= scaled && low + high <= scaled ? scaled - (low + high) : 0.0f;
    if (p >= size - high) return (p - (size - high)) + centre + lowPart;
    // Reached only for a point strictly between the borders, so the divisor is above 0.
    return (p - low) / (size - low - high) * centre + lowPart;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The sprite

CSprite::CSprite() {
    // Clear frees what the members point at, so the pointers need their initial values before this
    // body runs.
    Clear();
}

CSprite::~CSprite() {
    Clear();
}

// Frees what the sprite owns and returns it to the defaults, so the same object can be loaded
// again. The index and name are reset too; a caller that reuses the sprite has to save or restore
// them. The name's text is left to the table.
void CSprite::Clear() {
    m_vectorData = nullptr;
    FreeVectorData();
    m_numFrameEntries = 0;
    m_isVector = false;
    delete m_skeleton;
    m_skeleton = nullptr;
    FreeLocalTPE();
    FreeBitmapData();
    m_sequenceOffset = 0;
    // The collector frees it; once the global objects are forgotten it may have already.
    if (m_sequence != nullptr && g_GlobalObjects.container != nullptr) RemoveGlobalObject(m_sequence);
    m_sequence = nullptr;
    DetachProxy();
    // With the collector on, the settings are its objects and are freed by it, so the sprite just
    // drops its pointer.
    if (!g_GC.enabled) delete m_nineSlice;
    m_nineSlice = nullptr;
    FreeTexture();
    MemoryManager::Free(m_textures);
    m_textures = nullptr;
    m_numTextures = 0;
    m_numFrames = 0;
    MemoryManager::Free(m_frames);  // the table of game-data entries (the entries stay)
    m_frames = nullptr;
    m_bbox = {0.0f, 0.0f, 0.0f, 0.0f};
    m_transparent = true;
    m_smooth = false;
    m_preload = true;
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    m_precise = true;
    m_width = 1;
    m_height = 1;
    m_xOrigin = 0;
    m_yOrigin = 0;
    if (m_masksOwned) {
        // Each mask is a block of its own, so these are freed before the array that leads to them.
        for (int32_t i = 0; i < m_numMasks; ++i) MemoryManager::Free(m_masks[i].m_pMask);
        MemoryManager::Free(m_masks);
        m_masks = nullptr;
        m_numMasks = 0;
        m_masksOwned = false;
    }
    m_name = nullptr;
    m_index = 0;
    m_type = SPRITE_TYPE_BITMAP;
}

// The result is one of two things in an integer: the address of a page entry, when the sprite has
// a frame table, or else a texture number. Frame numbers wrap, so frame 5 of 4 is frame 1, and -1
// is returned when there is nothing to draw.
intptr_t CSprite::GetTexture(int32_t frame) const {
    if (m_type == SPRITE_TYPE_VECTOR || m_numFrames <= 0) return -1;
    int32_t wrapped = Wrap(frame, m_numFrames);
    if (m_frames != nullptr) return reinterpret_cast<intptr_t>(m_frames[wrapped]);
    if (m_textures != nullptr && wrapped < m_numTextures) return m_textures[wrapped];
    return -1;
}

// Masks in m_masks come before those of the game data. Without per-frame masks, the first one
// serves each frame.
const uint8_t* CSprite::GetMaskData(int32_t frame) const {
    if (m_masks != nullptr && m_numMasks > 0) {
        return m_perFrameMasks ? m_masks[Wrap(frame, m_numMasks)].m_pMask : m_masks[0].m_pMask;
    }
    if (m_chunkMasks == nullptr || m_numChunkMasks <= 0) return nullptr;
    if (!m_perFrameMasks) return m_chunkMasks;
    // Rows are padded to whole bytes and the masks follow one another. At 20 by 10 a row takes 3
    // bytes and a mask 30, so the mask of frame 2 starts at byte 60.
    size_t stride = static_cast<size_t>((m_width + 7) / 8);
    return m_chunkMasks +
           static_cast<size_t>(Wrap(frame, m_numChunkMasks)) * stride * static_cast<size_t>(m_height);
}

// Without mask data each point counts as solid. The leftmost pixel is the highest bit: x = 10 is
// bit 5 of the row's second byte. The position is not checked, so it must lie inside the sprite.
bool CSprite::ColMaskSet(int32_t x, int32_t y, const uint8_t* data) const {
    if (data == nullptr) return true;
    size_t stride = static_cast<size_t>((m_width + 7) / 8);
    uint8_t byte = data[static_cast<size_t>(x / 8) + static_cast<size_t>(y) * stride];
    return (byte >> (7 - x % 8) & 1) != 0;
}

// Gives the box relative to the origin at the drawn size. With edges 0 and 31, an origin of 16 and
// a scale of 2, it runs from -32 to 32, or to 31 in compatibility mode.
tagZVRECT CSprite::GetScaledBoundingBox(float xscale, float yscale) const {
    float c = g_SpriteSettings.collision_Compatibility_Mode ? 1.0f : 0.0f;
    float xs = std::fabs(xscale), ys = std::fabs(yscale);
    // The stored right and bottom edges name the last pixel inside, so 1 is added to get the outer
    // edge before scaling.
    float l = m_bbox.left, t = m_bbox.top, r = m_bbox.right + 1.0f, b = m_bbox.bottom + 1.0f;
    if (m_nineSlice == nullptr || !m_nineSlice->enabled) {
        l = (l - static_cast<float>(m_xOrigin)) * xs;
        r = (r - static_cast<float>(m_xOrigin)) * xs;
        t = (t - static_cast<float>(m_yOrigin)) * ys;
        b = (b - static_cast<float>(m_yOrigin)) * ys;
    } else {
        float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
        float scaledW = w * xs, scaledH = h * ys;
        if (l == 0.0f && t == 0.0f && static_cast<int32_t>(r) == static_cast<int32_t>(w - 1.0f + c) &&
            static_cast<int32_t>(b) == static_cast<int32_t>(h - 1.0f + c)) {
            r *= xs;
            b *= ys;
        } else {
            const CNineSliceData& n = *m_nineSlice;
            auto nl = static_cast<float>(n.left), nr = static_cast<float>(n.right);
            auto nt = static_cast<float>(n.top), nb = static_cast<float>(n.bottom);
            // The limit matters when the drawn size is smaller than the two borders together,
            // where the mapping can go past the end.
            l = std::fmin(MapThroughSlices(l, nl, nr, w, scaledW), scaledW);
            r = std::fmin(MapThroughSlices(r, nl, nr, w, scaledW), scaledW);
            t = std::fmin(MapThroughSlices(t, nt, nb, h, scaledH), scaledH);
            b = std::fmin(MapThroughSlices(b, nt, nb, h, scaledH), scaledH);
        }
        // The edges went through the slices, but the origin is scaled evenly.
        l -= static_cast<float>(m_xOrigin) * xs;
        r -= static_cast<float>(m_xOrigin) * xs;
        t -= static_cast<float>(m_yOrigin) * ys;
        b -= static_cast<float>(m_yOrigin) * ys;
    }
    // A negative scale mirrors the box about the origin and swaps its sides: -10 and 22 become 10
    // and -22. The minimum and maximum at the end put them in order again.
    if (xscale < 0.0f) {
        l = -l;
        r = -r;
    }
    if (yscale < 0.0f) {
        t = -t;
        b = -b;
    }
    return {std::fmin(l, r), std::fmin(t, b), std::fmax(l, r) - c, std::fmax(t, b) - c};
}

void CSprite::Set_NineSliceData(CNineSliceData* nineSlice) {
    // Attaching the settings already held must not delete them.
    if (nineSlice == m_nineSlice) return;
    if (!g_GC.enabled) {
        delete m_nineSlice;
        m_nineSlice = nineSlice;
        return;
    }
    // The earlier settings are not deleted here, because with the collector on they are its to
    // free.
    m_nineSlice = nineSlice;
    if (nineSlice != nullptr) {
        // The proxy stands in for the sprite in the collector's object graph. It is made when
        // first needed and serves later settings as well.
        if (m_gcProxy == nullptr) m_gcProxy = new Sprite_GCProxy(this);
        DeterminePotentialRoot(m_gcProxy, nineSlice);
    } else {
        DetachProxy();
    }
}

// The proxy is not deleted here: it is cut loose from the sprite and left to the collector.
void CSprite::DetachProxy() {
    if (m_gcProxy == nullptr) return;
    m_gcProxy->Detach();
    m_gcProxy = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The collector's proxy

Sprite_GCProxy::Sprite_GCProxy(CSprite* sprite) : ZVObjectBase(0, VALUE_UNSET), m_pSprite(sprite) {
    m_kind = OBJECT_KIND_CONTAINER;
    TakeSlot();
    // Registering it as a global object keeps the proxy alive until Detach removes it.
    AddGlobalObject(this);
}

void Sprite_GCProxy::Detach() {
    // The proxy can outlive its sprite, so the pointer is cleared; Mark4GC tests it before using
    // the sprite.
    m_pSprite = nullptr;
    RemoveGlobalObject(this);
}

bool Sprite_GCProxy::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    // Marking the proxy also passes on the sprite's present settings, read afresh at each marking,
    // so exchanged settings are followed without changing the proxy.
    if (m_pSprite != nullptr && m_pSprite->m_nineSlice != nullptr)
        AddGCRefObj(m_pSprite->m_nineSlice, false, this);
    return true;
}

void Sprite_GCProxy::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void Sprite_GCProxy::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

// ---------------------------------------------------------------------------------------------
// The table

void Sprite_Free() {
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) delete g_SpriteTable.items[i];
    MemoryManager::Free(g_SpriteTable.items);
    g_SpriteTable.items = nullptr;
    g_SpriteTable.length = 0;
}

void Sprite_Init() {
    // Sprite_Free sets the length to 0, so it is saved here for the loop that frees the names.
    int32_t length = g_SpriteTable.length;
    Sprite_Free();
    for (int32_t i = 0; i < length; ++i) MemoryManager::Free(g_SpriteTable.names[i]);
    MemoryManager::Free(g_SpriteTable.names);
    g_SpriteTable.names = nullptr;
    g_SpriteTable.capacity = 0;
    g_SpriteTable.lookup.Clear();
}

void FINALIZE_Sprite_Main() {
    Sprite_Init();
}

int32_t Sprite_Add(CSprite* sprite, const char* name) {
    int32_t index = g_SpriteTable.length;
    // Sprite_Free leaves the capacity but drops the array, hence the second test; the arrays are
    // then made again at the old capacity. Otherwise the capacity starts at 16 and doubles to 32,
    // 64 and so on. Both arrays get the same size because one index serves both.
    if (index >= g_SpriteTable.capacity || g_SpriteTable.items == nullptr) {
        int32_t capacity = g_SpriteTable.capacity < 16
                               ? 16
                               : g_SpriteTable.capacity * (index >= g_SpriteTable.capacity ? 2 : 1);
        size_t size = static_cast<size_t>(capacity) * sizeof(void*);
        void* items = g_SpriteTable.items;
        void* names = g_SpriteTable.names;
        MemoryManager::SetLength(&items, size, __FILE__, __LINE__);
        MemoryManager::SetLength(&names, size, __FILE__, __LINE__);
        g_SpriteTable.items = static_cast<CSprite**>(items);
        g_SpriteTable.names = static_cast<char**>(names);
        g_SpriteTable.capacity = capacity;
    }
    g_SpriteTable.length = index + 1;
    // The table keeps its own copy, so the caller's text need not outlive the call.
    char* copy = CopyName(name);
    g_SpriteTable.items[index] = sprite;
    g_SpriteTable.names[index] = copy;
    if (copy != nullptr) g_SpriteTable.lookup.Insert(copy, index);
    if (sprite != nullptr) {
        sprite->m_index = index;
        sprite->m_name = copy;
    }
    return index;
}

int32_t Sprite_Number() {
    return g_SpriteTable.length;
}

bool Sprite_Exists(int32_t index) {
    return Sprite_Data(index) != nullptr;
}

const char* Sprite_Name(int32_t index) {
    CSprite* sprite = Sprite_Data(index);
    // An empty slot and a sprite without a name give the same text, so the result is never null.
    return sprite != nullptr && g_SpriteTable.names[index] != nullptr ? g_SpriteTable.names[index]
                                                                      : "<undefined>";
}

int32_t Sprite_Find(const char* name) {
    if (name == nullptr) return -1;
    // The map confirms a hash match by comparing the texts.
    const auto* element = g_SpriteTable.lookup.FindElement(name);
    return element != nullptr ? element->v : -1;
}

// Counts the slots that hold a sprite, whereas Sprite_Number includes the empty ones: with 5 slots
// of which 2 were deleted, this gives 3 and the other 5.
int32_t CountSprites() {
    int32_t count = 0;
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) count += g_SpriteTable.items[i] != nullptr ? 1 : 0;
    return count;
}

int32_t Sprite_FirstPage(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr || sprite->m_numFrames <= 0) return -1;
    // When there is a frame table, its first entry decides, even if that entry is null; the
    // textures are looked at only without a table.
    if (sprite->m_frames != nullptr) return sprite->m_frames[0] != nullptr ? sprite->m_frames[0]->page : -1;
    return sprite->m_textures != nullptr && sprite->m_numTextures > 0 ? sprite->m_textures[0] : -1;
}

int32_t Sprite_AtlasPageCount(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr && sprite->m_skeleton != nullptr ? sprite->m_skeleton->GetNumAtlasTextures() : 0;
}

int32_t Sprite_AtlasPage(int32_t index, int32_t atlas) {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr && sprite->m_skeleton != nullptr ? sprite->m_skeleton->GetAtlasTextureID(atlas)
                                                              : -1;
}
