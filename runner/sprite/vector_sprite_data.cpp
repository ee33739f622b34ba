// Reading vector sprite blocks into dictionaries, timelines, textures and collision masks.
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_pages.h"
#include "runner/sprite/image_files.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"

namespace {

// Block versions that change the layout.
constexpr int32_t kDefaultBlockVersion = 4;
constexpr int32_t kFillAAVersion = 5;       // sub-shapes carry fill anti-aliasing data
constexpr int32_t kLineAAVersion = 6;       // and line anti-aliasing data
// From this version a stored bitmap is four words, the last an index into the sprite's page
// entries, instead of a format, a size and image data.
constexpr int32_t kPageEntriesVersion = 8;  // bitmaps and gradients live on texture pages
constexpr int32_t kLastBitmapFormat = 9;    // formats above it make nothing
constexpr int32_t kGradientSide = 64;       // a radial gradient's texture
constexpr int32_t kLinearGradientWidth = 256;
// Four words of id, index, depth and clip depth, eight of colour, four of bounds and nine of
// matrix: 4 + 8 + 4 + 9 = 25. ReadTimeline must consume the same number for each object.
constexpr int32_t kTimelineObjectWords = 25;
constexpr int32_t kMatrixWords = 9;
// Set in a block's first word when a version word follows; the other 31 bits are the length of the
// JPEG tables.
constexpr uint32_t kLengthBit = 0x80000000u;

// A cursor over a block that refuses to read past its end: every read after a failure gives 0,
// and the first failure's reason is kept.
class BlockReader {
public:
    // The reader borrows the block. Pointers from Here and Bytes point into it, so the block has
    // to outlive whatever keeps them.
    BlockReader(const uint8_t* data, uint32_t length) : m_data(data), m_length(length) {}

    bool ok() const { return m_failure == nullptr; }
    const char* Failure() const { return m_failure; }
    uint32_t Remaining() const { return m_length - m_position; }
    const uint8_t* Here() const { return m_data + m_position; }

    // Moving the cursor to the end leaves Remaining at 0, so later word reads fail their own
    // length test and give 0. That lets callers read several fields in a row and test ok() once
    // afterwards. The result is false in every case.
    bool Fail(const char* why) {
        if (m_failure == nullptr) m_failure = why;
        m_position = m_length;
        return false;
    }
    int32_t S32() {
        int32_t value = 0;
        if (Remaining() < 4) {
            Fail("the block ends early");
            return 0;
        }
        // Copied rather than read through a cast pointer, because the block's address need not be
        // aligned for an int32_t.
        memcpy(&value, m_data + m_position, 4);
        m_position += 4;
        return value;
    }
    float F32() {
        // Goes through S32 for the length check; after a failure the bits are 0, which is 0.0f.
        int32_t bits = S32();
        float value;
        memcpy(&value, &bits, 4);
        return value;
    }
    // A count whose items take at least `words` words each; refused when negative or when that
    // many items cannot fit in what is left.
    uint32_t Count(uint32_t words, const char* what) {
        // Callers size vectors by the result before reading the items, so the test here also
        // bounds the allocation. With words = 2, a count of 10 needs 80 bytes after the count
        // itself. A refused count comes back as 0, and the caller's loops then do nothing.
        int32_t count = S32();
        if (!ok()) return 0;
        if (!Fits(count, words)) {
            Fail(what);
            return 0;
        }
        return static_cast<uint32_t>(count);
    }
    bool Fits(int64_t count, uint32_t words) const {
        // The product is taken in 64 bits: 0x7FFFFFFF items of 25 words would overflow 32 bits and
        // could seem to fit. A negative count is refused before the multiplication.
        return count >= 0 && count * words * 4 <= static_cast<int64_t>(Remaining());
    }
    // n bytes, then padding to a multiple of 4; null when the block is shorter.
    const uint8_t* Bytes(uint32_t n) {
        // Rounded up in 64 bits, so 5 becomes 8 and a length near the 32-bit limit cannot wrap
        // round to a small number. Zero bytes give a non-null pointer even after a failure, so a
        // null test alone does not replace ok().
        uint64_t padded = (uint64_t{n} + 3) & ~uint64_t{3};
        if (padded > Remaining()) {
            Fail("the block ends early");
            return nullptr;
        }
        const uint8_t* at = Here();
        m_position += static_cast<uint32_t>(padded);
        return at;
    }
    void Points(std::vector<SWF_Point>& out, uint32_t count) {
        // The count is trusted here: callers check it with Fits first. If a read still fails, the
        // remaining points become 0, 0.
        out.resize(count);
        for (SWF_Point& p : out) {
            p.x = F32();
            p.y = F32();
        }
    }
    void Indices(std::vector<uint16_t>& out, uint32_t count) {
        out.resize(count);
        // Each index takes a whole word in the block but keeps its low 16 bits: 0x00010005 is
        // stored as 5.
        for (uint16_t& i : out) i = static_cast<uint16_t>(S32() & 0xFFFF);
    }
    zvMatrix Matrix() {
        float words[kMatrixWords];
        for (float& w : words) w = F32();
        return SWF_MatrixFromWords(words);
    }
    void Colour4(int32_t out[4]) {
        for (int i = 0; i < 4; ++i) out[i] = S32();
    }

private:
    const uint8_t* m_data;
    uint32_t m_length;
    uint32_t m_position = 0;
    const char* m_failure = nullptr;
};

struct ItemList {
    std::vector<std::unique_ptr<SWF_DictionaryItem>> items;
};

// What a block builds before the sprite takes it.
struct VectorBuild {
    int32_t version = kDefaultBlockVersion;
    // Points into the block being read and is not owned; it is needed just while bitmaps are
    // decoded.
    const uint8_t* jpegTables = nullptr;
    int32_t tablesLength = 0;
    ItemList dictionary;
    std::unique_ptr<SWF_TimelineData> timeline;
    // Run-length streams still inside the block, one length per entry in maskLengths. BuildSWFData
    // expands them before its caller releases the block.
    std::vector<const uint8_t*> masks;
    std::vector<uint32_t> maskLengths;
    int32_t maskWidth = 0, maskHeight = 0;
};

// The caller owns the result. A style cut short by the end of the block is still returned, so that
// its group frees it. An unknown type consumes its type word alone and gives null.
SWF_FillStyleData* ReadFillStyle(BlockReader& in, const VectorBuild& build) {
    int32_t type = in.S32();
    switch (type) {
        case SWF_FILL_SOLID: {
            auto* solid = new SWF_SolidFillStyleData();
            solid->colour = static_cast<uint32_t>(in.S32());
            return solid;
        }
        case SWF_FILL_GRADIENT: {
            auto gradient = std::make_unique<SWF_GradientFillStyleData>();
            gradient->gradientKind = in.S32();
            if (build.version >= kPageEntriesVersion) gradient->tpe = in.S32();
            gradient->matrix = in.Matrix();
            uint32_t records = in.Count(2, "a gradient has more records than the block holds");
            gradient->records.resize(records);
            for (SWF_GradientRecord& record : gradient->records) {
                record.ratio = in.S32();
                record.colour = static_cast<uint32_t>(in.S32());
            }
            // A gradient whose records were cut short gets no texture, as the whole block is about
            // to be refused.
            if (in.ok()) CSprite::SetupGradientTexture(gradient.get());
            return gradient.release();
        }
        case SWF_FILL_BITMAP: {
            auto* bitmap = new SWF_BitmapFillStyleData();
            bitmap->bitmapFillKind = in.S32();
            bitmap->bitmapId = in.S32();
            bitmap->matrix = in.Matrix();
            // Only bitmaps stored before the shape are found.
            const auto& items = build.dictionary.items;
            // Stores the position of the first item with this id. BuildSWFData moves the items
            // over in the same order, so the position is also the index into m_vectorItems that
            // drawing uses.
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i] != nullptr && items[i]->id == bitmap->bitmapId) {
                    bitmap->bitmapIndex = static_cast<int32_t>(i);
                    break;
                }
            }
            return bitmap;
        }
        default:
            return nullptr;
    }
}

void ReadSubShape(BlockReader& in, const VectorBuild& build, SWF_SubShape& shape) {
    shape.header0 = in.S32();
    shape.fillStyle = in.S32();
    shape.lineStyle = in.S32();
    // Zeroed so that the arrays an older version does not store have a count of 0 and come out
    // empty: version 4 fills the first five, version 5 seven, version 6 all nine.
    int32_t counts[9] = {};
    int headerCounts = build.version >= kLineAAVersion ? 9 : build.version >= kFillAAVersion ? 7 : 5;
    for (int i = 0; i < headerCounts; ++i) counts[i] = in.S32();
    // Words per element of the nine arrays, in their order.
    static constexpr uint32_t kWords[9] = {2, 2, 3, 2, 3, 2, 2, 2, 2};
    // The size of all nine arrays is summed before any is allocated. For example 4 vertices, 4
    // index pairs and 2 triangles take 4 * 2 + 4 * 2 + 2 * 3 = 22 words. The sum is 64-bit, since
    // nine large counts would overflow an int32_t.
    int64_t words = 0;
    for (int i = 0; i < 9; ++i) {
        if (counts[i] < 0) {
            in.Fail("a sub-shape has a negative count");
            return;
        }
        words += int64_t{counts[i]} * kWords[i];
    }
    if (!in.ok()) return;
    if (!in.Fits(words, 1)) {
        in.Fail("a sub-shape has more vertices than the block holds");
        return;
    }
    auto n = [&](int i) { return static_cast<uint32_t>(counts[i]); };
    // The arrays lie in the block in exactly this order, so these calls cannot be rearranged. Pair
    // counts are doubled and triangle counts tripled to give the number of single indices.
    in.Points(shape.fillVerts, n(0));
    in.Indices(shape.indexPairs, n(1) * 2);
    in.Indices(shape.fillTris, n(2) * 3);
    in.Points(shape.lineVerts, n(3));
    in.Indices(shape.lineTris, n(4) * 3);
    in.Indices(shape.fillAAEdges, n(5) * 2);
    in.Points(shape.fillAAVectors, n(6));
    in.Indices(shape.lineAAEdges, n(7) * 2);
    in.Points(shape.lineAAVectors, n(8));
}

SWF_ShapeData* ReadShape(BlockReader& in, const VectorBuild& build, int32_t id) {
    auto shape = std::make_unique<SWF_ShapeData>(id);
    for (float& b : shape->bounds) b = in.F32();
    uint32_t groups = in.Count(3, "a shape has more style groups than the block holds");
    // Reserved up front so that emplace_back never relocates the groups, which own their fill
    // styles through raw pointers.
    shape->styleGroups.reserve(groups);
    for (uint32_t g = 0; g < groups && in.ok(); ++g) {
        SWF_StyleGroup& group = shape->styleGroups.emplace_back();
        // Three words, the minimum that Count assumed for a group above.
        int32_t fills = in.S32(), lines = in.S32(), subShapes = in.S32();
        // Each fill style takes at least one word, each line colour one, each sub-shape a header.
        uint32_t headerWords = build.version >= kLineAAVersion   ? 12
                               : build.version >= kFillAAVersion ? 10
                                                                 : 8;
        // A sub-shape's header is 3 words plus its 5, 7 or 9 counts. In version 6, 2 fills, 1 line
        // and 3 sub-shapes need at least 2 + 1 + 3 * 12 = 39 words. The test has to come before
        // the reserve and resize calls, which would otherwise allocate whatever the block asks
        // for.
        if (!in.ok() || fills < 0 || lines < 0 || subShapes < 0 ||
            !in.Fits(int64_t{fills} + lines + int64_t{subShapes} * headerWords, 1)) {
            in.Fail("a style group has more styles or sub-shapes than the block holds");
            break;
        }
        group.fillStyles.reserve(static_cast<size_t>(fills));
        // A null from an unknown type is pushed as well; leaving it out would shift the index by
        // which sub-shapes name the later styles.
        for (int32_t i = 0; i < fills && in.ok(); ++i) group.fillStyles.push_back(ReadFillStyle(in, build));
        group.lineColours.resize(static_cast<size_t>(lines));
        for (uint32_t& colour : group.lineColours) colour = static_cast<uint32_t>(in.S32());
        group.subShapes.resize(static_cast<size_t>(subShapes));
        for (SWF_SubShape& sub : group.subShapes) {
            if (!in.ok()) break;
            ReadSubShape(in, build, sub);
        }
    }
    // After a failure the partly read shape is still handed over, so the dictionary in the build
    // owns and frees it.
    return shape.release();
}

SWF_Bitmap* ReadBitmap(BlockReader& in, const VectorBuild& build, int32_t id) {
    auto bitmap = std::make_unique<SWF_Bitmap>(id);
    if (build.version >= kPageEntriesVersion) {
        // Three words that are not kept; they have to be consumed to reach the page entry index.
        in.S32();
        in.S32();
        in.S32();
        bitmap->tpe = in.S32();
        return bitmap.release();
    }
    int32_t format = in.S32(), width = in.S32(), height = in.S32();
    int32_t lengths[3] = {in.S32(), in.S32(), in.S32()};
    uint64_t total = 0;
    // A negative length counts as 0 here, and its block pointer stays null below. The 64-bit sum
    // must fit the remaining bytes, which also makes the later cast to 32 bits lossless.
    for (int32_t length : lengths) total += length > 0 ? static_cast<uint64_t>(length) : 0;
    if (!in.ok() || total > in.Remaining()) {
        in.Fail("a bitmap's data runs past the end of the block");
        return bitmap.release();
    }
    // The three blocks lie end to end and are padded once, after the last. Lengths of 5, 3 and 2
    // consume 12 bytes, with the blocks at offsets 0, 5 and 8.
    const uint8_t* start = in.Bytes(static_cast<uint32_t>(total));
    if (start == nullptr) return bitmap.release();  // the padding runs past the end
    const uint8_t* blocks[3] = {};
    const uint8_t* at = start;
    for (int i = 0; i < 3; ++i) {
        if (lengths[i] <= 0) continue;
        blocks[i] = at;
        at += lengths[i];
    }
    {
        // Image data that cannot be decoded does not fail the block: the item stays in the
        // dictionary, gets no texture here, and reading goes on.
        CSprite::SetupBitmapTexture(bitmap.get(), format, width, height, lengths[0], lengths[1], lengths[2],
                                    blocks[0], blocks[1], blocks[2], build.jpegTables, build.tablesLength);
    }
    return bitmap.release();
}

void ReadDictionary(BlockReader& in, VectorBuild& build) {
    uint32_t count = in.Count(2, "more dictionary items than the block holds");
    build.dictionary.items.reserve(count);
    for (uint32_t i = 0; i < count && in.ok(); ++i) {
        int32_t type = in.S32();
        int32_t id = in.S32();
        SWF_DictionaryItem* item;
        switch (type) {
            case SWF_ITEM_SHAPE:
                item = ReadShape(in, build, id);
                break;
            case SWF_ITEM_BITMAP:
                item = ReadBitmap(in, build, id);
                break;
            default:
                // The item keeps its place so that dictionary indices stay right. No payload is
                // skipped, so the next item must follow directly after the type and id.
                item = new SWF_DictionaryItem(SWF_ITEM_EMPTY, id);
                break;
        }
        build.dictionary.items.emplace_back(item);
    }
}

// Whether a run-length stream holds at least `pixels` values.
bool StreamCovers(const uint8_t* data, uint32_t length, int64_t pixels) {
    int64_t covered = 0;
    // One byte stands for 1 to 128 pixels, the low seven bits plus one. A 10 by 10 mask is covered
    // by the single byte 0x7F, which gives 128. The loop stops as soon as enough pixels are
    // counted.
    for (uint32_t i = 0; i < length && covered < pixels; ++i) covered += (data[i] & 0x7F) + 1;
    return covered >= pixels;
}

void ReadTimeline(BlockReader& in, VectorBuild& build) {
    auto timeline = std::make_unique<SWF_TimelineData>();
    timeline->header0 = in.S32();
    int32_t frames = in.S32();
    timeline->left = in.F32() * g_SWF_twipscale;
    timeline->right = in.F32() * g_SWF_twipscale;
    timeline->top = in.F32() * g_SWF_twipscale;
    timeline->bottom = in.F32() * g_SWF_twipscale;
    int32_t masks = in.S32();
    build.maskWidth = in.S32();
    build.maskHeight = in.S32();
    // Returning without storing the timeline makes BuildSWFData refuse the block, here and at the
    // other early returns.
    if (!in.ok()) return;
    // Each frame takes at least 5 words and each mask one.
    if (frames < 0 || masks < 0 || !in.Fits(int64_t{frames} * 5 + masks, 1)) {
        in.Fail("the timeline has more frames or masks than the block holds");
        return;
    }
    timeline->frames.resize(static_cast<size_t>(frames));
    for (SWF_TimelineFrame& frame : timeline->frames) {
        // The frame's bounds lie between this count and the objects, so the test can let through a
        // count that is slightly too large. The reads then run out and the ok() test at the end of
        // the frame catches it.
        uint32_t objects = in.Count(kTimelineObjectWords, "a frame has more objects than the block holds");
        for (float& b : frame.bounds) b = in.F32() * g_SWF_twipscale;
        frame.objects.resize(objects);
        for (SWF_TimelineObject& object : frame.objects) {
            object.characterId = in.S32();
            object.dictionaryIndex = in.S32();
            object.depth = in.S32();
            object.clipDepth = in.S32();
            in.Colour4(object.colourMul);
            in.Colour4(object.colourAdd);
            // The outer edge of an anti-aliasing fringe takes the same colour add but no alpha, so
            // that it can fade to nothing.
            memcpy(object.fringeAdd, object.colourAdd, sizeof(object.fringeAdd));
            object.fringeAdd[3] = 0;
            for (float& b : object.bounds) b = in.F32() * g_SWF_twipscale;
            object.matrix = in.Matrix();
        }
        if (!in.ok()) return;
    }
    // The size matters only when masks follow; without any, the sprite's size comes from the
    // bounds.
    if (masks > 0 && (build.maskWidth <= 0 || build.maskHeight <= 0)) {
        in.Fail("collision masks of an empty size");
        return;
    }
    int64_t pixels = int64_t{build.maskWidth} * build.maskHeight;
    for (int32_t i = 0; i < masks && in.ok(); ++i) {
        int32_t length = in.S32();
        if (length < 0) {
            in.Fail("a collision mask has a negative length");
            break;
        }
        // If reading the length failed, it is 0 and this gives a non-null pointer; the coverage
        // test below then stops the loop, and the first failure's reason is kept.
        const uint8_t* data = in.Bytes(static_cast<uint32_t>(length));
        if (data == nullptr) break;
        // Checked here so that the expansion in SetupSWFCollisionMasks has a value for each pixel.
        if (!StreamCovers(data, static_cast<uint32_t>(length), pixels)) {
            in.Fail("a collision mask holds fewer pixels than its size");
            break;
        }
        build.masks.push_back(data);
        build.maskLengths.push_back(static_cast<uint32_t>(length));
    }
    build.timeline = std::move(timeline);
}

Texture* NativeTextureOf(int32_t page) {
    RTexture* record = page >= 0 ? GR_Texture_Get(page) : nullptr;
    return record != nullptr ? record->texture : nullptr;
}

// A block's bounds truncated toward zero; out of range saturates and NaN gives 0.
int32_t SaturatedInt(float v) {
    if (!(v == v)) return 0;
    // The float constant is really 2147483648, as 2147483647 has no float form, so any value that
    // passes both tests converts without overflow. An out-of-range conversion would be undefined.
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t Channel(uint32_t colour, int shift) {
    return static_cast<int32_t>((colour >> shift) & 0xFF);
}

}  // namespace

zvMatrix SWF_MatrixFromWords(const float words[9]) {
    zvMatrix m{};
    // Words 0 to 2 give the new x and words 3 to 5 the new y: x' = x * w0 + y * w1 + w2. The last
    // three words are read from the block but not used.
    m.m[0] = words[0];
    m.m[4] = words[1];
    m.m[12] = words[2];
    m.m[1] = words[3];
    m.m[5] = words[4];
    m.m[13] = words[5];
    m.m[10] = 1.0f;
    m.m[15] = 1.0f;
    return m;
}

bool GetValFromRLE(uint32_t& cursor, bool& value, int32_t& remaining, const uint8_t* data, uint32_t length) {
    // Inside a run the value stays as the caller holds it and the count goes down. A new byte
    // gives its value in the top bit and the pixels after this one in the low seven: 0x83 is four
    // set pixels, this one and 3 remaining. The caller keeps cursor, value and remaining between
    // calls and starts them at 0, false and 0. False means the stream has ended, with value
    // unchanged.
    if (remaining > 0) {
        --remaining;
        return true;
    }
    if (cursor >= length) return false;
    uint8_t run = data[cursor++];
    value = (run & 0x80) != 0;
    remaining = run & 0x7F;
    return true;
}

SWF_GradientFillStyleData::~SWF_GradientFillStyleData() {
    // The style owns its texture page; a negative page means there is none to free.
    if (texturePage >= 0) GR_Texture_Free(texturePage);
}

SWF_Bitmap::~SWF_Bitmap() {
    if (texturePage >= 0) GR_Texture_Free(texturePage);
}

SWF_StyleGroup::~SWF_StyleGroup() {
    for (SWF_FillStyleData* style : fillStyles) delete style;
}

uint32_t CSprite::SampleGradient(const SWF_GradientFillStyleData* style, int32_t ratio) {
    if (style == nullptr || style->records.empty()) return 0;
    const std::vector<SWF_GradientRecord>& records = style->records;
    // Clamped to 0..255, so texels outside a radial gradient's circle take the colour at 255.
    int32_t t = ratio < 0 ? 0 : (ratio > 255 ? 255 : ratio);
    if (t < records[0].ratio) return records[0].colour;
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const SWF_GradientRecord& b = records[i];
        const SWF_GradientRecord& a = records[i + 1];
        // Moves on to the first pair whose upper record reaches t. Past the last record its colour
        // is returned at the end.
        if (a.ratio < t) continue;
        // The position between the two records in 256ths. For records at 0 and 255 and t = 128 it
        // is 128 * 256 / 255 = 128, so channels 0 and 255 blend to 127. Equal ratios would divide
        // by zero and take the lower record instead.
        int64_t f = a.ratio == b.ratio ? 0 : ((int64_t{t} - b.ratio) * 256) / (int64_t{a.ratio} - b.ratio);
        f = f < 0 ? 0 : (f > 256 ? 256 : f);  // ratios out of order
        uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // With f held to 0..256, the two truncated parts add up to at most 255, so a channel
            // cannot spill into the next one.
            int64_t channel = Channel(a.colour, shift) * f / 256 + Channel(b.colour, shift) * (256 - f) / 256;
            result |= static_cast<uint32_t>(channel) << shift;
        }
        return result;
    }
    return records.back().colour;
}

void CSprite::SetupGradientTexture(SWF_GradientFillStyleData* style) {
    if (style == nullptr) return;
    std::vector<uint32_t> texels;
    int32_t width, height;
    if (style->gradientKind == SWF_GRADIENT_LINEAR) {
        width = kLinearGradientWidth;
        height = 1;
        texels.resize(static_cast<size_t>(width));
        // One texel for each ratio from 0 to 255.
        for (int32_t i = 0; i < width; ++i) texels[static_cast<size_t>(i)] = SampleGradient(style, i);
    } else if (style->gradientKind == SWF_GRADIENT_RADIAL) {
        width = height = kGradientSide;
        texels.resize(static_cast<size_t>(width * height));
        constexpr int32_t kCentre = kGradientSide / 2 - 1;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                double distance =
                    std::sqrt(double((x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre)));
                // The centre is texel 31, so texel 0 on the same row is 31 away and gets 31 / 31 *
                // 255 = 255. A corner at 63, 63 gives about 372, which SampleGradient clamps.
                auto ratio = static_cast<int32_t>(std::floor(distance / kCentre * 255.0));
                texels[static_cast<size_t>(y * width + x)] = SampleGradient(style, ratio);
            }
        }
    } else {
        // Any other kind leaves the style without a texture, and drawing skips such fills.
        return;
    }
    style->texturePage =
        GR_Texture_Create_And_Fill(width, height, reinterpret_cast<const uint8_t*>(texels.data()),
                                   static_cast<uint32_t>(texels.size() * 4));
    style->texture = NativeTextureOf(style->texturePage);
}

void CSprite::SetupBitmapTexture(SWF_Bitmap* bitmap, int32_t format, int32_t width, int32_t height,
                                 int32_t length1, int32_t length2, int32_t length3, const uint8_t* block1,
                                 const uint8_t* block2, const uint8_t* block3, const uint8_t* jpegTables,
                                 int32_t tablesLength) {
    if (bitmap == nullptr || format < 0 || format > kLastBitmapFormat) return;
    // Declared outside the switch, like pixels, because source points into one of them until the
    // texture is created.
    DecodedImage image;
    std::vector<uint32_t> pixels;
    const uint32_t* source = nullptr;
    int32_t w = width, h = height;
    switch (format) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            std::vector<uint8_t> joined;
            const uint8_t* data = block1;
            int32_t length = length1;
            // Format 0 keeps the shared JPEG tables apart from the image, so they are put in front
            // to give the decoder one stream.
            if (format == 0 && jpegTables != nullptr && tablesLength > 0 && block1 != nullptr) {
                joined.assign(jpegTables, jpegTables + tablesLength);
                joined.insert(joined.end(), block1, block1 + length1);
                data = joined.data();
                length = static_cast<int32_t>(joined.size());
            }
            eImageKind kind = format == 3 ? eImage_PNG : format == 4 ? eImage_GIF : eImage_JPEG;
            if (!image.Decode(data, length, kind)) return;
            w = image.Width();
            h = image.Height();
            source = image.Pixels();
            if (format == 2) {
                pixels.assign(source, source + static_cast<size_t>(w) * static_cast<size_t>(h));
                // The alpha bytes: never more than the inflated block holds.
                std::vector<uint8_t> alpha(pixels.size());
                // Goes in as the room available, one byte per pixel, and comes back as the bytes
                // written. A full buffer (Z_BUF_ERROR) still gives usable alpha; any other error
                // discards it and the decoded alpha stays. Pixels beyond the bytes written keep
                // theirs too.
                uLongf produced = static_cast<uLongf>(alpha.size());
                if (block2 != nullptr && length2 > 0) {
                    int status = uncompress(alpha.data(), &produced, block2, static_cast<uLong>(length2));
                    if (status != Z_OK && status != Z_BUF_ERROR) produced = 0;
                } else {
                    produced = 0;
                }
                for (size_t i = 0; i < produced; ++i)
                    pixels[i] = (pixels[i] & 0x00FFFFFFu) | (uint32_t{alpha[i]} << 24);
                source = pixels.data();
            }
            break;
        }
        case 5:
        case 8: {
            if (!ImageSizeAllowed(w, h) || block1 == nullptr) return;
            // Rows of indices are padded to a multiple of 4 bytes: a width of 5 takes 8 bytes a
            // row. The whole padded image has to lie inside block1 before any index is read.
            int64_t stride = (int64_t{w} + 3) & ~int64_t{3};
            if (stride * h > length1) return;
            int32_t paletteSize = block3 != nullptr && length3 > 0 ? length3 / 4 : 0;
            pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    uint8_t index = block1[y * stride + x];
                    uint32_t colour = 0;
                    // An index past the end of the palette gives 0, a transparent pixel, and does
                    // not read beyond block3.
                    if (index < paletteSize) memcpy(&colour, block3 + index * 4, 4);
                    pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = colour;
                }
            }
            source = pixels.data();
            break;
        }
        default: {  // 6, 7, 9: raw 32-bit pixels
            if (!ImageSizeAllowed(w, h) || block1 == nullptr) return;
            if (int64_t{w} * h * 4 > length1) return;
            pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            memcpy(pixels.data(), block1, pixels.size() * 4);
            source = pixels.data();
            break;
        }
    }
    if (source == nullptr || w <= 0 || h <= 0) return;
    bitmap->texturePage = GR_Texture_Create_And_Fill(w, h, reinterpret_cast<const uint8_t*>(source),
                                                     static_cast<uint32_t>(int64_t{w} * h * 4));
    bitmap->texture = NativeTextureOf(bitmap->texturePage);
    bitmap->width = w;
    bitmap->height = h;
}

void CSprite::SetupSWFCollisionMasks(const uint8_t* const* masks, const uint32_t* lengths, int32_t count) {
    if (masks == nullptr || lengths == nullptr) return;
    // Old masks go before the other tests, so a sprite that is not precise ends up with none.
    FreeMask();
    if (!m_precise || count <= 0 || m_width <= 0 || m_height <= 0) return;
    int32_t stride = (m_width + 7) / 8;
    size_t size = static_cast<size_t>(stride) * static_cast<size_t>(m_height);
    m_masks = static_cast<SpriteMask*>(
        MemoryManager::Alloc(static_cast<size_t>(count) * sizeof(SpriteMask), __FILE__, __LINE__, true));
    m_numMasks = count;
    for (int32_t i = 0; i < count; ++i) {
        auto* bits = static_cast<uint8_t*>(MemoryManager::Alloc(size, __FILE__, __LINE__, true));
        m_masks[i] = {static_cast<int32_t>(size), bits};
        // The decoding state is set once per mask and not per row, since a run may carry on from
        // the end of one row into the next.
        uint32_t cursor = 0;
        bool value = false;
        int32_t remaining = 0;
        for (int32_t y = 0; y < m_height; ++y) {
            for (int32_t byte = 0; byte < stride; ++byte) {
                uint8_t out = 0;
                for (int32_t bit = 0; bit < 8; ++bit) {
                    int32_t x = byte * 8 + bit;
                    // Bits past the width stay 0: at width 10 the stride is 2 and the second byte
                    // uses its top two bits. They must not consume stream values, which exist for
                    // real pixels alone.
                    if (x >= m_width) break;
                    if (!GetValFromRLE(cursor, value, remaining, masks[i], lengths[i])) value = false;
                    // The leftmost pixel is the top bit of its byte.
                    if (value) out |= static_cast<uint8_t>(0x80 >> bit);
                }
                bits[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(byte)] = out;
            }
        }
    }
    m_perFrameMasks = count == m_numFrames;
    m_masksOwned = true;
}

void CSprite::FreeVectorData() {
    if (m_vectorItems != nullptr) {
        for (int32_t i = 0; i < m_numVectorItems; ++i) delete m_vectorItems[i];
        MemoryManager::Free(m_vectorItems);
    }
    // Cleared so that a second call does nothing and drawing, which tests these pointers, stops.
    m_vectorItems = nullptr;
    m_numVectorItems = 0;
    delete m_vectorTimeline;
    m_vectorTimeline = nullptr;
}

bool CSprite::BuildSWFData(const uint8_t* data, uint32_t length, int32_t xOrigin, int32_t yOrigin,
                           const char** failure) {
    if (failure != nullptr) *failure = nullptr;
    if (data == nullptr) {
        if (failure != nullptr) *failure = "no vector data";
        return false;
    }
    BlockReader in(data, length);
    VectorBuild build;
    int32_t first = in.S32();
    uint32_t tablesLength = static_cast<uint32_t>(first);
    // A negative first word has the top bit set: 0x80000010 followed by 8 means version 8 with 16
    // bytes of tables. Without the bit the version stays 4 and the word is just the length.
    if (first < 0) {
        tablesLength &= ~kLengthBit;
        build.version = in.S32();
    }
    if (tablesLength > 0) {
        build.jpegTables = in.Bytes(tablesLength);
        build.tablesLength = static_cast<int32_t>(tablesLength);
    }
    if (in.ok()) ReadDictionary(in, build);
    if (in.ok()) ReadTimeline(in, build);
    // Everything so far went into the build, so a refused block leaves the sprite's old vector
    // data in place.
    if (!in.ok() || build.timeline == nullptr) {
        if (failure != nullptr) *failure = in.Failure();
        return false;
    }

    FreeVectorData();
    // Room for at least one pointer is allocated even for an empty dictionary, since drawing takes
    // a null m_vectorItems to mean there is no vector data.
    m_numVectorItems = static_cast<int32_t>(build.dictionary.items.size());
    m_vectorItems = static_cast<SWF_DictionaryItem**>(MemoryManager::Alloc(
        static_cast<size_t>(m_numVectorItems > 0 ? m_numVectorItems : 1) * sizeof(SWF_DictionaryItem*),
        __FILE__, __LINE__, true));
    for (int32_t i = 0; i < m_numVectorItems; ++i)
        m_vectorItems[i] = build.dictionary.items[static_cast<size_t>(i)].release();
    m_vectorTimeline = build.timeline.release();
    const SWF_TimelineData& timeline = *m_vectorTimeline;

    auto masks = static_cast<int32_t>(build.masks.size());
    if (masks > 0) {
        // Size, precision and frame count have to be set before SetupSWFCollisionMasks, which
        // reads all of them: the size for the layout, m_precise to decide whether to build, and
        // m_numFrames for m_perFrameMasks.
        m_width = build.maskWidth;
        m_height = build.maskHeight;
    } else {
        m_width = SaturatedInt(timeline.right);
        m_height = SaturatedInt(timeline.bottom);
    }
    if (!m_isVector) m_precise = masks > 0;
    m_numFrames = static_cast<int32_t>(timeline.frames.size());
    if (masks > 0) SetupSWFCollisionMasks(build.masks.data(), build.maskLengths.data(), masks);
    if (!m_isVector) {
        m_bboxMode = SPRITE_BBOX_AUTOMATIC;
        m_preload = true;
    }
    if (!m_isVector || m_precise) {
        // A sprite already marked as vector and not precise keeps its box and origin; the radius
        // below is then worked out from those.
        m_bbox = {timeline.left, timeline.top, timeline.right, timeline.bottom};
        m_xOrigin = xOrigin;
        m_yOrigin = yOrigin;
    }
    m_transparent = true;
    double radius = 0.0;
    for (float cx : {m_bbox.left, m_bbox.right}) {
        for (float cy : {m_bbox.top, m_bbox.bottom}) {
            double dx = double(cx) - m_xOrigin, dy = double(cy) - m_yOrigin;
            // The distance from the origin to the farthest corner of the box: a box of 0, 0, 30,
            // 40 with its origin at 0, 0 gives 50. fmax passes over a NaN distance, and a radius
            // too large for an int32_t is held at INT32_MAX.
            radius = std::fmax(radius, std::sqrt(dx * dx + dy * dy));
        }
    }
    m_cullRadius = radius < double(INT32_MAX) ? static_cast<int32_t>(radius) : INT32_MAX;
    return true;
}

bool CSprite::LoadFromZVSFile(const char* path, int32_t xOrigin, int32_t yOrigin) {
    int64_t length = 0;
    uint8_t* file = ReadImageFile(path, &length);
    if (file == nullptr) return false;
    const char* failure = nullptr;
    bool built = BuildSWFData(file, static_cast<uint32_t>(length), xOrigin, yOrigin, &failure);
    // The file can go now: masks were expanded, images became textures, and the JPEG table pointer
    // went with the build.
    MemoryManager::Free(file);
    if (!built) {
        rel_csol->Output("Vector sprite \"%s\" refused: %s\n", path, failure != nullptr ? failure : "");
        return false;
    }
    m_type = SPRITE_TYPE_VECTOR;
    return true;
}
