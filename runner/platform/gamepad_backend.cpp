/*
 * Forwards start, poll and shut-down to whichever back end has filled in g_GamepadBackend, and
 * turns script control codes into a pad's slot and axis numbers. The translators check the pad
 * table only for control codes, so plain slots pass even for an unconnected pad.
 */
#include "runner/platform/gamepad_backend.h"

#include "runner/platform/gamepad.h"

GamepadBackend g_GamepadBackend;
TouchOptions g_TouchOptions;

namespace {

// The slots of control codes 32769 to 32784.
constexpr int32_t kButtonSlotOfCode[] = {11, 12, 13, 14, 15, 16, 21, 22, 25, 6, 24, 23, 17, 18, 19, 20};
constexpr int32_t kFirstAxisCode = 32785;
constexpr int32_t kLastAxisCode = 32788;

bool ConnectedPad(int32_t pad) {
    KFGamePad* gamepad = KFGamePad::Get(pad);
    return gamepad != nullptr && gamepad->IsConnected();
}

}  // namespace

void GamepadInitM() {
    if (g_GamepadBackend.init != nullptr) g_GamepadBackend.init();
}

void GamepadUpdateM() {
    if (g_GamepadBackend.update != nullptr) g_GamepadBackend.update();
}

int32_t GamepadQuitM() {
    return g_GamepadBackend.quit != nullptr ? g_GamepadBackend.quit() : 0;
}

int32_t TranslateGamepadButtonM(int32_t pad, int32_t code) {
    if (code < kGamepadFirstControlCode) return code;
    if (!ConnectedPad(pad)) return -1;
    // Code 32769 is index 0, so 32778 gives index 9 and slot 6. Code 32768 itself gives -1 and is
    // refused below.
    int32_t index = code - (kGamepadFirstControlCode + 1);
    if (index < 0 ||
        index >= static_cast<int32_t>(sizeof(kButtonSlotOfCode) / sizeof(kButtonSlotOfCode[0]))) {
        return -1;
    }
    return kButtonSlotOfCode[index];
}

int32_t TranslateGamepadAxisM(int32_t pad, int32_t code) {
    if (code < kGamepadFirstControlCode) return code;
    if (!ConnectedPad(pad)) return -1;
    if (code < kFirstAxisCode || code > kLastAxisCode) return -1;
    // Axis codes are consecutive, so 32786 gives axis 1.
    return code - kFirstAxisCode;
}

bool GamepadSupportedM() {
    return true;
}

void GamepadReportFailureM() {}
