#include "runner/platform/window_services.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runner/platform/app_identity.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/game_identity.h"

WindowState g_WindowState;
WindowBackend g_WindowBackend;
void (*g_RenderSizeChanged)(int32_t width, int32_t height) = nullptr;

namespace {
// Has the signature of the back end's size entries, so it can stand in for a null one and the
// callers still get defined values.
void NoSize(int32_t* width, int32_t* height) {
    *width = *height = 0;
}
}  // namespace

void PlatformStart() {
    if (g_WindowBackend.start != nullptr) g_WindowBackend.start();
}

void PlatformStop() {
    if (g_WindowBackend.stop != nullptr) g_WindowBackend.stop();
}

bool OpenMainWindow(std::string* reason) {
    // With an open entry the reason is left to the back end; otherwise it is written here, so the
    // pointer must not be null.
    if (g_WindowBackend.open != nullptr) return g_WindowBackend.open(reason);
    *reason = "this program has no window back end";
    return false;
}

void ShowMainWindow() {
    if (g_WindowBackend.show != nullptr) g_WindowBackend.show();
}

void HideMainWindow() {
    if (g_WindowBackend.hide != nullptr) g_WindowBackend.hide();
}

void CloseMainWindow() {
    if (g_WindowBackend.close != nullptr) g_WindowBackend.close();
}

bool PumpPlatformEvents() {
    // Without an entry the result is false, which the caller reads as no request to end.
    return g_WindowBackend.pumpEvents != nullptr && g_WindowBackend.pumpEvents();
}

bool PlatformQuitPending() {
    return g_WindowBackend.quitPending != nullptr && g_WindowBackend.quitPending();
}

bool MainWindowMinimised() {
    return g_WindowBackend.minimised != nullptr && g_WindowBackend.minimised();
}

void WaitForPlatformEvent(int32_t milliseconds) {
    if (g_WindowBackend.waitEvent != nullptr) g_WindowBackend.waitEvent(milliseconds);
}

void MakeViewContextCurrent() {
    if (g_WindowBackend.makeCurrent != nullptr) g_WindowBackend.makeCurrent();
}

void WindowDrawableSize(int32_t* width, int32_t* height) {
    (g_WindowBackend.drawableSize != nullptr ? g_WindowBackend.drawableSize : NoSize)(width, height);
}

void WindowPointSize(int32_t* width, int32_t* height) {
    (g_WindowBackend.windowSize != nullptr ? g_WindowBackend.windowSize : NoSize)(width, height);
}

bool WindowDisplaySize(int32_t* width, int32_t* height) {
    if (g_WindowBackend.displaySize != nullptr && g_WindowBackend.displaySize(width, height)) return true;
    // Also overwrites whatever a failed back end call may have stored, so false comes with 0 x 0.
    NoSize(width, height);
    return false;
}

void SwapMainWindow() {
    if (g_WindowBackend.swap != nullptr) g_WindowBackend.swap();
}

void SetSwapInterval(int32_t interval) {
    if (g_WindowBackend.setSwapInterval != nullptr) g_WindowBackend.setSwapInterval(interval);
}

double WindowDisplayRefresh() {
    return g_WindowBackend.refresh != nullptr ? g_WindowBackend.refresh() : 0.0;
}

bool WindowSwapPaces(double refresh) {
    return g_WindowBackend.swapPaces != nullptr && g_WindowBackend.swapPaces(refresh);
}

void ToggleFullScreen() {
    if (g_WindowBackend.toggleFullScreen != nullptr) g_WindowBackend.toggleFullScreen();
}

std::unique_ptr<DialogProvider> PlatformDialogProvider(bool headless) {
    // The null result is an empty unique_ptr, so callers have to test it before use.
    return g_WindowBackend.dialogProvider != nullptr ? g_WindowBackend.dialogProvider(headless) : nullptr;
}

float GetDPIX() {
    // The argument picks the axis: true is horizontal, false (in GetDPIY) vertical.
    return g_WindowBackend.dpi != nullptr ? g_WindowBackend.dpi(true) : 0.0f;
}

float GetDPIY() {
    return g_WindowBackend.dpi != nullptr ? g_WindowBackend.dpi(false) : 0.0f;
}

char* GetMonitorInfo() {
    std::vector<MonitorRecord> screens;
    // Without this entry the list stays empty and the formatter receives a count of 0.
    if (g_WindowBackend.monitors != nullptr) g_WindowBackend.monitors(&screens);
    return FormatMonitorInfo(screens.data(), static_cast<int>(screens.size()));
}

void* GetWindow() {
    return g_WindowBackend.nativeWindow != nullptr ? g_WindowBackend.nativeWindow() : nullptr;
}

void* GetOglContext() {
    return g_WindowBackend.nativeContext != nullptr ? g_WindowBackend.nativeContext() : nullptr;
}

void CreateDesktopWindow(int32_t width, int32_t height) {
    // Runs before the fields below are written, because its fallback compares the new size with
    // the stored one. The assignments then fix window and region size whichever path it took, and
    // the window is displayed last, with the state complete.
    SetWindowSize(width, height);
    g_WindowState.clientX = g_WindowState.clientY = 0;
    g_WindowState.windowWidth = width;
    g_WindowState.windowHeight = height;
    g_WindowState.regionWidth = width;
    g_WindowState.regionHeight = height;
    DisplayMainWindow();
}

void SetWindowSize(int32_t width, int32_t height) {
    if (g_WindowBackend.setWindowSize != nullptr) {
        // The back end takes over the whole change, including any update of g_WindowState; the
        // lines below serve only when there is no entry.
        g_WindowBackend.setWindowSize(width, height);
        return;
    }
    // Only the window size is compared. If the window is 640 x 480 and the region 320 x 240, a
    // call with 640 x 480 leaves the region as it is.
    if (width == g_WindowState.windowWidth && height == g_WindowState.windowHeight) return;
    g_WindowState.windowWidth = g_WindowState.regionWidth = width;
    g_WindowState.windowHeight = g_WindowState.regionHeight = height;
}

void DisplayMainWindow() {
    if (g_WindowBackend.displayMainWindow != nullptr) g_WindowBackend.displayMainWindow();
    // Set after the back end call, so during the first display the flag still reads false. It is
    // set without a back end too.
    g_WindowState.passedInitialSetup = true;
}

void SetWindowPosition(int32_t x, int32_t y) {
    // In full screen the request is dropped, not kept for the return to windowed mode.
    if (g_WindowState.fullscreen || g_WindowBackend.setPosition == nullptr) return;
    g_WindowBackend.setPosition(x, y);
}

void Window_Center() {
    if (g_WindowState.fullscreen || g_WindowBackend.center == nullptr) return;
    g_WindowBackend.center();
}

int32_t GetWindowX() {
    return g_WindowBackend.getX != nullptr ? g_WindowBackend.getX() : 0;
}

int32_t GetWindowY() {
    return g_WindowBackend.getY != nullptr ? g_WindowBackend.getY() : 0;
}

void SetMousePosition(int32_t x, int32_t y) {
    if (g_WindowBackend.warpMouse != nullptr) g_WindowBackend.warpMouse(x, y);
}

int32_t DisplayGetMouseX() {
    int32_t x = 0, y = 0;
    // One call delivers both coordinates and the unused one is discarded. The zeros above are the
    // answer without a back end.
    if (g_WindowBackend.globalMouse != nullptr) g_WindowBackend.globalMouse(&x, &y);
    return x;
}

int32_t DisplayGetMouseY() {
    int32_t x = 0, y = 0;
    if (g_WindowBackend.globalMouse != nullptr) g_WindowBackend.globalMouse(&x, &y);
    return y;
}

void DisplaySetMouse(int32_t x, int32_t y) {
    if (g_WindowBackend.warpGlobalMouse != nullptr) g_WindowBackend.warpGlobalMouse(x, y);
}

int32_t Display_Get_Visible_Rects(double x1, double y1, double x2, double y2, double** out) {
    *out = nullptr;
    std::vector<DisplayRect> displays;
    if (g_WindowBackend.displays != nullptr) g_WindowBackend.displays(&displays);
    // A count of 0 goes with a null *out, here and when the allocation fails, so the caller has a
    // block to free only when the count is above 0.
    if (displays.empty()) return 0;
    // Eight doubles per display, allocated with malloc, so the caller must release the block with
    // free and not delete.
    auto* block = static_cast<double*>(malloc(sizeof(double) * 8 * displays.size()));
    if (block == nullptr) return 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        const DisplayRect& d = displays[i];
        double left = d.x, top = d.y, right = d.x + d.width, bottom = d.y + d.height;
        double* slots = block + 8 * i;
        // Comparisons with a bound that is not a number are false: no overlap.
        bool overlaps = x2 > left && right > x1 && y2 > top && bottom > y1;
        // For a display at 0, 0 of 1920 x 1080 and a query of 1800, 100 to 2000, 300, the first
        // four slots are 1800, 100, 1920, 300 and the last four 0, 0, 1920, 1080. Edges that
        // merely touch do not overlap and give zeros.
        slots[0] = overlaps ? std::fmax(left, x1) : 0.0;
        slots[1] = overlaps ? std::fmax(top, y1) : 0.0;
        slots[2] = overlaps ? std::fmin(right, x2) : 0.0;
        slots[3] = overlaps ? std::fmin(bottom, y2) : 0.0;
        slots[4] = left;
        slots[5] = top;
        slots[6] = right;
        slots[7] = bottom;
    }
    *out = block;
    return static_cast<int32_t>(displays.size());
}

void HideMouseCursor() {
    // The flag lets only a real change reach the back end, so one show undoes any number of hides.
    if (g_WindowState.cursorHidden) return;
    g_WindowState.cursorHidden = true;
    if (g_WindowBackend.setCursorVisible != nullptr) g_WindowBackend.setCursorVisible(false);
}

void ShowMouseCursor() {
    if (!g_WindowState.cursorHidden) return;
    g_WindowState.cursorHidden = false;
    if (g_WindowBackend.setCursorVisible != nullptr) g_WindowBackend.setCursorVisible(true);
}

void ApplyCursorRule() {
    if (g_WindowState.mainWindowCursor == -1 || g_WindowState.cursorHidden) {
        HideMouseCursor();
    } else {
        ShowMouseCursor();
    }
}

std::string StripCaptionQuotes(const char* text) {
    std::string copy = text != nullptr ? text : "";
    // Only an opening quote triggers the rule; a text that merely ends in a quote is unchanged.
    // The emptiness test before pop_back matters for a text that is a single quote, which becomes
    // empty.
    if (!copy.empty() && copy[0] == '"') {
        copy.erase(0, 1);
        if (!copy.empty()) copy.pop_back();
    }
    return copy;
}

void PropagateGameName(const char* text) {
    // Null selects the built-in display name, which is used as it stands without the quote rule.
    // An empty text is not null and gives an empty title.
    std::string name = text != nullptr ? StripCaptionQuotes(text) : std::string(kGameDisplayName);
    g_WindowState.displayedGameName = name;
    if (g_WindowBackend.setTitle != nullptr) g_WindowBackend.setTitle(name.c_str());
}

void PropagateCopyright(const char* text) {
    // Records null apart from empty, so GetPropagatedCopyright can return null for the one and an
    // empty string for the other.
    g_WindowState.hasCopyright = text != nullptr;
    g_WindowState.displayedCopyright = text != nullptr ? StripCaptionQuotes(text) : std::string();
}

// An 800-wide window on a 1920-wide display whose x is 1920 gets 1920 + 1120 / 2 = 2480. A window
// larger than the display gets a corner before the display's origin: 1920 on 1280 at x 0 gives
// -320.
void CenteredPosition(const DisplayRect& display, int32_t width, int32_t height, int32_t* x, int32_t* y) {
    *x = static_cast<int32_t>(display.x) + (static_cast<int32_t>(display.width) - width) / 2;
    *y = static_cast<int32_t>(display.y) + (static_cast<int32_t>(display.height) - height) / 2;
}

void FitContentSize(float availableWidth, float availableHeight, float* width, float* height) {
    float w = *width, h = *height;
    // Fitting only shrinks, and an available size of 0 or less leaves that axis unlimited.
    if (w > availableWidth && availableWidth > 0.0f) {
        float r = w / availableWidth;
        h = h / r;
        w = availableWidth;
    }
    // Tests the height already reduced by the width step. For 1600 x 1200 into 1280 x 720, the
    // first step gives 1280 x 960 and this one 960 x 720. It can only narrow the width further, so
    // the first fit still holds.
    if (h > availableHeight && availableHeight > 0.0f) {
        float r = h / availableHeight;
        w = w / r;
        h = availableHeight;
    }
    *width = w;
    *height = h;
}

const char* GetPropagatedGameName() {
    // Points into the stored string, so the pointer is good only until the next PropagateGameName;
    // a caller that keeps the name must copy it.
    return g_WindowState.displayedGameName.c_str();
}

const char* GetPropagatedCopyright() {
    return g_WindowState.hasCopyright ? g_WindowState.displayedCopyright.c_str() : nullptr;
}
