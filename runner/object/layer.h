// A room's layers and the things drawn on them (elements of eight kinds). The layer manager
// (layer_manager.h) owns every layer and element object: they come from per-kind pools, are
// recycled and are never freed while the runner runs.
#pragma once

#include <cstdint>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"

class CInstance;
class IBuffer;
struct CLayer;

// Keeps a layer's script values (methods, structs) reachable for the garbage collector: a global
// root that marks them as its own. Made when such a value is first stored; detached (and let go)
// when the layer is taken down.
class Layer_GCProxy : public ZVObjectBase {
public:
    explicit Layer_GCProxy(CLayer* layer);
    // Forgets the layer and leaves the global roots.
    void Detach();
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    CLayer* m_pLayer;
};

enum : int32_t {
    LAYER_ELEMENT_BACKGROUND = 1,
    LAYER_ELEMENT_INSTANCE = 2,
    LAYER_ELEMENT_OLD_TILEMAP = 3,
    LAYER_ELEMENT_SPRITE = 4,
    LAYER_ELEMENT_TILEMAP = 5,
    LAYER_ELEMENT_PARTICLE = 6,
    LAYER_ELEMENT_TILE = 7,
    LAYER_ELEMENT_SEQUENCE = 8,
};

// The header every element kind shares.
struct CLayerElementBase {
    int32_t m_type = 0;
    int32_t m_id = -1;
    bool m_bRuntimeDataInitialised = false;
    const char* m_pName = nullptr;
    CLayer* m_pLayer = nullptr;
    CLayerElementBase* m_pNext = nullptr;
    CLayerElementBase* m_pPrev = nullptr;

    explicit CLayerElementBase(int32_t type) : m_type(type) {}
    virtual ~CLayerElementBase() = default;
    // Back to the kind's initial values (the header included).
    virtual void Reset() = 0;
};

// The data of a background element.
struct CBackKF2 {
    bool visible = false;
    bool foreground = false;
    int32_t index = 0;  // sprite
    bool htiled = false, vtiled = false;
    float xscale = 1.0f, yscale = 1.0f;
    bool stretch = false;
    int32_t blend = 0;
    float alpha = 0.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 0.0f;
    int32_t speedType = 0;
};

struct CLayerBackgroundElement : CLayerElementBase {
    CBackKF2* m_pBackground = nullptr;  // owned
    CLayerBackgroundElement() : CLayerElementBase(LAYER_ELEMENT_BACKGROUND) {}
    void Reset() override { *this = CLayerBackgroundElement(); }
};

struct CLayerInstanceElement : CLayerElementBase {
    int32_t m_instanceID = -1;
    CInstance* m_pInstance = nullptr;
    CLayerInstanceElement() : CLayerElementBase(LAYER_ELEMENT_INSTANCE) {}
    void Reset() override { *this = CLayerInstanceElement(); }
};

// An old-style tile.
struct RTile {
    float x = 0.0f, y = 0.0f;
    int32_t index = -1;
    int32_t xo = 0, yo = 0, w = 0, h = 0;
    float depth = 0.0f;
    int32_t id = 0;
    float xscale = 1.0f, yscale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
    bool visible = true;
};

// The 48-byte records of the game data's rooms (and of legacy tile lists): a tile to lay out.
constexpr uint32_t kRoomRecordSize = 48;
struct SRoomTileRecord {
    int32_t x, y, background, left, top, width, height, depth, id;
    float xscale, yscale;
    uint32_t colour;  // low 24 bits the blend colour, high 8 bits the alpha times 255
};
static_assert(sizeof(SRoomTileRecord) == kRoomRecordSize);

// The tile a record describes, visible.
inline RTile TileFromRecord(const SRoomTileRecord& record) {
    RTile tile;
    tile.x = static_cast<float>(record.x);
    tile.y = static_cast<float>(record.y);
    tile.index = record.background;
    tile.xo = record.left;
    tile.yo = record.top;
    tile.w = record.width;
    tile.h = record.height;
    tile.depth = static_cast<float>(record.depth);
    tile.id = record.id;
    tile.xscale = record.xscale;
    tile.yscale = record.yscale;
    tile.blend = static_cast<int32_t>(record.colour & 0xFFFFFF);
    tile.alpha = static_cast<float>(record.colour >> 24) / 255.0f;
    tile.visible = true;
    return tile;
}

// A block of legacy tiles laid out for drawing, with the number in use; the slabs of an element
// are a list. Slabs come from the layer manager's pool and go back to it.
constexpr int32_t kTilesPerSlab = 32;
struct CTileSlab {
    RTile tiles[kTilesPerSlab];
    int32_t count = 0;
    CTileSlab* m_pNext = nullptr;
    CTileSlab* m_pPrev = nullptr;
    void Reset() { *this = CTileSlab(); }
};
struct CTileSlabList {
    CTileSlab* m_pFirst = nullptr;
    CTileSlab* m_pLast = nullptr;
    int32_t m_Count = 0;
};

// Legacy tiles: the tile list (records in the room's tile-record layout, owned) and, while the
// room runs, the slabs laid out from it.
struct CLayerOldTilemapElement : CLayerElementBase {
    SRoomTileRecord* m_pTiles = nullptr;  // owned, or null
    int32_t m_numListTiles = 0;           // records in the list
    int32_t m_numTiles = 0;               // tiles laid out in the slabs
    CTileSlabList m_Slabs;
    CLayerOldTilemapElement() : CLayerElementBase(LAYER_ELEMENT_OLD_TILEMAP) {}
    void Reset() override { *this = CLayerOldTilemapElement(); }
    // Takes a copy of the records as the element's tile list (replacing any earlier one).
    void SetTiles(const SRoomTileRecord* records, int32_t count);
};

struct CLayerSpriteElement : CLayerElementBase {
    int32_t m_spriteIndex = -1;
    float m_sequencePos = 0.0f;
    float m_sequenceDir = 1.0f;
    float m_imageIndex = 0.0f;
    float m_imageSpeed = 1.0f;
    int32_t m_speedType = 0;
    float m_imageScaleX = 1.0f, m_imageScaleY = 1.0f;
    float m_imageAngle = 0.0f;
    uint32_t m_imageBlend = 0xFFFFFFFF;
    float m_imageAlpha = 1.0f;
    float m_x = 0.0f, m_y = 0.0f;
    CLayerSpriteElement() : CLayerElementBase(LAYER_ELEMENT_SPRITE) {}
    void Reset() override { *this = CLayerSpriteElement(); }
};

// A grid of tile words over a tileset (tilemap_draw.h describes the word).
struct CLayerTilemapElement : CLayerElementBase {
    int32_t m_backgroundIndex = -1;
    float m_x = 0.0f, m_y = 0.0f;
    int32_t m_mapWidth = 0, m_mapHeight = 0;
    float m_frame = 0.0f;          // the tile animation counter; drawing truncates it
    uint32_t* m_pTiles = nullptr;  // width x height words, row-major: inside the game data, or owned
    uint32_t m_tiledataMask = 0x7FFFFFFF;
    CLayerTilemapElement() : CLayerElementBase(LAYER_ELEMENT_TILEMAP) {}
    void Reset() override { *this = CLayerTilemapElement(); }
    // Whether there are cells to read and write (a map with no cells has none).
    bool HasCells() const { return m_pTiles != nullptr && m_mapWidth > 0 && m_mapHeight > 0; }
    // A new grid size (1 for a size of 0 or less) keeping the overlapping cells; new cells hold 0.
    void Resize(int32_t width, int32_t height);
};

struct CLayerParticleElement : CLayerElementBase {
    int32_t m_systemID = -1;
    CLayerParticleElement() : CLayerElementBase(LAYER_ELEMENT_PARTICLE) {}
    void Reset() override { *this = CLayerParticleElement(); }
};

struct CLayerTileElement : CLayerElementBase {
    bool m_visible = false;
    int32_t m_index = -1;  // sprite
    float m_x = 0.0f, m_y = 0.0f;
    int32_t m_w = 0, m_h = 0;
    float m_xscale = 1.0f, m_yscale = 1.0f;
    float m_reserved = 0.0f;
    uint32_t m_blend = 0xFFFFFFFF;
    float m_alpha = 1.0f;
    int32_t m_xo = 0, m_yo = 0;  // left and top of the region
    CLayerTileElement() : CLayerElementBase(LAYER_ELEMENT_TILE) {}
    void Reset() override { *this = CLayerTileElement(); }
};

struct CLayerSequenceElement : CLayerElementBase {
    int32_t m_sequenceIndex = -1;
    int32_t m_instanceIndex = -1;
    float m_scaleSpeed = 1.0f;
    int32_t m_speedType = 0;
    float m_imageScaleX = 1.0f, m_imageScaleY = 1.0f;
    float m_imageAngle = 0.0f;
    uint32_t m_imageBlend = 0xFFFFFF;
    float m_imageAlpha = 1.0f;
    float m_x = 0.0f, m_y = 0.0f;
    float m_headPosition = 0.0f;  // the head position its instance starts at
    // Placement changed by script since the last step: a set over the built-in parameter numbers
    // (bit 14 position, 8 angle, 15 scale) that makes the next step apply it even to a paused or
    // finished instance.
    uint32_t m_changedProperties = 0;
    CLayerSequenceElement() : CLayerElementBase(LAYER_ELEMENT_SEQUENCE) {}
    void Reset() override { *this = CLayerSequenceElement(); }
};

// One effect parameter of a layer's effect description.
struct CLayerEffectParam {
    char* name = nullptr;
    int32_t type = 0;  // 1 float values, 4 texts
    int32_t count = 0;
    float* floats = nullptr;
    char** texts = nullptr;
};

// The effect description of a layer built from the game data.
struct CLayerEffectInfo {
    CLayerEffectInfo() = default;
    CLayerEffectInfo(const CLayerEffectInfo& other);
    CLayerEffectInfo& operator=(const CLayerEffectInfo&) = delete;
    ~CLayerEffectInfo();

    char* m_pName = nullptr;
    int32_t m_numParams = 0;
    CLayerEffectParam* m_pParams = nullptr;
    bool m_bAffectsSingleLayerOnly = true;
};

struct CLayer {
    // The script run before (after) the layer's elements are drawn: a script index, or a method.
    // Values that cannot be run raise "<builtin> :: invalid script reference".
    void SetBeginScript(const RValue& value);
    void SetEndScript(const RValue& value);
    // Stores a copy of the layer's effect (an effect instance; undefined for none).
    void SetEffect(const RValue* value);
    // The layer's record in the game-state save (room_serialise.cpp).
    void Serialize(IBuffer* buffer) const;

    int32_t m_id = -1;
    int32_t m_depth = 0;
    float m_xoffset = 0.0f, m_yoffset = 0.0f;
    float m_hspeed = 0.0f, m_vspeed = 0.0f;
    bool m_visible = true;
    bool m_deleting = false;
    bool m_dynamic = false;
    char* m_pName = nullptr;  // inside the game data, or owned
    RValue m_beginScript = {{-1.0}, 0, VALUE_NUMBER};
    RValue m_endScript = {{-1.0}, 0, VALUE_NUMBER};
    bool m_effectEnabled = true;
    bool m_effectToBeEnabled = true;
    RValue m_effect = {{0.0}, 0, VALUE_UNDEFINED};
    CLayerEffectInfo* m_pEffectInfo = nullptr;  // owned
    int32_t m_shaderID = -1;
    // The elements in draw order.
    CLayerElementBase* m_pFirstElement = nullptr;
    CLayerElementBase* m_pLastElement = nullptr;
    int32_t m_numElements = 0;
    CLayer* m_pNext = nullptr;
    CLayer* m_pPrev = nullptr;
    Layer_GCProxy* m_pGCProxy = nullptr;
};
