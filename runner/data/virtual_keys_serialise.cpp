// The virtual-key table in the game-state buffer: the marker 852, the slot count, then per slot
// its flags and index (int16) and x1, y1, x2, y2, width, height, two reserved values, key and
// button (int32), each aligned as the buffer requires.
//
// A saved game comes from the save area, which the player can edit: the whole form is read and
// checked before the table changes. A count outside 0 to 128, a slot index outside the table or a
// form that ends early fails the restore and leaves the table as it was.
#include "runner/data/virtual_keys_serialise.h"

#include "runner/data/buffer.h"
#include "runner/platform/console.h"
#include "runner/platform/virtual_keys.h"

namespace {

constexpr int32_t kMarker = 852;

}  // namespace

void VirtualKeys_Serialise(IBuffer* buffer) {
    Buffer_WriteInteger(buffer, eBuffer_S32, kMarker);
    Buffer_WriteInteger(buffer, eBuffer_S32, g_VirtualKeys.count);
    for (int32_t i = 0; i < g_VirtualKeys.count && g_VirtualKeys.keys != nullptr; ++i) {
        const SVirtualKey& key = g_VirtualKeys.keys[i];
        Buffer_WriteInteger(buffer, eBuffer_S16, key.flags);
        Buffer_WriteInteger(buffer, eBuffer_S16, key.index);
        for (int32_t value : {key.x1, key.y1, key.x2, key.y2, key.width, key.height, key.reserved[0],
                              key.reserved[1], key.key, key.button}) {
            Buffer_WriteInteger(buffer, eBuffer_S32, value);
        }
    }
}

bool VirtualKeys_DeSerialise(IBuffer* buffer, bool apply) {
    int32_t marker = 0, count = 0;
    if (!Buffer_ReadInteger(buffer, eBuffer_S32, &marker) || marker != kMarker) return false;
    if (!Buffer_ReadInteger(buffer, eBuffer_S32, &count)) return false;
    // A table that does not exist takes no keys (and loses none).
    if (count == 0 && g_VirtualKeys.keys == nullptr) return true;
    if (count < 0 || count > kVirtualKeySlots || g_VirtualKeys.keys == nullptr) {
        rel_csol->Output("Saved virtual keys refused: %d slots (the table holds %d)\n", count,
                         kVirtualKeySlots);
        return false;
    }
    SVirtualKey read[kVirtualKeySlots];
    for (int32_t i = 0; i < count; ++i) {
        int32_t flags = 0, index = 0;
        int32_t values[10];
        bool whole = Buffer_ReadInteger(buffer, eBuffer_S16, &flags) &&
                     Buffer_ReadInteger(buffer, eBuffer_S16, &index);
        for (int32_t& value : values) whole = whole && Buffer_ReadInteger(buffer, eBuffer_S32, &value);
        if (!whole || index < 0 || index >= kVirtualKeySlots) {
            rel_csol->Output("Saved virtual keys refused: slot %d is damaged or cut\n", i);
            return false;
        }
        SVirtualKey& key = read[i];
        key.flags = static_cast<uint16_t>(flags);
        key.index = static_cast<uint16_t>(index);
        key.x1 = values[0];
        key.y1 = values[1];
        key.x2 = values[2];
        key.y2 = values[3];
        key.width = values[4];
        key.height = values[5];
        key.reserved[0] = values[6];
        key.reserved[1] = values[7];
        key.key = values[8];
        key.button = values[9];
    }
    if (!apply) return true;
    for (int32_t i = 0; i < count; ++i) g_VirtualKeys.keys[i] = read[i];
    g_VirtualKeys.count = count;
    return true;
}
