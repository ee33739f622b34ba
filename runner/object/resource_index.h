// Looking assets up by name across every resource kind.
#pragma once

// Asset types, in the order ResourceGetTypeIndex tries them.
enum eAssetType : int {
    ASSET_OBJECT = 0,
    ASSET_SPRITE = 1,
    ASSET_SOUND = 2,
    ASSET_BACKGROUND = 3,
    ASSET_PATH = 4,
    ASSET_FONT = 5,
    ASSET_TIMELINE = 6,
    ASSET_SCRIPT = 7,
    ASSET_ROOM = 8,
    ASSET_SHADER = 9,
    ASSET_SEQUENCE = 10,
    ASSET_ANIMCURVE = 11,
};

// The index of the asset with that name, storing its type; -1 when no asset has the name.
// Minimal form: only objects, sprites and game scripts are known yet.
int ResourceGetTypeIndex(const char* name, int* assetType);
