/*
 * Creates, binds and deletes OpenGL contexts on SDL windows and keeps the dispatch table in step
 * with them. A context is created, made current and only then used to load the table, because
 * entry points are looked up through the current context. The main context is kept in
 * g_pGLContext: the first request makes it, and later requests bind it again.
 */
#include "runner/platform/sdl/gl_context.h"

#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/main_window.h"

SDL_GLContext g_pGLContext = nullptr;

namespace {
constexpr int kColourBits = 8;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

void* LookUp(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
}  // namespace

void GL_SetWindowAttributes(bool depthAndStencil) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthAndStencil ? kDepthBits : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthAndStencil ? kStencilBits : 0);
}

SDL_GLContext GL_CreateContext(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        rel_csol->Output("OpenGL context could not be created: %s\n", SDL_GetError());
        return nullptr;
    }
    // A context that cannot be bound is deleted here, so the caller gets either a current context
    // or null.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        rel_csol->Output("OpenGL context could not be made current: %s\n", SDL_GetError());
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // A failed load is not fatal: the entry points SDL cannot find are named on the console and
    // the context is still returned.
    if (!GL_LoadDispatch(LookUp)) {
        for (int32_t i = 0; i < kGL_FunctionCount; ++i) {
            if (SDL_GL_GetProcAddress(GL_FunctionName(static_cast<GLFunctionId>(i))) == nullptr)
                rel_csol->Output("OpenGL entry point missing: %s\n",
                                 GL_FunctionName(static_cast<GLFunctionId>(i)));
        }
    }
    SDL_GL_GetDrawableSize(window, &g_GraphicsView.deviceWidth, &g_GraphicsView.deviceHeight);
    return context;
}

void GL_DeleteContext(SDL_GLContext context) {
    if (context == nullptr) return;
    // The table is reset first, so it never points into a deleted context.
    GL_ResetDispatch();
    SDL_GL_DeleteContext(context);
}

bool GL_CreateMainContext() {
    if (g_pMainWindow == nullptr) return false;
    // An existing context is bound again rather than replaced; the result then tells whether the
    // bind worked.
    if (g_pGLContext != nullptr) return SDL_GL_MakeCurrent(g_pMainWindow, g_pGLContext) == 0;
    g_pGLContext = GL_CreateContext(g_pMainWindow);
    return g_pGLContext != nullptr;
}

void GL_ResetMainContext() {
    if (g_pMainWindow != nullptr && g_pGLContext != nullptr) SDL_GL_MakeCurrent(g_pMainWindow, g_pGLContext);
}
