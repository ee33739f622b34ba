// The SDL2 back end, whole, installed at once by the program that runs on it (the runner's main):
//   - the window services (window_services.h): the event layer, the game window with its OpenGL
//     context (refused when no display answers), the event pump and its handlers (sdl_input.h,
//     sdl_gamepads.h, sdl_window.h), the frame, full screen, the displays, the dialogs the display
//     allows (sdl_dialogs.h) and, with the window, the clipboard;
//   - the view's context services (graphics_view.h): the context made for the game window and the
//     renderer's reset (the context rebound, full screen brought in line with the engine's flag);
//   - the audio output and capture (audio_output.h, audio_device.h);
//   - the gamepad back end (gamepad_backend.h, sdl_gamepads.h).
// This header names no SDL type: the floors above reach SDL only through those tables.
#pragma once

void Sdl_InstallPlatform();

// The event pump it installs: every queued SDL event to its handler; true when one asked to end
// (a quit request, or the window's closing).
bool Sdl_PumpEvents();
