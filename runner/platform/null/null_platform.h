// The null back end: no window, no input, no sound. What runs without a display runs on it: the
// play harness and the tests that need no pixels (the pixel tests draw on SDL's offscreen driver,
// tests/support/headless_gl.h), and any program that links the engine without SDL's window.
//
// It installs the empty form of every table the SDL back end fills (platform/sdl/sdl_platform.h):
//   - window services: no window opens ("no window" is the reason), no event arrives, nothing is
//     presented, the window's values are kept as the engine sets them, no display is listed and
//     the resolution is 0; dialogs behave as under "-headless";
//   - the view's context services: none, so the renderer takes the context current when it starts;
//   - audio: no output device, so the mixer runs its null device; no capture;
//   - gamepads: no back end, no pads; mapping lines stay in the database;
//   - the clipboard: the process's own text.
#pragma once

void Null_InstallPlatform();
