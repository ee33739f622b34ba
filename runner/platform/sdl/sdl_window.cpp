/*
 * Makes the one game window with its OpenGL context and carries out what the engine asks of it
 * through g_WindowBackend. The window and context live in g_pMainWindow and g_pGLContext; most
 * functions check the window pointer, so a call before opening or after closing does little or
 * nothing. The engine's wishes sit in g_WindowState, and SDL's own window flags say what is really
 * on screen; Sdl_GraphicsReset brings the two together. Entering full screen saves the windowed
 * rectangle in g_windowedFrame, size and centring requests may edit it there, and leaving full
 * screen applies it. SDL places the client area while the engine counts from the outer frame, so
 * positions are converted by the border widths.
 */
#include "runner/platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/frame_pacer.h"
#include "runner/platform/game_identity.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/view_input.h"
#include "runner/platform/window_services.h"

namespace {

// The window before the game's size is known.
constexpr int kFirstWidth = 800;
constexpr int kFirstHeight = 480;
// The drawable uses the display's full resolution.
constexpr bool kUseHighDpi = true;
// Swaps timed by Sdl_SwapPaces, and the share of a refresh period their average must reach. At 60
// Hz a period is about 16667 microseconds, so an average of 12500 or more counts as paced.
constexpr int kSwapProbeFrames = 8;
constexpr double kSwapPacingShare = 0.75;

// The window's place and size before it went full screen, given back when full screen ends. A size
// or a centring the game asks for while the window is still full screen (the full-screen switch
// only takes effect at the frame's reset, after the script that turned it off has sized and
// centred its window) is kept here for that moment: `asked` then says the size is the game's.
struct WindowedFrame {
    // True from CoverDisplay until UncoverDisplay; `rect` means something only in that span.
    bool held = false;
    bool asked = false;
    SDL_Rect rect{0, 0, 0, 0};
};
WindowedFrame g_windowedFrame;

// Asks SDL rather than g_WindowState.fullscreen, which may already hold the state wanted next. The
// desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both kinds.
bool IsFullScreen() {
    return g_pMainWindow != nullptr && (SDL_GetWindowFlags(g_pMainWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Both come back as 0 when there is no window or SDL cannot tell the border sizes; outer and
// client positions are then treated as the same.
void Borders(int* top, int* left) {
    *top = *left = 0;
    if (g_pMainWindow == nullptr ||
        SDL_GetWindowBordersSize(g_pMainWindow, top, left, nullptr, nullptr) != 0) {
        *top = *left = 0;
    }
}

// The pointer's place in the window, read outside the event stream, to the view.
void UpdateMousePos() {
    if (g_pMainWindow == nullptr) return;
    int x = 0, y = 0, gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0, pw = 0, ph = 0;
    // The global pointer less the client area's origin gives window coordinates: a pointer at 500
    // with the window at 120 is at 380. The view also gets the window and drawable sizes, which
    // differ on a high-density display.
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(g_pMainWindow, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    SDL_GL_GetDrawableSize(g_pMainWindow, &pw, &ph);
    View_UpdateMousePos(x, y, w, h, pw, ph);
}

void ApplyLimits() {
    if (g_pMainWindow == nullptr) return;
    SDL_SetWindowMinimumSize(g_pMainWindow, std::max(g_WindowState.minWidth, 0),
                             std::max(g_WindowState.minHeight, 0));
    int maxWidth = g_WindowState.maxWidth > 0 ? g_WindowState.maxWidth : 0;
    int maxHeight = g_WindowState.maxHeight > 0 ? g_WindowState.maxHeight : 0;
    // SDL refuses a maximum with a zero in it, so when just one dimension is limited the other
    // gets 16384. A limit of 1280 by 0 is passed on as 1280 by 16384.
    if (maxWidth > 0 || maxHeight > 0) {
        SDL_SetWindowMaximumSize(g_pMainWindow, maxWidth > 0 ? maxWidth : 16384,
                                 maxHeight > 0 ? maxHeight : 16384);
    }
}

// The game size fitted into the usable part of the window's display.
void SetContentSize() {
    auto width = static_cast<float>(g_WindowState.windowWidth),
         height = static_cast<float>(g_WindowState.windowHeight);
    SDL_Rect usable{0, 0, 0, 0};
    int display = g_pMainWindow != nullptr ? SDL_GetWindowDisplayIndex(g_pMainWindow) : -1;
    // With no window or no readable bounds, the fitting is given a usable area of 0 by 0.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    FitContentSize(static_cast<float>(usable.w), static_cast<float>(usable.h), &width, &height);
    printf("Setting content size to %f %f\n", static_cast<double>(width), static_cast<double>(height));
    if (g_pMainWindow != nullptr) {
        // Only the SDL window takes the fitted size here; g_WindowState keeps the size asked for,
        // and SetWindowSizeWork reads the real one back afterwards.
        SDL_SetWindowSize(g_pMainWindow, static_cast<int>(width), static_cast<int>(height));
    }
}

void UpdateRoomSize() {
    // Taken before the fitting, so the callback at the end receives the size the game asked for
    // and not the one the display allowed.
    int32_t x = g_WindowState.windowWidth, y = g_WindowState.windowHeight;
    SetContentSize();
    ApplyCursorRule();
    if (IsFullScreen()) {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(g_pMainWindow);
        if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
            dbg_csol->Output("updateRoomSize setting new style glView frame to width %d height %d\n", mode.w,
                             mode.h);
        }
    } else {
        dbg_csol->Output("Not updating glView as not fullscreen (1)\n");
    }
    if (g_RenderSizeChanged != nullptr) g_RenderSizeChanged(x, y);
}

void SetWindowSizeWork(int32_t width, int32_t height) {
    // The flag is already off but the window still covers the display, so the size belongs to the
    // window that will come back. This must stay ahead of the equality test below: a request equal
    // to the current size would otherwise return without being kept.
    if (!g_WindowState.fullscreen && IsFullScreen() && g_windowedFrame.held) {
        g_windowedFrame.rect.w = width;
        g_windowedFrame.rect.h = height;
        g_windowedFrame.asked = true;
    }
    if (width == g_WindowState.windowWidth && height == g_WindowState.windowHeight) return;
    // Stored first because UpdateRoomSize and SetContentSize take their size from g_WindowState.
    g_WindowState.windowWidth = g_WindowState.regionWidth = width;
    g_WindowState.windowHeight = g_WindowState.regionHeight = height;
    UpdateRoomSize();
    // The state then takes the size the window really has, which may be smaller than the request
    // after fitting, or the display's own size in full screen.
    int w = 0, h = 0;
    if (g_pMainWindow != nullptr) SDL_GetWindowSize(g_pMainWindow, &w, &h);
    g_WindowState.windowWidth = g_WindowState.regionWidth = w;
    g_WindowState.windowHeight = g_WindowState.regionHeight = h;
    if (IsFullScreen()) {
        // Makes Sdl_ToggleFullScreen run UpdateRoomSize again on leaving, when the window can take
        // a windowed size.
        g_WindowState.needsResizeAfterFullScreen = true;
        dbg_csol->Output("Setting needs resize flag in setwindowsize\n");
    }
}

void DisplayMainWindowWork() {
    uint32_t flags = g_WindowState.screenFlags;
    if ((flags & kScreenDockAndMenu) != 0) g_WindowState.allowDockAndMenuPopup = true;
    Window_Center();
    if ((flags & kScreenShowCursor) == 0) HideMouseCursor();
    // Remembered in g_GraphicsView.sync, from which each later Sdl_GraphicsReset applies the
    // interval again.
    g_GraphicsView.sync = (flags & kScreenWaitForVBlank) != 0;
    Sdl_SetWaitForVBlank(g_GraphicsView.sync ? 1 : 0);
    if (g_pMainWindow == nullptr) return;
    SDL_SetWindowResizable(g_pMainWindow, (flags & kScreenResizable) != 0 ? SDL_TRUE : SDL_FALSE);
    ApplyLimits();
    // Shown only after centring, resizability and limits are set, so the player does not see the
    // window jump into place.
    SDL_ShowWindow(g_pMainWindow);
    SDL_RaiseWindow(g_pMainWindow);
}

// Takes the place of the outer frame. With a left border of 8, x = 100 puts the client area at
// 108, and GetXWork gives 108 - 8 = 100 back.
void SetPositionWork(int32_t x, int32_t y) {
    if (g_pMainWindow == nullptr) return;
    int top = 0, left = 0;
    Borders(&top, &left);
    SDL_SetWindowPosition(g_pMainWindow, x + left, y + top);
    // Moving the window changes the pointer's place within it without a mouse motion, so the view
    // is told directly.
    UpdateMousePos();
}

// Centred on the display that holds the window, that display's origin included.
void CenterWork() {
    if (g_pMainWindow == nullptr) return;
    int display = SDL_GetWindowDisplayIndex(g_pMainWindow);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    int top = 0, left = 0;
    Borders(&top, &left);
    DisplayRect area{static_cast<double>(bounds.x), static_cast<double>(bounds.y),
                     static_cast<double>(bounds.w), static_cast<double>(bounds.h)};
    int32_t x = 0, y = 0;
    // Moving the window now would shift it off the display it covers. Only the saved place
    // changes, worked out from the saved size, and UncoverDisplay puts the window there.
    if (IsFullScreen() && g_windowedFrame.held) {
        SDL_Rect& was = g_windowedFrame.rect;
        CenteredPosition(area, was.w, was.h, &x, &y);
        was.x = x + left;
        was.y = y + top;
        return;
    }
    CenteredPosition(area, g_WindowState.windowWidth, g_WindowState.windowHeight, &x, &y);
    SDL_SetWindowPosition(g_pMainWindow, x + left, y + top);
}

int32_t GetXWork() {
    if (g_pMainWindow == nullptr) return 0;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(g_pMainWindow, &x, &y);
    Borders(&top, &left);
    return x - left;
}

int32_t GetYWork() {
    if (g_pMainWindow == nullptr) return 0;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(g_pMainWindow, &x, &y);
    Borders(&top, &left);
    return y - top;
}

void WarpWork(int32_t x, int32_t y) {
    // Without input focus the pointer is left alone, so a game in the background does not pull it
    // away from another program.
    if (g_pMainWindow == nullptr || (SDL_GetWindowFlags(g_pMainWindow) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
    SDL_WarpMouseInWindow(g_pMainWindow, x, y);
}

void CursorWork(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void TitleWork(const char* title) {
    if (g_pMainWindow != nullptr) SDL_SetWindowTitle(g_pMainWindow, title);
}

// Appends to `out` without clearing it. A display whose bounds cannot be read is skipped, so a
// position in the list can differ from SDL's display index.
void DisplaysWork(std::vector<DisplayRect>* out) {
    int count = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        out->push_back({static_cast<double>(bounds.x), static_cast<double>(bounds.y),
                        static_cast<double>(bounds.w), static_cast<double>(bounds.h)});
    }
}

void GlobalMouseWork(int32_t* x, int32_t* y) {
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    *x = gx;
    *y = gy;
}

void WarpGlobalWork(int32_t x, int32_t y) {
    SDL_WarpMouseGlobal(x, y);
}

// The interval last handed to SDL for the current context. -2 lies outside SDL's own values (-1, 0
// and 1) and means unknown, so the next request is not skipped as a repeat.
int g_appliedSwapInterval = -2;

void MakeCurrentWork() {
    // The comparison spares a rebind when the context is already current on this thread.
    if (g_pMainWindow != nullptr && g_pGLContext != nullptr && SDL_GL_GetCurrentContext() != g_pGLContext)
        SDL_GL_MakeCurrent(g_pMainWindow, g_pGLContext);
}

void DrawableSizeWork(int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    if (g_pMainWindow != nullptr) SDL_GL_GetDrawableSize(g_pMainWindow, &w, &h);
    *width = w;
    *height = h;
}

void WindowSizeWork(int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    if (g_pMainWindow != nullptr) SDL_GetWindowSize(g_pMainWindow, &w, &h);
    *width = w;
    *height = h;
}

// The desktop's mode in screen units, not the window's size. On false, both outputs are left
// untouched.
bool DisplaySizeWork(int32_t* width, int32_t* height) {
    SDL_DisplayMode mode;
    int display = g_pMainWindow != nullptr ? SDL_GetWindowDisplayIndex(g_pMainWindow) : -1;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

void SwapWork() {
    if (g_pMainWindow != nullptr) SDL_GL_SwapWindow(g_pMainWindow);
}

void SetSwapIntervalWork(int32_t interval) {
    Sdl_SetWaitForVBlank(interval);
}

// Puts the window over the whole of its display, from the display's origin, remembering where it
// was. A window manager acts on the full-screen request itself; without one nothing does, and the
// window would keep its place and size.
void CoverDisplay() {
    // Runs before SDL is asked for full screen, since afterwards the position and size read here
    // would no longer be the windowed ones. If the display's bounds cannot be read, nothing is
    // saved or moved. The caller has checked that the window exists.
    int display = SDL_GetWindowDisplayIndex(g_pMainWindow);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_Rect& was = g_windowedFrame.rect;
    SDL_GetWindowPosition(g_pMainWindow, &was.x, &was.y);
    SDL_GetWindowSize(g_pMainWindow, &was.w, &was.h);
    g_windowedFrame.held = true;
    g_windowedFrame.asked = false;
    SDL_SetWindowPosition(g_pMainWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(g_pMainWindow, bounds.w, bounds.h);
}

// The window where it was before full screen, or where the game asked for it meanwhile (its size
// is fitted again by the caller). A size asked for becomes the game's window size.
void UncoverDisplay() {
    if (!g_windowedFrame.held) return;
    g_windowedFrame.held = false;
    const SDL_Rect& was = g_windowedFrame.rect;
    SDL_SetWindowSize(g_pMainWindow, was.w, was.h);
    SDL_SetWindowPosition(g_pMainWindow, was.x, was.y);
    // Without a request the game's size stays as it was. With one, it must be stored before the
    // caller's SetContentSize, which fits whatever g_WindowState holds.
    if (g_windowedFrame.asked) {
        g_WindowState.windowWidth = g_WindowState.regionWidth = was.w;
        g_WindowState.windowHeight = g_WindowState.regionHeight = was.h;
    }
}

}  // namespace

bool Sdl_CreateMainWindow(bool hidden) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        rel_csol->Output("The window could not be opened: %s\n", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (kUseHighDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0) |
                   (hidden ? SDL_WINDOW_HIDDEN : 0);
    // Two attempts: with depth and stencil, then without. The attributes are set before each
    // window is made because SDL reads them at creation. A window that gets no context is
    // destroyed and g_pMainWindow cleared, so a non-null pointer after the loop means both exist.
    for (bool depthAndStencil : {true, false}) {
        GL_SetWindowAttributes(depthAndStencil);
        SDL_Window* window = SDL_CreateWindow(kGameDisplayName, SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, kFirstWidth, kFirstHeight, flags);
        if (window == nullptr) continue;
        g_pMainWindow = window;
        if (GL_CreateMainContext()) break;
        // The X11 visual is fixed when the window is made: the fallback needs a new window.
        SDL_DestroyWindow(window);
        g_pMainWindow = nullptr;
    }
    if (g_pMainWindow == nullptr) {
        rel_csol->Output("The window could not be opened: %s\n", SDL_GetError());
        return false;
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    SDL_GL_GetDrawableSize(g_pMainWindow, &pw, &ph);
    // Pixels per window unit: a drawable 1600 wide in a window 800 wide gives 2.0. A zero width
    // falls back to 1.0 rather than dividing by zero.
    g_WindowState.backingScaleFactor = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    g_GraphicsView.clientWidth = w;
    g_GraphicsView.clientHeight = h;
    // The new context has not been given an interval, so whatever was remembered for an earlier
    // one must not suppress the first request.
    g_appliedSwapInterval = -2;
    return true;
}

// The context goes before the window it was made for. Each pointer is checked and then cleared, so
// this also works after a failed creation, as OpenWork uses it, and when called twice. Clearing
// the saved frame keeps its rectangle from reaching the next window.
void Sdl_DestroyMainWindow() {
    if (g_pGLContext != nullptr) {
        GL_DeleteContext(g_pGLContext);
        g_pGLContext = nullptr;
    }
    if (g_pMainWindow != nullptr) SDL_DestroyWindow(g_pMainWindow);
    g_pMainWindow = nullptr;
    g_windowedFrame = WindowedFrame{};
}

void Sdl_InstallWindowBackend() {
    g_WindowBackend.setWindowSize = SetWindowSizeWork;
    g_WindowBackend.displayMainWindow = DisplayMainWindowWork;
    g_WindowBackend.setPosition = SetPositionWork;
    g_WindowBackend.center = CenterWork;
    g_WindowBackend.getX = GetXWork;
    g_WindowBackend.getY = GetYWork;
    g_WindowBackend.warpMouse = WarpWork;
    g_WindowBackend.setCursorVisible = CursorWork;
    g_WindowBackend.setTitle = TitleWork;
    g_WindowBackend.displays = DisplaysWork;
    g_WindowBackend.globalMouse = GlobalMouseWork;
    g_WindowBackend.warpGlobalMouse = WarpGlobalWork;
    // The lambdas read the globals at each call, so the table stays right when the window is
    // destroyed and made again.
    g_WindowBackend.nativeWindow = [] { return static_cast<void*>(g_pMainWindow); };
    g_WindowBackend.nativeContext = [] { return static_cast<void*>(g_pGLContext); };
    g_WindowBackend.show = [] {
        if (g_pMainWindow != nullptr) SDL_ShowWindow(g_pMainWindow);
    };
    g_WindowBackend.hide = [] {
        if (g_pMainWindow != nullptr) SDL_HideWindow(g_pMainWindow);
    };
    g_WindowBackend.makeCurrent = MakeCurrentWork;
    g_WindowBackend.drawableSize = DrawableSizeWork;
    g_WindowBackend.windowSize = WindowSizeWork;
    g_WindowBackend.displaySize = DisplaySizeWork;
    g_WindowBackend.swap = SwapWork;
    g_WindowBackend.setSwapInterval = SetSwapIntervalWork;
    g_WindowBackend.refresh = Sdl_DisplayRefresh;
    g_WindowBackend.swapPaces = Sdl_SwapPaces;
    g_WindowBackend.toggleFullScreen = Sdl_ToggleFullScreen;
}

void Sdl_ToggleFullScreen() {
    if (g_pMainWindow == nullptr) return;
    if (IsFullScreen()) {
        // SDL leaves full screen first, then the saved rectangle is put back, and only then is the
        // size fitted, by which time g_WindowState holds any size asked for meanwhile.
        SDL_SetWindowFullscreen(g_pMainWindow, 0);
        UncoverDisplay();
        SetContentSize();
        if (g_WindowState.needsResizeAfterFullScreen) {
            dbg_csol->Output("Call to updateRoomSize as we exited full screen\n");
            UpdateRoomSize();
        }
        g_WindowState.fullscreen = false;
    } else {
        CoverDisplay();
        // The desktop variant keeps the display's current mode and scales nothing on the monitor
        // itself. CoverDisplay comes first because it has to read the windowed place.
        SDL_SetWindowFullscreen(g_pMainWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        ApplyCursorRule();
        g_WindowState.fullscreen = true;
        dbg_csol->Output("windowDidEnterFullScreen\n");
    }
}

void Sdl_SafeToggleFullScreen() {
    if ((g_WindowState.screenFlags & kScreenFullScreenAllowed) != 0) Sdl_ToggleFullScreen();
}

void Sdl_GraphicsReset() {
    GL_ResetMainContext();
    // Compares the engine's flag with the real window. A toggle flips the window and sets the flag
    // to match, so the next reset finds them equal; when switching is not allowed, neither
    // changes.
    if (g_WindowState.fullscreen != IsFullScreen()) Sdl_SafeToggleFullScreen();
    dbg_csol->Output("Calling GraphicsResetM\n");
    Sdl_SetWaitForVBlank(g_GraphicsView.sync ? 1 : 0);
    ApplyLimits();
}

void Sdl_SetWaitForVBlank(int interval) {
    // Before the window and context exist nothing is remembered, so the same interval asked for
    // later still reaches SDL.
    if (g_pMainWindow == nullptr || g_pGLContext == nullptr || interval == g_appliedSwapInterval) return;
    SDL_GL_SetSwapInterval(interval);
    g_appliedSwapInterval = interval;
}

// True only for the window events acted on here; other window events give false as well.
// Sdl_PumpEvents takes the close event before it could arrive.
bool Sdl_HandleWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            g_WindowState.osPauseEventRaised = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            g_WindowState.osPauseEventRaised = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            dbg_csol->Output("window width = %f, window height = %f\n",
                             static_cast<double>(event.window.data1),
                             static_cast<double>(event.window.data2));
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // The window may now be on a display with another refresh rate, so the frame pacer
            // gets the new one.
            FramePacer_SetRefresh(Sdl_DisplayRefresh());
            break;
        case SDL_WINDOWEVENT_ENTER:
            ApplyCursorRule();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The game's cursor rule holds only inside the window; outside it the pointer is
            // shown, and the enter event applies the rule again.
            ShowMouseCursor();
            break;
        default:
            return false;
    }
    return true;
}

double Sdl_DisplayRefresh() {
    if (g_pMainWindow == nullptr) return 0.0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(g_pMainWindow, &mode) != 0) return 0.0;
    // SDL uses 0 for an unspecified rate, which agrees with the 0.0 returned on failure.
    return mode.refresh_rate;
}

bool Sdl_SwapPaces(double refresh) {
    if (g_pMainWindow == nullptr || g_pGLContext == nullptr) return false;
    // Written as a negation so that NaN, like zero and negative rates, also takes the default.
    if (!(refresh > 0.0)) refresh = kDefaultRefreshRate;
    SDL_GL_SetSwapInterval(1);
    // One swap before the clock starts, so the timing does not begin at a random point within a
    // refresh period.
    SDL_GL_SwapWindow(g_pMainWindow);
    int64_t start = Pacer_MonotonicNow();
    for (int i = 0; i < kSwapProbeFrames; ++i) SDL_GL_SwapWindow(g_pMainWindow);
    double average = static_cast<double>(Pacer_MonotonicNow() - start) / kSwapProbeFrames;
    // The probe set interval 1 without going through Sdl_SetWaitForVBlank, so the remembered value
    // is dropped and the next request is applied whatever it is.
    g_appliedSwapInterval = -2;
    return average >= kSwapPacingShare * 1000000.0 / refresh;
}
