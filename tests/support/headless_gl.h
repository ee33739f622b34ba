// Test support: one real OpenGL context for the whole test program, headless. SDL's offscreen
// video driver gives an EGL pbuffer on Mesa's software rasteriser (no display needed); the window
// is the game window (g_pMainWindow) and the context the game view's (g_pGLContext), installed as
// the view's context services, so the renderer's own start-up finds them as it would in the game.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace headless_gl {

// SDL's offscreen video driver and Mesa's software rasteriser for what this program's SDL video
// does, unless the run names others (the xvfb tests name x11). The test programs run on the null
// platform and set no video driver; a test that starts SDL's video calls this first.
void UseOffscreenVideo();

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// Makes the window and context on first use; true when they exist and `g_GL` is loaded.
bool Open();
SDL_Window* Window();
// Gives the window this size, its frame buffer 0 included (false when that fails). Resizing is not
// enough: the offscreen driver's pbuffer keeps the size it was made with, and an X window's GL
// drawable takes a new size only after a swap, so until then frame buffer 0 stays at the old
// size and a picture of the window is shifted against what was drawn. A window of another size
// is therefore made anew and the context moved to it.
bool UseSize(int32_t width, int32_t height);

}  // namespace headless_gl
