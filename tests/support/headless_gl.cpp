#include "tests/support/headless_gl.h"

#include <SDL.h>

#include <cstdlib>

#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"

namespace headless_gl {

namespace {
struct Context {
    SDL_Window* window = nullptr;
    bool tried = false;
};

Context& Shared() {
    static Context context;
    return context;
}
}  // namespace

void UseOffscreenVideo() {
    // Render like CI on machines with a GPU; without a display unless a test asks for one.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

bool Open() {
    Context& context = Shared();
    if (!context.tried) {
        context.tried = true;
        UseOffscreenVideo();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        GL_SetWindowAttributes(true);
        context.window = SDL_CreateWindow("tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (context.window == nullptr) return false;
        g_pMainWindow = context.window;
        if (!GL_CreateMainContext()) return false;
        // The renderer finds and rebinds the view's context as in the game (the SDL back end's
        // context services; the rest of the program stays on the null platform).
        g_GraphicsView.createOpenGLContext = GL_CreateMainContext;
        g_GraphicsView.graphicsReset = GL_ResetMainContext;
    }
    return g_pGLContext != nullptr && GL_DispatchLoaded();
}

SDL_Window* Window() {
    return Shared().window;
}

bool UseSize(int32_t width, int32_t height) {
    Context& context = Shared();
    if (!Open()) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(context.window, &w, &h);
    if (w == width && h == height) return true;
    SDL_Window* window = SDL_CreateWindow("tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return false;
    if (SDL_GL_MakeCurrent(window, g_pGLContext) != 0) {
        SDL_DestroyWindow(window);
        SDL_GL_MakeCurrent(context.window, g_pGLContext);
        return false;
    }
    SDL_DestroyWindow(context.window);
    context.window = window;
    g_pMainWindow = window;
    return true;
}

}  // namespace headless_gl
