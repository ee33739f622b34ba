// Encoder of vector sprite blocks: the payload of a vector sprite record in "SPRT" and the whole
// of a ".zvs" file. A block is a header (the JPEG tables' length with the version, the tables), a
// dictionary of shapes and bitmaps and a timeline of frames placing dictionary items, then the
// run-length collision masks. Positions are in twips (20 to a pixel); colours are words with red
// in the low byte. Nothing is checked: tests write malformed blocks with it on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gamedata {

// Nine matrix floats: a, b, tx, c, d, ty and three unused (x' = a x + b y + tx).
using VectorMatrix = std::array<float, 9>;
constexpr VectorMatrix kVectorIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

struct VectorPoint {
    float x, y;
};

struct VectorFillStyle {
    int32_t type = 1;  // 1 solid, 2 gradient, 3 bitmap, others unknown (the type word alone)
    uint32_t colour = 0xFFFFFFFF;
    int32_t gradientKind = 0;  // 0 linear, 1 radial
    int32_t pageEntry = -1;    // written from version 8 on
    VectorMatrix matrix = kVectorIdentity;
    std::vector<std::pair<int32_t, uint32_t>> records;  // ratio, colour
    int32_t bitmapFillKind = 0;
    int32_t bitmapId = 0;
};

struct VectorSubShape {
    int32_t fillStyle = 0, lineStyle = -1;
    std::vector<VectorPoint> fillVerts;
    std::vector<std::array<uint16_t, 2>> indexPairs;
    std::vector<std::array<uint16_t, 3>> fillTris;
    std::vector<VectorPoint> lineVerts;
    std::vector<std::array<uint16_t, 3>> lineTris;
    std::vector<std::array<uint16_t, 2>> fillAAEdges;
    std::vector<VectorPoint> fillAAVectors;
    std::vector<std::array<uint16_t, 2>> lineAAEdges;
    std::vector<VectorPoint> lineAAVectors;
};

struct VectorStyleGroup {
    std::vector<VectorFillStyle> fills;
    std::vector<uint32_t> lineColours;
    std::vector<VectorSubShape> subShapes;
};

struct VectorItem {
    int32_t type = 1;  // 1 shape, 2 bitmap, others an empty item
    int32_t id = 1;
    // Shape.
    std::array<float, 4> bounds = {};
    std::vector<VectorStyleGroup> groups;
    // Bitmap: from version 8 a page entry index, before it a format, size and up to three blocks.
    int32_t pageEntry = 0;
    int32_t format = 6, width = 0, height = 0;
    std::array<std::vector<uint8_t>, 3> blocks;
};

struct VectorObject {
    int32_t characterId = 1, dictionaryIndex = 0, depth = 1, clipDepth = 0;
    std::array<int32_t, 4> colourMul = {256, 256, 256, 256};
    std::array<int32_t, 4> colourAdd = {};
    std::array<float, 4> bounds = {};
    VectorMatrix matrix = kVectorIdentity;
};

struct VectorFrame {
    std::vector<VectorObject> objects;
    std::array<float, 4> bounds = {};  // min x, max x, min y, max y in twips
};

struct VectorBlock {
    int32_t version = 6;  // 4 is written without a version word
    std::vector<uint8_t> jpegTables;
    std::vector<VectorItem> items;
    std::array<float, 4> bounds = {};  // left, right, top, bottom in twips
    std::vector<VectorFrame> frames;
    int32_t maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> masks;  // run-length streams
};

std::vector<uint8_t> EncodeVectorBlock(const VectorBlock& block);

// The run-length stream of a mask given as rows of 0/1 pixel values.
std::vector<uint8_t> EncodeVectorMask(const std::vector<std::vector<uint8_t>>& rows);

// A one-frame block with one solid square shape of the colour, side pixels wide at the origin.
VectorBlock SquareVectorBlock(float side, uint32_t colour);

}  // namespace gamedata
