// The game view's input state: what the window's mouse, wheel, key and text events leave between
// two steps. The platform back end's event handlers call the View_ functions with engine key codes
// (the back end's key table has already turned its own key into one, before the key map) and
// pointer positions in device pixels; IO_Start_Step (input_state.h) copies the state into the
// step's input state once per step and clears the edges.
//
// Mouse buttons are bits: 1 left, 2 right, 4 middle, 8 fourth, 16 fifth. Besides the bits held
// now, the view keeps the bits that went down and up since the last copy, so a click whose press
// and release both fall between two steps still reports pressed and released.
#pragma once

#include <cstdint>

#include "runner/platform/input_state.h"

constexpr int32_t kMouseBitLeft = 1;
constexpr int32_t kMouseBitRight = 2;
constexpr int32_t kMouseBitMiddle = 4;
constexpr int32_t kMouseBitFourth = 8;
constexpr int32_t kMouseBitFifth = 16;

// The character of the Backspace key; typed, it removes the text's last character.
constexpr uint32_t kBackspaceCharacter = 127;

struct ViewInputState {
    int32_t mouseButtons = 0;    // bits held now
    int32_t mouseDownEdges = 0;  // bits that went down since the last copy
    int32_t mouseUpEdges = 0;    // bits that went up since the last copy
    bool newMouseDown = false;   // a button went down since the last pointer record
    int32_t mouseX = 0;          // device pixels, origin at the view's top left
    int32_t mouseY = 0;
    uint8_t wheelUp = 0;  // the wheel moved up / down since the last copy
    uint8_t wheelDown = 0;
    uint8_t keysDown[kInputKeys] = {};      // engine key code held
    uint8_t keysDownEdge[kInputKeys] = {};  // went down since the last copy
    uint8_t keysUpEdge[kInputKeys] = {};    // went up since the last copy
    int32_t curKey = 0;                     // current key, 0 once it is released
    int32_t lastKey = 0;                    // last key pressed
    int32_t lastChar = 0;
    uint32_t text[kInputTextLength + 1] = {};  // typed code points; the length is g_IO_String_Curr
};
extern ViewInputState g_ViewInput;

// Pointer. The position is already in device pixels.
void View_SetMousePosition(int32_t x, int32_t y);
// A window point (window coordinates, origin at the top left) scaled to the drawable:
// x * deviceWidth / windowWidth, truncated (likewise y). A window of no size leaves the position.
void View_UpdateMousePos(double windowX, double windowY, double windowWidth, double windowHeight,
                         int32_t deviceWidth, int32_t deviceHeight);
// Buttons by bit; other bits change nothing (a press still counts as a new press).
void View_MouseDown(int32_t bit);
void View_MouseUp(int32_t bit);
// Vertical wheel movement: above 0 up, below 0 down, 0 nothing.
void View_MouseWheel(float delta);
// Record 0 of the pointer records from the buttons and position; the new-press mark is consumed.
void View_UpdateMouseEvents();

// A key went down: the key map gives the code, which becomes the current and last key. A key not
// held yet sets its down edge, resets the last character to 0 and then types `character` when it
// is not 0 (the key's own character, for keys whose text the platform does not send as text).
void View_KeyDown(int32_t code, uint32_t character);
// A key went up: its up edge, not held, the current key 0 when it was this one.
void View_KeyUp(int32_t code);
// A modifier's code (generic or side; no key map): pressed becomes the current and last key, its
// down edge only when it was not held; released sets its up edge only when it was held.
void View_PressModifier(int32_t code);
void View_ReleaseModifier(int32_t code);
// Typed text: one character (appendToIOString). Characters outside 32 to 255 only reset the last
// character to 0; 127 removes the last character of a non-empty text; a full text (1023
// characters) restarts from its last character.
void View_AppendCharacter(uint32_t character);
// Synthetic keys (keyboard_key_press, keyboard_key_release): the key map applies; the press
// makes the code current and last; the release leaves the current key.
void View_FakeKeyDown(int32_t code);
void View_FakeKeyUp(int32_t code);
// Drops every key the view holds, and its edges.
void View_ClearKeys();
// Releases one key: its up edge when held, not held, the current key 0 when it was this one.
void clearkey(int32_t code);
// Empties the view's state (start-up and tests).
void View_Reset();
