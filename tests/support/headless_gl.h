// Test support: one real OpenGL context for the whole test program, headless. SDL's offscreen
// video driver gives an EGL pbuffer on Mesa's software rasteriser (no display needed); the window
// is the game window (g_pMainWindow) and the context the game view's (g_pGLContext), so the
// renderer's own start-up finds them as it would in the game.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace headless_gl {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// Makes the window and context on first use; true when they exist and `g_GL` is loaded.
bool Open();
SDL_Window* Window();

}  // namespace headless_gl
