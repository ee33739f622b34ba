#include "runner/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "runner/platform/audio_output.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/audio_device.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sdl/sdl_dialogs.h"
#include "runner/platform/sdl/sdl_gamepads.h"
#include "runner/platform/sdl/sdl_input.h"
#include "runner/platform/sdl/sdl_window.h"
#include "runner/platform/window_services.h"

namespace {

// Whether SDL_VIDEODRIVER (a driver or a comma-separated list of them) names the driver.
bool DriverNamed(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked == nullptr) return false;
    std::string_view list = asked;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string name(list.substr(0, comma));
        if (SDL_strcasecmp(name.c_str(), driver) == 0) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Without a display SDL falls back to its offscreen driver, and a window there is seen by no one.
// The offscreen and dummy drivers count as a display only when SDL_VIDEODRIVER names them: then
// they are a choice (tests, benchmarks), not a display that is missing.
bool DisplayAnswers(std::string* reason) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    if (DriverNamed(driver)) return true;
    *reason = "there is no display to show it on: SDL found none and fell back to its " + std::string(name) +
              " driver";
    return false;
}

void StartWork() {
    // SDL turns SIGINT and SIGTERM into a quit request, which ends the game as closing its window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_Init(SDL_INIT_EVENTS);
}

void StopWork() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool OpenWork(std::string* reason) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    if (!DisplayAnswers(reason)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!Sdl_CreateMainWindow(true)) {
        *reason = SDL_GetError();
        Sdl_DestroyMainWindow();
        return false;
    }
    Sdl_InstallWindowBackend();
    Sdl_InstallClipboard();
    return true;
}

}  // namespace

bool Sdl_PumpEvents() {
    bool endAsked = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            endAsked = true;
            continue;
        }
        if (Sdl_HandleInputEvent(event)) continue;
        if (Sdl_HandleGamepadEvent(event)) continue;
        Sdl_HandleWindowEvent(event);
    }
    return endAsked;
}

namespace {

bool QuitPendingWork() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

bool MinimisedWork() {
    return g_pMainWindow != nullptr && (SDL_GetWindowFlags(g_pMainWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void WaitEventWork(int32_t milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

}  // namespace

void Sdl_InstallPlatform() {
    WindowBackend& window = g_WindowBackend;
    window.start = StartWork;
    window.stop = StopWork;
    window.open = OpenWork;
    window.close = Sdl_DestroyMainWindow;
    window.pumpEvents = Sdl_PumpEvents;
    window.quitPending = QuitPendingWork;
    window.minimised = MinimisedWork;
    window.waitEvent = WaitEventWork;
    window.dpi = Sdl_WindowDPI;
    window.monitors = Sdl_Monitors;
    window.dialogProvider = Sdl_MakeDialogProvider;
    g_GraphicsView.createOpenGLContext = GL_CreateMainContext;
    g_GraphicsView.graphicsReset = Sdl_GraphicsReset;
    g_PlatformAudio.createOutput = CreateSDLAudioOutput;
    g_PlatformAudio.createCapture = CreateSDLAudioCapture;
    Sdl_InstallGamepadBackend();
}
