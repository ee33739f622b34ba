// SDL's keyboard, text and mouse events into the game view's input state (view_input.h).
//
// Keys: SDL_Scancode (the physical key, named by its place on a US layout) to the engine's key
// codes, the Windows virtual-key numbering: 8 Backspace, 9 Tab, 13 Return and keypad Enter, 27
// Escape, 32 Space, 33-40 paging and arrows, 45 Insert, 46 Delete, 48-57 digits, 65-90 letters,
// 96-105 keypad digits, 106-111 keypad operators, 112-123 F1-F12, 186-192 and 219-222 punctuation.
// Keys outside the table (Caps Lock among them) give no code.
//
// Modifiers: each side is its own key: Shift 160/161, Control 162/163, Alt 164/165, GUI 91 (left)
// and 92 (right); the side codes bypass the key map. The generic Shift, Control and Alt (16, 17,
// 18) are held while either side is held and released when both are up.
//
// Repeated key-downs type nothing: the text event that follows one is dropped. A non-repeat
// key-down resets the last character to 0 before its text arrives; Backspace, for which SDL sends
// no text, types character 127 itself.
//
// Mouse: left, right, middle, X1, X2 are bits 1, 2, 4, 8, 16; positions are scaled from window
// points to drawable pixels; the wheel's vertical movement gives up or down (its sign turned when
// the platform reports a flipped direction).
#pragma once

#include <SDL.h>

#include <cstdint>

// The engine key code of a scancode; 0 for none.
int32_t Sdl_KeyCodeOf(SDL_Scancode scancode);
// Feeds one event to the view's state; false when it is not an input event.
bool Sdl_HandleInputEvent(const SDL_Event& event);
// Forgets a dropped-text mark and the modifiers' sides (start-up and tests).
void Sdl_ResetInput();

// A control-click is the right button only on one-button mice of another platform.
constexpr bool kControlClickIsRightButton = false;
