// Nine-slice settings of a sprite: four borders cut each frame into a 3 x 3 grid whose corners
// keep their size while the edges and the centre stretch, repeat, mirror, show once or vanish
// when the sprite is drawn at another size. Layouts with repeated parts are computed once per
// size, frame and sprite and replayed from a vertex cache; the all-stretch layout is nine quads
// written straight into the batch.
//
// The settings are a collected script object (kind OBJECT_KIND_NINESLICE, class "NineSlice")
// whose properties "left", "top", "right", "bottom", "enabled" and "tilemode" read and write
// them through the shared prototype "NineSlicePrototype". A sprite holds its settings through
// `m_nineSlice`; with the collector on they live as long as something reaches them (the sprite
// through its Sprite_GCProxy, or script values), with it off the sprite deletes them.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/object_base.h"

class CSprite;

enum : int32_t {
    NINESLICE_STRETCH = 0,
    NINESLICE_REPEAT = 1,
    NINESLICE_MIRROR = 2,
    NINESLICE_BLANK = 3,
    NINESLICE_HIDE = 4,
};
// Tile-mode slots: the four edges, then the centre.
enum : int32_t {
    NINESLICE_LEFT = 0,
    NINESLICE_TOP = 1,
    NINESLICE_RIGHT = 2,
    NINESLICE_BOTTOM = 3,
    NINESLICE_CENTRE = 4
};

class CNineSliceData : public ZVObjectBase {
public:
    // Default settings (borders 0, disabled, every part stretched), dirty, the cache empty; a
    // slot, the generation of new objects and the class's shared prototype.
    CNineSliceData();
    ~CNineSliceData() override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    // Takes the other's borders, enabled flag and tile modes; the cache must be rebuilt.
    void CopySettings(const CNineSliceData& other);

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = false;
    int32_t tileModes[5] = {};
    bool dirty = true;

    // The cache of the tiled layouts: its keys, the origin offset and the vertices (position
    // and texture coordinate).
    float cachedWidth = 0.0f, cachedHeight = 0.0f;
    int32_t cachedSprite = -1, cachedFrame = -1;
    float originX = 0.0f, originY = 0.0f;
    std::vector<float> positions;  // x, y per vertex
    std::vector<float> uvs;        // u, v per vertex

    // Draws frame `frame` of the sprite at the target size (negative: mirrored), rotated by the
    // angle (degrees) about the origin point placed at (x, y); with ignoreOrigin the frame's
    // top-left corner is placed there.
    void Draw(float x, float y, float width, float height, float angle, uint32_t colour, float alpha,
              int32_t frame, CSprite* sprite, bool ignoreOrigin);
    // The cached route alone.
    void DrawComplex(float x, float y, float width, float height, float angle, uint32_t colour, float alpha,
                     int32_t frame, CSprite* sprite, bool ignoreOrigin);
    void GenerateCacheData(float width, float height, int32_t frame, CSprite* sprite);
    void DrawFromCache(float x, float y, float angle, uint32_t colour, float alpha, CSprite* sprite,
                       bool ignoreOrigin);
};

struct NineSliceState {
    // The class's shared prototype, made with the first object (forgotten with the global objects).
    ZVObjectBase* nineSlicePrototype = nullptr;
};
extern NineSliceState g_NineSlice;

// The property routines. Getters receive the requested array index (ARRAY_INDEX_NO_INDEX as an
// int64 for none), setters the value and then the index. Borders and "enabled" are scalars;
// "tilemode" is the array of the five modes.
void NineSlice_prop_GetLeft(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc, RValue** args);
void NineSlice_prop_SetLeft(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc, RValue** args);
void NineSlice_prop_GetTop(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc, RValue** args);
void NineSlice_prop_SetTop(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc, RValue** args);
void NineSlice_prop_GetRight(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                             RValue** args);
void NineSlice_prop_SetRight(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                             RValue** args);
void NineSlice_prop_GetBottom(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                              RValue** args);
void NineSlice_prop_SetBottom(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                              RValue** args);
void NineSlice_prop_GetEnabled(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                               RValue** args);
void NineSlice_prop_SetEnabled(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                               RValue** args);
void NineSlice_prop_GetTilemode(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                                RValue** args);
void NineSlice_prop_SetTilemode(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                                RValue** args);
