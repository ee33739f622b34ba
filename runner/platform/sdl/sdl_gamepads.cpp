/*
 * Connects SDL game controllers to the runner's pad table. Initialisation creates the first slots
 * and opens the controllers already present; after that, SDL device events open and close
 * controllers, and each update copies the state of the connected ones into their pads. The state
 * in g_sdlPads runs parallel to KFGamePad::ms_ppGamePads, so one index names the same slot in
 * both. Device events and updates change nothing until initialisation has succeeded, and quitting
 * returns everything to that idle state.
 */
#include "runner/platform/sdl/sdl_gamepads.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"

namespace {

constexpr int32_t kFirstSlots = 4;
constexpr int32_t kMostSlots = 16;
constexpr float kAxisScale = 32767.0f;

// The controllers are owned here: a non-null entry is an open SDL handle that must be closed
// before it is cleared.
struct SdlGamepads {
    bool started = false;
    std::vector<SDL_GameController*> controllers;  // per slot, null when none
    std::set<std::string> reportedUnmapped;        // GUIDs of joysticks without a mapping, logged
};
SdlGamepads g_sdlPads;

// Starts SDL's controller subsystem if it is not running yet; safe to repeat, as a running
// subsystem is detected first.
bool EnsureSubsystem() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    rel_csol->Output("Game controllers are not available: %s\n", SDL_GetError());
    return false;
}

KFGamePad* NewPad() {
    auto* pad = new KFGamePad(kGamepadButtonSlots, kGamepadAxes);
    return pad;
}

// Extends the pad table and the controller list together, so their indices stay aligned. The old
// count is read before it is changed, because only slots from there on get a new pad: going from 4
// to 5 creates slot 4 alone. New pads start disconnected.
void GrowTo(int32_t slots) {
    int32_t old = KFGamePad::msGamePadCount;
    KFGamePad::SetGamePadCount(slots);
    g_sdlPads.controllers.resize(static_cast<size_t>(slots), nullptr);
    for (int32_t i = old; i < slots; ++i) {
        KFGamePad::ms_ppGamePads[static_cast<size_t>(i)] = NewPad();
        KFGamePad::ms_ppGamePads[static_cast<size_t>(i)]->SetConnected(false);
    }
}

// Finds the slot by SDL's instance id, which stays with a controller while it is attached; device
// indices shift as devices come and go.
int32_t SlotOfInstance(SDL_JoystickID instance) {
    for (size_t i = 0; i < g_sdlPads.controllers.size(); ++i) {
        SDL_GameController* controller = g_sdlPads.controllers[i];
        if (controller != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Opens the controller in the lowest free slot, adding one slot when all are taken, up to
// kMostSlots. With slots 0 to 2 in use and slot 1 then freed, the next controller takes slot 1 and
// the one in slot 2 keeps its place.
void Connect(int32_t deviceIndex) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The same controller can arrive twice, from the start-up scan and from its queued event; the
    // second arrival stops here.
    if (instance < 0 || SlotOfInstance(instance) >= 0) return;
    int32_t slot = -1;
    for (size_t i = 0; i < g_sdlPads.controllers.size(); ++i) {
        if (g_sdlPads.controllers[i] == nullptr) {
            slot = static_cast<int32_t>(i);
            break;
        }
    }
    if (slot < 0) {
        if (KFGamePad::msGamePadCount >= kMostSlots) {
            rel_csol->Output("Gamepad ignored: %d are connected already\n", kMostSlots);
            return;
        }
        slot = KFGamePad::msGamePadCount;
        GrowTo(slot + 1);
    }
    // If opening fails, a slot added just above stays empty and is used by a later controller.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        rel_csol->Output("Gamepad could not be opened: %s\n", SDL_GetError());
        return;
    }
    g_sdlPads.controllers[static_cast<size_t>(slot)] = controller;
    KFGamePad* pad = KFGamePad::ms_ppGamePads[static_cast<size_t>(slot)];
    const char* name = SDL_GameControllerName(controller);
    pad->SetDeviceId(name != nullptr ? name : "SDL Game Controller");
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller));
    pad->FindMappingFromGUID(guid.data);
    // The pad is marked connected last, once its handle, name and mapping are in place.
    pad->SetConnected(true);
}

// Takes an instance id, not a device index. The pad object stays in its slot, marked disconnected,
// so other pads keep their numbers.
void Disconnect(SDL_JoystickID instance) {
    int32_t slot = SlotOfInstance(instance);
    if (slot < 0) return;
    SDL_GameControllerClose(g_sdlPads.controllers[static_cast<size_t>(slot)]);
    g_sdlPads.controllers[static_cast<size_t>(slot)] = nullptr;
    KFGamePad* pad = KFGamePad::ms_ppGamePads[static_cast<size_t>(slot)];
    pad->SetDeviceId("");
    pad->SetConnected(false);
}

void ReportUnmapped(int32_t deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) return;
    // A GUID is written as 32 hexadecimal digits plus the closing null.
    char text[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), text, sizeof(text));
    // The insert fails for a GUID already in the set, which keeps the message to one per GUID
    // until the next quit.
    if (!g_sdlPads.reportedUnmapped.insert(text).second) return;
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    rel_csol->Output("Joystick without a gamepad mapping: %s (%s)\n", text, name != nullptr ? name : "");
}

float Pressed(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0 ? 1.0f : 0.0f;
}

// SDL's axis range is -32768 to 32767, so the lowest value divided by 32767 falls just below -1
// and the clamp brings it back.
float Stick(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / kAxisScale, -1.0f,
                      1.0f);
}

float Trigger(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / kAxisScale, 0.0f,
                      1.0f);
}

// Writes all 26 button slots and 4 axes. The caller's arrays are not cleared, so a slot left out
// here would hand garbage to the pad.
void Fill(SDL_GameController* c, float* buttons, float* axes) {
    const SDL_GameControllerButton face[] = {SDL_CONTROLLER_BUTTON_A,
                                             SDL_CONTROLLER_BUTTON_B,
                                             SDL_CONTROLLER_BUTTON_X,
                                             SDL_CONTROLLER_BUTTON_Y,
                                             SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                             SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    const SDL_GameControllerButton pad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                            SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                            SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    // Face and shoulder buttons fill two ranges, 0 to 5 and 11 to 16: B, at index 1, sets slots 1
    // and 12.
    for (int i = 0; i < 6; ++i) buttons[i] = buttons[11 + i] = Pressed(c, face[i]);
    buttons[6] = Pressed(c, SDL_CONTROLLER_BUTTON_START);
    // The directions are doubled in the same way, in 7 to 10 and 17 to 20: left, at index 2, sets
    // slots 9 and 19.
    for (int i = 0; i < 4; ++i) buttons[7 + i] = buttons[17 + i] = Pressed(c, pad[i]);
    buttons[21] = Trigger(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    buttons[22] = Trigger(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    buttons[23] = Pressed(c, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    buttons[24] = Pressed(c, SDL_CONTROLLER_BUTTON_LEFTSTICK);
    buttons[25] = Pressed(c, SDL_CONTROLLER_BUTTON_BACK);
    axes[0] = Stick(c, SDL_CONTROLLER_AXIS_LEFTX);
    axes[1] = Stick(c, SDL_CONTROLLER_AXIS_LEFTY);
    axes[2] = Stick(c, SDL_CONTROLLER_AXIS_RIGHTX);
    axes[3] = Stick(c, SDL_CONTROLLER_AXIS_RIGHTY);
}

}  // namespace

void Sdl_GamepadInit() {
    if (g_sdlPads.started || !EnsureSubsystem()) return;
    g_sdlPads.started = true;
    // Starting from a count of zero makes GrowTo create a pad for each of the first slots.
    KFGamePad::SetGamePadCount(0);
    GrowTo(kFirstSlots);
    rel_csol->Output("GamepadInitM\n");
    // Controllers present at start: SDL queues their added events as well; Connect ignores a
    // controller it already holds.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            Connect(i);
        } else {
            ReportUnmapped(i);
        }
    }
}

void Sdl_GamepadUpdate() {
    if (!g_sdlPads.started) return;
    float buttons[kGamepadButtonSlots];
    float axes[kGamepadAxes];
    for (size_t i = 0; i < g_sdlPads.controllers.size(); ++i) {
        SDL_GameController* controller = g_sdlPads.controllers[i];
        KFGamePad* pad = KFGamePad::ms_ppGamePads[i];
        // Empty and disconnected slots are skipped, so their pads get no update.
        if (controller == nullptr || pad == nullptr || !pad->IsConnected()) continue;
        Fill(controller, buttons, axes);
        pad->Update(buttons, axes);
    }
}

int32_t Sdl_GamepadQuit() {
    if (!g_sdlPads.started) return 0;
    for (SDL_GameController* controller : g_sdlPads.controllers) {
        if (controller != nullptr) SDL_GameControllerClose(controller);
    }
    // The pads are deleted while the table still lists them; dropping the count first could lose
    // the pointers.
    for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
        delete pad;
        pad = nullptr;
    }
    KFGamePad::SetGamePadCount(0);
    // Clears the started flag, the closed handles and the set of reported GUIDs, so a later
    // initialisation begins afresh.
    g_sdlPads = SdlGamepads{};
    rel_csol->Output("GamepadQuitM\n");
    return 0;
}

void Sdl_GamepadMappingAdded(const char* line) {
    // Mappings can arrive before the pads are initialised, so the subsystem is started here if
    // needed.
    if (line == nullptr || !EnsureSubsystem()) return;
    SDL_GameControllerAddMapping(line);
}

bool Sdl_HandleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // The which field holds a device index in the added events but an instance id in the
            // removed event, hence the different parameters of Connect and Disconnect.
            if (g_sdlPads.started) Connect(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (g_sdlPads.started) Disconnect(event.cdevice.which);
            return true;
        case SDL_JOYDEVICEADDED:
            if (g_sdlPads.started) ReportUnmapped(event.jdevice.which);
            return true;
        default:
            return false;
    }
}

void Sdl_InstallGamepadBackend() {
    g_GamepadBackend.init = Sdl_GamepadInit;
    g_GamepadBackend.update = Sdl_GamepadUpdate;
    g_GamepadBackend.quit = Sdl_GamepadQuit;
    g_GamepadMappingHooks.lineAdded = Sdl_GamepadMappingAdded;
}
