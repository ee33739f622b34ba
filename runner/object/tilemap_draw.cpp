/*
 * Draws whole tilemap elements and single tiles. Each cell word is masked and turned into an image
 * tile number, whose column and row in the tileset image give the part to draw, while the word's
 * mirror, flip and rotate bits decide how it lies in the cell. CalcLayerTilemapParams runs first
 * and picks one of two paths: textured quads written straight into the vertex batch, or the
 * background's general draw when the tileset is trimmed on its page. Image tile 0 means nothing to
 * draw on both paths.
 */
#include "runner/object/tilemap_draw.h"

#include <algorithm>
#include <cstring>

#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/render/colours.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/backgrounds.h"

namespace {

// Two separate triangles without an index buffer, so two corners are written twice.
constexpr int32_t kQuadVertices = 6;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A cell's image tile, 0 when nothing is drawn.
uint32_t ImageTileOf(const CBackground* tileset, uint32_t word, int32_t frame) {
    // The mask strips the mirror, flip and rotate bits, so a word with index 0 is an empty cell
    // even when some of those are set.
    uint32_t index = word & kTileIndexMask;
    if (index == 0) return 0;
    return tileset->ImageTile(index, frame);
}

// The first and end (exclusive) cell along one axis whose cells touch [low, high].
void VisibleRange(float low, float high, float origin, float size, int32_t count, int32_t& first,
                  int32_t& end) {
    // Adding one size to the high side makes the end exclusive: with origin 0, size 32 and an area
    // from 40 to 100, f is 1.25 and e is 4.125, giving cells 1 to 3, the last covering 96 to 128.
    // Both are clamped as floats before the conversion, because converting a float outside the
    // int32_t range is undefined.
    float f = (low - origin) / size, e = (high - origin + size) / size;
    f = f >= 0 ? std::min(f, static_cast<float>(count)) : 0.0f;  // NaN too
    e = e >= 0 ? std::min(e, static_cast<float>(count)) : 0.0f;
    first = static_cast<int32_t>(f);
    end = static_cast<int32_t>(e);
}

void WriteQuad(Vertex24* v, float x0, float y0, float x1, float y1, float z, uint32_t colour, float uL,
               float vT, float uR, float vB, uint32_t word) {
    // Mirror and flip swap the texture edges first and the rotation then acts on the result, so
    // the order matters when bits are combined.
    float u0 = (word & kTileMirror) != 0 ? uR : uL, u1 = (word & kTileMirror) != 0 ? uL : uR;
    float v0 = (word & kTileFlip) != 0 ? vB : vT, v1 = (word & kTileFlip) != 0 ? vT : vB;
    // Texture coordinates of the top-left, top-right, bottom-left and bottom-right corners.
    float tl[2], tr[2], bl[2], br[2];
    if ((word & kTileRotate) != 0) {
        // A quarter turn clockwise: the cell's top-left corner shows the image's bottom-left, and
        // its top-right corner the image's top-left. The quad itself keeps the cell's size.
        tl[0] = u0, tl[1] = v1, tr[0] = u0, tr[1] = v0, bl[0] = u1, bl[1] = v1, br[0] = u1, br[1] = v0;
    } else {
        tl[0] = u0, tl[1] = v0, tr[0] = u1, tr[1] = v0, bl[0] = u0, bl[1] = v1, br[0] = u1, br[1] = v1;
    }
    v[0] = {x0, y0, z, colour, tl[0], tl[1]};
    v[1] = {x1, y0, z, colour, tr[0], tr[1]};
    v[2] = {x0, y1, z, colour, bl[0], bl[1]};
    // The second triangle runs bottom-left, top-right, bottom-right, which gives it the same
    // winding as the first.
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {x1, y1, z, colour, br[0], br[1]};
}

// One image tile through the background's general draw (a tileset trimmed on its page), kept in
// the cell at (x, y) whatever its mirror, flip and rotate bits.
void DrawTileGeneral(const CBackground* tileset, const TilemapParams& params, uint32_t t, uint32_t word,
                     float x, float y, uint32_t colour, float alpha) {
    const float gx = params.gx, gy = params.gy;
    const auto tw = static_cast<float>(tileset->tileWidth), th = static_cast<float>(tileset->tileHeight);
    const auto columns = static_cast<uint32_t>(tileset->columns);
    bool mirror = (word & kTileMirror) != 0, flip = (word & kTileFlip) != 0;
    bool rotate = (word & kTileRotate) != 0;
    float dx, dy;
    // A negative scale or the turn makes the image extend left of or above its draw position, so
    // dx and dy move it back into the cell. Turned by -90 degrees, the image's height runs to the
    // left, hence th in dx; a flip already reverses that direction and needs no shift. Mirror does
    // the same for the vertical axis with tw.
    if (rotate) {
        dx = flip ? 0 : th;
        dy = mirror ? tw : 0;
    } else {
        dx = mirror ? tw : 0;
        dy = flip ? th : 0;
    }
    auto bx = static_cast<float>(tileset->borderX), by = static_cast<float>(tileset->borderY);
    // Each tile has a border on both sides, so with tw 16, borderX 2, 8 columns and gx 1, image
    // tile 9 is in column 1 and starts at 1 * 20 + 2 = 22. Under a gx of 0.5 the part is 8 wide,
    // and the scale of 1 / gx below brings it back to 16.
    float sl = static_cast<float>(t % columns) * (2 * bx * gx + tw * gx) + bx * gx;
    float st = static_cast<float>(t / columns) * (2 * by * gy + th * gy) + by * gy;
    tileset->DrawGeneral(sl, st, tw * gx, th * gy, x + dx, y + dy, (mirror ? -1.0f : 1.0f) / gx,
                         (flip ? -1.0f : 1.0f) / gy, rotate ? -90.0f : 0.0f, colour, colour, colour, colour,
                         alpha);
}

}  // namespace

// Prepares the texture and the tile measures for a tileset. On false the caller must not use
// params, as some fields may already be filled in. On true, direct tells whether the offset, tile
// and stride fields are set; otherwise gx and gy are there for the general draw.
bool CalcLayerTilemapParams(const CBackground* tileset, TilemapParams& params) {
    params = TilemapParams();
    if (tileset == nullptr) return false;
    const ZVTPageEntry* entry = tileset->entry;
    if (entry == nullptr) {
        // A page of its own.
        if (tileset->texturePage < 0 || !GR_Texture_Exists(tileset->texturePage)) return false;
        RTexture* page = GR_Texture_Get(tileset->texturePage);
        if (page == nullptr || page->texture == nullptr || tileset->width <= 0 || tileset->height <= 0)
            return false;
        auto w = static_cast<float>(tileset->width), h = static_cast<float>(tileset->height);
        params.texture = page->texture;
        // Texture coordinates as fractions of the tileset's own size: at width 256, tile 16 and
        // border 2, the offset is 2/256, the stride 20/256, and the tile in column 3 starts at
        // 62/256.
        params.offsetU = static_cast<float>(tileset->borderX) / w;
        params.offsetV = static_cast<float>(tileset->borderY) / h;
        params.tileU = static_cast<float>(tileset->tileWidth) / w;
        params.tileV = static_cast<float>(tileset->tileHeight) / h;
        params.strideU = 2 * params.offsetU + params.tileU;
        params.strideV = 2 * params.offsetV + params.tileV;
        params.direct = true;
        return true;
    }
    if (entry->page < 0 || !GR_Texture_Exists(entry->page)) return false;
    RTexture* page = GR_Texture_Get(entry->page);
    if (page == nullptr || page->texture == nullptr) return false;
    // Trimmed means that the stored rectangle does not cover the whole untrimmed image, so a
    // tile's place cannot be found from a fixed offset and stride alone.
    bool trimmed = entry->targetX != 0 || entry->targetY != 0 ||
                   entry->targetWidth != entry->untrimmedWidth ||
                   entry->targetHeight != entry->untrimmedHeight;
    params.texture = page->texture;
    if (trimmed) {
        if (entry->untrimmedWidth <= 0 || entry->untrimmedHeight <= 0) return false;
        params.gx = static_cast<float>(entry->sourceWidth) / static_cast<float>(entry->untrimmedWidth);
        params.gy = static_cast<float>(entry->sourceHeight) / static_cast<float>(entry->untrimmedHeight);
        return true;
    }
    if (entry->targetWidth <= 0 || entry->targetHeight <= 0) return false;
    float tu = page->texelScaleX, tv = page->texelScaleY;
    // The tileset may be stored on the page at another size: 512 source pixels for a target of
    // 1024 give gx 0.5. Tile and border sizes are multiplied by it, but sourceX and sourceY are
    // already in page pixels and are not.
    params.gx = static_cast<float>(entry->sourceWidth) / static_cast<float>(entry->targetWidth);
    params.gy = static_cast<float>(entry->sourceHeight) / static_cast<float>(entry->targetHeight);
    params.tileU = static_cast<float>(tileset->tileWidth) * tu * params.gx;
    params.tileV = static_cast<float>(tileset->tileHeight) * tv * params.gy;
    float borderU = static_cast<float>(tileset->borderX) * tu * params.gx;
    float borderV = static_cast<float>(tileset->borderY) * tv * params.gy;
    params.offsetU = static_cast<float>(entry->sourceX) * tu + borderU;
    params.offsetV = static_cast<float>(entry->sourceY) * tv + borderV;
    params.strideU = 2 * borderU + params.tileU;
    params.strideV = 2 * borderV + params.tileV;
    params.direct = true;
    return true;
}

void DrawLayerTilemapElement(float left, float top, float right, float bottom, const CLayer* layer,
                             const CLayerTilemapElement* element, float x, float y, float depth) {
    if (element == nullptr || element->m_pTiles == nullptr || element->m_mapWidth <= 0 ||
        element->m_mapHeight <= 0)
        return;
    const CBackground* tileset = Background_Data(element->m_backgroundIndex);
    TilemapParams params;
    if (!CalcLayerTilemapParams(tileset, params)) return;
    if (tileset->tileWidth <= 0 || tileset->tileHeight <= 0 || tileset->columns <= 0) return;
    // With a layer, the position and depth passed in are replaced; they count only when layer is
    // null.
    if (layer != nullptr) {
        x = element->m_x + layer->m_xoffset;
        y = element->m_y + layer->m_yoffset;
        depth = g_Transform3D.depth;
    }
    // A bit must be in both masks to survive. Masking comes before the index test, so clearing
    // index bits can change or empty a cell.
    const uint32_t mask = element->m_tiledataMask & CLayerManager::g_State.tiledataMask;
    const auto frame = static_cast<int32_t>(element->m_frame);
    const auto columns = static_cast<uint32_t>(tileset->columns);
    const auto tw = static_cast<float>(tileset->tileWidth), th = static_cast<float>(tileset->tileHeight);
    const int32_t width = element->m_mapWidth;
    auto cell = [&](int32_t column, int32_t row) {
        uint32_t word;
        std::memcpy(&word, element->m_pTiles + static_cast<int64_t>(row) * width + column, sizeof(word));
        return word & mask;
    };

    if (!params.direct) {
        // Trimmed on its page: every cell through the background's general draw.
        for (int32_t row = 0; row < element->m_mapHeight; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                uint32_t word = cell(column, row);
                uint32_t t = ImageTileOf(tileset, word, frame);
                if (t == 0) continue;
                DrawTileGeneral(tileset, params, t, word, x + static_cast<float>(column) * tw,
                                y + static_cast<float>(row) * th, kWhite, 1.0f);
            }
        }
        return;
    }

    // The cells inside the drawn area, measured from the origin truncated to whole pixels.
    int32_t firstColumn, endColumn, firstRow, endRow;
    VisibleRange(left, right, static_cast<float>(static_cast<int32_t>(x)), tw, width, firstColumn, endColumn);
    VisibleRange(top, bottom, static_cast<float>(static_cast<int32_t>(y)), th, element->m_mapHeight, firstRow,
                 endRow);
    if (endRow <= firstRow || endColumn <= firstColumn) return;
    // At least 1, so that a small vertex limit cannot lead to a request for zero quads.
    const int64_t maxQuads = std::max(1, Graphics::GetMaxDynamicVertexCount() / kQuadVertices);
    // Counts the current cell too, and drops in the loop's increment so that skipped empty cells
    // are also taken off. It is thus an upper bound on the quads still to come.
    int64_t unvisited = static_cast<int64_t>(endRow - firstRow) * (endColumn - firstColumn);
    Vertex24* v = nullptr;
    int64_t room = 0;  // quads left in the current allocation
    for (int32_t row = firstRow; row < endRow; ++row) {
        for (int32_t column = firstColumn; column < endColumn; ++column, --unvisited) {
            uint32_t word = cell(column, row);
            uint32_t t = ImageTileOf(tileset, word, frame);
            if (t == 0) continue;
            if (room == 0) {
                // With maxQuads 1000 and 2500 filled cells, the requests are for 1000, 1000 and
                // 500 quads. Empty cells only make a request larger than needed.
                room = std::min(maxQuads, unvisited);
                v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, params.texture, 24,
                                                                static_cast<int32_t>(room * kQuadVertices)));
                // Leaves before the FreeVerts below, since room already holds a count that was not
                // granted.
                if (v == nullptr) return;
            }
            float x0 = static_cast<float>(column) * tw + x, y0 = static_cast<float>(row) * th + y;
            float uL = static_cast<float>(t % columns) * params.strideU + params.offsetU;
            float vT = static_cast<float>(t / columns) * params.strideV + params.offsetV;
            WriteQuad(v, x0, y0, x0 + tw, y0 + th, depth, kWhite, uL, vT, uL + params.tileU,
                      vT + params.tileV, word);
            v += kQuadVertices;
            --room;
        }
    }
    // A new request is made only when the previous one is used up, so just the last can have quads
    // left over. They were never written and must be handed back, or they would remain in the
    // batch.
    if (room > 0) Graphics::FreeVerts(static_cast<int32_t>(room * kQuadVertices));
}

void DrawTile(float, float, float, float, const CBackground* tileset, uint32_t word, int32_t frame, float x,
              float y, float depth) {
    TilemapParams params;
    if (!CalcLayerTilemapParams(tileset, params)) return;
    if (tileset->tileWidth <= 0 || tileset->tileHeight <= 0 || tileset->columns <= 0) return;
    // No element is involved here, so only the global mask applies.
    word &= CLayerManager::g_State.tiledataMask;
    // The frame's remainder keeps the frame's sign; a negative one draws nothing.
    int32_t remainder = tileset->framesPerTile > 0 ? frame % tileset->framesPerTile : frame;
    uint32_t t = ImageTileOf(tileset, word, remainder);
    if (t == 0) return;
    const auto tw = static_cast<float>(tileset->tileWidth), th = static_cast<float>(tileset->tileHeight);
    if (!params.direct) {
        // A single tile takes the current draw colour, where whole maps are drawn in white.
        DrawTileGeneral(tileset, params, t, word, x, y, g_DrawColour.drawColour, GR_Draw_Get_Alpha());
        return;
    }
    auto* v = static_cast<Vertex24*>(
        Graphics::AllocVerts(ePrimType_TriangleList, params.texture, 24, kQuadVertices));
    if (v == nullptr) return;
    const auto columns = static_cast<uint32_t>(tileset->columns);
    float uL = static_cast<float>(t % columns) * params.strideU + params.offsetU;
    float vT = static_cast<float>(t / columns) * params.strideV + params.offsetV;
    // Exactly one quad was requested and it is always filled, so nothing has to be handed back.
    WriteQuad(v, x, y, x + tw, y + th, depth, g_DrawColour.drawColour, uL, vT, uL + params.tileU,
              vT + params.tileV, word);
}
