// The layer element builtins of the layer registrar (layer_builtins.cpp): background, sprite,
// tile and tilemap elements and the tile word, and the look-ups they share.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

struct CLayer;

// The id of the first element of the layer named like the layer (ignoring case) when it is of
// the kind, else -1 (also for a layer without a name).
int32_t ElementIdOfLayerName(const CLayer* layer, int32_t kind);
// The id of the first element of the layer with the name (ignoring case) when it is of the kind,
// else -1.
int32_t ElementIdOfName(const CLayer* layer, const char* name, int32_t kind);
// Whether the first element of the layer with the id is of the kind.
bool FirstElementWithIdIs(const CLayer* layer, int32_t id, int32_t kind);
// (element id): removes the element of any kind from the target room, and its layer when that is
// a dynamic layer left empty; result -1.
void DestroyElementArgument(RValue& result, int argc, RValue* args, const char* name);

#define ZV_LAYER_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
// Background elements.
ZV_LAYER_BUILTIN(F_LayerBackgroundGetID)
ZV_LAYER_BUILTIN(F_LayerBackgroundExists)
ZV_LAYER_BUILTIN(F_LayerBackgroundCreate)
ZV_LAYER_BUILTIN(F_LayerBackgroundDestroy)
ZV_LAYER_BUILTIN(F_LayerBackgroundVisible)
ZV_LAYER_BUILTIN(F_LayerBackgroundHTiled)
ZV_LAYER_BUILTIN(F_LayerBackgroundVTiled)
ZV_LAYER_BUILTIN(F_LayerBackgroundXScale)
ZV_LAYER_BUILTIN(F_LayerBackgroundYScale)
ZV_LAYER_BUILTIN(F_LayerBackgroundStretch)
ZV_LAYER_BUILTIN(F_LayerBackgroundBlend)
ZV_LAYER_BUILTIN(F_LayerBackgroundAlpha)
ZV_LAYER_BUILTIN(F_LayerBackgroundIndex)
ZV_LAYER_BUILTIN(F_LayerBackgroundSpeed)
ZV_LAYER_BUILTIN(F_LayerBackgroundSprite)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetVisible)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetSprite)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetHTiled)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetVTiled)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetXScale)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetYScale)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetStretch)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetBlend)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetAlpha)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetIndex)
ZV_LAYER_BUILTIN(F_LayerBackgroundGetSpeed)
// Sprite elements, and the activation of a layer's instances.
ZV_LAYER_BUILTIN(F_LayerSpriteGetID)
ZV_LAYER_BUILTIN(F_LayerSpriteExists)
ZV_LAYER_BUILTIN(F_LayerSpriteCreate)
ZV_LAYER_BUILTIN(F_LayerSpriteDestroy)
ZV_LAYER_BUILTIN(F_LayerSpriteChange)
ZV_LAYER_BUILTIN(F_LayerSpriteIndex)
ZV_LAYER_BUILTIN(F_LayerSpriteSpeed)
ZV_LAYER_BUILTIN(F_LayerSpriteXScale)
ZV_LAYER_BUILTIN(F_LayerSpriteYScale)
ZV_LAYER_BUILTIN(F_LayerSpriteAngle)
ZV_LAYER_BUILTIN(F_LayerSpriteBlend)
ZV_LAYER_BUILTIN(F_LayerSpriteAlpha)
ZV_LAYER_BUILTIN(F_LayerSpriteX)
ZV_LAYER_BUILTIN(F_LayerSpriteY)
ZV_LAYER_BUILTIN(F_LayerSpriteGetSprite)
ZV_LAYER_BUILTIN(F_LayerSpriteGetIndex)
ZV_LAYER_BUILTIN(F_LayerSpriteGetSpeed)
ZV_LAYER_BUILTIN(F_LayerSpriteGetXScale)
ZV_LAYER_BUILTIN(F_LayerSpriteGetYScale)
ZV_LAYER_BUILTIN(F_LayerSpriteGetAngle)
ZV_LAYER_BUILTIN(F_LayerSpriteGetBlend)
ZV_LAYER_BUILTIN(F_LayerSpriteGetAlpha)
ZV_LAYER_BUILTIN(F_LayerSpriteGetX)
ZV_LAYER_BUILTIN(F_LayerSpriteGetY)
ZV_LAYER_BUILTIN(F_InstanceActivateLayer)
ZV_LAYER_BUILTIN(F_InstanceDeactivateLayer)
// Tilemap elements and the tile word (layer_tilemap_builtins.cpp).
ZV_LAYER_BUILTIN(F_LayerTilemapGetID)
ZV_LAYER_BUILTIN(F_LayerTilemapExists)
ZV_LAYER_BUILTIN(F_LayerTilemapCreate)
ZV_LAYER_BUILTIN(F_LayerTilemapDestroy)
ZV_LAYER_BUILTIN(F_TilemapTileset)
ZV_LAYER_BUILTIN(F_TilemapX)
ZV_LAYER_BUILTIN(F_TilemapY)
ZV_LAYER_BUILTIN(F_TilemapSet)
ZV_LAYER_BUILTIN(F_TilemapSetAtPixel)
ZV_LAYER_BUILTIN(F_TilemapGetTileset)
ZV_LAYER_BUILTIN(F_TilemapGetTileWidth)
ZV_LAYER_BUILTIN(F_TilemapGetTileHeight)
ZV_LAYER_BUILTIN(F_TilemapGetWidth)
ZV_LAYER_BUILTIN(F_TilemapGetHeight)
ZV_LAYER_BUILTIN(F_TilemapSetWidth)
ZV_LAYER_BUILTIN(F_TilemapSetHeight)
ZV_LAYER_BUILTIN(F_TilemapGetX)
ZV_LAYER_BUILTIN(F_TilemapGetY)
ZV_LAYER_BUILTIN(F_TilemapGet)
ZV_LAYER_BUILTIN(F_TilemapGetAtPixel)
ZV_LAYER_BUILTIN(F_TilemapGetCellXAtPixel)
ZV_LAYER_BUILTIN(F_TilemapGetCellYAtPixel)
ZV_LAYER_BUILTIN(F_TilemapClear)
ZV_LAYER_BUILTIN(F_DrawTilemap)
ZV_LAYER_BUILTIN(F_DrawTile)
ZV_LAYER_BUILTIN(F_TilemapSetGlobalMask)
ZV_LAYER_BUILTIN(F_TilemapGetGlobalMask)
ZV_LAYER_BUILTIN(F_TilemapSetMask)
ZV_LAYER_BUILTIN(F_TilemapGetMask)
ZV_LAYER_BUILTIN(F_TilemapGetFrame)
ZV_LAYER_BUILTIN(F_TileSetEmpty)
ZV_LAYER_BUILTIN(F_TileSetIndex)
ZV_LAYER_BUILTIN(F_TileSetFlip)
ZV_LAYER_BUILTIN(F_TileSetMirror)
ZV_LAYER_BUILTIN(F_TileSetRotate)
ZV_LAYER_BUILTIN(F_TileGetEmpty)
ZV_LAYER_BUILTIN(F_TileGetIndex)
ZV_LAYER_BUILTIN(F_TileGetFlip)
ZV_LAYER_BUILTIN(F_TileGetMirror)
ZV_LAYER_BUILTIN(F_TileGetRotate)
// Tile elements, and the instance of an instance element.
ZV_LAYER_BUILTIN(F_LayerTileExists)
ZV_LAYER_BUILTIN(F_LayerTileCreate)
ZV_LAYER_BUILTIN(F_LayerTileDestroy)
ZV_LAYER_BUILTIN(F_LayerTileChange)
ZV_LAYER_BUILTIN(F_LayerTileXScale)
ZV_LAYER_BUILTIN(F_LayerTileYScale)
ZV_LAYER_BUILTIN(F_LayerTileBlend)
ZV_LAYER_BUILTIN(F_LayerTileAlpha)
ZV_LAYER_BUILTIN(F_LayerTileX)
ZV_LAYER_BUILTIN(F_LayerTileY)
ZV_LAYER_BUILTIN(F_LayerTileRegion)
ZV_LAYER_BUILTIN(F_LayerTileVisible)
ZV_LAYER_BUILTIN(F_LayerTileGetSprite)
ZV_LAYER_BUILTIN(F_LayerTileGetXScale)
ZV_LAYER_BUILTIN(F_LayerTileGetYScale)
ZV_LAYER_BUILTIN(F_LayerTileGetBlend)
ZV_LAYER_BUILTIN(F_LayerTileGetAlpha)
ZV_LAYER_BUILTIN(F_LayerTileGetX)
ZV_LAYER_BUILTIN(F_LayerTileGetY)
ZV_LAYER_BUILTIN(F_LayerTileGetRegion)
ZV_LAYER_BUILTIN(F_LayerTileGetVisible)
ZV_LAYER_BUILTIN(F_LayerInstanceGetInstance)
#undef ZV_LAYER_BUILTIN
