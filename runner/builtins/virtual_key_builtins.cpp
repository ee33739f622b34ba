// The virtual-key and input-recording builtins of the operating-system group: virtual_key_add,
// _delete, _show and _hide over the virtual-key table, and the three builtins of the input sink.
// The group's registrar lists them (with their second names) in its fixed order.
#include <string>

#include "runner/builtins/input_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/errors.h"
#include "runner/data/input_sink.h"
#include "runner/platform/virtual_keys.h"

namespace {

// The slot of a handle (slot + 1), or a script error for a handle outside 1 to the slot count.
SVirtualKey* SlotOf(RValue* args) {
    int32_t handle = ZVGetInt32(args, 0);
    if (g_VirtualKeys.keys == nullptr || handle < 1 || handle > g_VirtualKeys.count) {
        ZVError("Illegal virtual key handle");
        return nullptr;
    }
    return &g_VirtualKeys.keys[handle - 1];
}

}  // namespace

void F_VirtualKeyAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t x = ZVGetInt32(args, 0), y = ZVGetInt32(args, 1);
    int32_t width = ZVGetInt32(args, 2), height = ZVGetInt32(args, 3);
    int32_t key = ZVGetInt32(args, 4);
    FREE_RValue(&result);
    result.flags = 0;
    result.kind = VALUE_NUMBER;
    SVirtualKey* slot = AllocateVirtualKey();
    if (slot == nullptr) {
        result.val = -1;
        return;
    }
    uint16_t index = slot->index;
    *slot = SVirtualKey{kVirtualKeyActive, index, x, y, x + width, y + height, width, height, {0, 0}, key, 0};
    result.val = index + 1;
}

void F_VirtualKeyDelete(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (SVirtualKey* slot = SlotOf(args)) FreeVirtualKey(slot);
}

void F_VirtualKeyShow(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (SVirtualKey* slot = SlotOf(args)) slot->flags |= kVirtualKeyVisible;
}

void F_VirtualKeyHide(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (SVirtualKey* slot = SlotOf(args)) slot->flags &= static_cast<uint16_t>(~kVirtualKeyVisible);
}

void F_RecordInputPlayback(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t flags = ZVGetInt32(args, 0);
    if (g_InputSink.inputSink != nullptr) g_InputSink.inputSink->StartRecording(flags);
}

void F_SaveInputPlayback(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string name = ZVGetString(args, 0);
    if (g_InputSink.inputSink != nullptr) g_InputSink.inputSink->SaveRecording(name.c_str());
}

void F_InputPlayback(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::string name = ZVGetString(args, 0);
    if (g_InputSink.inputSink == nullptr) return;
    g_InputSink.inputSink->LoadPlaybackBuffer(name.c_str());
    g_InputSink.inputSink->StartPlayback();
}
