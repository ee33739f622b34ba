// The tilemap builtins: tilemap elements on layers (found, created, destroyed), their cells read
// and written by cell and by room position, resized, cleared and drawn, their masks and animation
// counter, single tiles drawn from a tileset, and the tile word composed and taken apart. A word
// is checked against the tileset's tile count through the masks, and stored as given.
#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/layer_builtin_args.h"
#include "runner/builtins/layer_element_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/object/instance_depth.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/tilemap_cells.h"
#include "runner/object/tilemap_draw.h"
#include "runner/platform/console.h"
#include "runner/render/device_state.h"
#include "runner/render/transform_3d.h"
#include "runner/sprite/backgrounds.h"

using CLayerManager::GetTargetRoomObj;

namespace {

// The tilemap element of argument 0 in the target room, with its layer; null for no room, no such
// element, an element of another kind, or (when the layer is needed) an element without one.
CLayerTilemapElement* TilemapArgument(const RValue* args, bool needLayer = false) {
    // Argument 0 is read without a count check, so callers test the count first. The type test
    // below is what makes the static_cast valid, since an id can name an element of any kind.
    CLayerElementBase* element = CLayerManager::GetElementFromID(GetTargetRoomObj(), ZVGetInt32(args, 0));
    if (element == nullptr || element->m_type != LAYER_ELEMENT_TILEMAP) return nullptr;
    // The pixel functions hand m_pLayer to TilemapCellAtPixel, so they ask for the layer here
    // instead of testing it themselves.
    if (needLayer && element->m_pLayer == nullptr) return nullptr;
    return static_cast<CLayerTilemapElement*>(element);
}

// The same, writing "<name>() - couldn't find specified tilemap" when it is missing.
CLayerTilemapElement* TilemapOrSay(const RValue* args, const char* name, bool needLayer = false) {
    // Only a console line is written, no error is raised, and null is still returned, so callers
    // have to test the result.
    CLayerTilemapElement* element = TilemapArgument(args, needLayer);
    if (element == nullptr) dbg_csol->Output("%s() - couldn't find specified tilemap\n", name);
    return element;
}

// Whether the word's index, through both masks, is one the tileset has.
bool IndexFits(const CLayerTilemapElement* element, const CBackground* tileset, uint32_t word) {
    // The masks are ANDed, so a bit missing from either one is ignored in the test. If
    // kTileIndexMask covers the low five bits, a global mask of 0x0F and an element mask of 0xFF
    // turn word 0x13 into index 3, which fits a tileset of 4 tiles although 19 would not. The
    // tileset must not be null.
    uint32_t index = CLayerManager::g_State.tiledataMask & element->m_tiledataMask & word & kTileIndexMask;
    return index < static_cast<uint32_t>(tileset->tileCount);
}

// The depth draw_tilemap and draw_tile draw at: the forced depth, else the caller's.
float CallerDepth(ZVObjectBase* self) {
    // The forced depth is returned as it is, while the instance's depth goes through ClampDepth.
    if (CLayerManager::g_State.forceDepth) return CLayerManager::g_State.forcedDepth;
    return ClampDepth(static_cast<float>(GetInstanceDepth(self)));
}

// The room position of arguments 1 and 2 mapped to a cell, for the three position readers: the
// map's column and row (unclamped), or false when outside; errors for a map without cells or
// tileset.
bool CellAtPixelArgument(RValue& result, const RValue* args, const char* name, CLayerTilemapElement** out,
                         int32_t& column, int32_t& row) {
    // -1 is set before anything can fail, so when this returns false the caller can simply return.
    SetNumber(result, -1);
    CLayerTilemapElement* element = TilemapOrSay(args, name, true);
    if (element == nullptr) return false;
    // A missing tilemap only gives a console line, but a map without cells or without its tileset
    // is raised as an error. Both tests must pass before the mapping below.
    if (!element->HasCells()) {
        ZVError("%s() - tilemap element corrupted", name);
        return false;
    }
    const CBackground* tileset = Background_Data(element->m_backgroundIndex);
    if (tileset == nullptr) {
        ZVError("%s() - could not find tileset for this map", name);
        return false;
    }
    *out = element;
    // The out pointer is already filled when the mapping runs, so a true return guarantees a
    // tilemap that has cells. A position outside the map returns false without a message.
    return TilemapCellAtPixel(element, element->m_pLayer, tileset, ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                              column, row);
}

// The result lies in 0 to count - 1: with a count of 10, -3 becomes 0, 4 stays 4 and 10 becomes 9.
// A count of 0 would turn a value of 0 into -1, so callers test HasCells first.
int32_t Clamp(int32_t value, int32_t count) {
    return value < 0 ? 0 : (value >= count ? count - 1 : value);
}

// A field setter: (tilemap, value), silent when the tilemap is missing.
template <typename Apply>
void TilemapSetter(RValue& result, int argc, RValue* args, const char* name, Apply apply) {
    // The result is -1 whether or not the change was made.
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, name)) return;
    // The callable runs only after the count is checked and the tilemap found, so the lambdas
    // passed in can read argument 1 and use the element without tests of their own.
    if (CLayerTilemapElement* element = TilemapArgument(args); element != nullptr) apply(element);
}

// A field getter: (tilemap), silent when the tilemap is missing.
template <typename Read>
void TilemapGetter(RValue& result, int argc, RValue* args, const char* name, Read read) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    // -1 stays when the tilemap is missing. For the position getters that is also a possible
    // value, so it doesn't prove that the map is gone.
    if (CLayerTilemapElement* element = TilemapArgument(args); element != nullptr)
        SetNumber(result, read(element));
}

// The tileset's tile size, an error when the tileset is missing.
void TileSizeGetter(RValue& result, int argc, RValue* args, const char* name, int32_t CBackground::*field) {
    // The member pointer picks width or height, so both builtins share one path. A missing tilemap
    // leaves -1 silently, and only a missing tileset is an error.
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    CLayerTilemapElement* element = TilemapArgument(args);
    if (element == nullptr) return;
    const CBackground* tileset = Background_Data(element->m_backgroundIndex);
    if (tileset == nullptr) {
        ZVError("%s() - could not find tileset for this map", name);
        return;
    }
    SetNumber(result, tileset->*field);
}

// A tile word with one bit set or cleared by a flag above 0.5 (the flag read first).
void TileSetBit(RValue& result, int argc, RValue* args, const char* name, uint32_t bit) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, name)) return;
    float flag = ZVGetFloat(args, 1);
    uint32_t word = ZVGetUint32(args, 0);
    // The comparison is strict, so a flag of exactly 0.5 clears the bit, as NaN does. The other
    // bits are kept: with a bit of 8, word 5 becomes 13 when set and 5 again when cleared.
    word = flag > 0.5f ? word | bit : word & ~bit;
    // The word goes back as a signed number, so one with its top bit set comes out negative:
    // 0x80000005 gives -2147483643. Reading it back with ZVGetUint32 is how the other tile
    // functions take such a word.
    SetNumber(result, static_cast<int32_t>(word));
}

void TileGetBit(RValue& result, int argc, RValue* args, const char* name, uint32_t bit) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, name)) return;
    // The test against 0 turns the bit into a plain 1, since the masked value itself would be the
    // bit's weight. -1 appears only for a wrong argument count.
    SetNumber(result, (ZVGetUint32(args, 0) & bit) != 0 ? 1 : 0);
}

}  // namespace

// --- Tilemap elements on layers ---

void F_LayerTilemapGetID(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "layer_tilemap_get_id")) return;
    CLayer* layer = LayerArgument(args, 0);
    // The message speaks of a tilemap, but what is missing on this path is the layer.
    if (layer == nullptr) {
        dbg_csol->Output("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // The result is whatever the shared lookup gives for this layer and the tilemap kind.
    SetNumber(result, ElementIdOfLayerName(layer, LAYER_ELEMENT_TILEMAP));
}

void F_LayerTilemapExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // 0 is the default here, so a wrong count or a missing layer counts as "does not exist" and
    // not as -1.
    SetNumber(result, 0);
    if (!CheckArgCount(argc, 2, "layer_tilemap_exists")) return;
    CLayer* layer = LayerArgument(args, 0);
    if (layer == nullptr) {
        dbg_csol->Output("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    // Id and kind are handed over together, so that the question is about a tilemap and not just
    // about any element with this id.
    SetNumber(result, FirstElementWithIdIs(layer, ZVGetInt32(args, 1), LAYER_ELEMENT_TILEMAP) ? 1 : 0);
}

void F_LayerTilemapCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 6, "layer_tilemap_create")) return;
    CRoom* room = GetTargetRoomObj();
    CLayer* layer = LayerArgument(args, 0);
    // Room and layer are tested before an element is taken, so this path has nothing to release.
    if (room == nullptr || layer == nullptr) {
        ZVError("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    CLayerTilemapElement* element = CLayerManager::GetNewTilemapElement();
    // The tileset index is stored without being looked up. A wrong one shows later:
    // tilemap_set_at_pixel raises an error for it, while tilemap_set skips its index test.
    element->m_backgroundIndex = ZVGetInt32(args, 3);
    element->m_x = ZVGetFloat(args, 1);
    element->m_y = ZVGetFloat(args, 2);
    // A negative size makes a map without cells, as a size of 0 does.
    element->m_mapWidth = std::max(ZVGetInt32(args, 4), 0);
    // Both sizes are raised to at least 0 on their own, so -4 by 10 is stored as 0 by 10.
    element->m_mapHeight = std::max(ZVGetInt32(args, 5), 0);
    // The cells are allocated from the stored sizes, not from the arguments, so the buffer agrees
    // with the width and height that later bounds tests use.
    element->m_pTiles = AllocTilemapCells(element->m_mapWidth, element->m_mapHeight);
    // The element is complete, cells included, before it is added. The flag is true only if the
    // target room is the running one, and the returned value becomes the script's result.
    SetNumber(result, CLayerManager::AddNewElement(room, layer, element, room == g_RunnerState.runRoom));
}

void F_LayerTilemapDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The count check, the lookup and the result are left to the helper shared with other
    // elements; the name is passed for its messages.
    DestroyElementArgument(result, argc, args, "layer_tilemap_destroy");
}

// --- One tilemap ---

void F_TilemapTileset(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Only the index changes. The cells keep their words, and those are not tested again against
    // the tile count of the new tileset.
    TilemapSetter(result, argc, args, "tilemap_tileset",
                  [&](CLayerTilemapElement* e) { e->m_backgroundIndex = ZVGetInt32(args, 1); });
}

void F_TilemapX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TilemapSetter(result, argc, args, "tilemap_x",
                  [&](CLayerTilemapElement* e) { e->m_x = ZVGetFloat(args, 1); });
}

void F_TilemapY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TilemapSetter(result, argc, args, "tilemap_y",
                  [&](CLayerTilemapElement* e) { e->m_y = ZVGetFloat(args, 1); });
}

void F_TilemapSet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // This function and tilemap_set_at_pixel answer with a boolean, true only once the cell has
    // been written, unlike the setters above that leave -1.
    SetBool(result, false);
    if (argc != 4) {
        ZVError("tilemap_set() - wrong number of arguments\n");
        return;
    }
    // The layer isn't asked for, because the cell is named by column and row and no position has
    // to be mapped.
    CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_set");
    if (element == nullptr) return;
    // Here a map without cells is only reported on the console, while tilemap_get raises an error
    // for it.
    if (!element->HasCells()) {
        dbg_csol->Output("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    // The word is argument 1 and the cell is arguments 2 and 3, while tilemap_get takes the cell
    // as arguments 1 and 2.
    int32_t column = ZVGetInt32(args, 2), row = ZVGetInt32(args, 3);
    // A cell outside the map returns false without a message. In a map 20 cells wide, columns 0 to
    // 19 pass and 20 does not.
    if (column < 0 || column >= element->m_mapWidth || row < 0 || row >= element->m_mapHeight) return;
    const CBackground* tileset = Background_Data(element->m_backgroundIndex);
    uint32_t word = ZVGetUint32(args, 1);
    // Without a tileset there is no tile count to compare with, so the test is skipped and the
    // word is stored.
    if (tileset != nullptr && !IndexFits(element, tileset, word)) {
        dbg_csol->Output("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    // The whole word is written, including bits that the masks hide. The masks served only for the
    // test above.
    SetTilemapCell(element, column, row, word);
    SetBool(result, true);
}

void F_TilemapSetAtPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetBool(result, false);
    if (!CheckArgCount(argc, 4, "tilemap_set_at_pixel")) return;
    // The layer is required because the mapping from room position to cell takes it as well as the
    // element.
    CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_set_at_pixel", true);
    if (element == nullptr) return;
    if (!element->HasCells()) {
        ZVError("tilemap_set_at_pixel() - tilemap element corrupted\n");
        return;
    }
    const CBackground* tileset = Background_Data(element->m_backgroundIndex);
    // Unlike tilemap_set, this can't go on without a tileset, since the mapping below needs it. It
    // also means that IndexFits can be called without a null test.
    if (tileset == nullptr) {
        ZVError("tilemap_set_at_pixel() - could not find tileset for this map\n");
        return;
    }
    int32_t column = 0, row = 0;
    // A position outside the map ends the call here with false and no message, before the word is
    // read.
    if (!TilemapCellAtPixel(element, element->m_pLayer, tileset, ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                            column, row))
        return;
    uint32_t word = ZVGetUint32(args, 1);
    if (!IndexFits(element, tileset, word)) {
        dbg_csol->Output("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    // The mapping may give a column or row beyond the edge, so both are clamped before the write:
    // column 20 in a map 20 wide becomes 19. HasCells was tested above, which Clamp relies on.
    SetTilemapCell(element, Clamp(column, element->m_mapWidth), Clamp(row, element->m_mapHeight), word);
    SetBool(result, true);
}

void F_TilemapGetTileset(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The answer is the stored index, given even if no tileset with that index can be found.
    TilemapGetter(result, argc, args, "tilemap_get_tileset",
                  [](const CLayerTilemapElement* e) { return e->m_backgroundIndex; });
}

void F_TilemapGetTileWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The tile size belongs to the tileset, so this and the height change when tilemap_tileset
    // selects another one.
    TileSizeGetter(result, argc, args, "tilemap_get_tile_width", &CBackground::tileWidth);
}

void F_TilemapGetTileHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSizeGetter(result, argc, args, "tilemap_get_tile_height", &CBackground::tileHeight);
}

void F_TilemapGetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Width and height are counted in cells, as used by the bounds tests, not in pixels.
    TilemapGetter(result, argc, args, "tilemap_get_width",
                  [](const CLayerTilemapElement* e) { return e->m_mapWidth; });
}

void F_TilemapGetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TilemapGetter(result, argc, args, "tilemap_get_height",
                  [](const CLayerTilemapElement* e) { return e->m_mapHeight; });
}

void F_TilemapSetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The change goes through Resize because the cell buffer has to match the size. Writing
    // m_mapWidth alone would let columns without storage pass the bounds tests. The present height
    // is handed back, so only the width changes.
    TilemapSetter(result, argc, args, "tilemap_set_width",
                  [&](CLayerTilemapElement* e) { e->Resize(ZVGetInt32(args, 1), e->m_mapHeight); });
}

void F_TilemapSetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The counterpart of tilemap_set_width: the width is passed unchanged and the height is
    // replaced.
    TilemapSetter(result, argc, args, "tilemap_set_height",
                  [&](CLayerTilemapElement* e) { e->Resize(e->m_mapWidth, ZVGetInt32(args, 1)); });
}

void F_TilemapGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // This is the element's own stored position; nothing from the layer is added to it.
    TilemapGetter(result, argc, args, "tilemap_get_x", [](const CLayerTilemapElement* e) { return e->m_x; });
}

void F_TilemapGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TilemapGetter(result, argc, args, "tilemap_get_y", [](const CLayerTilemapElement* e) { return e->m_y; });
}

void F_TilemapGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 3, "tilemap_get")) return;
    CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_get");
    if (element == nullptr) return;
    // A map without cells raises an error here and never reaches the cell read.
    if (!element->HasCells()) {
        ZVError("tilemap_get() - tilemap element corrupted");
        return;
    }
    int32_t column = ZVGetInt32(args, 1), row = ZVGetInt32(args, 2);
    // A cell outside the map gives -1 with no message.
    if (column < 0 || column >= element->m_mapWidth || row < 0 || row >= element->m_mapHeight) return;
    // The stored word is returned with its flags and without either mask. tile_get_index and the
    // other tile_get functions take it apart.
    SetNumber(result, TilemapCell(element, column, row));
}

void F_TilemapGetAtPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 3, "tilemap_get_at_pixel")) return;
    CLayerTilemapElement* element = nullptr;
    int32_t column = 0, row = 0;
    // The helper has already set -1 and reported what there was to report, so nothing is left to
    // do on failure.
    if (!CellAtPixelArgument(result, args, "tilemap_get_at_pixel", &element, column, row)) return;
    // The same mapping and the same clamping as in tilemap_set_at_pixel, so a read and a write at
    // one position meet the same cell.
    SetNumber(result,
              TilemapCell(element, Clamp(column, element->m_mapWidth), Clamp(row, element->m_mapHeight)));
}

void F_TilemapGetCellXAtPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 3, "tilemap_get_cell_x_at_pixel")) return;
    CLayerTilemapElement* element = nullptr;
    int32_t column = 0, row = 0;
    // The column is returned as mapped, without Clamp, so at the edge it can differ from the cell
    // that tilemap_get_at_pixel reads. The row from tilemap_get_cell_y_at_pixel is treated alike.
    if (CellAtPixelArgument(result, args, "tilemap_get_cell_x_at_pixel", &element, column, row))
        SetNumber(result, column);
}

void F_TilemapGetCellYAtPixel(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 3, "tilemap_get_cell_y_at_pixel")) return;
    CLayerTilemapElement* element = nullptr;
    int32_t column = 0, row = 0;
    if (CellAtPixelArgument(result, args, "tilemap_get_cell_y_at_pixel", &element, column, row))
        SetNumber(result, row);
}

void F_TilemapClear(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, "tilemap_clear")) return;
    // A missing tilemap, or one without a layer, is passed over silently, though a map without
    // cells is an error.
    CLayerTilemapElement* element = TilemapArgument(args, true);
    if (element == nullptr) return;
    if (!element->HasCells()) {
        ZVError("tilemap_clear() - tilemap element corrupted");
        return;
    }
    // The word is converted once, before the loop, and then stored in each cell as given, flags
    // included.
    uint32_t word = ZVGetUint32(args, 1);
    // The loops stay within the map's own width and height, so no bounds test or clamping is
    // needed for the cells.
    for (int32_t row = 0; row < element->m_mapHeight; ++row)
        for (int32_t column = 0; column < element->m_mapWidth; ++column)
            SetTilemapCell(element, column, row, word);
}

void F_DrawTilemap(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 3, "draw_tilemap")) return;
    // The layer isn't required: a null layer is passed to the drawing call, together with the
    // position from the arguments.
    CLayerTilemapElement* element = TilemapOrSay(args, "draw_tilemap");
    if (element == nullptr) return;
    if (!element->HasCells()) {
        ZVError("draw_tilemap() - tilemap element corrupted");
        return;
    }
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2);
    // The first four values are the room extents from the device state. The position comes from
    // the script and not from m_x and m_y, so drawing leaves the tilemap's own place unchanged.
    // The depth is that of the calling instance unless one is forced.
    DrawLayerTilemapElement(g_DeviceState.roomExtents[0], g_DeviceState.roomExtents[1],
                            g_DeviceState.roomExtents[2], g_DeviceState.roomExtents[3], nullptr, element, x,
                            y, CallerDepth(self));
}

void F_DrawTile(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 5, "draw_tile")) return;
    // Argument 0 is a tileset index, not a tilemap, whatever the message below says.
    const CBackground* tileset = Background_Data(ZVGetInt32(args, 0));
    if (tileset == nullptr) {
        dbg_csol->Output("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    uint32_t word = ZVGetUint32(args, 1);
    // No tilemap is involved, so neither mask is applied and only the index bits are compared.
    // With 16 tiles, indices 0 to 15 pass. The flags in the word don't affect the test.
    if ((word & kTileIndexMask) >= static_cast<uint32_t>(tileset->tileCount)) {
        dbg_csol->Output("draw_tile() - tile index outside tile set count\n");
        return;
    }
    int32_t frame = ZVGetInt32(args, 2);
    float x = ZVGetFloat(args, 3), y = ZVGetFloat(args, 4);
    // The complete word is passed on, not just its index, so the flags reach the drawing code too.
    DrawTile(g_DeviceState.roomExtents[0], g_DeviceState.roomExtents[1], g_DeviceState.roomExtents[2],
             g_DeviceState.roomExtents[3], tileset, word, frame, x, y, CallerDepth(self));
}

void F_TilemapSetGlobalMask(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tilemap_set_global_mask")) return;
    // The new mask replaces the old one and counts for every tilemap, since IndexFits ANDs it with
    // the element's own. Words already stored are not changed.
    CLayerManager::g_State.tiledataMask = ZVGetUint32(args, 0);
}

void F_TilemapGetGlobalMask(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // There are no arguments to read, so the count isn't checked and there is no failing path.
    SetNumber(result, CLayerManager::g_State.tiledataMask);
}

void F_TilemapSetMask(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, "tilemap_set_mask")) return;
    // This function names a missing tilemap on the console, which is why it doesn't go through the
    // silent TilemapSetter. The mask belongs to one element and leaves its stored words alone.
    if (CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_set_mask"); element != nullptr)
        element->m_tiledataMask = ZVGetUint32(args, 1);
}

void F_TilemapGetMask(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tilemap_get_mask")) return;
    if (CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_get_mask"); element != nullptr)
        SetNumber(result, element->m_tiledataMask);
}

void F_TilemapGetFrame(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tilemap_get_frame")) return;
    // The counter is only read here. As with the masks, a missing tilemap is reported on the
    // console and gives -1.
    if (CLayerTilemapElement* element = TilemapOrSay(args, "tilemap_get_frame"); element != nullptr)
        SetNumber(result, element->m_frame);
}

// --- The tile word ---

void F_TileSetEmpty(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tile_set_empty")) return;
    // Only the index bits are cleared, so flip, mirror and rotate survive as far as they lie
    // outside the index. tile_get_empty answers 1 for the result, because it looks at the index
    // alone.
    SetNumber(result, static_cast<int32_t>(ZVGetUint32(args, 0) & ~kTileIndexMask));
}

void F_TileSetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 2, "tile_set_index")) return;
    uint32_t word = ZVGetUint32(args, 0);
    // The index is not masked: one above the index bits sets higher bits too.
    uint32_t index = ZVGetUint32(args, 1);
    // The old index must be cleared before the OR, or the two would mix: index 5 with 2 put over
    // it would give 7 instead of 2.
    SetNumber(result, static_cast<int32_t>((word & ~kTileIndexMask) | index));
}

void F_TileSetFlip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Flip, mirror and rotate differ only in the bit they pass. Each works on the number and
    // returns a new word, so a map changes only when that word is stored with tilemap_set or a
    // similar call.
    TileSetBit(result, argc, args, "tile_set_flip", kTileFlip);
}

void F_TileSetMirror(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetBit(result, argc, args, "tile_set_mirror", kTileMirror);
}

void F_TileSetRotate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileSetBit(result, argc, args, "tile_set_rotate", kTileRotate);
}

void F_TileGetEmpty(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tile_get_empty")) return;
    // An index of 0 means empty, whatever the other bits hold, so a flipped word with index 0
    // still counts as empty.
    SetNumber(result, (ZVGetUint32(args, 0) & kTileIndexMask) == 0 ? 1 : 0);
}

void F_TileGetIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCount(argc, 1, "tile_get_index")) return;
    // The masking drops the flags, so the result can be compared with tile numbers directly. The
    // tilemap masks play no part here.
    SetNumber(result, ZVGetUint32(args, 0) & kTileIndexMask);
}

void F_TileGetFlip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The three flag readers answer 1 or 0 and take a word, not a tilemap, so a cell has to be
    // fetched with tilemap_get first.
    TileGetBit(result, argc, args, "tile_get_flip", kTileFlip);
}

void F_TileGetMirror(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetBit(result, argc, args, "tile_get_mirror", kTileMirror);
}

void F_TileGetRotate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TileGetBit(result, argc, args, "tile_get_rotate", kTileRotate);
}

// The table of the tilemap elements and their cells, in its place in layer_builtins.cpp's group.
void RegisterTilemapElementFunctions() {
    // The counts in both tables repeat those tested inside the functions, so the two have to be
    // changed together.
    Function_Add("layer_tilemap_get_id", F_LayerTilemapGetID, 1, true);
    Function_Add("layer_tilemap_exists", F_LayerTilemapExists, 2, true);
    Function_Add("layer_tilemap_create", F_LayerTilemapCreate, 6, true);
    Function_Add("layer_tilemap_destroy", F_LayerTilemapDestroy, 1, true);
    Function_Add("tilemap_tileset", F_TilemapTileset, 2, true);
    Function_Add("tilemap_x", F_TilemapX, 2, true);
    Function_Add("tilemap_y", F_TilemapY, 2, true);
    Function_Add("tilemap_set", F_TilemapSet, 4, true);
    Function_Add("tilemap_set_at_pixel", F_TilemapSetAtPixel, 4, true);
}

// The table of the tilemaps' settings and the tile words, in its place in layer_builtins.cpp's group.
void RegisterTilemapFunctions() {
    Function_Add("tilemap_get_tileset", F_TilemapGetTileset, 1, true);
    Function_Add("tilemap_get_tile_width", F_TilemapGetTileWidth, 1, true);
    Function_Add("tilemap_get_tile_height", F_TilemapGetTileHeight, 1, true);
    Function_Add("tilemap_get_width", F_TilemapGetWidth, 1, true);
    Function_Add("tilemap_get_height", F_TilemapGetHeight, 1, true);
    Function_Add("tilemap_set_width", F_TilemapSetWidth, 2, true);
    Function_Add("tilemap_set_height", F_TilemapSetHeight, 2, true);
    Function_Add("tilemap_get_x", F_TilemapGetX, 1, true);
    Function_Add("tilemap_get_y", F_TilemapGetY, 1, true);
    Function_Add("tilemap_get", F_TilemapGet, 3, true);
    Function_Add("tilemap_get_at_pixel", F_TilemapGetAtPixel, 3, true);
    Function_Add("tilemap_get_cell_x_at_pixel", F_TilemapGetCellXAtPixel, 3, true);
    Function_Add("tilemap_get_cell_y_at_pixel", F_TilemapGetCellYAtPixel, 3, true);
    Function_Add("tilemap_clear", F_TilemapClear, 2, true);
    Function_Add("draw_tilemap", F_DrawTilemap, 3, true);
    Function_Add("draw_tile", F_DrawTile, 5, true);
    Function_Add("tilemap_set_global_mask", F_TilemapSetGlobalMask, 1, true);
    // This is the one row with a count of 0, matching the function that ignores its arguments.
    Function_Add("tilemap_get_global_mask", F_TilemapGetGlobalMask, 0, true);
    Function_Add("tilemap_set_mask", F_TilemapSetMask, 2, true);
    Function_Add("tilemap_get_mask", F_TilemapGetMask, 1, true);
    Function_Add("tilemap_get_frame", F_TilemapGetFrame, 1, true);
    Function_Add("tile_set_empty", F_TileSetEmpty, 1, true);
    Function_Add("tile_set_index", F_TileSetIndex, 2, true);
    Function_Add("tile_set_flip", F_TileSetFlip, 2, true);
    Function_Add("tile_set_mirror", F_TileSetMirror, 2, true);
    Function_Add("tile_set_rotate", F_TileSetRotate, 2, true);
    Function_Add("tile_get_empty", F_TileGetEmpty, 1, true);
    Function_Add("tile_get_index", F_TileGetIndex, 1, true);
    Function_Add("tile_get_flip", F_TileGetFlip, 1, true);
    Function_Add("tile_get_mirror", F_TileGetMirror, 1, true);
    Function_Add("tile_get_rotate", F_TileGetRotate, 1, true);
}
