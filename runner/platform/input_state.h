// The input state of one step: what scripts, the input built-in variables and the keyboard and
// mouse event phases read. Per key code 0 to 255 held, pressed this step and released this step;
// per mouse device 0 to 9 and button 1 to 5 the same three flags, the current and last button and
// the wheel; the typed text, the current and last key and the last character; the key map that
// translates key codes before they reach the arrays.
//
// IO_Start_Step refreshes it once at the start of every step: from the raw playback file when one
// plays, else from the game view's platform state (view_input.h), the gamepad poll, the virtual
// keys and the input sink's recording or playback; then the raw recording file takes a copy.
//
//     IO_Init();              // once, before the first step
//     IO_Start_Step();        // every step, before the event phases
//     if (IO_Key_Pressed(vk_space)) ...
//     IO_Quit();              // at the end of the game
#pragma once

#include <cstdint>

constexpr int32_t kInputKeys = 256;
constexpr int32_t kMouseDevices = 10;
// Buttons of one mouse device: 1 left, 2 right, 3 middle, 4 and 5.
constexpr int32_t kInputButtons = 5;
// The buttons the mouse events name (left, right, middle).
constexpr int32_t kMouseButtons = 3;
// The typed text holds at most this many characters (code points) and a terminator.
constexpr int32_t kInputTextLength = 1024;
// Pointer records read by the virtual keys; the mouse fills record 0.
constexpr int32_t kInputPointerRecords = 128;

struct InputState {
    InputState() {
        for (int32_t k = 0; k < kInputKeys; ++k) keyMap[k] = k;
    }

    uint8_t keyDown[kInputKeys] = {};          // IO_KeyDown
    uint8_t keyPressed[kInputKeys] = {};       // IO_KeyPressed
    uint8_t keyReleased[kInputKeys] = {};      // IO_KeyReleased
    int32_t currentKey = 0;                    // IO_CurrentKey (keyboard_key)
    int32_t lastKey = 0;                       // IO_LastKey (keyboard_lastkey)
    int32_t lastChar = 0;                      // IO_LastChar (keyboard_lastchar)
    uint32_t text[kInputTextLength + 1] = {};  // IO_InputString, zero-terminated code points
    int32_t textLength = 0;                    // g_IO_String_Curr, shared with the view's copy
    bool anySpecialPressed = false, anySpecialReleased = false, anySpecialDown = false;
    // Per device, per button (index button - 1).
    uint8_t buttonDown[kMouseDevices][kInputButtons] = {};
    uint8_t buttonPressed[kMouseDevices][kInputButtons] = {};
    uint8_t buttonReleased[kMouseDevices][kInputButtons] = {};
    int32_t currentButton[kMouseDevices] = {};  // the highest button held, 0 when none
    int32_t lastButton[kMouseDevices] = {};     // currentButton of the previous step
    uint8_t wheelUp[kMouseDevices] = {};
    uint8_t wheelDown[kMouseDevices] = {};
    int32_t mouseX[kMouseDevices] = {};  // device pixels
    int32_t mouseY[kMouseDevices] = {};
    int32_t keyMap[kInputKeys];    // entry k: the code reported for key k (identity at first)
    int32_t frameCount = 0;        // g_IOFrameCount: input steps so far
    int32_t lastMouseButtons = 0;  // g_DoMouseButton_Last: the view's button bits at the last copy
    bool visible = true;           // the window counts as visible (the mouse phase runs)
};
extern InputState g_InputState;

// One pointer record: a negative state marks a pressed pointer waiting for the virtual keys.
struct InputPointerRecord {
    int32_t state = 0;
    int32_t x = 0, y = 0;  // device pixels
    int32_t reserved[2] = {};
};
extern InputPointerRecord g_InputEvents[kInputPointerRecords];

// What the input step asks of the areas above the platform, installed by the runner: the input
// sink's recording (when it records) or playback (when it plays).
struct InputStepHooks {
    void (*inputSinkStep)() = nullptr;
};
extern InputStepHooks g_InputStepHooks;

// Start-up: empties the state, the identity key map, the raw record or playback file when the
// command line asked for one, and the virtual-key table.
void IO_Init();
// The step's refresh (see the top of this file).
void IO_Start_Step();
// The refresh without clearing the edges and without the raw file; nothing calls it.
void IO_Update();
// Empties the typed text, the keys, device 0's buttons and wheel and the current and last key and
// character, here and in the view's copy. Keys and buttons the view still holds come back as held
// (not pressed) at the next step.
void IO_Clear();
// Shuts the gamepads down, closes the raw file and frees the virtual-key table.
void IO_Quit();
// The parts of IO_Clear: the text, the keys, one device's buttons (devices outside 0 to 9 ignored).
void IO_String_Clear();
void IO_Key_Clear_All();
void IO_Button_Clear_All(int32_t device);

// Flags of key 0 to 255 (false outside).
bool IO_Key_Down(int32_t key);
bool IO_Key_Pressed(int32_t key);
bool IO_Key_Released(int32_t key);
// Clears held, pressed and released of key 0 to 255.
void IO_Key_Clear(int32_t key);
// Flags of button 1 to 5 of device 0 to 9 (false outside).
bool IO_Button_Down(int32_t button, int32_t device);
bool IO_Button_Pressed(int32_t button, int32_t device);
bool IO_Button_Released(int32_t button, int32_t device);
void IO_Button_Clear(int32_t button, int32_t device);
bool IO_Wheel_Up(int32_t device);
bool IO_Wheel_Down(int32_t device);
int32_t IO_Button_Current_Get(int32_t device);
int32_t IO_Button_Last_Get(int32_t device);
// Button 1 to 5 (others ignored) of device 0 to 9.
void IO_Button_Current_Set(int32_t button, int32_t device);
void IO_Button_Last_Set(int32_t button, int32_t device);
int32_t IO_Key_Current_Get();
int32_t IO_Key_Last_Get();
int32_t IO_Char_Last_Get();
// Key 0 to 255 (others ignored).
void IO_Key_Current_Set(int32_t key);
// Sets the last key here and in the view (whose current key becomes 0); no range test.
void IO_Key_Last_Set(int32_t key);
void IO_Char_Last_Set(int32_t character);
// The typed text as UTF-8, from a buffer of the input state valid until the next call.
const char* IO_String_Get();
// Replaces the typed text (here and in the view's copy) with the first 1024 characters of the
// UTF-8 text; null empties it.
void IO_String_Set(const char* text);
// The key map: k itself outside 0 to 255; setting outside 0 to 255 does nothing.
int32_t IO_Keymap_Get(int32_t key);
void IO_Keymap_Set(int32_t key, int32_t value);
void IO_Keymap_Clear();
