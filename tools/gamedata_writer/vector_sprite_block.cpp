/*
 * Serialises a vector sprite into a flat run of 32-bit words, with raw byte runs padded back to
 * word alignment. EncodeVectorBlock writes the header, then the dictionary through WriteItem,
 * WriteSubShape and WriteFill, then the frames and masks; the block's version is passed down
 * because it decides which fields exist. EncodeVectorMask prepares the mask streams that a block
 * carries, and SquareVectorBlock builds a minimal block ready for encoding.
 */
#include "tools/gamedata_writer/vector_sprite_block.h"

#include <cstring>

namespace gamedata {

namespace {

constexpr float kTwips = 20.0f;

// Append-only output buffer. Values are copied in the host's byte order, so the result is
// little-endian only on a little-endian machine.
class Words {
public:
    void S32(int32_t v) { Put(&v); }
    void U32(uint32_t v) { Put(&v); }
    void F32(float v) { Put(&v); }
    void Bytes(const std::vector<uint8_t>& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    // Alignment counts from the start of the block, and an aligned buffer gets no extra bytes.
    void Pad() {
        while (out.size() % 4 != 0) out.push_back(0);
    }
    void Matrix(const VectorMatrix& m) {
        for (float f : m) F32(f);
    }
    void Points(const std::vector<VectorPoint>& points) {
        for (const VectorPoint& p : points) {
            F32(p.x);
            F32(p.y);
        }
    }
    // Each 16-bit index is widened to a full 32-bit word.
    template <size_t N>
    void Indices(const std::vector<std::array<uint16_t, N>>& list) {
        for (const auto& entry : list)
            for (uint16_t i : entry) S32(i);
    }
    std::vector<uint8_t> out;

private:
    template <typename T>
    void Put(const T* v) {
        uint8_t bytes[4];
        memcpy(bytes, v, 4);
        out.insert(out.end(), bytes, bytes + 4);
    }
};

void WriteFill(Words& w, const VectorFillStyle& fill, int32_t version) {
    w.S32(fill.type);
    switch (fill.type) {
        case 1:
            w.U32(fill.colour);
            break;
        case 2:
            w.S32(fill.gradientKind);
            if (version >= 8) w.S32(fill.pageEntry);
            w.Matrix(fill.matrix);
            w.S32(static_cast<int32_t>(fill.records.size()));
            for (const auto& [ratio, colour] : fill.records) {
                w.S32(ratio);
                w.U32(colour);
            }
            break;
        case 3:
            w.S32(fill.bitmapFillKind);
            w.S32(fill.bitmapId);
            w.Matrix(fill.matrix);
            break;
        default:
            break;
    }
}

// All counts come before all arrays, in the same order, so a field added to one half needs its
// match in the other under the same version test. Version 4 writes five counts, version 5 seven
// and version 6 nine.
void WriteSubShape(Words& w, const VectorSubShape& s, int32_t version) {
    w.S32(0);
    w.S32(s.fillStyle);
    w.S32(s.lineStyle);
    for (size_t n :
         {s.fillVerts.size(), s.indexPairs.size(), s.fillTris.size(), s.lineVerts.size(), s.lineTris.size()})
        w.S32(static_cast<int32_t>(n));
    if (version >= 5) {
        w.S32(static_cast<int32_t>(s.fillAAEdges.size()));
        w.S32(static_cast<int32_t>(s.fillAAVectors.size()));
    }
    if (version >= 6) {
        w.S32(static_cast<int32_t>(s.lineAAEdges.size()));
        w.S32(static_cast<int32_t>(s.lineAAVectors.size()));
    }
    w.Points(s.fillVerts);
    w.Indices(s.indexPairs);
    w.Indices(s.fillTris);
    w.Points(s.lineVerts);
    w.Indices(s.lineTris);
    if (version >= 5) {
        w.Indices(s.fillAAEdges);
        w.Points(s.fillAAVectors);
    }
    if (version >= 6) {
        w.Indices(s.lineAAEdges);
        w.Points(s.lineAAVectors);
    }
}

void WriteItem(Words& w, const VectorItem& item, int32_t version) {
    w.S32(item.type);
    w.S32(item.id);
    if (item.type == 1) {
        for (float b : item.bounds) w.F32(b);
        w.S32(static_cast<int32_t>(item.groups.size()));
        for (const VectorStyleGroup& group : item.groups) {
            w.S32(static_cast<int32_t>(group.fills.size()));
            w.S32(static_cast<int32_t>(group.lineColours.size()));
            w.S32(static_cast<int32_t>(group.subShapes.size()));
            for (const VectorFillStyle& fill : group.fills) WriteFill(w, fill, version);
            for (uint32_t colour : group.lineColours) w.U32(colour);
            for (const VectorSubShape& sub : group.subShapes) WriteSubShape(w, sub, version);
        }
    } else if (item.type == 2) {
        // From version 8 three zero words fill the places of format, width and height, and the
        // page entry replaces the block lengths and bytes.
        if (version >= 8) {
            w.S32(0);
            w.S32(0);
            w.S32(0);
            w.S32(item.pageEntry);
            return;
        }
        w.S32(item.format);
        w.S32(item.width);
        w.S32(item.height);
        for (const auto& block : item.blocks) w.S32(static_cast<int32_t>(block.size()));
        for (const auto& block : item.blocks) w.Bytes(block);
        // The three blocks are packed together and padded once: lengths 5, 2 and 0 take 7 bytes
        // and one zero.
        w.Pad();
    }
}

}  // namespace

std::vector<uint8_t> EncodeVectorBlock(const VectorBlock& block) {
    Words w;
    auto tables = static_cast<uint32_t>(block.jpegTables.size());
    // The top bit of the length word tells a reader that a version word follows: 16 bytes of
    // tables at version 6 give 0x80000010, then 6. The table length must therefore stay below
    // 2^31.
    if (block.version == 4) {
        w.U32(tables);
    } else {
        w.U32(tables | 0x80000000u);
        w.S32(block.version);
    }
    w.Bytes(block.jpegTables);
    w.Pad();
    w.S32(static_cast<int32_t>(block.items.size()));
    for (const VectorItem& item : block.items) WriteItem(w, item, block.version);
    w.S32(0);
    w.S32(static_cast<int32_t>(block.frames.size()));
    for (float b : block.bounds) w.F32(b);
    // The mask count and size stand ahead of the frames, while the streams themselves come after
    // them.
    w.S32(static_cast<int32_t>(block.masks.size()));
    w.S32(block.maskWidth);
    w.S32(block.maskHeight);
    for (const VectorFrame& frame : block.frames) {
        w.S32(static_cast<int32_t>(frame.objects.size()));
        for (float b : frame.bounds) w.F32(b);
        for (const VectorObject& o : frame.objects) {
            for (int32_t v : {o.characterId, o.dictionaryIndex, o.depth, o.clipDepth}) w.S32(v);
            for (int32_t v : o.colourMul) w.S32(v);
            for (int32_t v : o.colourAdd) w.S32(v);
            for (float b : o.bounds) w.F32(b);
            w.Matrix(o.matrix);
        }
    }
    for (const auto& mask : block.masks) {
        // The length excludes the padding, so a reader has to round it up to reach the next mask.
        w.S32(static_cast<int32_t>(mask.size()));
        w.Bytes(mask);
        w.Pad();
    }
    return w.out;
}

// Each byte holds the pixel value in bit 7 and the run length minus one in the low seven bits, so
// 130 set pixels become 0xFF (128) and 0x81 (2). Runs carry on across row ends, which means the
// stream alone does not give the width.
std::vector<uint8_t> EncodeVectorMask(const std::vector<std::vector<uint8_t>>& rows) {
    std::vector<uint8_t> stream;
    int run = 0;
    uint8_t value = 0;
    auto flush = [&] {
        if (run > 0) stream.push_back(static_cast<uint8_t>((value ? 0x80 : 0) | (run - 1)));
        run = 0;
    };
    for (const auto& row : rows) {
        for (uint8_t pixel : row) {
            uint8_t bit = pixel != 0 ? 1 : 0;
            if (run > 0 && (bit != value || run == 128)) flush();
            value = bit;
            ++run;
        }
    }
    // The last run has no following pixel to end it; for an empty mask this adds nothing.
    flush();
    return stream;
}

// A side of 16 gives s = 320 twips. The defaults tie the parts together: fill style 0 is the
// single fill pushed here, and the object's character 1 at dictionary index 0 is the shape with id
// 1.
VectorBlock SquareVectorBlock(float side, uint32_t colour) {
    float s = side * kTwips;
    VectorBlock block;
    VectorItem shape;
    shape.bounds = {0, s, 0, s};
    VectorStyleGroup group;
    VectorFillStyle fill;
    fill.colour = colour;
    group.fills.push_back(fill);
    VectorSubShape sub;
    sub.fillVerts = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    sub.fillTris = {{0, 1, 2}, {0, 2, 3}};
    group.subShapes.push_back(sub);
    shape.groups.push_back(group);
    block.items.push_back(shape);
    block.bounds = {0, s, 0, s};
    VectorFrame frame;
    frame.bounds = {0, s, 0, s};
    frame.objects.push_back(VectorObject{});
    block.frames.push_back(frame);
    return block;
}

}  // namespace gamedata
