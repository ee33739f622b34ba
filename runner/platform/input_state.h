// The input state of one step as the event phases read it: per key code held, pressed this step
// and released this step, the special-key flags, per mouse device the buttons and the wheel, the
// window positions of the mouse devices, and whether the window is visible. IO_Start_Step copies
// what the platform collected into it at the start of each step.
//
// Minimal form: the window and input layer replaces it with the state its view events fill; the
// arrays here are filled by whoever drives the runner (tests set them directly).
#pragma once

#include <cstdint>

constexpr int32_t kInputKeys = 256;
constexpr int32_t kMouseDevices = 12;
constexpr int32_t kMouseButtons = 3;  // 1 left, 2 right, 3 middle

struct InputState {
    bool keyDown[kInputKeys] = {};
    bool keyPressed[kInputKeys] = {};
    bool keyReleased[kInputKeys] = {};
    bool anySpecialDown = false, anySpecialPressed = false, anySpecialReleased = false;
    bool buttonDown[kMouseDevices][kMouseButtons + 1] = {};
    bool buttonPressed[kMouseDevices][kMouseButtons + 1] = {};
    bool buttonReleased[kMouseDevices][kMouseButtons + 1] = {};
    bool wheelUp[kMouseDevices] = {};
    bool wheelDown[kMouseDevices] = {};
    int32_t mouseX[kMouseDevices] = {};
    int32_t mouseY[kMouseDevices] = {};
    bool visible = true;
};
extern InputState g_InputState;
inline int32_t (&g_MousePosX)[kMouseDevices] = g_InputState.mouseX;
inline int32_t (&g_MousePosY)[kMouseDevices] = g_InputState.mouseY;
inline bool& g_Visible = g_InputState.visible;

// Starts a step's input (nothing to copy in this form).
void IO_Start_Step();
bool IO_Key_Down(int32_t key);
bool IO_Key_Pressed(int32_t key);
bool IO_Key_Released(int32_t key);
// Button 1 (left), 2 (right) or 3 (middle) of a device.
bool IO_Button_Down(int32_t button, int32_t device);
bool IO_Button_Pressed(int32_t button, int32_t device);
bool IO_Button_Released(int32_t button, int32_t device);
bool IO_Wheel_Up(int32_t device);
bool IO_Wheel_Down(int32_t device);
