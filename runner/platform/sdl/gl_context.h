// The OpenGL context of an SDL window: the attributes a window must be created with, and the
// context itself, made current and loaded into the dispatch table (`g_GL`,
// runner/platform/gl_dispatch.h) through SDL's look-up of GL entry points.
//
//     GL_SetWindowAttributes(true);
//     SDL_Window* window = SDL_CreateWindow(..., SDL_WINDOW_OPENGL | ...);
//     SDL_GLContext context = GL_CreateContext(window);   // g_GL now calls this context
//     ...
//     GL_DeleteContext(context);                         // g_GL back to its stubs
#pragma once

#include <SDL.h>

// Sets the context attributes for the next SDL_CreateWindow: compatibility profile (client
// memory arrays and fixed-function blits need it), RGBA 8/8/8/8, double buffering, and depth 24
// with stencil 8 unless `depthAndStencil` is false (the fallback when such a window cannot be
// made). The X11 visual is fixed when the window is created, so the attributes come first.
void GL_SetWindowAttributes(bool depthAndStencil);

// Creates a context for the window, makes it current on the calling thread, loads `g_GL` from
// it and takes the drawable size as the device size. Null when SDL refuses (the table is then
// left as it was).
SDL_GLContext GL_CreateContext(SDL_Window* window);

// Clears `g_GL`, then deletes the context. Null does nothing.
void GL_DeleteContext(SDL_GLContext context);

// The game view's context (the script-visible `window_device`), made for the game window
// (g_pMainWindow) by GL_CreateMainContext; null while there is none.
extern SDL_GLContext g_pGLContext;

// The platform's context services (runner/platform/graphics_view.h): the game window's context,
// made once (a second call makes the existing one current again); and the rebind after a
// context change.
bool GL_CreateMainContext();
void GL_ResetMainContext();
