#include "runner/platform/input_state.h"

InputState g_InputState;

namespace {
bool ValidKey(int32_t key) {
    return key >= 0 && key < kInputKeys;
}
bool ValidButton(int32_t button, int32_t device) {
    return button >= 1 && button <= kMouseButtons && device >= 0 && device < kMouseDevices;
}
bool ValidDevice(int32_t device) {
    return device >= 0 && device < kMouseDevices;
}
}  // namespace

void IO_Start_Step() {}

bool IO_Key_Down(int32_t key) {
    return ValidKey(key) && g_InputState.keyDown[key];
}
bool IO_Key_Pressed(int32_t key) {
    return ValidKey(key) && g_InputState.keyPressed[key];
}
bool IO_Key_Released(int32_t key) {
    return ValidKey(key) && g_InputState.keyReleased[key];
}
bool IO_Button_Down(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonDown[device][button];
}
bool IO_Button_Pressed(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonPressed[device][button];
}
bool IO_Button_Released(int32_t button, int32_t device) {
    return ValidButton(button, device) && g_InputState.buttonReleased[device][button];
}
bool IO_Wheel_Up(int32_t device) {
    return ValidDevice(device) && g_InputState.wheelUp[device];
}
bool IO_Wheel_Down(int32_t device) {
    return ValidDevice(device) && g_InputState.wheelDown[device];
}
