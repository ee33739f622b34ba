// The platform functions behind the gamepad model (gamepad.h): the back end's start, per-step poll
// and shut-down, and the translation of a script's control codes into a pad's button and axis
// codes.
//
// The back end is SDL's game-controller layer (platform/sdl/sdl_gamepads.h), which the SDL
// platform installs in g_GamepadBackend (the null platform installs none: no pads). Every
// controller it reports is a pad of 26 buttons and 4 axes:
//
//   slot  0-3  A B X Y (analogue)        11-14  A B X Y (1 when pressed)
//         4, 5 shoulders (analogue)      15, 16 shoulders (1 when pressed)
//         6    start                     17-20  pad up, down, left, right (1 when pressed)
//         7-10 pad up, down, left, right 21, 22 left and right trigger, 0 to 1
//         23   right stick press         24     left stick press        25 back (select)
//   axes  0-3  left x, left y, right x, right y, -1 to 1 (y grows downwards)
//
// Script codes below 32768 are slots and pass unchanged; 32769-32788 name controls:
//   32769-32772 face buttons 1-4 (slots 11-14)  32773, 32774 shoulders (15, 16)
//   32775, 32776 triggers (21, 22)              32777 select (25)   32778 start (6)
//   32779 left stick (24)  32780 right stick (23)  32781-32784 pad up, down, left, right (17-20)
//   32785-32788 axes 0-3 (axis queries only)
#pragma once

#include <cstdint>

struct GamepadBackend {
    void (*init)() = nullptr;
    void (*update)() = nullptr;
    int32_t (*quit)() = nullptr;
};
extern GamepadBackend g_GamepadBackend;

constexpr int32_t kGamepadButtonSlots = 26;
constexpr int32_t kGamepadAxes = 4;
constexpr int32_t kGamepadFirstControlCode = 32768;

// The back end's start (after the mapping databases are loaded), poll and shut-down; each does
// nothing without a back end (GamepadQuitM then answers 0).
void GamepadInitM();
void GamepadUpdateM();
int32_t GamepadQuitM();
// A code below 32768 unchanged; a control code to the pad's slot (or axis), -1 for a pad index
// outside the table, a pad that is not connected, or a code that names no control.
int32_t TranslateGamepadButtonM(int32_t pad, int32_t code);
int32_t TranslateGamepadAxisM(int32_t pad, int32_t code);
// Support is always reported; the failure report does nothing.
bool GamepadSupportedM();
void GamepadReportFailureM();

struct TouchOptions {
    // The click-on-tap option of the options file (section "IPAD_OPTIONS", key "CLICK_ON_TAP").
    int32_t clickOnTap = 0;
};
extern TouchOptions g_TouchOptions;
