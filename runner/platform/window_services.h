// The game window as the runner sees it: its size and the engine's drawing region, its size
// limits, the start-up screen flags it applies, full screen kept in step with the engine's flag,
// its position and centring, the mouse warp, the displays' visible parts, the cursor, the focus
// flag, and the game's name and copyright in its title.
//
// The plain functions here are what the runner and the builtins call; the platform back end that
// owns the window installs the work in g_WindowBackend (platform/sdl/sdl_platform.h; the null back
// end, platform/null/null_platform.h, has no window). Without a back end they keep the values and
// do nothing else: there is no window, no event, no frame to present.
//
// The same table carries the window's life (opened hidden with its OpenGL context, shown, hidden,
// closed), the event pump the application loop turns, the frame's context, sizes and swap, the
// full-screen switch, the displays' resolution and the dialog provider the display allows.
//
// Coordinates handed to and from the engine have their origin at the top left of the primary
// display, y growing downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runner/platform/os_queries.h"

class DialogProvider;

// Start-up screen flags (the game header's window flags).
constexpr uint32_t kScreenStartFullScreen = 1;
constexpr uint32_t kScreenWaitForVBlank = 2;
constexpr uint32_t kScreenInterpolate = 8;
constexpr uint32_t kScreenShowCursor = 32;
constexpr uint32_t kScreenResizable = 64;
constexpr uint32_t kScreenFullScreenAllowed = 128;
constexpr uint32_t kScreenDockAndMenu = 256;

struct WindowState {
    uint32_t screenFlags = 2;  // the start-up screen flags the window options apply
    int32_t windowWidth = 0;   // g_WindowWidth: the window's size as the engine knows it
    int32_t windowHeight = 0;
    int32_t regionWidth = 0;  // wind_regionwidth: the drawing region
    int32_t regionHeight = 0;
    int32_t clientX = 0;  // g_WindowClientX
    int32_t clientY = 0;
    int32_t minWidth = -1;  // content-size limits; -1 when unset
    int32_t minHeight = -1;
    int32_t maxWidth = -1;
    int32_t maxHeight = -1;
    bool fullscreen = false;             // wind_fullscreen
    bool allowDockAndMenuPopup = false;  // g_FS_Flags_AllowDockAndMenuPopup
    bool passedInitialSetup = false;     // PassedInitialSetup
    bool needsResizeAfterFullScreen = false;
    bool cursorHidden = false;        // g_CursorHidden
    int32_t mainWindowCursor = 0;     // gMainWindowCursor: -1 none
    bool osPauseEventRaised = false;  // g_OSPauseEventRaised: the window lost focus
    std::string displayedGameName;    // DisplayedGameName
    std::string displayedCopyright;   // DisplayedCopyright
    bool hasCopyright = false;
    int32_t majorVersion = 1, minorVersion = 0, buildVersion = 0;
    float backingScaleFactor = 1.0f;  // g_backingScaleFactor
};
extern WindowState g_WindowState;

// A rectangle in top-left coordinates.
struct DisplayRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// What the back end does for the plain functions below.
struct WindowBackend {
    void (*setWindowSize)(int32_t width, int32_t height) = nullptr;
    void (*displayMainWindow)() = nullptr;
    void (*setPosition)(int32_t x, int32_t y) = nullptr;
    void (*center)() = nullptr;
    int32_t (*getX)() = nullptr;
    int32_t (*getY)() = nullptr;
    void (*warpMouse)(int32_t x, int32_t y) = nullptr;
    void (*setCursorVisible)(bool visible) = nullptr;
    void (*setTitle)(const char* title) = nullptr;
    // The displays' bounds, display 0 the primary.
    void (*displays)(std::vector<DisplayRect>* out) = nullptr;
    // The pointer on the desktop (display coordinates), and a warp there.
    void (*globalMouse)(int32_t* x, int32_t* y) = nullptr;
    void (*warpGlobalMouse)(int32_t x, int32_t y) = nullptr;
    // The platform's window and its OpenGL context (SDL_Window*, SDL_GLContext).
    void* (*nativeWindow)() = nullptr;
    void* (*nativeContext)() = nullptr;

    // The back end's event layer, started at launch (before any window) and stopped at the end.
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
    // The game window, hidden, with its OpenGL context current and loaded; false, with the reason,
    // when no window can open (no display among them). Shown, hidden, and closed with its context.
    bool (*open)(std::string* reason) = nullptr;
    void (*show)() = nullptr;
    void (*hide)() = nullptr;
    void (*close)() = nullptr;
    // Hands every pending event to the input, gamepad and window handlers; true when the player
    // asked to end (the window closed, or a quit request).
    bool (*pumpEvents)() = nullptr;
    // A quit request is pending (other events stay queued).
    bool (*quitPending)() = nullptr;
    bool (*minimised)() = nullptr;
    // Waits at most this long for the next event.
    void (*waitEvent)(int32_t milliseconds) = nullptr;
    // The frame: the view's context made current when it is not; the drawable's size in pixels,
    // the window's in points, the desktop size of the window's display (false when unknown); the
    // present; the swap interval (1 waits for the vertical blank, 0 does not).
    void (*makeCurrent)() = nullptr;
    void (*drawableSize)(int32_t* width, int32_t* height) = nullptr;
    void (*windowSize)(int32_t* width, int32_t* height) = nullptr;
    bool (*displaySize)(int32_t* width, int32_t* height) = nullptr;
    void (*swap)() = nullptr;
    void (*setSwapInterval)(int32_t interval) = nullptr;
    // The refresh rate of the window's display (0 when unknown), and whether presenting waits for
    // the blank at that rate (probed with a few swaps).
    double (*refresh)() = nullptr;
    bool (*swapPaces)(double refresh) = nullptr;
    // Full screen on or off (the engine's flag follows).
    void (*toggleFullScreen)() = nullptr;
    // The window's dots per inch along one axis (0 without a window), and the displays described.
    float (*dpi)(bool horizontal) = nullptr;
    void (*monitors)(std::vector<MonitorRecord>* out) = nullptr;
    // The dialog provider the display allows (headless: "-headless" was given).
    std::unique_ptr<DialogProvider> (*dialogProvider)(bool headless) = nullptr;
};
extern WindowBackend g_WindowBackend;

// The window and the OpenGL context as native handles (window_handle, window_device); null
// without a back end or a window.
void* GetWindow();
void* GetOglContext();

// Called when the engine's render size changes (the game view takes it); the runner installs it.
extern void (*g_RenderSizeChanged)(int32_t width, int32_t height);

// The window's life and the loop's events, through the back end. Without one no window opens
// (the reason says so), no event arrives, nothing is minimised, and a wait for an event returns.
void PlatformStart();
void PlatformStop();
bool OpenMainWindow(std::string* reason);
void ShowMainWindow();
void HideMainWindow();
void CloseMainWindow();
bool PumpPlatformEvents();
bool PlatformQuitPending();
bool MainWindowMinimised();
void WaitForPlatformEvent(int32_t milliseconds);
// The frame through the back end; sizes are 0 x 0 without a window.
void MakeViewContextCurrent();
void WindowDrawableSize(int32_t* width, int32_t* height);
void WindowPointSize(int32_t* width, int32_t* height);
bool WindowDisplaySize(int32_t* width, int32_t* height);
void SwapMainWindow();
void SetSwapInterval(int32_t interval);
double WindowDisplayRefresh();
bool WindowSwapPaces(double refresh);
void ToggleFullScreen();
// The dialog provider the back end offers; null without one (the headless behaviour).
std::unique_ptr<DialogProvider> PlatformDialogProvider(bool headless);

// Sizes and shows the window (start-up phase 1): SetWindowSize, then the engine's window size and
// drawing region to (width, height), then the window options.
void CreateDesktopWindow(int32_t width, int32_t height);
// The window-size builtin's step; nothing when the size is already in effect.
void SetWindowSize(int32_t width, int32_t height);
// Applies the start-up screen flags (centring, cursor, vertical sync, resizing) and shows it.
void DisplayMainWindow();
void SetWindowPosition(int32_t x, int32_t y);
// Centres the window on the display that holds it (that display's origin included).
void Window_Center();
int32_t GetWindowX();
int32_t GetWindowY();
// Warps the pointer to a window position, when the window has the focus.
void SetMousePosition(int32_t x, int32_t y);
// The pointer in display coordinates (0 without a back end), and a warp of it.
int32_t DisplayGetMouseX();
int32_t DisplayGetMouseY();
void DisplaySetMouse(int32_t x, int32_t y);
// 8 doubles per display (its part inside the query rectangle: left, top, right, bottom, all 0
// when it does not overlap; then its own edges); a malloc'd block in *out, freed by the caller.
// The display count; with none, nothing is allocated.
int32_t Display_Get_Visible_Rects(double x1, double y1, double x2, double y2, double** out);
// The cursor, hidden and shown in balance whatever the callers do.
void HideMouseCursor();
void ShowMouseCursor();
// The cursor rule: an engine cursor of none (-1) hides the platform cursor.
void ApplyCursorRule();
// The game's name and copyright: a text in double quotes loses them (a lone opening quote loses
// the last character); the name is the window's title.
void PropagateGameName(const char* text);
void PropagateCopyright(const char* text);
// The quote rule of the two above.
std::string StripCaptionQuotes(const char* text);
// The top-left corner that centres a window of the size on the display, the display's origin
// included.
void CenteredPosition(const DisplayRect& display, int32_t width, int32_t height, int32_t* x, int32_t* y);
// The size (width, height) fitted into the available area with its aspect kept (the fitting of
// a game larger than the display).
void FitContentSize(float availableWidth, float availableHeight, float* width, float* height);
