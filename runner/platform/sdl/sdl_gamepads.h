// The gamepad back end on SDL's game-controller layer: it keeps the pad table (gamepad.h) in step
// with the controllers SDL reports, fills each connected pad's 26 button slots and 4 axes once per
// input step (gamepad_backend.h lists them), and hands every mapping line the database takes to
// SDL, so SDL applies what scripts read.
//
// The table starts with four slots and grows when more controllers are connected at once. A
// joystick SDL has no mapping for is not a pad until a mapping is added; its GUID is logged once.
#pragma once

#include <SDL.h>

#include <cstdint>

// g_GamepadBackend's functions and the mapping hook.
void Sdl_GamepadInit();
void Sdl_GamepadUpdate();
int32_t Sdl_GamepadQuit();
void Sdl_GamepadMappingAdded(const char* line);
// Device added and removed events; false for other events.
bool Sdl_HandleGamepadEvent(const SDL_Event& event);
// Installs the functions above in the platform's hooks.
void Sdl_InstallGamepadBackend();
