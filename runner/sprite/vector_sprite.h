// Vector sprites: small animations converted ahead of time into triangle meshes. A block of
// 32-bit words (from a sprite record of the game data, or a ".zvs" file) holds a dictionary of
// shapes and bitmaps and a timeline of frames that place dictionary items at depths with a
// matrix and a colour transform. CSprite::BuildSWFData reads it into the records below
// (vector_sprite_data.cpp); CSprite::DrawSWF draws a frame of them (vector_sprite_draw.cpp).
//
// Positions are in twips (20 to a pixel): vertex positions, shape bounds and object matrices
// stay in twips in memory, the bounds of the timeline, its frames and objects are in pixels.
// Every count and length of a block is checked against its bytes, so a block that is cut short
// or lies about its sizes is refused whole; the work a block can cause is bounded by its size.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/platform/matrix.h"

struct Texture;

constexpr float g_SWF_twipscale = 0.05f;      // pixels per twip
constexpr float g_inv_SWF_twipscale = 20.0f;  // twips per pixel

// Dictionary item types and fill types as stored.
enum : int32_t { SWF_ITEM_EMPTY = 0, SWF_ITEM_SHAPE = 1, SWF_ITEM_BITMAP = 2 };
enum : int32_t { SWF_FILL_SOLID = 1, SWF_FILL_GRADIENT = 2, SWF_FILL_BITMAP = 3 };
enum : int32_t { SWF_GRADIENT_LINEAR = 0, SWF_GRADIENT_RADIAL = 1 };

// The largest vertex count a sub-shape may draw, and the size of each scratch vertex buffer.
constexpr int32_t kSWFMaxVerts = 65536;

struct SWF_Point {
    float x, y;
};

struct SWF_DictionaryItem {
    explicit SWF_DictionaryItem(int32_t itemType, int32_t itemId) : type(itemType), id(itemId) {}
    virtual ~SWF_DictionaryItem() = default;
    int32_t type;
    int32_t id;
};

struct SWF_FillStyleData {
    explicit SWF_FillStyleData(int32_t type) : fillType(type) {}
    virtual ~SWF_FillStyleData() = default;
    int32_t fillType;
};

struct SWF_SolidFillStyleData : SWF_FillStyleData {
    SWF_SolidFillStyleData() : SWF_FillStyleData(SWF_FILL_SOLID) {}
    uint32_t colour = 0;
};

struct SWF_GradientRecord {
    int32_t ratio;
    uint32_t colour;
};

struct SWF_GradientFillStyleData : SWF_FillStyleData {
    SWF_GradientFillStyleData() : SWF_FillStyleData(SWF_FILL_GRADIENT) {}
    ~SWF_GradientFillStyleData() override;
    int32_t gradientKind = SWF_GRADIENT_LINEAR;
    int32_t tpe = -1;  // index into the sprite's page entries, -1 before block version 8
    zvMatrix matrix{};
    std::vector<SWF_GradientRecord> records;
    int32_t texturePage = -1;  // the gradient's own texture page
    Texture* texture = nullptr;
};

struct SWF_BitmapFillStyleData : SWF_FillStyleData {
    SWF_BitmapFillStyleData() : SWF_FillStyleData(SWF_FILL_BITMAP) {}
    int32_t bitmapFillKind = 0;  // with bit 1 cleared: 0 repeats, else clamps
    int32_t bitmapId = 0;
    int32_t bitmapIndex = -1;  // dictionary index of the bitmap, -1 when not found
    zvMatrix matrix{};
};

struct SWF_SubShape {
    std::vector<SWF_Point> fillVerts;
    std::vector<uint16_t> indexPairs;  // kept, not read
    std::vector<uint16_t> fillTris;    // three per triangle
    std::vector<SWF_Point> lineVerts;
    std::vector<uint16_t> lineTris;
    std::vector<uint16_t> fillAAEdges;  // two per edge
    std::vector<SWF_Point> fillAAVectors;
    std::vector<uint16_t> lineAAEdges;
    std::vector<SWF_Point> lineAAVectors;
    int32_t header0 = 0;
    int32_t fillStyle = -1;
    int32_t lineStyle = -1;
};

struct SWF_StyleGroup {
    std::vector<SWF_SubShape> subShapes;
    std::vector<SWF_FillStyleData*> fillStyles;  // null for an unknown fill type
    std::vector<uint32_t> lineColours;
    SWF_StyleGroup() = default;
    SWF_StyleGroup(SWF_StyleGroup&& other) noexcept = default;
    SWF_StyleGroup(const SWF_StyleGroup&) = delete;
    SWF_StyleGroup& operator=(const SWF_StyleGroup&) = delete;
    ~SWF_StyleGroup();
};

struct SWF_ShapeData : SWF_DictionaryItem {
    explicit SWF_ShapeData(int32_t itemId) : SWF_DictionaryItem(SWF_ITEM_SHAPE, itemId) {}
    std::vector<SWF_StyleGroup> styleGroups;
    float bounds[4] = {};  // as stored, in twips
};

struct SWF_Bitmap : SWF_DictionaryItem {
    explicit SWF_Bitmap(int32_t itemId) : SWF_DictionaryItem(SWF_ITEM_BITMAP, itemId) {}
    ~SWF_Bitmap() override;
    int32_t texturePage = -1;
    Texture* texture = nullptr;
    int32_t tpe = -1;  // index into the sprite's page entries from block version 8 on
    int32_t width = 0, height = 0;
};

struct SWF_TimelineObject {
    int32_t characterId = 0;  // 0 draws nothing
    int32_t dictionaryIndex = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;  // above 0: a mask for the objects up to that depth
    int32_t colourMul[4] = {};
    int32_t colourAdd[4] = {};
    int32_t fringeAdd[4] = {};  // the colour add with alpha 0
    float bounds[4] = {};       // pixels
    zvMatrix matrix{};          // translation in twips
};

struct SWF_TimelineFrame {
    std::vector<SWF_TimelineObject> objects;
    float bounds[4] = {};  // pixels, in stored order
};

struct SWF_TimelineData {
    std::vector<SWF_TimelineFrame> frames;
    int32_t header0 = 0;
    float left = 0, right = 0, top = 0, bottom = 0;  // pixels
};

// The 2D affine matrix of nine stored floats (a, b, tx, c, d, ty, three unused) as a row-vector
// matrix: x' = a x + b y + tx, y' = c x + d y + ty.
zvMatrix SWF_MatrixFromWords(const float words[9]);

// The next pixel value of a run-length mask stream: while runs remain the value stays; else the
// next byte opens a run (bit 7 the value, bits 0..6 the length minus one). False when the stream
// has no byte left.
bool GetValFromRLE(uint32_t& cursor, bool& value, int32_t& remaining, const uint8_t* data, uint32_t length);

// The shapes drawn alone by CSprite::DrawShape keep their masks here.
constexpr int32_t kMaxActiveMaskObjects = 256;
int32_t SWF_ActiveMaskCount();
