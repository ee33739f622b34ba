/*
 * Builds background images from files, downloads and the game data, keeps them in an
 * index-addressed table and passes their drawing to the texture layer. A decoded image goes
 * through LoadFromData to CreateFromBitmap, which makes the bitmap, then the texture page, then
 * the page entry; the order matters because the entry stores the page's id. Backgrounds read from
 * the chunk borrow a page entry inside the game data instead, so ownsEntry decides what may be
 * deleted. Downloads carry a table index, not a pointer, and look the background up again when the
 * data arrives.
 */
#include "runner/sprite/backgrounds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/data/async_requests.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/graphics_display.h"
#include "runner/render/textures.h"
#include "runner/sprite/bitmaps.h"
#include "runner/sprite/image_files.h"
#include "runner/sprite/sprite_runtime.h"

// items and names have the same length and share indices. ownedNames can be shorter, since reading
// the chunk leaves it empty, so check its size before indexing it.
BackgroundTable g_Backgrounds;
GameDataChunk g_BackgroundChunk;

namespace {
// Six 32-bit words: 6 x 4 = 24 bytes.
constexpr uint32_t kRecordHead = 24;   // name, three flags, entry, version
// The 24-byte head, seven 32-bit tileset fields (28), the word not read (4) and the 64-bit frame
// time (8) make 64.
constexpr uint32_t kTilesetHead = 64;  // through the frame time
constexpr uint32_t kPageEntryBytes = 22;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr uint32_t kOversizedColour = 0xFF0000FF;  // the solid image of an oversized one
constexpr const char kUndefinedName[] = "<undefined>";

bool IsUrl(const char* name) {
    return strncmp(name, "http://", 7) == 0 || strncmp(name, "https://", 8) == 0;
}

bool FileKnown(const char* name) {
    return LoadSave::SaveFileExists(name) || LoadSave::BundleFileExists(name);
}

// A download's background and how it is built: bit 0 transparent, 1 smooth, 2 preload.
struct BackgroundRequest {
    // An index stays harmless if the background is deleted during the transfer: the lookup on
    // arrival then gives null, where a stored pointer would dangle.
    int32_t index;
    int32_t flags;
};

// Transparent and preload without smooth pack to 1 | 4 = 5. The request must outlive this call, so
// it is on the heap; ASYNCFunc_BackgroundCleanup deletes it.
void StartDownload(const char* url, int32_t index, bool transparent, bool smooth, bool preload) {
    auto* request =
        new BackgroundRequest{index, (transparent ? 1 : 0) | (smooth ? 2 : 0) | (preload ? 4 : 0)};
    LoadSave::HTTP_Get(url, -1, ASYNCFunc_BackgroundAdd, ASYNCFunc_BackgroundCleanup, request);
}

// Page entries hold 16-bit sizes. Clamping turns 40000 into 32767, where a plain cast would wrap
// to a negative size.
int16_t Short(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}
}  // namespace

// --- A background ---

CBackground::~CBackground() {
    Clear();
}

// An entry that is not owned points into the game data, so its pointer is dropped and not deleted.
// The tileset fields go too: a tileset that is rebuilt from an image loses its tile sizes and
// frame table.
void CBackground::Clear() {
    delete bitmap;
    bitmap = nullptr;
    if (ownsEntry) {
        // The entry must be unregistered while it still exists, or the registry would keep a
        // dangling pointer.
        TPageEntry_Unregister(entry);
        delete entry;
    }
    FreeTexture();
    width = height = 0;
    transparent = smooth = preload = false;
    entry = nullptr;
    ownsEntry = false;
    tileWidth = tileHeight = borderX = borderY = columns = framesPerTile = tileCount = 0;
    frameTime = 0;
    frameTable = nullptr;
}

// The page gets a new id here, so an owned entry made earlier still names the old page until
// InitLocalTPE runs again.
void CBackground::InitTexture() {
    FreeTexture();
    texturePage = GR_Texture_Create_Direct(bitmap);
    if (preload && texturePage >= 0) GR_Texture_Preload(texturePage);
}

// Resetting the id to -1 makes a second call do nothing, which lets Clear and InitTexture call
// this without checking first.
void CBackground::FreeTexture() {
    if (texturePage >= 0) GR_Texture_Free(texturePage);
    texturePage = -1;
}

void CBackground::InitLocalTPE() {
    // An entry of the game data already describes where the image lies and must not be replaced.
    // Code that wants an own entry in its place has to null the pointer first, as
    // GenerateBitmapData does.
    if (entry != nullptr && !ownsEntry) return;
    // An owned entry is rebuilt, not kept, because both the bitmap's size and the page id may have
    // changed since it was made.
    if (ownsEntry) {
        TPageEntry_Unregister(entry);
        delete entry;
        entry = nullptr;
        ownsEntry = false;
    }
    if (bitmap == nullptr) return;
    int16_t w = Short(bitmap->GetWidth()), h = Short(bitmap->GetHeight());
    // The source, target and untrimmed sizes are all the bitmap's and the offsets are 0, because a
    // run-time image fills its own page with nothing trimmed. A 64 x 32 bitmap on page 7 gives 0,
    // 0, 64, 32, 0, 0, 64, 32, 64, 32, 7.
    entry = new ZVTPageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(texturePage)};
    ownsEntry = true;
    TPageEntry_Register(entry);
}

intptr_t CBackground::GetTexture() const {
    return entry != nullptr ? reinterpret_cast<intptr_t>(entry) : texturePage;
}

void CBackground::CreateFromBitmap(IBitmap* image, bool transparentFlag, bool smoothFlag, bool preloadFlag,
                                   bool keepAlpha) {
    // Clearing comes first because it resets the flags, which are stored just after. With a null
    // image the background ends up empty but keeps the new flags.
    Clear();
    transparent = transparentFlag;
    smooth = smoothFlag;
    preload = preloadFlag;
    if (image == nullptr) return;
    width = image->GetWidth();
    height = image->GetHeight();
    int32_t largest = Graphics::GetMaxTextureSize();
    IBitmap* solid = nullptr;
    if (width > largest || height > largest) {
        dbg_csol->Output(
            "Error creating background: image width or height exceeds maximum texture size of %d\n", largest);
        // Each side is clamped on its own: with a limit of 8192, a 10000 x 500 image becomes a
        // solid 8192 x 500 one. The recorded width and height are the clamped ones, which
        // DrawStretched later divides by.
        width = std::min(width, largest);
        height = std::min(height, largest);
        CBitmap32 colour(width, height, kOversizedColour);
        solid = colour.CreateBitmap32();
        image = solid;
    }
    bitmap = new CBitmap32(image, transparent, smooth, keepAlpha);
    // The solid image serves just as the source for the bitmap above; when the image fitted, this
    // deletes null, which does nothing.
    delete solid;
    texturePage = GR_Texture_Create_Direct(bitmap);
    if (preload && texturePage >= 0) GR_Texture_Preload(texturePage);
    // This has to follow the creation of the page, whose id is copied into the entry.
    InitLocalTPE();
}

bool CBackground::LoadFromData(const uint32_t* pixels, int32_t w, int32_t h, bool transparentFlag,
                               bool smoothFlag, bool preloadFlag, bool keepAlpha) {
    // The pixels are wrapped in a temporary image, from which CreateFromBitmap builds the
    // background's own bitmap; the image and its loader are then released here.
    IBitmapLoader* loader = IBitmapLoader::Create(pixels, w, h);
    IBitmap* image = loader->Create(0);
    CreateFromBitmap(image, transparentFlag, smoothFlag, preloadFlag, keepAlpha);
    delete image;
    delete loader;
    return true;
}

namespace {
bool LoadDecoded(CBackground* background, const uint8_t* data, int32_t length, eImageKind kind,
                 bool transparent, bool smooth, bool preload, bool keepAlpha) {
    // The decoded pixels belong to this local, so they last until LoadFromData has built the
    // bitmap. When decoding fails, the background is left untouched.
    DecodedImage image;
    return image.Decode(data, length, kind) &&
           background->LoadFromData(image.Pixels(), image.Width(), image.Height(), transparent, smooth,
                                    preload, keepAlpha);
}
}  // namespace

bool CBackground::LoadFromJPEGData(const uint8_t* data, int32_t length, bool t, bool s, bool p,
                                   bool keepAlpha) {
    return LoadDecoded(this, data, length, eImage_JPEG, t, s, p, keepAlpha);
}

bool CBackground::LoadFromGIFData(const uint8_t* data, int32_t length, bool t, bool s, bool p,
                                  bool keepAlpha) {
    return LoadDecoded(this, data, length, eImage_GIF, t, s, p, keepAlpha);
}

bool CBackground::LoadFromPNGData(const uint8_t* data, int32_t length, bool t, bool s, bool p,
                                  bool keepAlpha) {
    return LoadDecoded(this, data, length, eImage_PNG, t, s, p, keepAlpha);
}

bool CBackground::LoadFromFileData(const char* path, const uint8_t* data, int32_t length, bool t, bool s,
                                   bool p, bool keepAlpha) {
    // The kind comes from the data, not from the path's extension; the path is used just for the
    // message. A negative length counts as 0.
    eImageKind kind = ImageKindOf(data, static_cast<uint32_t>(std::max(length, 0)));
    if (kind == eImage_JPEG && LoadFromJPEGData(data, length, t, s, p, keepAlpha)) return true;
    if (kind == eImage_GIF && LoadFromGIFData(data, length, t, s, p, keepAlpha)) return true;
    // Reached by unrecognised data and also by a JPEG or GIF whose decoder failed, so those two
    // report the message as well. A PNG that fails to decode returns false without it.
    if (kind != eImage_PNG) {
        dbg_csol->Output("Failed to decode background data in %s\n", path != nullptr ? path : "");
        return false;
    }
    return LoadFromPNGData(data, length, t, s, p, keepAlpha);
}

bool CBackground::LoadFromFile(const char* path, bool t, bool s, bool p, bool keepAlpha) {
    int64_t length = 0;
    uint8_t* data = ReadImageFile(path, &length);
    // The result does not tell the caller whether an image was loaded: a missing file and a failed
    // decode both give true.
    if (data == nullptr) return true;
    FreeTexture();
    LoadFromFileData(path, data, static_cast<int32_t>(length), t, s, p, keepAlpha);
    MemoryManager::Free(data);
    return true;
}

// The source must be a different background, because Clear would wipe it before it is read;
// Background_Assign checks for this. Size, flags, pixels and entry are carried over, while the
// tileset fields stay at the defaults Clear gave them.
void CBackground::Assign(const CBackground* source) {
    Clear();
    if (source == nullptr) return;
    width = source->width;
    height = source->height;
    transparent = source->transparent;
    smooth = source->smooth;
    preload = source->preload;
    // A game-data entry can be shared by several backgrounds since none of them deletes it. An
    // owned entry dies with its background, so the copy makes its own through InitLocalTPE.
    bool sharesEntry = source->entry != nullptr && !source->ownsEntry;
    if (sharesEntry) entry = source->entry;
    if (source->bitmap != nullptr) {
        bitmap = new CBitmap32(source->bitmap);
        texturePage = GR_Texture_Create_Direct(bitmap);
        if (preload && texturePage >= 0) GR_Texture_Preload(texturePage);
    }
    if (!sharesEntry) InitLocalTPE();
}

// Grabs the entry's rectangle from the texture page, places it at its trimmed offset in a blank
// image of the untrimmed size, and makes that image the background's own bitmap, page and entry. A
// background that already has a bitmap is left as it is.
bool CBackground::GenerateBitmapData() {
    if (bitmap != nullptr) return true;
    RTexture* page = entry != nullptr ? GR_Texture_Get(entry->page) : nullptr;
    if (page == nullptr) {
        ZVError("GenerateBitmapData() - texture not found");
        return false;
    }
    if (page->texture == nullptr || page->borrowed != 0) {
        ZVError("GenerateBitmapData() - texture not loaded");
        return false;
    }
    // A copy, because the pointer is dropped further down and the values are still needed while
    // the rows are placed.
    const ZVTPageEntry source = *entry;
    // An entry covering nothing on the page gives an image with nothing drawn.
    bool covers = source.sourceWidth > 0 && source.sourceHeight > 0;
    uint8_t* read = covers ? Graphics::Texture_GrabRect(page->texture, source.sourceX, source.sourceY,
                                                        source.sourceWidth, source.sourceHeight)
                           : nullptr;
    if (covers && read == nullptr) return false;
    // A page holding the image scaled down gives the ratio; never 0 (a source wider than its
    // target, or of no width, counts as 1).
    int32_t ratio = source.sourceWidth > 0
                        ? static_cast<int32_t>(static_cast<float>(source.targetWidth) / source.sourceWidth)
                        : 1;
    // With a source 50 wide, a target 100 wide and an untrimmed width of 120, the ratio is 2 and
    // the image is 120 / 2 = 60 wide. The fraction is cut off, so 150 / 100 gives 1. The ratio
    // taken from the widths is used for the heights too.
    ratio = std::max(ratio, 1);
    int32_t w = std::max(source.untrimmedWidth / ratio, 1), h = std::max(source.untrimmedHeight / ratio, 1);
    IBitmap* image = IBitmap::Create();
    image->SetPixelFormat(PIXEL_FORMAT_32);
    image->SetWidth(w);
    image->SetHeight(h);
    image->LockBits(0, nullptr, nullptr);
    // The image is blanked first so that the trimmed margins, which no row copy reaches, hold no
    // leftover data.
    image->Clear();
    // Target offsets are in full-size units and are divided down like the size: an offset of 10 at
    // ratio 2 becomes column 5.
    int32_t left = source.targetX / ratio, top = source.targetY / ratio;
    for (int32_t row = 0; read != nullptr && row < source.sourceHeight; ++row) {
        int32_t y = top + row;
        if (y < 0 || y >= h) continue;
        void* rowPointer = nullptr;
        image->LockBits(y, &rowPointer, nullptr);
        // Cuts the row at the image's right edge, so a source reaching past it cannot write
        // outside the row. In the 60-wide example, min(50, 60 - 5) copies all 50 pixels, at 4
        // bytes per pixel.
        int32_t columns = std::min<int32_t>(source.sourceWidth, w - left);
        if (left < 0 || columns <= 0) continue;
        memcpy(static_cast<uint8_t*>(rowPointer) + static_cast<size_t>(left) * 4,
               read + static_cast<size_t>(row) * source.sourceWidth * 4, static_cast<size_t>(columns) * 4);
    }
    image->UnlockBits(nullptr);
    MemoryManager::Free(read);
    bitmap = new CBitmap32(image, false, false, true);
    delete image;
    // Without dropping the borrowed entry, InitLocalTPE would return early and drawing would go on
    // using the old page.
    if (entry != nullptr && !ownsEntry) entry = nullptr;
    InitTexture();
    InitLocalTPE();
    if (entry != nullptr) {
        // The new entry's source size stays that of the smaller bitmap, while the target and
        // untrimmed sizes are scaled back up: 60 x 2 = 120, so it draws at the original size.
        entry->targetWidth = entry->untrimmedWidth = Short(entry->targetWidth * ratio);
        entry->targetHeight = entry->untrimmedHeight = Short(entry->targetHeight * ratio);
    }
    return true;
}

// The table holds all frames of tile 0, then all frames of tile 1, and so on. With 4 frames per
// tile, tile 3 at frame 2 is entry 3 x 4 + 2 = 14. The product is taken in 64 bits so that it
// cannot wrap.
uint32_t CBackground::ImageTile(uint32_t index, int32_t frame) const {
    if (frameTable == nullptr || framesPerTile <= 0 || frame < 0 || frame >= framesPerTile) return 0;
    if (index >= static_cast<uint32_t>(tileCount)) return 0;
    uint32_t word;
    // The table is read in place from the file, where its address need not be a multiple of 4;
    // memcpy reads it whatever the alignment.
    std::memcpy(&word,
                frameTable + static_cast<uint64_t>(index) * static_cast<uint64_t>(framesPerTile) + frame,
                sizeof(word));
    return word;
}

bool CBackground::DrawSimple(float x, float y) const {
    if (entry != nullptr) return GR_Texture_Draw_Simple(entry, x, y);
    return GR_Texture_Draw_Simple(texturePage, x, y);
}

bool CBackground::Draw(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                       float alpha) const {
    float radians = angle * kDegreesToRadians;
    if (entry != nullptr) return GR_Texture_Draw(entry, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
    return GR_Texture_Draw(texturePage, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
}

bool CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const {
    // Besides rejecting empty targets, this keeps the divisions below from dividing by a zero
    // width or height. A 64-wide image stretched to 160 gets a scale of 2.5.
    if (w <= 0 || h <= 0 || width < 1 || height <= 0) return false;
    float xscale = w / static_cast<float>(width), yscale = h / static_cast<float>(height);
    if (entry != nullptr) return GR_Texture_Draw(entry, 0, 0, x, y, xscale, yscale, 0, colour, alpha);
    return GR_Texture_Draw(texturePage, 0, 0, x, y, xscale, yscale, 0, colour, alpha);
}

bool CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xscale,
                           float yscale, uint32_t colour, float alpha) const {
    if (entry != nullptr)
        return GR_Texture_Draw_Part(entry, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
    return GR_Texture_Draw_Part(texturePage, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
}

bool CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale,
                              float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              float alpha) const {
    float radians = angle * kDegreesToRadians;
    if (entry != nullptr)
        return GR_Texture_Draw_Part_Color(entry, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3,
                                          c4, alpha);
    return GR_Texture_Draw_Part_Color(texturePage, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3,
                                      c4, alpha);
}

bool CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                            float left, float top, float w, float h, uint32_t colour, float alpha) const {
    if (entry != nullptr)
        return GR_Texture_Draw_Tiled(entry, 0, 0, x, y, xscale, yscale, htiled, vtiled, left, top, w, h,
                                     colour, alpha);
    return GR_Texture_Draw_Tiled(texturePage, 0, 0, x, y, xscale, yscale, htiled, vtiled, left, top, w, h,
                                 colour, alpha);
}

CBackground* Background_Data(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_Backgrounds.items.size()) return nullptr;
    return g_Backgrounds.items[static_cast<size_t>(index)];
}

// Deleted slots and backgrounds without a name are skipped. The search is linear and
// case-sensitive.
int32_t Background_Find(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < g_Backgrounds.items.size(); ++i) {
        if (g_Backgrounds.items[i] != nullptr && g_Backgrounds.names[i] != nullptr &&
            strcmp(g_Backgrounds.names[i], name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool Background_Exists(int32_t index) {
    return Background_Data(index) != nullptr;
}

const char* Background_Name(int32_t index) {
    if (!Background_Exists(index)) return kUndefinedName;
    const char* name = g_Backgrounds.names[static_cast<size_t>(index)];
    return name != nullptr ? name : kUndefinedName;
}

// Counts empty slots too, so this is the upper bound for indices and not the number of existing
// backgrounds.
int32_t Background_Number() {
    return static_cast<int32_t>(g_Backgrounds.items.size());
}

void Background_FreeAll() {
    for (CBackground* background : g_Backgrounds.items) delete background;
    // Names that point into the game data are not in ownedNames, so they are not freed here.
    for (char* name : g_Backgrounds.ownedNames) ZVFree(name);
    g_Backgrounds = BackgroundTable();
}

void Background_Init() {
    g_BackgroundChunk = GameDataChunk();
    Background_FreeAll();
}

bool Background_Load(const GameDataChunk& chunk) {
    g_BackgroundChunk = chunk;
    return Background_ReadChunk(chunk);
}

void Background_InitTextures() {
    for (CBackground* background : g_Backgrounds.items) {
        if (background == nullptr) continue;
        // The page comes before the entry, which copies its id.
        background->InitTexture();
        background->InitLocalTPE();
    }
}

// Bitmaps and entries are kept, so Background_InitTextures can build the pages again from them.
void Background_FreeTextures() {
    for (CBackground* background : g_Backgrounds.items) {
        if (background != nullptr) background->FreeTexture();
    }
}

// --- Backgrounds at run time ---

int32_t Background_CreateNew() {
    // The size before the append is the new index: with 3 slots the background gets index 3 and
    // the name "__newbackground3".
    auto index = static_cast<int32_t>(g_Backgrounds.items.size());
    char name[40];
    snprintf(name, sizeof(name), "__newbackground%d", index);
    char* owned = ZVStrDup(name);
    g_Backgrounds.items.push_back(new CBackground());
    g_Backgrounds.names.push_back(owned);
    // Fills the gap left by backgrounds from the chunk. After 5 of those, ownedNames is empty; the
    // first new background grows it to 6, with null in 0 to 4 and the name in 5.
    g_Backgrounds.ownedNames.resize(g_Backgrounds.items.size(), nullptr);
    g_Backgrounds.ownedNames.back() = owned;
    return index;
}

int32_t Background_AddEmpty() {
    return Background_CreateNew();
}

int32_t Background_Add(const char* name, bool transparent, bool smooth, bool preload) {
    if (name == nullptr) return -1;
    if (IsUrl(name)) {
        int32_t index = Background_CreateNew();
        // The slot exists before the download starts, so its completion finds a background to
        // fill.
        StartDownload(name, index, transparent, smooth, preload);
        return index;
    }
    // Checked before a slot is made, so an unknown file uses up no index.
    if (!FileKnown(name)) return -1;
    int32_t index = Background_CreateNew();
    // keepAlpha is the opposite of transparent here, whereas the _Alpha variants pass true for
    // both.
    Background_Data(index)->LoadFromFile(name, transparent, smooth, preload, !transparent);
    return index;
}

namespace {
// The background of a slot inside the table, made empty when the slot is; null outside it.
CBackground* SlotForReplace(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_Backgrounds.items.size()) return nullptr;
    // A reference to the table's element, so the new background is stored in the slot itself. A
    // deleted slot filled this way still has no name, so Background_Find does not see it.
    CBackground*& slot = g_Backgrounds.items[static_cast<size_t>(index)];
    if (slot == nullptr) slot = new CBackground();
    return slot;
}
}  // namespace

bool Background_Replace(int32_t index, const char* name, bool transparent, bool smooth, bool preload) {
    if (name == nullptr || index < 0 || static_cast<size_t>(index) >= g_Backgrounds.items.size())
        return false;
    if (IsUrl(name)) {
        SlotForReplace(index);
        StartDownload(name, index, transparent, smooth, preload);
        // The old image stays in place until a download decodes; false here does not mean that the
        // request was not started.
        return false;
    }
    if (!FileKnown(name)) return false;
    // The range check above guarantees a non-null slot. Background_Replace_Alpha has no such check
    // and tests the pointer instead.
    return SlotForReplace(index)->LoadFromFile(name, transparent, smooth, preload, !transparent);
}

int32_t Background_Add_Alpha(const char* name, bool preload) {
    if (name == nullptr || IsUrl(name) || !FileKnown(name)) return -1;
    int32_t index = Background_CreateNew();
    Background_Data(index)->LoadFromFile(name, true, false, preload, true);
    return index;
}

bool Background_Replace_Alpha(int32_t index, const char* name, bool preload) {
    if (name == nullptr || IsUrl(name) || !FileKnown(name)) return false;
    CBackground* background = SlotForReplace(index);
    return background != nullptr && background->LoadFromFile(name, true, false, preload, true);
}

// The slot is emptied but not removed, so the indices of later backgrounds do not shift.
bool Background_Delete(int32_t index) {
    if (!Background_Exists(index)) return false;
    auto at = static_cast<size_t>(index);
    delete g_Backgrounds.items[at];
    g_Backgrounds.items[at] = nullptr;
    // ownedNames may not reach this index when the background came from the chunk. Such a name
    // belongs to the game data and is just dropped below.
    if (at < g_Backgrounds.ownedNames.size()) {
        ZVFree(g_Backgrounds.ownedNames[at]);
        g_Backgrounds.ownedNames[at] = nullptr;
    }
    g_Backgrounds.names[at] = nullptr;
    return true;
}

int32_t Background_Duplicate(int32_t index) {
    const CBackground* source = Background_Data(index);
    if (source == nullptr) return -1;
    int32_t copy = Background_CreateNew();
    CBackground* background = Background_Data(copy);
    background->Assign(Background_Data(index));
    // If Assign copied a bitmap, this returns at once. Otherwise it turns the shared game-data
    // entry into pixels of the copy's own. The copy's index is returned whatever the outcome.
    background->GenerateBitmapData();
    return copy;
}

bool Background_Assign(int32_t destination, int32_t source) {
    const CBackground* from = Background_Data(source);
    // Assigning a background to itself succeeds if it exists, and stops here because Assign would
    // clear it before reading it.
    if (from == nullptr || destination == source) return from != nullptr;
    CBackground* to = SlotForReplace(destination);
    if (to == nullptr) return false;
    // Unlike a duplicate, the destination goes on drawing from a shared game-data entry and gets
    // no pixels of its own.
    to->Assign(from);
    return true;
}

int32_t ASYNCFunc_BackgroundAdd(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex) {
    const auto* request = static_cast<const BackgroundRequest*>(user);
    // A transfer that reached no server (HTTP status 0) carries only the failure's text.
    bool arrived = record->m_pData != nullptr && record->m_Received > 0 && record->m_HTTPStatus != 0;
    const char* url = record->m_pURL != nullptr ? record->m_pURL : "";
    // The map is made before any early return, so failed downloads are reported as well. A 404
    // reply with a body gives "status" 0 and "http_status" 404, yet loads no image.
    int32_t map = CreateDsMap(4, "filename", 0.0, url, "id", static_cast<double>(request->index),
                              static_cast<const char*>(nullptr), "http_status",
                              static_cast<double>(record->m_HTTPStatus), static_cast<const char*>(nullptr),
                              "status", arrived ? 0.0 : -1.0, static_cast<const char*>(nullptr));
    if (mapIndex != nullptr) *mapIndex = map;
    // Null when the background was deleted while the download ran; the event is still raised.
    CBackground* background = Background_Data(request->index);
    if (record->m_HTTPStatus != 200 || !arrived || background == nullptr) return kImageLoadedEvent;
    bool transparent = (request->flags & 1) != 0, smooth = (request->flags & 2) != 0,
         preload = (request->flags & 4) != 0;
    const uint8_t* data = record->m_pData;
    int32_t length = record->m_Received;
    // The decoders are tried in turn without looking at the kind first. A failed one leaves the
    // background unchanged, so the next starts from the same state.
    if (!background->LoadFromJPEGData(data, length, transparent, smooth, preload, !transparent) &&
        !background->LoadFromGIFData(data, length, transparent, smooth, preload, !transparent) &&
        !background->LoadFromPNGData(data, length, transparent, smooth, preload, !transparent)) {
        dbg_csol->Output("Failed to decode data in Sprite_Add %s\n", url);
    }
    return kImageLoadedEvent;
}

void ASYNCFunc_BackgroundCleanup(HTTP_REQ_CONTEXT* record) {
    delete static_cast<BackgroundRequest*>(record->m_pUserData);
    // Nulling the pointer makes a repeated clean-up harmless, as deleting null does nothing.
    record->m_pUserData = nullptr;
}

// Follows the chunk's offsets one by one and fills the slots in place. When it returns false, the
// records read so far remain in the table until Background_FreeAll.
bool Background_ReadChunk(const GameDataChunk& chunk) {
    Background_FreeAll();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    g_Backgrounds.items.assign(count, nullptr);
    g_Backgrounds.names.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        // A zero offset leaves a null slot, which keeps the later indices aligned with the chunk.
        if (offset == 0) continue;
        if (!g_GameData.Contains(offset, kRecordHead)) {
            GameData_Fail("BGND: background %u lies outside the file", i);
            return false;
        }
        GameDataReader record(g_GameData, offset, g_GameData.Length() - offset, "BGND record");
        uint32_t nameOffset = record.U32();
        auto* background = new CBackground;
        // Stored in the table at once, so Background_FreeAll releases it even if a later check
        // returns early.
        g_Backgrounds.items[i] = background;
        background->transparent = record.U32() != 0;
        background->smooth = record.U32() != 0;
        background->preload = record.U32() != 0;
        uint32_t entryOffset = record.U32();
        uint32_t version = record.U32();
        if (!record.ok()) return false;
        g_Backgrounds.names[i] = nameOffset != 0 ? g_GameData.String(nameOffset, "background name") : nullptr;
        if (nameOffset != 0 && g_Backgrounds.names[i] == nullptr) return false;
        // ownsEntry stays false, so Clear will not delete this pointer into the game data.
        background->entry = reinterpret_cast<ZVTPageEntry*>(
            g_GameData.Resolve(entryOffset, kPageEntryBytes, "background page entry"));
        if (entryOffset != 0 && background->entry == nullptr) return false;
        if (background->entry != nullptr) {
            background->width = background->entry->untrimmedWidth;
            background->height = background->entry->untrimmedHeight;
        }
        if (!g_RunnerState.newRuntime || version < 2) continue;
        if (!g_GameData.Contains(offset, kTilesetHead)) {
            GameData_Fail("BGND: the tileset of background %u runs past the end of the file", i);
            return false;
        }
        // The reads advance through the record, so their order must match the file's layout.
        background->tileWidth = record.S32();
        background->tileHeight = record.S32();
        background->borderX = record.S32();
        background->borderY = record.S32();
        background->columns = record.S32();
        background->framesPerTile = record.S32();
        background->tileCount = record.S32();
        record.U32();
        background->frameTime = static_cast<int64_t>(record.U64());
        if (!record.ok()) return false;
        // The frame table is read in place: it must lie inside the file, whole.
        uint64_t entries = background->tileCount > 0 && background->framesPerTile > 0
                               ? static_cast<uint64_t>(background->tileCount) *
                                     static_cast<uint64_t>(background->framesPerTile)
                               : 0;
        // Two positive 32-bit counts multiply to less than 2^62, so four times that still fits in
        // 64 bits and the check cannot wrap. 100 tiles of 4 frames need 400 x 4 = 1600 bytes.
        if (entries * 4 > record.Remaining()) {
            GameData_Fail(
                "BGND: the frame table of background %u (%d tiles of %d frames) runs past the end of "
                "the file",
                i, background->tileCount, background->framesPerTile);
            return false;
        }
        if (entries == 0) {
            // Zeroing both counts keeps them in step with the null frameTable, also when the file
            // gave a negative one.
            background->tileCount = background->framesPerTile = 0;
            continue;
        }
        if (!g_GameData.Charge(entries * 4, "BGND")) return false;
        // This points into the loaded file, so the game data must stay in memory for as long as
        // the background is used.
        background->frameTable = reinterpret_cast<const uint32_t*>(g_GameData.Base() + record.FileOffset());
    }
    return true;
}
