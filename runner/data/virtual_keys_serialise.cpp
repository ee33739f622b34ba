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

// The integer a typed read left in the cell (reads give int32 or int64 cells).
int64_t IntegerOf(const RValue& cell) {
    switch (cell.Kind()) {
        case VALUE_INT32:
            return cell.val32;
        case VALUE_INT64:
            return cell.val64;
        default:
            return static_cast<int64_t>(cell.val);
    }
}

constexpr int32_t kMarker = 852;

void Put(IBuffer* buffer, eBuffer_Type type, int32_t value) {
    RValue cell{};
    cell.val = value;
    cell.kind = VALUE_NUMBER;
    buffer->Write(type, &cell);
}

bool Get(IBuffer* buffer, eBuffer_Type type, int32_t* value) {
    RValue cell{};
    cell.kind = VALUE_UNDEFINED;
    if (buffer->Read(type, &cell) != BUFFER_OK) return false;
    *value = static_cast<int32_t>(IntegerOf(cell));
    return true;
}

}  // namespace

void VirtualKeys_Serialise(IBuffer* buffer) {
    Put(buffer, eBuffer_S32, kMarker);
    Put(buffer, eBuffer_S32, g_NumSoftwareKeys);
    for (int32_t i = 0; i < g_NumSoftwareKeys && g_pVirtualKeys != nullptr; ++i) {
        const SVirtualKey& key = g_pVirtualKeys[i];
        Put(buffer, eBuffer_S16, key.flags);
        Put(buffer, eBuffer_S16, key.index);
        for (int32_t value : {key.x1, key.y1, key.x2, key.y2, key.width, key.height, key.reserved[0],
                              key.reserved[1], key.key, key.button}) {
            Put(buffer, eBuffer_S32, value);
        }
    }
}

bool VirtualKeys_DeSerialise(IBuffer* buffer) {
    int32_t marker = 0, count = 0;
    if (!Get(buffer, eBuffer_S32, &marker) || marker != kMarker) return false;
    if (!Get(buffer, eBuffer_S32, &count)) return false;
    if (count < 0 || count > kVirtualKeySlots || g_pVirtualKeys == nullptr) {
        rel_csol->Output("Saved virtual keys refused: %d slots (the table holds %d)\n", count,
                         kVirtualKeySlots);
        return false;
    }
    SVirtualKey read[kVirtualKeySlots];
    for (int32_t i = 0; i < count; ++i) {
        int32_t flags = 0, index = 0;
        int32_t values[10];
        bool whole = Get(buffer, eBuffer_S16, &flags) && Get(buffer, eBuffer_S16, &index);
        for (int32_t& value : values) whole = whole && Get(buffer, eBuffer_S32, &value);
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
    for (int32_t i = 0; i < count; ++i) g_pVirtualKeys[i] = read[i];
    g_NumSoftwareKeys = count;
    return true;
}
