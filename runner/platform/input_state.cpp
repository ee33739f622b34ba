/*
 * Holds the input state the game queries and refreshes it each step. IO_Start_Step clears the last
 * step's edges, then fills the state either from the playback file or from the live sources, and
 * records the result if asked. The window side collects events in g_ViewInput; CopyFromView moves
 * them into g_InputState and uses up the edges. Since each copy overwrites the key, text and
 * pointer fields, a setter whose value must outlast the next copy writes to both structures.
 */
#include "runner/platform/input_state.h"

#include <cstring>

#include "runner/platform/gamepad_backend.h"
#include "runner/platform/input_raw_file.h"
#include "runner/platform/view_input.h"
#include "runner/platform/virtual_keys.h"

InputState g_InputState;
InputPointerRecord g_InputEvents[kInputPointerRecords];
InputStepHooks g_InputStepHooks;

namespace {

struct InputStateFileState {
    // UTF-8 of the typed text: 1024 characters of at most four bytes and a terminator.
    char textUtf8[kInputTextLength * 4 + 1];
};
// One shared buffer: the pointer IO_String_Get returns shows new text after the next call.
InputStateFileState g_inputStateFile;

bool ValidKey(int32_t key) {
    return key >= 0 && key < kInputKeys;
}
bool ValidDevice(int32_t device) {
    return device >= 0 && device < kMouseDevices;
}
// Buttons are numbered from 1 and stored from index 0, so button 0, meaning none, is refused.
bool ValidButton(int32_t button, int32_t device) {
    return button >= 1 && button <= kInputButtons && ValidDevice(device);
}

// CopyFromView only ever sets button edges to 1, so without this a press would be reported in
// every later step.
void ClearEdges() {
    InputState& s = g_InputState;
    memset(s.keyPressed, 0, sizeof(s.keyPressed));
    memset(s.keyReleased, 0, sizeof(s.keyReleased));
    memset(s.buttonPressed, 0, sizeof(s.buttonPressed));
    memset(s.buttonReleased, 0, sizeof(s.buttonReleased));
    memset(s.wheelUp, 0, sizeof(s.wheelUp));
    memset(s.wheelDown, 0, sizeof(s.wheelDown));
}

// The view's state into device 0 and the key arrays. Buttons report the edges the view saw as
// well as changes of the held bits, so a press and release between two copies shows both.
void CopyFromView() {
    InputState& s = g_InputState;
    ViewInputState& v = g_ViewInput;
    s.mouseX[0] = v.mouseX;
    s.mouseY[0] = v.mouseY;
    // Saved before currentButton is worked out again, so lastButton is the button of the previous
    // copy, which may be 0.
    s.lastButton[0] = s.currentButton[0];
    int32_t current = 0;
    for (int32_t b = 1; b <= kInputButtons; ++b) {
        // Button 1 is bit value 1, button 2 is 2 and button 3 is 4.
        int32_t bit = 1 << (b - 1);
        bool held = (v.mouseButtons & bit) != 0;
        bool changed = held != ((s.lastMouseButtons & bit) != 0);
        s.buttonDown[0][b - 1] = held ? 1 : 0;
        // For a click that starts and ends between two copies, held and changed are both false,
        // but both edge bits are set: pressed and released become 1 while buttonDown stays 0.
        if ((changed && held) || (v.mouseDownEdges & bit) != 0) s.buttonPressed[0][b - 1] = 1;
        if ((changed && !held) || (v.mouseUpEdges & bit) != 0) s.buttonReleased[0][b - 1] = 1;
        // With several buttons held the highest number wins: 1 and 3 together give 3.
        if (held) current = b;
    }
    s.currentButton[0] = current;
    // Used up here, so that each edge is reported by one copy only.
    v.mouseDownEdges = 0;
    v.mouseUpEdges = 0;
    s.wheelUp[0] = v.wheelUp;
    // Up wins when the view saw both directions, so device 0 never reports both from one copy.
    s.wheelDown[0] = v.wheelUp != 0 ? 0 : v.wheelDown;
    v.wheelUp = 0;
    v.wheelDown = 0;
    memcpy(s.text, v.text, sizeof(s.text));
    s.lastChar = v.lastChar;
    // Kept for the next copy, which finds changes by comparing against these bits.
    s.lastMouseButtons = v.mouseButtons;
    s.currentKey = v.curKey;
    s.lastKey = v.lastKey;
    for (int32_t k = 0; k < kInputKeys; ++k) {
        s.keyDown[k] = v.keysDown[k];
        s.keyPressed[k] = v.keysDownEdge[k];
        s.keyReleased[k] = v.keysUpEdge[k];
    }
    memset(v.keysDownEdge, 0, sizeof(v.keysDownEdge));
    memset(v.keysUpEdge, 0, sizeof(v.keysUpEdge));
}

// The sources after the view: gamepads, virtual keys, the input sink.
void PollSources() {
    // Must come first: it overwrites the key arrays and device 0, and would wipe out whatever a
    // later source had put there.
    CopyFromView();
    GamepadUpdateM();
    ProcessVirtualKeys();
    if (g_InputStepHooks.inputSinkStep != nullptr) g_InputStepHooks.inputSinkStep();
}

// One UTF-8 sequence from text; the code point and its length in bytes (a byte that starts no
// valid sequence stands for itself).
uint32_t DecodeUtf8(const unsigned char* text, int32_t* length) {
    unsigned char lead = text[0];
    // The lead byte tells how many bytes follow. For E2 82 AC that is 2: the lead gives 0x2, the
    // next byte makes 0x82 and the last 0x20AC.
    int32_t extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Bytes from 0xF8 up fall into the 0xE0 branch above and would wrongly claim two more bytes.
    if (lead >= 0xF8) extra = 0;
    uint32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    for (int32_t i = 1; i <= extra; ++i) {
        // The terminating zero is not a continuation byte either, so a sequence cut off by the end
        // of the text stops here and nothing past the end is read. Length 1 makes the caller go on
        // with the very next byte.
        if ((text[i] & 0xC0) != 0x80) {
            *length = 1;
            return lead;
        }
        code = (code << 6) | (text[i] & 0x3Fu);
    }
    *length = extra + 1;
    return code;
}

// Writes one to four bytes without a terminator and returns the position after them, so calls can
// be chained. 0xE9, for example, becomes C3 A9.
char* EncodeUtf8(uint32_t code, char* out) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

// The command line options must be set before this runs, because IO_RawFile_Open reads them to
// choose playback or recording. Buttons and wheel are reset for device 0 only.
void IO_Init() {
    for (InputPointerRecord& record : g_InputEvents) record = InputPointerRecord{};
    IO_String_Clear();
    InputState& s = g_InputState;
    s.currentKey = s.lastKey = s.lastChar = 0;
    s.anySpecialPressed = s.anySpecialReleased = s.anySpecialDown = false;
    g_ViewInput.curKey = g_ViewInput.lastKey = 0;
    IO_Key_Clear_All();
    IO_Button_Clear_All(0);
    s.currentButton[0] = s.lastButton[0] = 0;
    IO_Keymap_Clear();
    IO_RawFile_Open();
    VirtualKeys_Init();
}

void IO_Start_Step() {
    ++g_InputState.frameCount;
    ClearEdges();
    if (IO_Playback_Active()) {
        IO_Playback_Update();
    } else {
        PollSources();
    }
    // Recorded last, so that the block holds the state exactly as the game will see it in this
    // step.
    if (IO_Record_Active()) IO_Record();
}

// Refreshes within a step: frameCount stays, nothing is recorded, and ClearEdges is not called, so
// CopyFromView adds new button edges to those already set.
void IO_Update() {
    PollSources();
}

void IO_String_Clear() {
    memset(g_InputState.text, 0, sizeof(g_InputState.text));
    // The view's copy has to go too, or the next CopyFromView would bring the old text back.
    memset(g_ViewInput.text, 0, sizeof(g_ViewInput.text));
    g_InputState.textLength = 0;
}

// The view's own key arrays are untouched, so a key still held shows as down again after the next
// copy.
void IO_Key_Clear_All() {
    InputState& s = g_InputState;
    memset(s.keyDown, 0, sizeof(s.keyDown));
    memset(s.keyPressed, 0, sizeof(s.keyPressed));
    memset(s.keyReleased, 0, sizeof(s.keyReleased));
}

// lastMouseButtons is kept, so a button still held comes back as down after the next copy but does
// not count as a new press.
void IO_Button_Clear_All(int32_t device) {
    if (!ValidDevice(device)) return;
    InputState& s = g_InputState;
    memset(s.buttonDown[device], 0, sizeof(s.buttonDown[device]));
    memset(s.buttonPressed[device], 0, sizeof(s.buttonPressed[device]));
    memset(s.buttonReleased[device], 0, sizeof(s.buttonReleased[device]));
    s.wheelUp[device] = s.wheelDown[device] = 0;
}

// Leaves the key map, the mouse position and the open raw file alone, unlike IO_Init, which also
// sets those up or resets the map.
void IO_Clear() {
    InputState& s = g_InputState;
    IO_String_Clear();
    s.currentKey = s.lastKey = s.lastChar = 0;
    s.anySpecialPressed = s.anySpecialReleased = s.anySpecialDown = false;
    g_ViewInput.curKey = g_ViewInput.lastKey = 0;
    IO_Key_Clear_All();
    s.currentButton[0] = s.lastButton[0] = 0;
    IO_Button_Clear_All(0);
}

void IO_Quit() {
    GamepadQuitM();
    IO_RawFile_Close();
    VirtualKeys_Free();
}

bool IO_Key_Down(int32_t key) {
    return ValidKey(key) && g_InputState.keyDown[key] != 0;
}
bool IO_Key_Pressed(int32_t key) {
    return ValidKey(key) && g_InputState.keyPressed[key] != 0;
}
bool IO_Key_Released(int32_t key) {
    return ValidKey(key) && g_InputState.keyReleased[key] != 0;
}
void IO_Key_Clear(int32_t key) {
    if (!ValidKey(key)) return;
    g_InputState.keyDown[key] = g_InputState.keyPressed[key] = g_InputState.keyReleased[key] = 0;
}

bool IO_Button_Down(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonDown[device][button - 1] != 0;
}
bool IO_Button_Pressed(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonPressed[device][button - 1] != 0;
}
bool IO_Button_Released(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonReleased[device][button - 1] != 0;
}
void IO_Button_Clear(int32_t button, int32_t device) {
    if (!ValidButton(button, device)) return;
    InputState& s = g_InputState;
    s.buttonDown[device][button - 1] = s.buttonPressed[device][button - 1] = 0;
    s.buttonReleased[device][button - 1] = 0;
}
bool IO_Wheel_Up(int32_t device) {
    return ValidDevice(device) && g_InputState.wheelUp[device] != 0;
}
bool IO_Wheel_Down(int32_t device) {
    return ValidDevice(device) && g_InputState.wheelDown[device] != 0;
}

// An unknown device answers 0, the same as no button.
int32_t IO_Button_Current_Get(int32_t device) {
    return ValidDevice(device) ? g_InputState.currentButton[device] : 0;
}
int32_t IO_Button_Last_Get(int32_t device) {
    return ValidDevice(device) ? g_InputState.lastButton[device] : 0;
}
void IO_Button_Current_Set(int32_t button, int32_t device) {
    if (ValidButton(button, device)) g_InputState.currentButton[device] = button;
}
void IO_Button_Last_Set(int32_t button, int32_t device) {
    if (ValidButton(button, device)) g_InputState.lastButton[device] = button;
}

int32_t IO_Key_Current_Get() {
    return g_InputState.currentKey;
}
int32_t IO_Key_Last_Get() {
    return g_InputState.lastKey;
}
int32_t IO_Char_Last_Get() {
    return g_InputState.lastChar;
}
// Changes only the game's side, so the next CopyFromView replaces it with the view's key.
void IO_Key_Current_Set(int32_t key) {
    if (ValidKey(key)) g_InputState.currentKey = key;
}
// Written to both sides so that it survives the next copy. Zeroing the view's curKey makes the
// current key 0 from that copy on, until the view sets it again. The key is stored without a range
// check.
void IO_Key_Last_Set(int32_t key) {
    g_InputState.lastKey = key;
    g_ViewInput.lastKey = key;
    g_ViewInput.curKey = 0;
}
void IO_Char_Last_Set(int32_t character) {
    g_InputState.lastChar = character;
    g_ViewInput.lastChar = character;
}

const char* IO_String_Get() {
    char* out = g_inputStateFile.textUtf8;
    // Stops at the zero or after kInputTextLength characters; at four bytes each plus the
    // terminator, that just fits the buffer.
    for (int32_t i = 0; i < kInputTextLength && g_InputState.text[i] != 0; ++i) {
        out = EncodeUtf8(g_InputState.text[i], out);
    }
    *out = '\0';
    return g_inputStateFile.textUtf8;
}

void IO_String_Set(const char* text) {
    if (text == nullptr) {
        IO_String_Clear();
        return;
    }
    InputState& s = g_InputState;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int32_t count = 0;
    // Characters are counted, not bytes, and the rest of a longer text is dropped. The last
    // element of the array stays free for the terminator.
    while (*bytes != 0 && count < kInputTextLength) {
        int32_t length = 1;
        s.text[count++] = DecodeUtf8(bytes, &length);
        bytes += length;
    }
    s.text[count] = 0;
    g_InputState.textLength = count;
    // Keeps the view in step, so that the next copy does not undo the change and typing continues
    // from this text.
    memcpy(g_ViewInput.text, s.text, sizeof(s.text));
}

int32_t IO_Keymap_Get(int32_t key) {
    // A key outside the table maps to itself, as an unmapped key does.
    return ValidKey(key) ? g_InputState.keyMap[key] : key;
}
void IO_Keymap_Set(int32_t key, int32_t value) {
    if (ValidKey(key)) g_InputState.keyMap[key] = value;
}
void IO_Keymap_Clear() {
    // Cleared means each key stands for itself; zeros would map every key to key 0.
    for (int32_t k = 0; k < kInputKeys; ++k) g_InputState.keyMap[k] = k;
}
