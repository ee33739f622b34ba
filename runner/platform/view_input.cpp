/*
 * Turns window-system mouse and keyboard events into the state held in g_ViewInput. Held state and
 * edges are kept apart, so a press and release between two reads still leaves both edges. Key
 * events pass through the keymap, while modifier calls take codes already mapped.
 * View_UpdateMouseEvents condenses the mouse state into the first pointer record.
 */
#include "runner/platform/view_input.h"

#include <cmath>

ViewInputState g_ViewInput;

namespace {

// The smallest and largest character kept in the typed text.
constexpr uint32_t kFirstTypedCharacter = 32;
constexpr uint32_t kLastTypedCharacter = 255;
// Pointer record states: a pressed pointer, newly pressed or still held (negative as int32).
constexpr uint32_t kPointerNewPress = 0x80000003u;
constexpr uint32_t kPointerHeld = 0x80000002u;

bool ValidKey(int32_t code) {
    return code >= 0 && code < kInputKeys;
}

// Presses an engine code (already mapped): current and last key, edge and held.
void PressCode(int32_t code) {
    g_ViewInput.lastKey = g_ViewInput.curKey = code;
    if (!ValidKey(code)) return;
    // The edge marks only the change from up to down, so repeated presses of a held key add none.
    if (g_ViewInput.keysDown[code] == 0) g_ViewInput.keysDownEdge[code] = 1;
    g_ViewInput.keysDown[code] = 1;
}

}  // namespace

void View_SetMousePosition(int32_t x, int32_t y) {
    g_ViewInput.mouseX = x;
    g_ViewInput.mouseY = y;
}

void View_UpdateMousePos(double windowX, double windowY, double windowWidth, double windowHeight,
                         int32_t deviceWidth, int32_t deviceHeight) {
    // Written as negated comparisons so that NaN sizes are rejected too, along with zero, before
    // the divisions.
    if (!(windowWidth > 0.0) || !(windowHeight > 0.0)) return;
    // Scales window to device units: 400 in a window 800 wide on a 1920 device gives 960. The
    // result is not clamped to the device.
    double x = std::trunc(windowX * deviceWidth / windowWidth);
    auto y = static_cast<float>(std::trunc(static_cast<float>(deviceHeight * windowY) / windowHeight));
    g_ViewInput.mouseX = static_cast<int32_t>(x);
    g_ViewInput.mouseY = static_cast<int32_t>(y);
}

void View_MouseDown(int32_t bit) {
    g_ViewInput.mouseButtons |= bit;
    g_ViewInput.mouseDownEdges |= bit;
    g_ViewInput.newMouseDown = true;
}

void View_MouseUp(int32_t bit) {
    // A release counts as an edge only if the button was recorded as down.
    if ((g_ViewInput.mouseButtons & bit) != 0) g_ViewInput.mouseUpEdges |= bit;
    g_ViewInput.mouseButtons &= ~bit;
    g_ViewInput.newMouseDown = false;
}

void View_MouseWheel(float delta) {
    if (delta > 0.0f) {
        g_ViewInput.wheelUp = 1;
    } else if (delta < 0.0f) {
        g_ViewInput.wheelDown = 1;
    }
}

void View_UpdateMouseEvents() {
    InputPointerRecord& record = g_InputEvents[0];
    if (g_ViewInput.mouseButtons == 0) {
        record.state = 0;
    } else {
        record.state = static_cast<int32_t>(g_ViewInput.newMouseDown ? kPointerNewPress : kPointerHeld);
    }
    record.x = g_ViewInput.mouseX;
    record.y = g_ViewInput.mouseY;
    // Consumes the new press, so the next update reports a button still down as held.
    g_ViewInput.newMouseDown = false;
}

void View_KeyDown(int32_t code, uint32_t character) {
    code = IO_Keymap_Get(code);
    g_ViewInput.lastKey = g_ViewInput.curKey = code;
    if (!ValidKey(code)) return;
    // Key repeats arrive with the key already down and therefore type no further characters.
    if (g_ViewInput.keysDown[code] == 0) {
        g_ViewInput.lastChar = 0;
        if (character != 0) View_AppendCharacter(character);
        g_ViewInput.keysDownEdge[code] = 1;
    }
    g_ViewInput.keysDown[code] = 1;
}

void View_KeyUp(int32_t code) {
    code = IO_Keymap_Get(code);
    if (ValidKey(code)) {
        g_ViewInput.keysUpEdge[code] = 1;
        g_ViewInput.keysDown[code] = 0;
    }
    // Compared outside the range check because View_KeyDown stores the mapped code in curKey even
    // when it is out of range.
    if (g_ViewInput.curKey == code) g_ViewInput.curKey = 0;
}

void View_PressModifier(int32_t code) {
    PressCode(code);
}

void View_ReleaseModifier(int32_t code) {
    if (ValidKey(code)) {
        // Unlike View_KeyUp, this records an up edge only for a key that was down.
        if (g_ViewInput.keysDown[code] != 0) g_ViewInput.keysUpEdge[code] = 1;
        g_ViewInput.keysDown[code] = 0;
    }
    if (g_ViewInput.curKey == code) g_ViewInput.curKey = 0;
}

void View_AppendCharacter(uint32_t character) {
    if (character < kFirstTypedCharacter || character > kLastTypedCharacter) {
        g_ViewInput.lastChar = 0;
        return;
    }
    g_ViewInput.lastChar = static_cast<int32_t>(character);
    int32_t& length = g_InputState.textLength;
    // A full buffer keeps just its newest character, moved to index 0, and goes on from length 1,
    // which leaves room for the terminator.
    if (length >= kInputTextLength - 1) {
        g_ViewInput.text[0] = g_ViewInput.text[length - 1];
        length = 1;
    }
    if (character == kBackspaceCharacter && length > 0) {
        --length;
    } else {
        g_ViewInput.text[length++] = character;
    }
    g_ViewInput.text[length] = 0;
}

void View_FakeKeyDown(int32_t code) {
    PressCode(IO_Keymap_Get(code));
}

// Leaves curKey as it is, unlike View_KeyUp.
void View_FakeKeyUp(int32_t code) {
    code = IO_Keymap_Get(code);
    if (!ValidKey(code)) return;
    g_ViewInput.keysUpEdge[code] = 1;
    g_ViewInput.keysDown[code] = 0;
}

// Clears held keys and edges only; curKey, lastKey and the typed text stay.
void View_ClearKeys() {
    for (int32_t k = 0; k < kInputKeys; ++k) {
        g_ViewInput.keysDown[k] = 0;
        g_ViewInput.keysDownEdge[k] = 0;
        g_ViewInput.keysUpEdge[k] = 0;
    }
}

void clearkey(int32_t code) {
    View_ReleaseModifier(code);
}

void View_Reset() {
    g_ViewInput = ViewInputState{};
}
