/*
 * Keeps the table of on-screen keys, turns pointer hits on them into key and button flags, and
 * draws the visible ones. ProcessVirtualKeys compares the slots hit now with
 * g_VirtualKeys.lastHits to tell a press, a hold and a release apart, then stores the new set for
 * the next call. The active and visible flags are tested separately, so a slot can respond without
 * being drawn or the reverse. VirtualKeys_Init has to run first: until then the table pointer is
 * null, and allocation, hit testing and drawing do nothing.
 */
#include "runner/platform/virtual_keys.h"

#include <cmath>

#include "runner/platform/input_state.h"

VirtualKeyTable g_VirtualKeys;
VirtualKeyRenderHooks g_VirtualKeyRenderHooks;

namespace {

constexpr float kVertexDepth = 0.5f;
constexpr uint32_t kVertexColour = 0xFFFFFFFFu;
constexpr int32_t kVerticesPerKey = 6;

// Merges one slot's hit into the held, pressed and released flags it drives.
void Merge(uint8_t& held, uint8_t& pressed, uint8_t& released, bool now, bool changed) {
    // A new hit sets pressed alone; held starts with the second evaluation in a row. Flags are
    // raised and not cleared here, so several slots can drive one key, and flags already set by
    // other input survive.
    if (now && changed) pressed = 1;
    if (now && !changed) held = 1;
    if (!now && changed) released = 1;
}

}  // namespace

void VirtualKeys_Init() {
    // Freeing first lets a repeated call replace the table without leaking the old one. Clearing
    // lastHits makes any hit at the next evaluation count as a new press.
    VirtualKeys_Free();
    g_VirtualKeys.keys = new SVirtualKey[kVirtualKeySlots];
    for (int32_t i = 0; i < kVirtualKeySlots; ++i) g_VirtualKeys.keys[i].index = static_cast<uint16_t>(i);
    g_VirtualKeys.count = kVirtualKeySlots;
    g_VirtualKeys.lastHits.reset();
}

void VirtualKeys_Free() {
    delete[] g_VirtualKeys.keys;
    g_VirtualKeys.keys = nullptr;
    g_VirtualKeys.count = 0;
    g_VirtualKeys.lastHits.reset();
}

SVirtualKey* AllocateVirtualKey() {
    if (g_VirtualKeys.keys == nullptr) return nullptr;
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
        // The slot is returned with its flags still 0, so the caller must set a flag before
        // allocating again or it gets the same slot.
        if (g_VirtualKeys.keys[i].flags == 0) return &g_VirtualKeys.keys[i];
    }
    return nullptr;
}

void FreeVirtualKey(SVirtualKey* key) {
    // Only the flags are cleared; the rectangle and key code keep their old values until the
    // slot's next user overwrites them.
    if (key != nullptr) key->flags = 0;
}

void FreeVirtualKey(int32_t index) {
    if (g_VirtualKeys.keys != nullptr && index >= 0 && index < g_VirtualKeys.count)
        g_VirtualKeys.keys[index].flags = 0;
}

void DeleteAllVirtualKeys() {
    if (g_VirtualKeys.keys == nullptr) return;
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) g_VirtualKeys.keys[i].flags = 0;
}

void ProcessVirtualKeys() {
    if (g_VirtualKeys.keys == nullptr) return;
    VirtualKeyHits hits;
    const float* m = g_GuiSpace.screenToGUI.m;
    for (InputPointerRecord& record : g_InputEvents) {
        // A negative state marks a record to test. It is set to 0 below, so the same record counts
        // again only once its state is made negative again.
        if (record.state >= 0) continue;
        if (g_VirtualKeys.count > 0) {
            auto x = static_cast<float>(record.x), y = static_cast<float>(record.y);
            // Column-major matrix: m[12] and m[13] are the translation. With m[0] = 0.5, m[4] = 0
            // and m[12] = 10, x = 101 gives 60.5, truncated to 60.
            auto gx = static_cast<int32_t>(std::trunc(m[0] * x + m[4] * y + m[12]));
            auto gy = static_cast<int32_t>(std::trunc(m[1] * x + m[5] * y + m[13]));
            for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
                const SVirtualKey& key = g_VirtualKeys.keys[i];
                if ((key.flags & kVirtualKeyActive) == 0) continue;
                // Right and bottom are exclusive: x1 = 10 and x2 = 20 accept 10 to 19, so
                // adjoining keys do not share a column. Overlapping slots can all be hit by one
                // pointer.
                if (key.x1 <= gx && gx < key.x2 && key.y1 <= gy && gy < key.y2) hits.set(i);
            }
        }
        record.state = 0;
    }
    if (g_VirtualKeys.count > 0) {
        VirtualKeyHits changed = hits ^ g_VirtualKeys.lastHits;
        InputState& s = g_InputState;
        for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
            const SVirtualKey& key = g_VirtualKeys.keys[i];
            if ((key.flags & kVirtualKeyActive) == 0) continue;
            bool now = hits.test(i), chg = changed.test(i);
            if (key.key != 0) {
                // A code outside the key arrays would index past them, so such a slot drives
                // nothing.
                if (key.key < 0 || key.key >= kInputKeys) continue;
                Merge(s.keyDown[key.key], s.keyPressed[key.key], s.keyReleased[key.key], now, chg);
            } else if (key.button >= 1 && key.button <= kInputButtons) {
                int32_t b = key.button - 1;
                Merge(s.buttonDown[0][b], s.buttonPressed[0][b], s.buttonReleased[0][b], now, chg);
            }
        }
    }
    g_VirtualKeys.lastHits = hits;
}

int32_t VirtualKeys_BuildVertices(VirtualKeyVertex* out, int32_t capacity, int32_t deviceWidth,
                                  int32_t deviceHeight, int32_t offsetX, int32_t offsetY) {
    if (g_VirtualKeys.keys == nullptr) return 0;
    // A GUI size of -1 means the GUI uses the device size on that axis.
    auto guiWidth = static_cast<float>(g_GuiSpace.width == -1 ? deviceWidth : g_GuiSpace.width);
    auto guiHeight = static_cast<float>(g_GuiSpace.height == -1 ? deviceHeight : g_GuiSpace.height);
    auto spanX = static_cast<float>(deviceWidth - 2 * offsetX);
    auto spanY = static_cast<float>(deviceHeight - 2 * offsetY);
    auto screenX = [&](int32_t x) {
        // With a device 1280 wide, an offset of 40 and a GUI 640 wide, the span is 1200, so x =
        // 320 maps to 0.5 * 1200 + 40 = 640.
        return static_cast<float>(x) / guiWidth * spanX + static_cast<float>(offsetX);
    };
    auto screenY = [&](int32_t y) {
        return static_cast<float>(y) / guiHeight * spanY + static_cast<float>(offsetY);
    };
    int32_t written = 0;
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
        const SVirtualKey& key = g_VirtualKeys.keys[i];
        if ((key.flags & kVirtualKeyVisible) == 0) continue;
        // Only whole rectangles are written: a capacity of 10 yields 6 vertices, not a partial
        // second key.
        if (written + kVerticesPerKey > capacity) break;
        float x1 = screenX(key.x1), y1 = screenY(key.y1), x2 = screenX(key.x2), y2 = screenY(key.y2);
        // Two triangles that share the diagonal from top left to bottom right.
        const float corners[kVerticesPerKey][2] = {{x1, y1}, {x2, y1}, {x2, y2},
                                                   {x2, y2}, {x1, y2}, {x1, y1}};
        for (const auto& corner : corners) {
            out[written++] = {corner[0], corner[1], kVertexDepth, kVertexColour, 0.0f, 0.0f};
        }
    }
    return written;
}

void IO_Render() {
    if (g_VirtualKeys.keys == nullptr) return;
    int32_t visible = 0;
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
        if ((g_VirtualKeys.keys[i].flags & kVirtualKeyVisible) != 0) ++visible;
    }
    if (visible == 0 || g_VirtualKeyRenderHooks.drawTriangles == nullptr) return;
    int32_t deviceWidth = 0, deviceHeight = 0, offsetX = 0, offsetY = 0;
    if (g_VirtualKeyRenderHooks.surfaceLayout != nullptr) {
        g_VirtualKeyRenderHooks.surfaceLayout(&deviceWidth, &deviceHeight, &offsetX, &offsetY);
    }
    // Sized for all slots being visible, 128 * 6 = 768 vertices, so the capacity check does not
    // drop a key here.
    VirtualKeyVertex vertices[kVirtualKeySlots * kVerticesPerKey];
    int32_t count = VirtualKeys_BuildVertices(vertices, kVirtualKeySlots * kVerticesPerKey, deviceWidth,
                                              deviceHeight, offsetX, offsetY);
    g_VirtualKeyRenderHooks.drawTriangles(vertices, count);
}
