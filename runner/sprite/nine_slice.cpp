/*
 * Cuts a sprite frame into a 3 x 3 grid, writes it at a target size as textured triangles, and
 * lets scripts read and change its settings. Draw builds the nine quads directly when each part
 * stretches; other tile modes go through DrawComplex, which refills the vertex cache when its keys
 * or the dirty flag demand it. LayoutAxis places the grid lines for both routes, which keep
 * texture coordinates in untrimmed-frame pixels and end in Emit for origin, rotation, place,
 * colour and page coordinates. Setters of borders or modes must raise dirty, or old vertices are
 * replayed.
 */
#include "runner/sprite/nine_slice.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/script_array.h"
#include "runner/core/shared_prototype.h"
#include "runner/platform/console.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

// What a frame's cells are cut from: the texture, the page's texel size, the stored (cropped)
// rectangle inside the untrimmed frame and where it lies on the page.
struct FrameSource {
    Texture* texture = nullptr;
    float texelX = 0.0f, texelY = 0.0f;
    float entryX = 0.0f, entryY = 0.0f;
    float cropLeft = 0.0f, cropTop = 0.0f, cropRight = 0.0f, cropBottom = 0.0f;
};

// Finds the frame through a texture-page entry when the sprite has m_frames, else through a
// texture per frame that holds it whole. The m_frames route has no range check, so callers pass a
// frame already wrapped into 0 to m_numFrames - 1. On false the source keeps its defaults.
bool SourceOf(const CSprite* sprite, int32_t frame, FrameSource& source) {
    if (sprite->m_frames != nullptr) {
        const ZVTPageEntry* entry = sprite->m_frames[frame];
        if (entry == nullptr) return false;
        RTexture* page = GR_Texture_Get(entry->page);
        if (page == nullptr) return false;
        source.texture = page->texture;
        source.texelX = page->texelScaleX;
        source.texelY = page->texelScaleY;
        source.entryX = entry->sourceX;
        source.entryY = entry->sourceY;
        source.cropLeft = entry->targetX;
        source.cropTop = entry->targetY;
        // A stored size below 1 counts as 1, which keeps the right bound beyond the left;
        // std::clamp in Draw needs its bounds in that order.
        source.cropRight = static_cast<float>(entry->targetX + std::max<int16_t>(entry->targetWidth, 1));
        source.cropBottom = static_cast<float>(entry->targetY + std::max<int16_t>(entry->targetHeight, 1));
        return true;
    }
    if (sprite->m_textures == nullptr || frame >= sprite->m_numTextures) return false;
    RTexture* page = GR_Texture_Get(sprite->m_textures[frame]);
    if (page == nullptr) return false;
    source.texture = page->texture;
    source.texelX = page->texelScaleX;
    source.texelY = page->texelScaleY;
    source.cropRight = static_cast<float>(sprite->m_width);
    source.cropBottom = static_cast<float>(sprite->m_height);
    return true;
}

// One axis of the layout at the target size: destination and source grid lines.
struct Axis {
    float dst[4];
    float src[4];
    float centreScale;
};

Axis LayoutAxis(float target, float size, float first, float last) {
    float a = std::min(first, target);
    // When the borders do not both fit, the middle vanishes and the last border is cut before the
    // first. With borders 8 and 8, target 10 gives a = 8 and b = 2, and target 5 gives a = 5 and b
    // = 0.
    float b = first + last <= target ? last : (first <= target ? target - first : 0.0f);
    float c = first + last <= target ? target - first - last : 0.0f;
    float middle = size - first - last;
    Axis axis{};
    axis.dst[0] = 0.0f;
    axis.dst[1] = a;
    axis.dst[2] = a + c;
    axis.dst[3] = a + c + b;
    axis.src[0] = 0.0f;
    axis.src[1] = a;
    // The source lines use the shortened borders, so a cut border shows fewer pixels instead of
    // squeezing them all in: at target 10 the last cell of that frame reads source 24 to 26.
    axis.src[2] = a + middle;
    axis.src[3] = a + middle + b;
    axis.centreScale = middle > 0.0f ? c / middle : 0.0f;
    return axis;
}

// A run along one axis: destination d0..d1 showing source s0..s1 (reversed: d0 shows s1).
struct Segment {
    // The source run stays ascending even when reversed; the flag alone carries the direction, and
    // CutToCrop swaps the ends.
    float d0, d1, s0, s1;
    bool reversed;
};

// The segments of one cell along one axis for a tile mode.
void CellSegments(int32_t mode, float d0, float d1, float s0, float s1, std::vector<Segment>& out) {
    out.clear();
    float tile = s1 - s0;
    // An empty source or destination gives no segments. The negated comparisons refuse NaN as
    // well, and the division by the tile below never meets zero.
    if (!(tile > 0.0f) || !(d1 > d0)) return;
    switch (mode) {
        case NINESLICE_STRETCH:
            out.push_back({d0, d1, s0, s1, false});
            return;
        case NINESLICE_REPEAT:
        case NINESLICE_MIRROR: {
            // Rounding up adds a last, partial tile: 40 pixels filled from a 16-pixel tile give
            // ceil(2.5) = 3 segments, the third only 8 wide.
            auto count = static_cast<int32_t>(std::ceil((d1 - d0) / tile));
            for (int32_t i = 0; i < count; ++i) {
                float a = d0 + static_cast<float>(i) * tile;
                float b = std::min(a + tile, d1);
                float w = b - a;
                // Odd tiles are flipped so that neighbours meet at the same source edge. A partial
                // flipped tile must therefore start from s1: 8 pixels of a 16-pixel tile show its
                // last 8, read backwards.
                bool reversed = mode == NINESLICE_MIRROR && (i & 1) != 0;
                out.push_back(reversed ? Segment{a, b, s1 - w, s1, true} : Segment{a, b, s0, s0 + w, false});
            }
            return;
        }
        default: {
            // Blank, and any unknown mode: one unscaled tile, the rest empty.
            float b = std::min(d0 + tile, d1);
            out.push_back({d0, b, s0, s0 + (b - d0), false});
            return;
        }
    }
}

// Cuts a segment to the stored rectangle [c0, c1); false when nothing is left.
bool CutToCrop(const Segment& in, float c0, float c1, float& d0, float& d1, float& u0, float& u1) {
    if (in.s1 <= c0 || in.s0 >= c1) return false;
    // The destination shrinks in step with the source, so trimmed pixels leave a gap and the rest
    // keeps its place. Source 0 to 16 shown on 0 to 32 and cropped to 4 to 16 has scale 2 and
    // lands on 8 to 32.
    float scale = (in.d1 - in.d0) / (in.s1 - in.s0);
    float s0 = std::max(in.s0, c0), s1 = std::min(in.s1, c1);
    if (!in.reversed) {
        d0 = in.d0 + (s0 - in.s0) * scale;
        d1 = in.d0 + (s1 - in.s0) * scale;
        u0 = s0;
        u1 = s1;
    } else {
        // Distances count from s1, because d0 shows s1. The same run reversed lands on 0 to 24,
        // with the texture coordinate going from 16 down to 4.
        d0 = in.d0 + (in.s1 - s1) * scale;
        d1 = in.d0 + (in.s1 - s0) * scale;
        u0 = s1;
        u1 = s0;
    }
    return d1 > d0;
}

// Appends one quad (six vertices) in the winding that keeps its triangles facing the same way.
void AddQuad(std::vector<float>& positions, std::vector<float>& uvs, float x0, float x1, float y0, float y1,
             float u0, float u1, float v0, float v1, float fx, float fy) {
    struct Corner {
        float x, y, u, v;
    };
    Corner tl{x0 * fx, y0 * fy, u0, v0}, tr{x1 * fx, y0 * fy, u1, v0};
    Corner bl{x0 * fx, y1 * fy, u0, v1}, br{x1 * fx, y1 * fy, u1, v1};
    // Mirroring one axis flips the winding and mirroring both restores it, so the first and third
    // vertices of each triangle are swapped only when exactly one factor is negative.
    bool oneMirrored = (fx < 0.0f) != (fy < 0.0f);
    const Corner order[6] = {oneMirrored ? bl : tl, tr, oneMirrored ? tl : bl,
                             oneMirrored ? br : bl, tr, oneMirrored ? bl : br};
    for (const Corner& c : order) {
        positions.push_back(c.x);
        positions.push_back(c.y);
        uvs.push_back(c.u);
        uvs.push_back(c.v);
    }
}

uint32_t CacheColour(uint32_t colour, float alpha) {
    float a = alpha * 255.0f;
    // The negated test also turns NaN into 0, as converting NaN to an integer is undefined.
    if (!(a >= 0.0f)) a = 0.0f;
    if (a > 255.0f) a = 255.0f;
    return (colour & 0xFFFFFF) | static_cast<uint32_t>(a) << 24;
}

// Writes the vertices through the batch: offset by the origin, rotated, placed at (x, y).
void Emit(const FrameSource& source, const std::vector<float>& positions, const std::vector<float>& uvs,
          float originX, float originY, float x, float y, float angle, uint32_t colour, float alpha) {
    auto count = static_cast<int32_t>(positions.size() / 2);
    if (count < 3 || source.texture == nullptr) return;
    uint32_t word = CacheColour(colour, alpha);
    float c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
    bool rotated = angle != 0.0f;
    // Each allocation must hold whole triangles, so the batch limit is rounded down to a multiple
    // of 3, and is at least 3 so that the loop advances. With a limit of 100, 162 vertices go out
    // as 99 and 63.
    int32_t most = std::max(Graphics::GetMaxDynamicVertexCount() / 3 * 3, 3);
    for (int32_t start = 0; start < count; start += most) {
        int32_t n = std::min(most, count - start);
        auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, source.texture, 24, n));
        if (v == nullptr) return;
        for (int32_t i = 0; i < n; ++i) {
            size_t k = static_cast<size_t>(start + i) * 2;
            float px = positions[k] - originX, py = positions[k + 1] - originY;
            float ox = px, oy = py;
            if (rotated) {
                // The origin is already subtracted, so it is the pivot. At 90 degrees the offset
                // (1, 0) becomes (0, -1).
                ox = c * px + s * py;
                oy = -s * px + c * py;
            }
            // Frame pixels become page pixels before scaling: with cropLeft 4 and entryX 100,
            // frame column 10 is read at page column 106.
            float u = (uvs[k] - source.cropLeft + source.entryX) * source.texelX;
            float vv = (uvs[k + 1] - source.cropTop + source.entryY) * source.texelY;
            v[i] = Vertex24{ox + x, oy + y, g_Transform3D.depth, word, u, vv};
        }
    }
}

// The % operator keeps the sign of the dividend, so frame -1 of 4 comes out as -1 and is lifted to
// 3. The count must be positive; callers return early on a sprite without frames.
int32_t WrapFrame(int32_t frame, int32_t count) {
    int32_t wrapped = frame % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// --- The script object ---

constexpr int32_t kTileModeCount = 5;
constexpr char kScalarIndexError[] = "trying to index a property which is not an array";
constexpr char kIndexError[] = "trying to access index %d from an array with %d elements";

// The array index a property routine was given; ARRAY_INDEX_NO_INDEX for none.
int64_t IndexOf(const RValue* index) {
    if (index == nullptr) return ARRAY_INDEX_NO_INDEX;
    switch (index->Kind()) {
        case VALUE_INT64:
            return index->val64;
        case VALUE_INT32:
            return index->val32;
        // Any other kind, a real number included, counts as no index, so the access is taken as
        // one to the whole property.
        default:
            return ARRAY_INDEX_NO_INDEX;
    }
}

int64_t GetterIndex(int argc, RValue** args) {
    return argc >= 1 ? IndexOf(args[0]) : ARRAY_INDEX_NO_INDEX;
}

// Setters are handed the value and then the index.
int64_t SetterIndex(RValue** args) {
    // No argument count reaches this point, so args must have a second entry; null there means no
    // index.
    return IndexOf(args[1]);
}

// The settings a routine runs on: null when self is not a nine-slice object (the prototype read
// on its own, say), and then the routine leaves everything alone.
CNineSliceData* SettingsOf(ZVObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_NINESLICE ? static_cast<CNineSliceData*>(self)
                                                                    : nullptr;
}

void SetReal(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// A scalar property read: the field as a real, refused with an index.
template <int32_t CNineSliceData::*Field>
void GetBorder(ZVObjectBase* self, RValue& result, int argc, RValue** args) {
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    if (GetterIndex(argc, args) != ARRAY_INDEX_NO_INDEX) {
        ZVErrorC(kScalarIndexError);
        return;
    }
    SetReal(result, settings->*Field);
}

// Shared by the four borders, each picked at compile time through the member pointer. Cached
// vertices depend on the borders, so a write raises dirty; a refused index changes nothing.
template <int32_t CNineSliceData::*Field>
void SetBorder(ZVObjectBase* self, RValue** args) {
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    if (SetterIndex(args) != ARRAY_INDEX_NO_INDEX) {
        ZVErrorC(kScalarIndexError);
        return;
    }
    settings->*Field = INT32_RValue(args[0]);
    settings->dirty = true;
}

const PropListEntry kProperties[] = {
    {"left", NineSlice_prop_GetLeft, NineSlice_prop_SetLeft},
    {"top", NineSlice_prop_GetTop, NineSlice_prop_SetTop},
    {"right", NineSlice_prop_GetRight, NineSlice_prop_SetRight},
    {"bottom", NineSlice_prop_GetBottom, NineSlice_prop_SetBottom},
    {"enabled", NineSlice_prop_GetEnabled, NineSlice_prop_SetEnabled},
    {"tilemode", NineSlice_prop_GetTilemode, NineSlice_prop_SetTilemode},
};

}  // namespace

NineSliceState g_NineSlice;

CNineSliceData::CNineSliceData() : ZVObjectBase(0, VALUE_UNSET) {
    // SettingsOf recognises the object by this kind before its cast; without it the property
    // routines would do nothing.
    m_kind = OBJECT_KIND_NINESLICE;
    TakeSlot();
    JS_SharedPrototypeObjectConstructor(this, &g_NineSlice.nineSlicePrototype, "NineSlice",
                                        "NineSlicePrototype", kProperties,
                                        static_cast<int>(std::size(kProperties)));
}

CNineSliceData::~CNineSliceData() = default;

// Ends the object's life: its variables are released while it still exists, then it deletes
// itself. It must have come from new, and the caller must not touch it afterwards.
void CNineSliceData::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void CNineSliceData::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

void CNineSliceData::CopySettings(const CNineSliceData& other) {
    left = other.left;
    top = other.top;
    right = other.right;
    bottom = other.bottom;
    enabled = other.enabled;
    std::copy(std::begin(other.tileModes), std::end(other.tileModes), std::begin(tileModes));
    // The vertices, keys and origin still belong to this object's previous layout, and matching
    // keys alone would let DrawComplex replay them.
    dirty = true;
}

void NineSlice_prop_GetLeft(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    GetBorder<&CNineSliceData::left>(self, result, argc, args);
}
void NineSlice_prop_SetLeft(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    SetBorder<&CNineSliceData::left>(self, args);
}
void NineSlice_prop_GetTop(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    GetBorder<&CNineSliceData::top>(self, result, argc, args);
}
void NineSlice_prop_SetTop(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    SetBorder<&CNineSliceData::top>(self, args);
}
void NineSlice_prop_GetRight(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    GetBorder<&CNineSliceData::right>(self, result, argc, args);
}
void NineSlice_prop_SetRight(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    SetBorder<&CNineSliceData::right>(self, args);
}
void NineSlice_prop_GetBottom(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    GetBorder<&CNineSliceData::bottom>(self, result, argc, args);
}
void NineSlice_prop_SetBottom(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    SetBorder<&CNineSliceData::bottom>(self, args);
}

void NineSlice_prop_GetEnabled(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    if (GetterIndex(argc, args) != ARRAY_INDEX_NO_INDEX) {
        ZVErrorC(kScalarIndexError);
        return;
    }
    SetReal(result, settings->enabled ? 1.0 : 0.0);
}

// The cache stays valid: the flag only decides whether the settings are used.
void NineSlice_prop_SetEnabled(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    // Draw and DrawComplex do not test this flag, so honouring it is up to their caller.
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    if (SetterIndex(args) != ARRAY_INDEX_NO_INDEX) {
        ZVErrorC(kScalarIndexError);
        return;
    }
    settings->enabled = BOOL_RValue(args[0]);
}

void NineSlice_prop_GetTilemode(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (index == ARRAY_INDEX_NO_INDEX) {
        // Without an index the modes are copied into a fresh array, so changing its elements does
        // not change the settings.
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        FREE_RValue(&result);
        result.pRefArray = array;
        result.flags = 0;
        result.kind = VALUE_ARRAY;
        if (!array->SetLength(kTileModeCount)) return;
        for (int32_t i = 0; i < kTileModeCount; ++i) array->m_Array[i].val = settings->tileModes[i];
        return;
    }
    // As an unsigned value a negative index is huge, so one comparison refuses both ends of the
    // range.
    if (static_cast<uint64_t>(index) >= kTileModeCount) {
        ZVError(kIndexError, static_cast<int32_t>(index), kTileModeCount);
        return;
    }
    SetReal(result, settings->tileModes[index]);
}

void NineSlice_prop_SetTilemode(ZVObjectBase* self, ZVObjectBase*, RValue&, int, RValue** args) {
    CNineSliceData* settings = SettingsOf(self);
    if (settings == nullptr) return;
    const RValue* value = args[0];
    int64_t index = SetterIndex(args);
    if (index != ARRAY_INDEX_NO_INDEX) {
        if (static_cast<uint64_t>(index) >= kTileModeCount) {
            ZVError(kIndexError, static_cast<int32_t>(index), kTileModeCount);
            return;
        }
        // Stored as given: a mode outside the known ones draws as one unscaled tile.
        settings->tileModes[index] = INT32_RValue(value);
        settings->dirty = true;
        return;
    }
    if (value->Kind() != VALUE_ARRAY || value->pRefArray == nullptr) return;
    const RefDynamicArrayOfRValue* array = value->pRefArray;
    if (array->length > 0 && array->m_Array == nullptr) {
        ZVErrorC("Invalid array passed to tilemode property");
        return;
    }
    if (array->length < kTileModeCount) {
        ZVError("Array passed to tilemode property is too small - should have %d elements", kTileModeCount);
        return;
    }
    for (int32_t i = 0; i < kTileModeCount; ++i) {
        int32_t mode = INT32_RValue(&array->m_Array[i]);
        // Read as unsigned, -1 becomes 4294967295 and fails the same test as 5. Only whole arrays
        // are corrected this way; the indexed form above keeps the value it is given.
        if (static_cast<uint32_t>(mode) > NINESLICE_HIDE) {
            dbg_csol->Output(
                "Invalid mode (%d) passed to tilemode property in nineslice, defaulting to stretch mode\n",
                mode);
            mode = NINESLICE_STRETCH;
        }
        settings->tileModes[i] = mode;
    }
    settings->dirty = true;
}

void CNineSliceData::Draw(float x, float y, float width, float height, float angle, uint32_t colour,
                          float alpha, int32_t frame, CSprite* sprite, bool ignoreOrigin) {
    // Sprites without frames must leave here, because WrapFrame divides by the frame count.
    if (sprite == nullptr || sprite->m_type != SPRITE_TYPE_BITMAP || sprite->m_numFrames <= 0) return;
    frame = WrapFrame(frame, sprite->m_numFrames);
    bool tiled = false;
    for (int32_t mode : tileModes) tiled = tiled || mode != NINESLICE_STRETCH;
    if (tiled) {
        DrawComplex(x, y, width, height, angle, colour, alpha, frame, sprite, ignoreOrigin);
        return;
    }
    FrameSource source;
    if (!SourceOf(sprite, frame, source)) return;
    // The layout works on absolute sizes; the signs are kept apart and applied to the finished
    // corners in AddQuad and to the origin below.
    float fx = width < 0.0f ? -1.0f : 1.0f, fy = height < 0.0f ? -1.0f : 1.0f;
    float w = std::fabs(width), h = std::fabs(height);
    auto sw = static_cast<float>(sprite->m_width), sh = static_cast<float>(sprite->m_height);
    Axis ax = LayoutAxis(w, sw, static_cast<float>(left), static_cast<float>(right));
    Axis ay = LayoutAxis(h, sh, static_cast<float>(top), static_cast<float>(bottom));
    // Source lines clamped into the stored rectangle; destination lines derived from them.
    float cx[4], cy[4], dx[4], dy[4];
    for (int i = 0; i < 4; ++i) {
        cx[i] = std::clamp(ax.src[i], source.cropLeft, source.cropRight);
        cy[i] = std::clamp(ay.src[i], source.cropTop, source.cropBottom);
    }
    dx[0] = cx[0];
    dx[1] = cx[1];
    dx[2] = dx[1] + ax.centreScale * (cx[2] - cx[1]);
    dx[3] = dx[2] + (cx[3] - cx[2]);
    dy[0] = cy[0];
    dy[1] = cy[1];
    dy[2] = dy[1] + ay.centreScale * (cy[2] - cy[1]);
    dy[3] = dy[2] + (cy[3] - cy[2]);
    std::vector<float> positions, uvs;
    // Nine quads of six vertices with two floats each make 9 * 6 * 2 = 108.
    positions.reserve(108);
    uvs.reserve(108);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddQuad(positions, uvs, dx[column], dx[column + 1], dy[row], dy[row + 1], cx[column],
                    cx[column + 1], cy[row], cy[row + 1], fx, fy);
        }
    }
    // The origin scales with the whole sprite, not with the cell it lies in: origin 16 of a
    // 32-pixel sprite drawn 100 wide becomes 50. It takes the same sign as the corners, so a
    // mirrored sprite still turns about it.
    float ox = ignoreOrigin ? 0.0f : fx * (w / sw * static_cast<float>(sprite->m_xOrigin));
    float oy = ignoreOrigin ? 0.0f : fy * (h / sh * static_cast<float>(sprite->m_yOrigin));
    Emit(source, positions, uvs, ox, oy, x, y, angle, colour, alpha);
}

// Position, angle, colour, alpha and ignoreOrigin are applied at replay and so are no cache keys.
// Sizes are compared exactly and with their sign, so a flip rebuilds. There is one cache per
// settings object: drawing in turn at two sizes rebuilds it each time.
void CNineSliceData::DrawComplex(float x, float y, float width, float height, float angle, uint32_t colour,
                                 float alpha, int32_t frame, CSprite* sprite, bool ignoreOrigin) {
    if (dirty || cachedWidth != width || cachedHeight != height || cachedFrame != frame ||
        cachedSprite != sprite->m_index)
        GenerateCacheData(width, height, frame, sprite);
    DrawFromCache(x, y, angle, colour, alpha, sprite, ignoreOrigin);
}

void CNineSliceData::GenerateCacheData(float width, float height, int32_t frame, CSprite* sprite) {
    // Keys and flag are set before the source is looked up, so a failed lookup leaves an empty
    // cache, which draws nothing until a key or a setting changes.
    cachedWidth = width;
    cachedHeight = height;
    cachedSprite = sprite->m_index;
    cachedFrame = frame;
    positions.clear();
    uvs.clear();
    dirty = false;
    FrameSource source;
    if (!SourceOf(sprite, frame, source)) return;
    float fx = width < 0.0f ? -1.0f : 1.0f, fy = height < 0.0f ? -1.0f : 1.0f;
    float w = std::fabs(width), h = std::fabs(height);
    auto sw = static_cast<float>(sprite->m_width), sh = static_cast<float>(sprite->m_height);
    Axis ax = LayoutAxis(w, sw, static_cast<float>(left), static_cast<float>(right));
    Axis ay = LayoutAxis(h, sh, static_cast<float>(top), static_cast<float>(bottom));
    originX = fx * (w / sw * static_cast<float>(sprite->m_xOrigin));
    originY = fy * (h / sh * static_cast<float>(sprite->m_yOrigin));
    // Modes by cell: corners stretch; the edges and the centre take their own.
    const int32_t modes[3][3] = {
        {NINESLICE_STRETCH, tileModes[NINESLICE_TOP], NINESLICE_STRETCH},
        {tileModes[NINESLICE_LEFT], tileModes[NINESLICE_CENTRE], tileModes[NINESLICE_RIGHT]},
        {NINESLICE_STRETCH, tileModes[NINESLICE_BOTTOM], NINESLICE_STRETCH},
    };
    std::vector<Segment> xs, ys;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int32_t mode = modes[row][column];
            // A hidden cell leaves a hole of its full size; the other cells keep their places.
            if (mode == NINESLICE_HIDE) continue;
            // The mode is applied along both axes, and each pair of segments makes one quad. A 16
            // x 16 centre repeated over 84 x 84 gives ceil(5.25) = 6 segments each way, so up to
            // 36 quads.
            CellSegments(mode, ax.dst[column], ax.dst[column + 1], ax.src[column], ax.src[column + 1], xs);
            CellSegments(mode, ay.dst[row], ay.dst[row + 1], ay.src[row], ay.src[row + 1], ys);
            for (const Segment& sy : ys) {
                float y0, y1, v0, v1;
                if (!CutToCrop(sy, source.cropTop, source.cropBottom, y0, y1, v0, v1)) continue;
                for (const Segment& sx : xs) {
                    float x0, x1, u0, u1;
                    if (!CutToCrop(sx, source.cropLeft, source.cropRight, x0, x1, u0, u1)) continue;
                    AddQuad(positions, uvs, x0, x1, y0, y1, u0, u1, v0, v1, fx, fy);
                }
            }
        }
    }
}

// Needs a cache filled by GenerateCacheData. The texture and page place are not cached but looked
// up on each call, since the stored coordinates are frame pixels that Emit converts.
void CNineSliceData::DrawFromCache(float x, float y, float angle, uint32_t colour, float alpha,
                                   CSprite* sprite, bool ignoreOrigin) {
    if (sprite->m_numFrames <= 0) return;
    FrameSource source;
    // The cached frame is wrapped again for this sprite's count; its initial -1 becomes the last
    // frame, and with no vertices stored Emit then writes nothing.
    if (!SourceOf(sprite, WrapFrame(cachedFrame, sprite->m_numFrames), source)) return;
    Emit(source, positions, uvs, ignoreOrigin ? 0.0f : originX, ignoreOrigin ? 0.0f : originY, x, y, angle,
         colour, alpha);
}
