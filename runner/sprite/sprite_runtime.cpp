// Sprites made at run time: from PNG, JPEG and GIF files of the save area or the game folder
// (split into a strip of frames, the bottom-left pixel's colour removed when asked), from 32-bit
// pixels, as copies, merges and empty slots; and the table operations behind the sprite builtins.
#include <strings.h>
#include <cstdio>
#include <cstring>

#include <vector>

#include "runner/core/errors.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/image_files.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_runtime.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The lengths are compared first, so a text shorter than the ending never leads to a pointer
// before its start. Case is ignored: "HERO.JSON" ends with ".json".
bool EndsWith(const char* text, const char* ending) {
    size_t n = strlen(text), m = strlen(ending);
    return n >= m && strcasecmp(text + n - m, ending) == 0;
}

// The scheme must be in lower case; a name with another start goes on to be looked up as a file.
bool IsUrl(const char* name) {
    return strncmp(name, "http://", 7) == 0 || strncmp(name, "https://", 8) == 0;
}

// The text goes into a memory-manager block because the table gives its names back with
// MemoryManager::Free. The buffer is large enough: the prefix has 11 characters, an int32_t prints
// at most 11, and the terminator makes 23.
char* NewSpriteName(int32_t index) {
    char name[32];
    snprintf(name, sizeof(name), "__newsprite%d", index);
    size_t length = strlen(name);
    auto* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, __FILE__, __LINE__, false));
    memcpy(copy, name, length + 1);
    return copy;
}

// Appends a slot named "__newsprite<index>" holding a default sprite; the name goes into the
// name map.
int32_t AppendNamedSlot() {
    // The name contains the index, which is known only once the slot exists, so the slot is added
    // without a name or sprite and both are filled in below.
    int32_t index = Sprite_Add(static_cast<CSprite*>(nullptr), nullptr);
    char* name = NewSpriteName(index);
    g_SpriteTable.names[index] = name;
    g_SpriteTable.lookup.Insert(name, index);
    auto* sprite = new CSprite();
    g_SpriteTable.items[index] = sprite;
    sprite->m_index = index;
    // The sprite borrows the text that the table owns, so the name must not be freed while the
    // sprite still uses it.
    sprite->m_name = name;
    return index;
}

// Clear sets the index to 0 and the name to null, and CSprite::Assign runs it without putting them
// back. The table operations therefore call this after filling a sprite.
void SetIdentity(int32_t index) {
    CSprite* sprite = g_SpriteTable.items[index];
    sprite->m_index = index;
    sprite->m_name = g_SpriteTable.names[index];
}

bool FileKnown(const char* name) {
    return LoadSave::SaveFileExists(name) || LoadSave::BundleFileExists(name);
}

// The slot of a sprite just made from decoded pixels: kept when it has frames, else given back.
int32_t KeepDecodedSlot(int32_t index) {
    CSprite* sprite = g_SpriteTable.items[index];
    // The pixel loaders return true even when no frame could be cut, so the frame count tells
    // whether they worked. The slot must still be the last one here, since Sprite_GiveBackLast
    // drops whatever slot is at the end.
    if (sprite->m_numFrames <= 0) {
        Sprite_GiveBackLast();
        return -1;
    }
    SetIdentity(index);
    return index;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Frames from images

bool CSprite::LoadFromData(const uint32_t* pixels, int32_t width, int32_t height, int32_t frames,
                           bool precise, bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin,
                           bool keepAlpha) {
    // The pixels are copied once, into the bitmap that the frame keeps.
    auto* whole = pixels != nullptr && width > 0 && height > 0
                      ? new CBitmap32(pixels, width, height, keepAlpha ? false : removeBackground,
                                      keepAlpha ? false : smooth, keepAlpha)
                      : nullptr;
    // Unusable pixels go on as a null bitmap, which leaves a cleared sprite without frames. The
    // flags are passed unchanged, so m_transparent and m_smooth record what was asked even when
    // keepAlpha switched both steps off in the bitmap.
    return LoadFromBitmap(whole, frames, precise, removeBackground, smooth, xOrigin, yOrigin);
}

// The block belongs to this call from the start: it goes to the bitmap, or is freed here when the
// size is unusable. The caller must not use or free it afterwards.
bool CSprite::LoadFromPixelBlock(uint32_t* block, int32_t width, int32_t height, int32_t frames, bool precise,
                                 bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin,
                                 bool keepAlpha) {
    CBitmap32* whole = nullptr;
    if (block != nullptr && width > 0 && height > 0) {
        whole = CBitmap32::Taking(block, width, height, keepAlpha ? false : removeBackground,
                                  keepAlpha ? false : smooth, keepAlpha);
    } else {
        MemoryManager::Free(block);
    }
    return LoadFromBitmap(whole, frames, precise, removeBackground, smooth, xOrigin, yOrigin);
}

// Takes over the bitmap, which LoadStrip keeps as a frame or deletes. The result is true even
// without frames, so a caller that needs to know looks at m_numFrames.
bool CSprite::LoadFromBitmap(CBitmap32* whole, int32_t frames, bool precise, bool removeBackground,
                             bool smooth, int32_t xOrigin, int32_t yOrigin) {
    // This comes first because it runs Clear, which would put the box mode, preload, precision and
    // origin set below back to their defaults.
    LoadStrip(whole, removeBackground, smooth, frames);
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    m_preload = true;
    m_precise = precise;
    m_xOrigin = xOrigin;
    m_yOrigin = yOrigin;
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
    return true;
}

// The sprite's old contents go in any case. The bitmap passed in either becomes the single frame
// or is deleted on the way out, whichever path is taken.
void CSprite::LoadStrip(CBitmap32* whole, bool removeBackground, bool smooth, int32_t frames) {
    // Clear forgets the index and the name, so both are held across it. The name pointer stays
    // good because Clear drops it without freeing the text, which the table owns.
    int32_t index = m_index;
    const char* name = m_name;
    Clear();
    m_index = index;
    m_name = name;
    m_transparent = removeBackground;
    m_smooth = smooth;
    // On this way out the sprite keeps Clear's size of 1 by 1 and has no frames.
    if (whole == nullptr || !whole->IsValid()) {
        delete whole;
        dbg_csol->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return;
    }
    // A count below 1 is taken as one frame. The division drops the remainder: a strip 100 pixels
    // wide with 3 frames gives frames of 33, and the last column is left out.
    int32_t count = frames < 1 ? 1 : frames;
    int32_t width = whole->GetWidth() / count;
    m_width = width;
    m_height = whole->GetHeight();
    // A strip narrower than its frame count, such as 3 pixels for 4 frames, gives a width of 0. No
    // frames are made then, and m_numFrames stays 0 from Clear.
    if (width <= 0) {
        delete whole;
        return;
    }
    // A strip of frames is prepared whole (its background is that of the whole strip) and then cut.
    m_bitmaps = static_cast<CBitmap32**>(
        MemoryManager::Alloc(static_cast<size_t>(count) * sizeof(CBitmap32*), __FILE__, __LINE__, true));
    // A single frame keeps the bitmap itself, which saves a copy of the pixels.
    if (count == 1) {
        m_bitmaps[0] = whole;
    } else {
        // Frame i starts at column i * width: a strip of 96 pixels with 3 frames is cut at 0, 32
        // and 64. The strip is deleted after the last cut, since each frame is a bitmap of its
        // own.
        for (int32_t i = 0; i < count; ++i)
            m_bitmaps[i] = new CBitmap32(whole, i * width, 0, width, m_height);
        delete whole;
    }
    m_numBitmaps = count;
    m_numFrames = count;
}

// Decoding happens before the sprite is touched, so data that cannot be decoded returns false and
// leaves the present frames as they were.
bool CSprite::LoadFromImageData(const uint8_t* data, int32_t length, int32_t frames, bool precise,
                                bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin,
                                bool keepAlpha) {
    DecodedImage image;
    if (!image.Decode(data, length)) return false;
    // The size is read before the pixels are taken out of the image. Reading it inside the call
    // below would make it depend on the order in which the arguments are evaluated.
    int32_t width = image.Width(), height = image.Height();
    return LoadFromPixelBlock(image.TakePixels(), width, height, frames, precise, removeBackground, smooth,
                              xOrigin, yOrigin, keepAlpha);
}

bool CSprite::LoadFromFile(const char* path, int32_t frames, bool precise, bool removeBackground, bool smooth,
                           bool, int32_t xOrigin, int32_t yOrigin, bool keepAlpha) {
    // A skeleton (".json" with its ".atlas" beside it); without skeleton data the file is tried
    // as an image.
    if (strlen(path) >= 5 && EndsWith(path, ".json")) {
        // The present skeleton is replaced only once the new one is known to have data; otherwise
        // the new one is thrown away and the sprite is unchanged so far.
        auto* skeleton = new CSkeletonSprite(path);
        if (skeleton->HasData()) {
            delete m_skeleton;
            m_skeleton = skeleton;
            // With the largest int32_t as the count, wrapping a frame number leaves 0 to
            // 2147483646 as they are. It is no real number of frames, so never size or walk a
            // frame table by it; CSprite::Assign turns away such sprites by their type.
            m_numFrames = 2147483647;
            m_type = SPRITE_TYPE_SKELETAL;
            return true;
        }
        delete skeleton;
    }
    int64_t length = 0;
    uint8_t* data = ReadImageFile(path, &length);
    if (data == nullptr) return false;
    bool ok = LoadFromImageData(data, static_cast<int32_t>(length), frames, precise, removeBackground, smooth,
                                xOrigin, yOrigin, keepAlpha);
    // The file's bytes are needed only for decoding and are freed whether it worked or not.
    MemoryManager::Free(data);
    return ok;
}

// Makes a sprite of one frame from its own copy of the bitmap; the bitmap passed in is not deleted
// here. As in LoadStrip, the index and name are carried across Clear.
void CSprite::CreateFromBitmap(IBitmap* bitmap, bool precise, bool removeBackground, bool smooth,
                               bool preload, int32_t xOrigin, int32_t yOrigin, bool keepAlpha) {
    int32_t index = m_index;
    const char* name = m_name;
    Clear();
    m_index = index;
    m_name = name;
    // A null bitmap still empties the sprite, which keeps its index and name but has no frames.
    if (bitmap == nullptr) return;
    m_width = bitmap->GetWidth();
    m_height = bitmap->GetHeight();
    m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    m_transparent = removeBackground;
    m_smooth = smooth;
    m_preload = preload;
    m_precise = precise;
    m_xOrigin = xOrigin;
    m_yOrigin = yOrigin;
    m_bitmaps = static_cast<CBitmap32**>(MemoryManager::Alloc(sizeof(CBitmap32*), __FILE__, __LINE__, true));
    // Keeping the alpha excludes the other two treatments: with keepAlpha set, neither background
    // removal nor smoothing reaches the bitmap.
    m_bitmaps[0] =
        new CBitmap32(bitmap, keepAlpha ? false : removeBackground, keepAlpha ? false : smooth, keepAlpha);
    m_numBitmaps = 1;
    m_numFrames = 1;
    InitTexture();
    InitLocalTPE();
    ComputeBoundingBox();
    CreateMask();
}

namespace {

// Grows the pointer array by one. The block may move when it grows, so the address is written back
// before the new entry is stored. The frame count is set from the bitmap count, which keeps the
// two equal.
void AppendBitmap(CSprite* sprite, CBitmap32* bitmap) {
    void* bitmaps = sprite->m_bitmaps;
    MemoryManager::SetLength(&bitmaps, static_cast<size_t>(sprite->m_numBitmaps + 1) * sizeof(CBitmap32*),
                             __FILE__, __LINE__);
    sprite->m_bitmaps = static_cast<CBitmap32**>(bitmaps);
    sprite->m_bitmaps[sprite->m_numBitmaps++] = bitmap;
    sprite->m_numFrames = sprite->m_numBitmaps;
}

// Run after bitmaps were appended. The old local entries describe the earlier set of frames, so
// they are freed before new ones are made, and the box and mask are worked out again with the
// added frames present.
void RebuildFrames(CSprite* sprite) {
    sprite->FreeLocalTPE();
    sprite->InitTexture();
    sprite->InitLocalTPE();
    sprite->ComputeBoundingBox();
    sprite->CreateMask();
}

}  // namespace

void CSprite::AddFromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    if (bitmap == nullptr) return;
    // The first frame decides the size of the sprite; later ones have to fit it.
    if (m_numFrames == 0) {
        m_width = bitmap->GetWidth();
        m_height = bitmap->GetHeight();
    }
    auto* frame =
        new CBitmap32(bitmap, keepAlpha ? false : removeBackground, keepAlpha ? false : smooth, keepAlpha);
    // A sprite has one width and height for all its frames, so a 32 by 16 picture added to a 64 by
    // 64 sprite is stretched to 64 by 64.
    frame->Stretch(m_width, m_height);
    AppendBitmap(this, frame);
    RebuildFrames(this);
}

void CSprite::AddFromSprite(CSprite* other) {
    if (other == nullptr) return;
    if (m_numFrames == 0) {
        m_width = other->m_width;
        m_height = other->m_height;
    }
    // Frames without bitmaps are drawn from texture page entries, and there are no pixels here to
    // append to. An empty destination passes, because it has no frames that would be lost.
    if (!HasBitmaps() && m_numFrames > 0) {
        ZVError("sprite_merge() requires the destination sprite to have been duplicated");
        return;
    }
    if (!other->HasBitmaps()) {
        ZVError("sprite_merge() requires the source sprite to have been duplicated");
        return;
    }
    for (int32_t i = 0; i < other->m_numBitmaps; ++i) {
        // The frame is copied before it is stretched, so the source keeps its own bitmaps at their
        // own size.
        auto* frame = new CBitmap32(other->m_bitmaps[i]);
        frame->Stretch(m_width, m_height);
        AppendBitmap(this, frame);
    }
    // One rebuild after the loop serves all the appended frames.
    RebuildFrames(this);
}

void CSprite::SetAlphaFromSprite(CSprite* other) {
    if (other == nullptr || other->m_numFrames <= 0) return;
    if (!HasBitmaps()) {
        ZVError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
        return;
    }
    if (!other->HasBitmaps()) {
        ZVError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    for (int32_t i = 0; i < m_numBitmaps; ++i) {
        // The source's frames repeat when it has fewer: with 5 frames here and 2 in the source,
        // the source frames used are 0, 1, 0, 1, 0.
        m_bitmaps[i]->SetAlphaFromBitmap(other->m_bitmaps[i % other->m_numBitmaps]);
    }
    // The textures and entries are made again from the changed pixels. The size and number of
    // frames stay the same, and the box and mask are not worked out again here.
    FreeLocalTPE();
    InitTexture();
    InitLocalTPE();
}

// Copies a bitmap sprite into this one. Assigning a sprite to itself stops before Clear, which
// would destroy the source. The index and name end up at Clear's defaults, so the caller has to
// set them again.
void CSprite::Assign(CSprite* other) {
    if (other == nullptr || other == this || other->m_type != SPRITE_TYPE_BITMAP) return;
    Clear();
    m_width = other->m_width;
    m_height = other->m_height;
    m_bbox = other->m_bbox;
    m_transparent = other->m_transparent;
    m_smooth = other->m_smooth;
    m_preload = other->m_preload;
    m_bboxMode = other->m_bboxMode;
    m_precise = other->m_precise;
    m_xOrigin = other->m_xOrigin;
    m_yOrigin = other->m_yOrigin;
    m_numFrames = other->m_numFrames;
    m_cullRadius = other->m_cullRadius;
    // Shared means that the entries belong to the game data. The copy then gets its own table of
    // pointers to the same entries, so Clear can free the table while the entries stay.
    bool shared = other->m_frames != nullptr && !other->m_framesLocal;
    if (shared) {
        m_frames = static_cast<ZVTPageEntry**>(MemoryManager::Alloc(
            static_cast<size_t>(m_numFrames) * sizeof(ZVTPageEntry*), __FILE__, __LINE__, false));
        memcpy(m_frames, other->m_frames, static_cast<size_t>(m_numFrames) * sizeof(ZVTPageEntry*));
        // The masks are borrowed by pointer, with the count and the per-frame flag that are needed
        // to find a frame's mask in them.
        m_chunkMasks = other->m_chunkMasks;
        m_numChunkMasks = other->m_numChunkMasks;
        m_perFrameMasks = other->m_perFrameMasks;
    }
    if (other->HasBitmaps()) {
        m_bitmaps = static_cast<CBitmap32**>(MemoryManager::Alloc(
            static_cast<size_t>(other->m_numBitmaps) * sizeof(CBitmap32*), __FILE__, __LINE__, true));
        for (int32_t i = 0; i < other->m_numBitmaps; ++i) m_bitmaps[i] = new CBitmap32(other->m_bitmaps[i]);
        m_numBitmaps = other->m_numBitmaps;
    }
    InitTexture();
    // A shared copy already has its frame table from above; entries of its own are needed only
    // when there was nothing to share.
    if (!shared) InitLocalTPE();
    CreateMask();
    if (other->m_nineSlice != nullptr) {
        // The settings are copied into a new object because, without the collector, each sprite
        // deletes its own in Clear. Holding the same object in two sprites would delete it twice.
        auto* nineSlice = new CNineSliceData();
        nineSlice->CopySettings(*other->m_nineSlice);
        Set_NineSliceData(nineSlice);
    }
}

// ---------------------------------------------------------------------------------------------
// The table operations

void Sprite_RemoveName(int32_t index) {
    // The map is searched by the text in the names table, so this has to run before that text is
    // freed.
    if (index < 0 || index >= g_SpriteTable.length || g_SpriteTable.names[index] == nullptr) return;
    const char* name = g_SpriteTable.names[index];
    const auto* element = g_SpriteTable.lookup.FindElement(name);
    // If another slot has the same name and the map leads there, the entry stays and that slot can
    // still be found.
    if (element != nullptr && element->v == index) g_SpriteTable.lookup.Delete(name);
}

// Gives back the last slot after a failed add: the slot, its sprite and its name go, and the name
// map forgets the name (it would otherwise lead to whichever sprite takes the slot next).
void Sprite_GiveBackLast() {
    // Only the end of the table can be given back, so nothing may add a slot between the failed
    // add and this call. After a failed add at slot 12, the length goes from 13 back to 12 and the
    // next add takes 12 again.
    int32_t index = g_SpriteTable.length - 1;
    if (index < 0) return;
    Sprite_RemoveName(index);
    // The sprite goes before the text it borrows as its name.
    delete g_SpriteTable.items[index];
    MemoryManager::Free(g_SpriteTable.names[index]);
    g_SpriteTable.items[index] = nullptr;
    g_SpriteTable.names[index] = nullptr;
    g_SpriteTable.length = index;
}

int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth,
                   bool fourth, int32_t xOrigin, int32_t yOrigin, bool placeholder) {
    (void)placeholder;
    if (name == nullptr) return -1;
    int32_t index = AppendNamedSlot();
    if (IsUrl(name)) {
        // The image arrives through the HTTP client, which hands it to Sprite_DeliverImage and
        // raises the image-loaded event; until the client is built no transfer starts and the
        // sprite stays a frameless default sprite.
        return index;
    }
    // The slot was already added above, so each failure from here on has to give it back.
    if (!FileKnown(name)) {
        Sprite_GiveBackLast();
        return -1;
    }
    CSprite* sprite = g_SpriteTable.items[index];
    // A ".zvs" file takes just the origin from the arguments. For other files the alpha is kept
    // exactly when no background is to be removed.
    bool ok = EndsWith(name, ".zvs") ? sprite->LoadFromZVSFile(name, xOrigin, yOrigin)
                                     : sprite->LoadFromFile(name, frames, precise, removeBackground, smooth,
                                                            fourth, xOrigin, yOrigin, !removeBackground);
    if (!ok) {
        Sprite_GiveBackLast();
        return -1;
    }
    SetIdentity(index);
    return index;
}

bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeBackground,
                    bool smooth, bool fourth, int32_t xOrigin, int32_t yOrigin) {
    if (index < 0 || index >= g_SpriteTable.length || name == nullptr) return false;
    if (IsUrl(name)) {
        // An empty slot gets a default sprite, so the index refers to an existing sprite although
        // no image was loaded.
        if (g_SpriteTable.items[index] == nullptr) g_SpriteTable.items[index] = new CSprite();
        return false;
    }
    // Checked before the slot is touched, so an unknown file leaves it as it was.
    if (!FileKnown(name)) return false;
    if (g_SpriteTable.items[index] == nullptr) g_SpriteTable.items[index] = new CSprite();
    CSprite* sprite = g_SpriteTable.items[index];
    // A file that cannot be read or decoded returns false before the sprite is cleared, so the
    // earlier picture stays.
    bool ok = sprite->LoadFromFile(name, frames, precise, removeBackground, smooth, fourth, xOrigin, yOrigin,
                                   !removeBackground);
    // Needed after a failed load too: a sprite newly made above still has index 0 and no name.
    SetIdentity(index);
    if (g_SpriteTable.names[index] != nullptr) g_SpriteTable.lookup.Insert(g_SpriteTable.names[index], index);
    // The hook is null until it has been lent. It is called whether or not the load worked.
    if (g_SpriteRefreshHook != nullptr) g_SpriteRefreshHook(index);
    return ok;
}

// The file is checked before a slot is added, so an unknown name leaves the table alone. Both
// removeBackground and keepAlpha are passed as true; keepAlpha wins in the bitmap, so no colour is
// removed, while m_transparent is still set.
int32_t Sprite_Add_Alpha(const char* name, int32_t frames, bool precise, bool, int32_t xOrigin,
                         int32_t yOrigin) {
    if (name == nullptr || !FileKnown(name)) return -1;
    int32_t index = AppendNamedSlot();
    if (!g_SpriteTable.items[index]->LoadFromFile(name, frames, precise, true, false, false, xOrigin, yOrigin,
                                                  true)) {
        Sprite_GiveBackLast();
        return -1;
    }
    SetIdentity(index);
    return index;
}

// Loads with the same flags as Sprite_Add_Alpha, but into a given slot, which gets a new sprite
// first if it is empty.
bool Sprite_Replace_Alpha(int32_t index, const char* name, int32_t frames, bool precise, bool,
                          int32_t xOrigin, int32_t yOrigin) {
    if (index < 0 || index >= g_SpriteTable.length || name == nullptr || !FileKnown(name)) return false;
    if (g_SpriteTable.items[index] == nullptr) g_SpriteTable.items[index] = new CSprite();
    bool ok = g_SpriteTable.items[index]->LoadFromFile(name, frames, precise, true, false, false, xOrigin,
                                                       yOrigin, true);
    SetIdentity(index);
    return ok;
}

// Unusable pixels are turned away before a slot is made. The pixels are copied, so the caller
// keeps its array. As the alpha is kept, smooth is recorded in the sprite but not applied to the
// bitmap.
int32_t Sprite_Add_BIN(const uint32_t* pixels, int32_t width, int32_t height, int32_t frames, bool precise,
                       bool smooth, int32_t xOrigin, int32_t yOrigin) {
    if (pixels == nullptr || width <= 0 || height <= 0) return -1;
    int32_t index = AppendNamedSlot();
    if (!g_SpriteTable.items[index]->LoadFromData(pixels, width, height, frames, precise, false, smooth,
                                                  xOrigin, yOrigin, true)) {
        Sprite_GiveBackLast();
        return -1;
    }
    SetIdentity(index);
    return index;
}

int32_t Sprite_AddDecoded(const uint32_t* pixels, int32_t width, int32_t height, bool removeBackground,
                          int32_t xOrigin, int32_t yOrigin) {
    if (pixels == nullptr || width <= 0 || height <= 0) return -1;
    int32_t index = AppendNamedSlot();
    // The result is not looked at because LoadFromData returns true in any case; KeepDecodedSlot
    // judges by the frames.
    g_SpriteTable.items[index]->LoadFromData(pixels, width, height, 1, false, removeBackground, false,
                                             xOrigin, yOrigin, !removeBackground);
    return KeepDecodedSlot(index);
}

int32_t Sprite_AddDecodedBlock(uint32_t* block, int32_t width, int32_t height, bool removeBackground,
                               int32_t xOrigin, int32_t yOrigin) {
    // The block was handed over with the call, so it is freed even when no slot is made for it.
    if (block == nullptr || width <= 0 || height <= 0) {
        MemoryManager::Free(block);
        return -1;
    }
    int32_t index = AppendNamedSlot();
    g_SpriteTable.items[index]->LoadFromPixelBlock(block, width, height, 1, false, removeBackground, false,
                                                   xOrigin, yOrigin, !removeBackground);
    return KeepDecodedSlot(index);
}

// The new slot holds a default sprite of size 1 by 1 without frames, so Sprite_Exists already
// answers true for it.
int32_t Sprite_AddEmpty() {
    return AppendNamedSlot();
}

void Sprite_CreatePlaceholder(int32_t index) {
    constexpr int32_t kSize = 64;
    // The radius is 64 / 2 - 2 = 30, which leaves two clear pixels between the disc and each edge.
    constexpr float kRadius = kSize / 2 - 2;
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(kSize * kSize), 0);
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            // Distances are taken from pixel centres, which makes the disc symmetric: columns 31
            // and 32 lie at -0.5 and 0.5. In row 31, column 2 gives 29.5² + 0.5² = 870.5, inside
            // 900, and column 1 gives 930.5, outside.
            const float dx = static_cast<float>(x) + 0.5f - kSize / 2,
                        dy = static_cast<float>(y) + 0.5f - kSize / 2;
            if (dx * dx + dy * dy <= kRadius * kRadius)
                pixels[static_cast<size_t>(y * kSize + x)] = 0xFFFFFFFFu;
        }
    }
    // The alpha is kept so that the zero pixels stay clear. The pixels are copied, so the vector
    // may go at the end of this function.
    sprite->LoadFromData(pixels.data(), kSize, kSize, 1, false, false, false, kSize / 2, kSize / 2, true);
    SetIdentity(index);
}

bool Sprite_Delete(int32_t index) {
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    sprite->Clear();
    delete sprite;
    // The slot stays in the table with a null sprite and the length does not change, so the
    // indices of the other sprites remain valid.
    g_SpriteTable.items[index] = nullptr;
    Sprite_RemoveName(index);
    MemoryManager::Free(g_SpriteTable.names[index]);
    g_SpriteTable.names[index] = nullptr;
    return true;
}

int32_t Sprite_Duplicate(int32_t index) {
    CSprite* source = Sprite_Data(index);
    if (source == nullptr) return -1;
    // Adding a slot may move the table's arrays, but the sprites are separate objects, so the
    // source pointer fetched above stays valid.
    int32_t copy = AppendNamedSlot();
    CSprite* sprite = g_SpriteTable.items[copy];
    sprite->Assign(source);
    // A copy that still draws from shared entries is given pixels of its own, which sprite_merge()
    // and sprite_set_alpha_from_sprite() require.
    if (!sprite->HasBitmaps() && sprite->m_frames != nullptr && !sprite->m_framesLocal &&
        sprite->GenerateBitmapData()) {
        // The copy owns its pixels: entries of its own, drawn at the size the shared ones drew.
        int32_t frames = sprite->m_numFrames;
        // The entries are saved by value because the pointer table is freed next and InitLocalTPE
        // then fills m_frames with new entries.
        std::vector<ZVTPageEntry> kept(static_cast<size_t>(frames));
        for (int32_t i = 0; i < frames; ++i) kept[static_cast<size_t>(i)] = *sprite->m_frames[i];
        MemoryManager::Free(sprite->m_frames);
        sprite->m_frames = nullptr;
        sprite->InitTexture();
        sprite->InitLocalTPE();
        for (int32_t i = 0; i < frames && i < sprite->m_numLocalFrames; ++i) {
            const ZVTPageEntry& old = kept[static_cast<size_t>(i)];
            // A shared entry may draw larger than its stored pixels: a source width of 32 with a
            // target width of 64 gives 2. The division is whole, so a target smaller than the
            // source gives 0, which is raised to 1. The scale taken from the widths serves both
            // directions.
            int32_t scale = old.sourceWidth > 0 ? old.targetWidth / old.sourceWidth : 1;
            if (scale < 1) scale = 1;
            ZVTPageEntry* entry = sprite->m_frames[i];
            entry->targetWidth = static_cast<int16_t>(entry->targetWidth * scale);
            entry->targetHeight = static_cast<int16_t>(entry->targetHeight * scale);
            entry->untrimmedWidth = entry->targetWidth;
            entry->untrimmedHeight = entry->targetHeight;
        }
    }
    SetIdentity(copy);
    return copy;
}

bool Sprite_Assign(int32_t destination, int32_t source) {
    if (destination < 0 || destination >= g_SpriteTable.length) return false;
    CSprite* from = Sprite_Data(source);
    if (from == nullptr) return false;
    // An empty destination gets a sprite to assign to. The slot's name belongs to the table and is
    // not replaced by the source's name.
    if (g_SpriteTable.items[destination] == nullptr) g_SpriteTable.items[destination] = new CSprite();
    g_SpriteTable.items[destination]->Assign(from);
    SetIdentity(destination);
    return true;
}

SpriteLoadRequest* ZVCreateSpriteAsync(int32_t* index, int32_t xOrigin, int32_t yOrigin, int32_t frames,
                                       int32_t options) {
    // The slot is made at once, so the caller can use the index before the image arrives. The
    // request remembers the index and not the sprite, which may have been deleted by the time of
    // delivery.
    int32_t slot = Sprite_AddEmpty();
    if (index != nullptr) *index = slot;
    auto* request = new SpriteLoadRequest();
    request->index = slot;
    request->frames = frames;
    request->xOrigin = xOrigin;
    request->yOrigin = yOrigin;
    request->options = options;
    return request;
}

int32_t Sprite_DeliverImage(const SpriteLoadRequest& request, const char* url, int32_t httpStatus,
                            const uint8_t* data, int32_t length, int32_t* mapIndex) {
    bool hasData = data != nullptr && length > 0;
    int32_t map = CreateDsMap(
        4, "filename", 0.0, url != nullptr ? url : "", "id", static_cast<double>(request.index),
        static_cast<const char*>(nullptr), "http_status", static_cast<double>(httpStatus),
        static_cast<const char*>(nullptr), "status", hasData ? 0.0 : -1.0, static_cast<const char*>(nullptr));
    if (mapIndex != nullptr) *mapIndex = map;
    CSprite* sprite = Sprite_Data(request.index);
    if (httpStatus != 200 || !hasData || sprite == nullptr) return kImageLoadedEvent;
    // The options are separate bits: 5 is 1 + 4, precise and smooth, so no background is removed
    // and the alpha is kept.
    bool removeBackground = (request.options & SPRITE_LOAD_REMOVE_BACKGROUND) != 0;
    if (!sprite->LoadFromImageData(data, length, request.frames, (request.options & SPRITE_LOAD_PRECISE) != 0,
                                   removeBackground, (request.options & SPRITE_LOAD_SMOOTH) != 0,
                                   request.xOrigin, request.yOrigin, !removeBackground)) {
        dbg_csol->Output("Failed to decode data in Sprite_Add %s\n", url != nullptr ? url : "");
    }
    // Reached after a failed decode as well; the sprite then still has its earlier frames, and the
    // hook below runs all the same.
    SetIdentity(request.index);
    if (g_SpriteRefreshHook != nullptr) g_SpriteRefreshHook(request.index);
    return kImageLoadedEvent;
}

// Null until it is lent, so Sprite_Replace and Sprite_DeliverImage test it before calling.
SpriteRefreshHook g_SpriteRefreshHook = nullptr;
