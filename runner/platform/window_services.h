// The game window as the runner sees it: its size and the engine's drawing region, its size
// limits, the start-up screen flags it applies, full screen kept in step with the engine's flag,
// its position and centring, the mouse warp, the displays' visible parts, the cursor, the focus
// flag, and the game's name and copyright in its title.
//
// The plain functions here are what the runner and the builtins call; the platform back end that
// owns the window (platform/sdl/sdl_window.h) installs the work in g_WindowBackend. Without a back
// end they keep the values and do nothing else.
//
// Coordinates handed to and from the engine have their origin at the top left of the primary
// display, y growing downwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};
extern WindowBackend g_WindowBackend;

// The window and the OpenGL context as native handles (window_handle, window_device); null
// without a back end or a window.
void* GetWindow();
void* GetOglContext();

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
