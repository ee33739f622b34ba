// Sprites: the sprite resource (frames on texture pages, origin, collision box, masks, speed,
// nine-slice and sequence attachments) and the global sprite table that addresses sprites by
// index and name. The table is filled from the game data's "SPRT" chunk (sprite_chunks.h).
#pragma once

#include <cstdint>

#include "runner/platform/hash_map.h"
#include "runner/render/device_state.h"
#include "runner/render/transform_3d.h"
#include "runner/sprite/nine_slice.h"

class CBitmap32;
class CInstance;
class CSkeletonSprite;
class IBitmap;
class IBitmapLoader;
class SimpleQuadRun;
struct ZVTPageEntry;
struct SWF_DictionaryItem;
struct SWF_TimelineData;
struct SWF_TimelineObject;
struct SWF_FillStyleData;
struct SWF_GradientFillStyleData;
struct SWF_Bitmap;
struct Texture;
struct zvMatrix;

enum : int32_t { SPRITE_TYPE_BITMAP = 0, SPRITE_TYPE_VECTOR = 1, SPRITE_TYPE_SKELETAL = 2 };
enum : int32_t { SPRITE_BBOX_AUTOMATIC = 0, SPRITE_BBOX_FULL = 1, SPRITE_BBOX_MANUAL = 2 };
enum : int32_t { SPRITE_SPEED_PER_SECOND = 0, SPRITE_SPEED_PER_FRAME = 1 };

// Four floats: left, top, right, bottom.
struct tagZVRECT {
    float left, top, right, bottom;
};

// A collision mask built at run time: its byte length and bytes.
struct SpriteMask {
    int32_t m_size = 0;
    uint8_t* m_pMask = nullptr;
};

class CSprite;

// Keeps a sprite's nine-slice settings reachable for the garbage collector: a global root that
// marks them as its own. Made when settings are first attached with the collector on; detached
// (and left to the collector) when they are taken away or the sprite is cleared.
class Sprite_GCProxy : public ZVObjectBase {
public:
    explicit Sprite_GCProxy(CSprite* sprite);
    // Forgets the sprite and leaves the global roots.
    void Detach();
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    CSprite* m_pSprite;
};

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Back to the defaults, releasing what the sprite owns (never the game data's entries).
    void Clear();
    // Reads one SPRT record at a file offset (the sprite keeps its name and index); false when it
    // runs outside the file (the failure is recorded with the game data).
    bool LoadFromChunk(uint32_t recordOffset);

    // The frame's page entry (wrapped into the frame count), or -1 cast for a vector, skeletal or
    // frameless sprite; the texture id when the frames are textures of the sprite's own.
    intptr_t GetTexture(int32_t frame) const;
    // The mask bytes serving a frame, or null.
    const uint8_t* GetMaskData(int32_t frame) const;
    // The bit at column x, row y of a mask (true for a null mask).
    bool ColMaskSet(int32_t x, int32_t y, const uint8_t* data) const;
    // The box in instance space for an unrotated instance at the origin.
    tagZVRECT GetScaledBoundingBox(float xscale, float yscale) const;
    // Attaches nine-slice settings, or detaches them with null. With the collector off the sprite
    // owns them and deletes the ones it held; with it on the collector frees them once nothing
    // reaches them, and the sprite's proxy keeps the attached ones reachable.
    void Set_NineSliceData(CNineSliceData* nineSlice);

    // Drawing (sprite_draw.cpp). Angles in degrees, colours 24-bit (the top byte ignored),
    // alpha 0..1; frames wrap into the sprite's frames (-1 is the last).
    void Draw(float imageIndex, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
              float alpha);
    void DrawSimple(float imageIndex, float x, float y);
    // The instance forms, drawing an instance's sprite as the instance is set up (defined with
    // the instances, runner/object/instance_draw.cpp).
    void Draw(CInstance* instance);
    void DrawSimple(CInstance* instance);
    // The same as one of a run of simple draws: a plain frame joins the run, any other draw
    // closes it first.
    void DrawSimple(CInstance* instance, SimpleQuadRun& quads);
    void DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                 float y4, uint32_t colour, float alpha);
    void DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour,
                       float alpha);
    void DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y,
                  float xscale, float yscale, uint32_t colour, float alpha);
    // The frame as `rows` pixel rows of `width`, row r drawn as DrawPart(frame, 0, r, width, 1,
    // lefts[r], y + r) draws it, in as few quads as the renderer can (GR_Texture_Draw_Rows).
    void DrawRows(int32_t frame, float width, const float* lefts, int32_t rows, double y, uint32_t colour,
                  float alpha);
    void DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                     uint32_t c4, float alpha);
    void DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                   float regionLeft, float regionTop, float regionWidth, float regionHeight, uint32_t colour,
                   float alpha);

    // Per-pixel tests for an instance of the sprite at (x, y) with the transform, against another
    // sprite's instance (two forms by the collision compatibility mode), a point, a rectangle, the
    // ellipse inscribed in a rectangle and a segment. Boxes are the instances' bounding boxes.
    bool PreciseCollision(int32_t frame1, const tagZVRECT& box1, float x1, float y1, float xscale1,
                          float yscale1, float angle1, const CSprite* other, int32_t frame2,
                          const tagZVRECT& box2, float x2, float y2, float xscale2, float yscale2,
                          float angle2) const;
    bool OrigPreciseCollision(int32_t frame1, const tagZVRECT& box1, float x1, float y1, float xscale1,
                              float yscale1, float angle1, const CSprite* other, int32_t frame2,
                              const tagZVRECT& box2, float x2, float y2, float xscale2, float yscale2,
                              float angle2) const;
    bool PreciseCollisionPoint(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                               float yscale, float angle, int32_t px, int32_t py) const;
    bool PreciseCollisionRectangle(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                                   float yscale, float angle, const tagZVRECT& rect) const;
    bool PreciseCollisionEllipse(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                                 float yscale, float angle, const tagZVRECT& rect) const;
    bool PreciseCollisionLine(int32_t frame, const tagZVRECT& box, int32_t x, int32_t y, float xscale,
                              float yscale, float angle, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2) const;

    // Boxes and masks. The box for the current box mode (after the cull radius).
    void ComputeBoundingBox();
    // Only in the manual mode.
    void SetBoundingBox(const tagZVRECT* rect);
    // 0, 1 or 2 and a change: stored, then the box recomputed.
    void SetBoundingBoxMode(int32_t mode);
    // A new rectangle of one frame's extent (the caller frees it with MemoryManager::Free).
    tagZVRECT* GetBoundingBoxImg(int32_t frame) const;
    // Reads every frame back from its texture page into bitmaps; true when all were read.
    bool GenerateBitmapData();
    void FreeBitmapData();
    // Precise masks from the bitmaps of a sprite built at run time.
    void CreateMask();
    void FreeMask();
    // The collision-mask builtin's engine side (the tolerance in the top byte of toleranceShifted).
    void ComputeMask(bool separate, int32_t bboxMode, const tagZVRECT& rect, int32_t kind,
                     uint32_t toleranceShifted);
    void TMaskCreate(const SpriteMask* accumulate, SpriteMask* out, const CBitmap32* bitmap,
                     int32_t kind) const;
    static void SetColMaskBit(int32_t x, int32_t y, int32_t stride, uint8_t* buffer, int32_t length);

    // Frames of a sprite built at run time: one texture and one page entry of its own per bitmap.
    void InitTexture();
    void InitLocalTPE();
    void FreeTexture();
    void FreeLocalTPE();
    // Lets the collector's proxy go: it forgets the sprite and leaves the global roots.
    void DetachProxy();

    // Building from images (run-time sprites). Each answers whether it succeeded.
    bool LoadFromFile(const char* path, int32_t frames, bool precise, bool removeBackground, bool smooth,
                      bool fourth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    bool LoadFromImageData(const uint8_t* data, int32_t length, int32_t frames, bool precise,
                           bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin,
                           bool keepAlpha);
    bool LoadFromData(const uint32_t* pixels, int32_t width, int32_t height, int32_t frames, bool precise,
                      bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    // The same, taking the memory-manager block of the pixels (freed with the sprite, or at once).
    bool LoadFromPixelBlock(uint32_t* block, int32_t width, int32_t height, int32_t frames, bool precise,
                            bool removeBackground, bool smooth, int32_t xOrigin, int32_t yOrigin,
                            bool keepAlpha);
    // The same from the prepared bitmap of the whole image, which the sprite takes (null: none).
    bool LoadFromBitmap(CBitmap32* whole, int32_t frames, bool precise, bool removeBackground, bool smooth,
                        int32_t xOrigin, int32_t yOrigin);
    // The frames of a strip of `frames` (at least 1) across the whole image's bitmap, which the
    // sprite takes (null or invalid: no frames).
    void LoadStrip(CBitmap32* whole, bool removeBackground, bool smooth, int32_t frames);
    void CreateFromBitmap(IBitmap* bitmap, bool precise, bool removeBackground, bool smooth, bool preload,
                          int32_t xOrigin, int32_t yOrigin, bool keepAlpha);
    void AddFromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    void AddFromSprite(CSprite* other);
    void SetAlphaFromSprite(CSprite* other);
    // Copies another bitmap sprite.
    void Assign(CSprite* other);
    // A new platform bitmap of a frame (the caller deletes it), or null.
    IBitmap* GetBitmap32(int32_t frame) const;
    bool HasBitmaps() const { return m_bitmaps != nullptr && m_numBitmaps > 0; }

    bool UsesMask() const { return m_precise; }

    // Vector sprites (vector_sprite.h). Builds the dictionary, timeline and masks from a block of
    // `length` bytes; false for a null block and for a block that is cut short or whose counts
    // and lengths do not fit its bytes (the sprite is then unchanged; `failure` names why).
    bool BuildSWFData(const uint8_t* data, uint32_t length, int32_t xOrigin, int32_t yOrigin,
                      const char** failure = nullptr);
    // A ".zvs" file from the save area, else the game folder; false (m_type unchanged) when it is
    // in neither place or is refused, with a line on the console for a refused block.
    bool LoadFromZVSFile(const char* path, int32_t xOrigin, int32_t yOrigin);
    static uint32_t SampleGradient(const SWF_GradientFillStyleData* style, int32_t ratio);
    static void SetupGradientTexture(SWF_GradientFillStyleData* style);
    static void SetupBitmapTexture(SWF_Bitmap* bitmap, int32_t format, int32_t width, int32_t height,
                                   int32_t length1, int32_t length2, int32_t length3, const uint8_t* block1,
                                   const uint8_t* block2, const uint8_t* block3, const uint8_t* jpegTables,
                                   int32_t tablesLength);
    void SetupSWFCollisionMasks(const uint8_t* const* masks, const uint32_t* lengths, int32_t count);
    // Lets go of the dictionary, the timeline and their textures.
    void FreeVectorData();
    // Drawing one timeline frame (the caller has wrapped it and culled); tiled over a region.
    void DrawSWF(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale, float yscale,
                 float angle, uint32_t colour, float alpha) const;
    void DrawSWFTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                      float regionLeft, float regionTop, float regionWidth, float regionHeight,
                      uint32_t colour, float alpha) const;
    int32_t DrawSWFObject(const SWF_TimelineObject* object, const zvMatrix& spriteMatrix,
                          const zvMatrix& unit, const int32_t* colourMul, const int32_t* fringeMul,
                          bool antiAlias) const;
    // Answers the number of triangles submitted.
    int32_t DrawDictionaryItem(const SWF_DictionaryItem* item, const zvMatrix& matrix, float aaScale,
                               bool antiAlias, bool useShaderTexture, const zvMatrix& unit,
                               const int32_t* colourMul, const int32_t* fringeMul, const int32_t* objectMul,
                               const int32_t* objectAdd, const int32_t* objectFringeAdd,
                               Texture* shaderTexture, float shaderU, float shaderV) const;
    // Whether a point lies on a fill triangle of the shape with that character id.
    bool Collision(int32_t characterId, float x, float y, float angle, float xscale, float yscale, float px,
                   float py) const;
    // One shape by id with a mask list of its own; ids -1 (save the stencil states) and -2 (undo
    // every mask and restore them) manage the list.
    void DrawShape(int32_t characterId, int32_t depth, int32_t clipDepth, float x, float y, float xscale,
                   float yscale, float angle, uint32_t colour, uint32_t addColour, float alpha) const;
    void DrawShapeString() const {}

    int32_t m_numMasks = 0;
    SpriteMask* m_masks = nullptr;
    int32_t m_numBitmaps = 0;
    CBitmap32** m_bitmaps = nullptr;
    int32_t m_numTextures = 0;
    int32_t* m_textures = nullptr;
    ZVTPageEntry** m_frames = nullptr;  // entries inside the game data (never freed here)
    CSkeletonSprite* m_skeleton = nullptr;
    int32_t m_numVectorItems = 0;
    SWF_DictionaryItem** m_vectorItems = nullptr;  // the vector dictionary
    SWF_TimelineData* m_vectorTimeline = nullptr;
    int32_t m_numFrameEntries = 0;          // page entries in m_frames (a vector sprite's own count)
    const uint8_t* m_chunkMasks = nullptr;  // masks inside the game data
    const char* m_name = nullptr;           // the table's copy
    const uint8_t* m_vectorData = nullptr;  // vector payload inside the game data
    uint32_t m_sequenceOffset = 0;          // sequence block of the game data, 0 none
    // The sprite's own sequence (a CSequence, runner/sequence/sequence.h), read from that block
    // once the sprites are loaded; a global root of the collector while the sprite keeps it.
    ZVObjectBase* m_sequence = nullptr;
    CNineSliceData* m_nineSlice = nullptr;
    Sprite_GCProxy* m_gcProxy = nullptr;  // with the collector on, while m_nineSlice is set
    int32_t m_bboxMode = SPRITE_BBOX_AUTOMATIC;
    tagZVRECT m_bbox = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t m_numFrames = 0;
    int32_t m_width = 1, m_height = 1;
    int32_t m_xOrigin = 0, m_yOrigin = 0;
    int32_t m_cullRadius = 0;
    int32_t m_numLocalFrames = 0;
    int32_t m_index = 0;
    int32_t m_numChunkMasks = 0;
    float m_playbackSpeed = 30.0f;
    int32_t m_playbackSpeedType = SPRITE_SPEED_PER_SECOND;
    int32_t m_type = SPRITE_TYPE_BITMAP;
    bool m_isVector = false;
    bool m_precise = true;
    bool m_rotatedRect = false;
    bool m_masksOwned = false;
    bool m_transparent = true;
    bool m_smooth = false;
    bool m_preload = true;
    bool m_perFrameMasks = true;
    bool m_framesLocal = false;
};

// The sprite table (slots are only appended; a deleted or empty slot is null).
struct SpriteTable {
    int32_t length = 0;
    int32_t capacity = 0;
    CSprite** items = nullptr;
    char** names = nullptr;
    CHashMap<const char*, int, 7> lookup;
};
extern SpriteTable g_SpriteTable;

// Whether a circle (room coordinates) lies on the visible room area; always true while culling
// is off or a 3D camera draws. Every sprite draw asks: the test against the area is inline.
bool Sprite_ActiveCameraIs3D();
inline bool Sprite_CircleVisible(float cx, float cy, float radius) {
    if (g_Transform3D.ignoreSpriteCull) return true;
    if (g_DeviceState.transRoomExtentsDirty) UpdateTransRoomExtents();
    if (cy + radius >= g_DeviceState.transRoomExtents[1] &&
        cy - radius <= g_DeviceState.transRoomExtents[3] &&
        cx + radius >= g_DeviceState.transRoomExtents[0] && cx - radius <= g_DeviceState.transRoomExtents[2])
        return true;
    return Sprite_ActiveCameraIs3D();
}
// The drawer of the skeletal kind (image index, position, scales, angle in degrees, colour, alpha).
void CSprite_DrawSkeleton(const CSprite* sprite, float image, float x, float y, float xscale, float yscale,
                          float angle, uint32_t colour, float alpha);

struct SpriteSettings {
    // Collision boxes are whole numbers with inclusive right and bottom edges (a game option).
    bool collision_Compatibility_Mode = false;
    // The last error text of the skeletal animation runtime.
    char* lastSpineError = nullptr;
};
extern SpriteSettings g_SpriteSettings;

// Empties the table (deleting sprites and names) before the game data is read.
void Sprite_Init();
// Deletes every sprite and frees the table (names kept).
void Sprite_Free();
void FINALIZE_Sprite_Main();
// Appends a sprite the table then owns, under a copy of the name; answers its index.
int32_t Sprite_Add(CSprite* sprite, const char* name);
int32_t Sprite_Number();
bool Sprite_Exists(int32_t index);
// The sprite of an index, or null (read by every instance's animation each frame).
inline CSprite* Sprite_Data(int32_t index) {
    if (index < 0 || index >= g_SpriteTable.length) return nullptr;
    return g_SpriteTable.items[index];
}
// The name, "<undefined>" for an index without a sprite.
const char* Sprite_Name(int32_t index);
// The page of a sprite's first frame (its entry's page, or its first texture), or -1.
int32_t Sprite_FirstPage(int32_t index);
// The texture pages of a skeleton sprite's atlas: how many, and the id of each.
int32_t Sprite_AtlasPageCount(int32_t index);
int32_t Sprite_AtlasPage(int32_t index, int32_t atlas);
// The index of the sprite with exactly that name, or -1.
int32_t Sprite_Find(const char* name);
int32_t CountSprites();
