/*
 * Flags the culling rectangle stale; UpdateTransRoomExtents recomputes it when next called.
 */
#include "runner/render/device_record.h"

DeviceState g_DeviceState;

void DirtyRoomExtents() {
    g_DeviceState.transRoomExtentsDirty = true;
}
