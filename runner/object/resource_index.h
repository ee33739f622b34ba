// Looking assets up by name across every resource kind, and naming an asset by index and kind.
#pragma once

#include <cstdint>

// Asset kind codes.
enum eAssetType : int {
    ASSET_NONE = -1,
    ASSET_OBJECT = 0,
    ASSET_SPRITE = 1,
    ASSET_SOUND = 2,
    ASSET_ROOM = 3,
    ASSET_BACKGROUND = 4,
    ASSET_PATH = 5,
    ASSET_SCRIPT = 6,
    ASSET_FONT = 7,
    ASSET_TIMELINE = 8,
    ASSET_TILESET = 9,
    ASSET_SHADER = 10,
    ASSET_SEQUENCE = 11,
    ASSET_ANIMCURVE = 12,
};

// The index of the first asset found under the name (objects, sprites, sounds, backgrounds,
// paths, fonts, timelines, scripts, rooms, shaders, sequences, curves, in that order), its kind
// in assetType; -1 (assetType untouched) when no kind has the name. A script answers its id.
int ResourceGetTypeIndex(const char* name, int* assetType);
// The name of the asset, or null when it does not exist or the kind is unknown.
const char* ResourceGetName(int32_t index, int32_t kind);

// The instances of the current room using the sprite (active, then deactivated) get a new box.
void MarkInstancesAsDirty(int32_t spriteIndex);
