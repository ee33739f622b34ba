// The device's record: the region, viewport and view area the device layer (device_state.h) sets,
// the visible room rectangle for culling and whether it must be computed again. It stands below
// the transforms so that every change of a matrix can mark that rectangle stale.
#pragma once

#include <cstdint>

struct Texture;

struct DeviceState {
    int32_t regionWidth = 0;
    int32_t regionHeight = 0;
    int32_t viewPortX = 0, viewPortY = 0, viewPortW = 0, viewPortH = 0;
    float viewAreaX = 0, viewAreaY = 0, viewAreaW = 0, viewAreaH = 0, viewAreaA = 0;
    float roomExtents[4] = {};       // left, top, right, bottom
    float transRoomExtents[4] = {};  // minimum x, minimum y, maximum x, maximum y
    bool transRoomExtentsDirty = true;
    int32_t solidWhiteTexture = -1;  // page id of the 1 x 1 white page
    Texture* solidWhiteTexturePtr = nullptr;
    // The time the last present took, for the performance overlay.
    int64_t flipDuration = 0;
};
extern DeviceState g_DeviceState;

// The transformed room extents must be computed again (a matrix, the view or the target changed).
void DirtyRoomExtents();
