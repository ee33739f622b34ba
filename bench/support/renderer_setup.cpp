/*
 * Opens the engine's renderer and SDL's own on hidden OpenGL windows, and computes a test page's
 * pixels. Both open functions start SDL's video first and return a struct of null pointers if that
 * fails, so callers must test the context or renderer before drawing.
 */
#include "bench/support/renderer_setup.h"

#include <cstdlib>

#include "runner/platform/sdl/gl_context.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"

bool StartBenchVideo() {
    // SDL picks its driver when video starts, so this comes before that; the final 0 keeps a value
    // already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

BenchEngineWindow OpenEngineWindow(int side) {
    BenchEngineWindow made;
    if (!StartBenchVideo()) return made;
    GL_SetWindowAttributes(true);
    made.window = SDL_CreateWindow("engine", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    made.context = GL_CreateContext(made.window);
    if (made.context != nullptr) GR_D3D_Init(nullptr, side, side, 0);
    return made;
}

BenchSDLRenderer OpenSDLRenderer(int side) {
    BenchSDLRenderer made;
    if (!StartBenchVideo()) return made;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    made.window = SDL_CreateWindow("sdl", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    // The driver hint is only a preference, so the name of the renderer actually created decides.
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
        SDL_strcmp(info.name, "opengl") == 0)
        made.renderer = renderer;
    return made;
}

std::vector<uint8_t> StructuredPagePixels(int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
            // At x = 130, y = 70 the tile sum is 2 + 1, so the pixel is flat: red, green and alpha
            // are 0, while blue still holds 192.
            bool flat = ((x / 64) + (y / 64)) % 3 == 0;
            p[0] = flat ? 0 : static_cast<uint8_t>(x);
            p[1] = flat ? 0 : static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xF0);
            p[3] = flat ? 0 : 255;
        }
    }
    return rgba;
}
