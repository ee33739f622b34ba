// The screen queries of os_queries.h, answered through SDL (the back end installs them in the
// window services): the game window's resolution in dots per inch and the list of displays.
#include <SDL.h>

#include <bit>
#include <vector>

#include "runner/platform/os_queries.h"
#include "runner/platform/sdl/main_window.h"

SDL_Window* g_pMainWindow = nullptr;

namespace {

// Dots per inch of one window point, as the platform the game was made for counts them: a
// high-density drawable multiplies it.
constexpr float kPointsPerInch = 72.0f;
// Bits per sample when a display's pixel format does not say.
constexpr int kDefaultBitsPerSample = 8;

int BitsPerSample(uint32_t format) {
    int bitsPerPixel = 0;
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_PixelFormatEnumToMasks(format, &bitsPerPixel, &red, &green, &blue, &alpha) == SDL_FALSE ||
        red == 0)
        return kDefaultBitsPerSample;
    return std::popcount(red);
}

}  // namespace

// 72 times the ratio of the drawable's pixels to the window's points along one axis.
float Sdl_WindowDPI(bool horizontal) {
    if (g_pMainWindow == nullptr) return 0.0f;
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(g_pMainWindow, &width, &height);
    SDL_GL_GetDrawableSize(g_pMainWindow, &pixelWidth, &pixelHeight);
    int points = horizontal ? width : height;
    int pixels = horizontal ? pixelWidth : pixelHeight;
    if (points <= 0 || pixels <= 0) return kPointsPerInch;
    return kPointsPerInch * static_cast<float>(pixels) / static_cast<float>(points);
}

// Displays are listed once the video layer runs (the window layer starts it); before that
// there are none to describe.
void Sdl_Monitors(std::vector<MonitorRecord>* screens) {
    int count = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) != 0) continue;
        int dpi = static_cast<int>(kPointsPerInch);
        screens->push_back({BitsPerSample(mode.format), dpi, dpi, mode.w, mode.h});
    }
}
