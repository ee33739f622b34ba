// Reads the game window's pixels back from the X server (what the display shows after a swap,
// not what the GL context holds). Kept apart from the tests for the same reason as x11_close.cpp.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "runner/platform/sdl/main_window.h"

// The window's pixels from its top-left, each 0x00RRGGBB; false when X gives no image.
bool GrabMainWindow(int width, int height, std::vector<uint32_t>& pixels) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (g_pMainWindow == nullptr || !SDL_GetWindowWMInfo(g_pMainWindow, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    bool ok = image != nullptr;
    if (ok) {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return ok;
}
